/*
 * Copies strings and arrays between Java and C++, so no result refers to JVM memory once a
 * function returns. Text passes through UTF-16 units in both directions, using the converters of
 * JniText. Each JNI call here that can throw is followed by clearPendingException, which turns the
 * failure into a null or empty result. The int and float array readers share one template.
 */
#include "platform/android/JniSupport.h"

#include <limits>

#include "platform/android/JniText.h"

namespace slots::android {

// The casts between jchar and char16_t buffers below depend on this.
static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is one UTF-16 code unit");

// Call it straight after the JNI call it checks, because few JNI functions may run while an
// exception is pending.
bool clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

jstring newJavaString(JNIEnv* env, std::string_view text) {
    std::u16string units = utf16FromUtf8(text);
    // jsize is signed, so a larger count would not survive the cast below.
    if (units.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max())) return nullptr;
    jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (clearPendingException(env)) return nullptr;
    return s;
}

std::string textFromJava(JNIEnv* env, jstring text) {
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    // GetStringRegion copies without pinning the string, so there is nothing to release.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (clearPendingException(env)) return {};
    return utf8FromUtf16(units);
}

std::vector<std::string> textsFromJava(JNIEnv* env, jobjectArray array) {
    std::vector<std::string> texts;
    if (!array) return texts;
    const jsize length = env->GetArrayLength(array);
    texts.reserve(static_cast<std::size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        auto element = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        // A failed read becomes "" like a null element, so text i still belongs to Java index i.
        if (clearPendingException(env)) element = nullptr;
        texts.push_back(textFromJava(env, element));
        // Local references otherwise live until the native returns, and a long array could fill
        // the JVM's table of them.
        if (element) env->DeleteLocalRef(element);
    }
    return texts;
}

namespace {

// The Get<Type>ArrayRegion calls copy without pinning the array, so there is nothing to release.
template <class Array, class Value>
std::vector<Value> valuesFromJava(JNIEnv* env, Array array, void (JNIEnv::*region)(Array, jsize, jsize, Value*)) {
    if (!array) return {};
    std::vector<Value> values(static_cast<std::size_t>(env->GetArrayLength(array)));
    (env->*region)(array, 0, static_cast<jsize>(values.size()), values.data());
    if (clearPendingException(env)) return {};
    return values;
}

}  // namespace

std::vector<jint> intsFromJava(JNIEnv* env, jintArray array) {
    return valuesFromJava(env, array, &JNIEnv::GetIntArrayRegion);
}

std::vector<jfloat> floatsFromJava(JNIEnv* env, jfloatArray array) {
    return valuesFromJava(env, array, &JNIEnv::GetFloatArrayRegion);
}

}  // namespace slots::android
