#include "platform/android/JniHost.h"

#include <limits>
#include <optional>
#include <vector>

#include "kit/LogUtil.h"
#include "platform/android/JniSupport.h"

using vantorel::VnHostArgs;
using vantorel::VnHostMethod;
using vantorel::VnHostResult;

namespace slots::android {

namespace {

// The kinds of parameter and result the host's methods use.
enum class JavaType { Void, Boolean, String, StringArray };

struct Signature {
    std::vector<JavaType> parameters;
    JavaType result = JavaType::Void;
};

constexpr std::string_view kStringDescriptor = "Ljava/lang/String;";
constexpr std::string_view kStringArrayDescriptor = "[Ljava/lang/String;";

// Reads one type at the front of `rest` and moves past it; nothing for a type we cannot pass.
std::optional<JavaType> takeType(std::string_view& rest) {
    auto take = [&rest](std::string_view descriptor, JavaType type) -> std::optional<JavaType> {
        if (rest.substr(0, descriptor.size()) != descriptor) return std::nullopt;
        rest.remove_prefix(descriptor.size());
        return type;
    };
    if (rest.empty()) return std::nullopt;
    switch (rest.front()) {
        case 'V': return take("V", JavaType::Void);
        case 'Z': return take("Z", JavaType::Boolean);
        case 'L': return take(kStringDescriptor, JavaType::String);
        case '[': return take(kStringArrayDescriptor, JavaType::StringArray);
        default: return std::nullopt;
    }
}

// "(Ljava/lang/String;Z)V" and the like; nothing when the signature holds a type the host's
// calls never use, since passing a wrong jvalue would crash the VM rather than fail the call.
std::optional<Signature> parseSignature(const char* text) {
    if (!text || text[0] != '(') return std::nullopt;
    std::string_view rest(text + 1);
    Signature signature;
    while (!rest.empty() && rest.front() != ')') {
        auto type = takeType(rest);
        if (!type || *type == JavaType::Void) return std::nullopt;
        signature.parameters.push_back(*type);
    }
    if (rest.empty()) return std::nullopt;
    rest.remove_prefix(1);
    auto result = takeType(rest);
    if (!result || *result == JavaType::StringArray || !rest.empty()) return std::nullopt;
    signature.result = *result;
    return signature;
}

// The JNIEnv of this thread, attaching the thread for the scope when it was not attached.
class ThreadEnv {
public:
    explicit ThreadEnv(JavaVM* vm) : vm_(vm) {
        if (!vm_) return;
        void* env = nullptr;
        jint status = vm_->GetEnv(&env, JNI_VERSION_1_6);
        if (status == JNI_EDETACHED) {
            if (vm_->AttachCurrentThread(&env, nullptr) != JNI_OK) return;
            attached_ = true;
        } else if (status != JNI_OK) {
            return;
        }
        env_ = static_cast<JNIEnv*>(env);
    }
    ~ThreadEnv() {
        if (attached_) vm_->DetachCurrentThread();
    }
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;

    [[nodiscard]] JNIEnv* get() const { return env_; }

private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

// Local references of one call: everything made inside goes when it ends.
class LocalFrame {
public:
    LocalFrame(JNIEnv* env, jint capacity) : env_(env) {
        pushed_ = env_->PushLocalFrame(capacity) == JNI_OK;
        if (!pushed_) clearPendingException(env_);
    }
    ~LocalFrame() {
        if (pushed_) env_->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

    [[nodiscard]] bool pushed() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_ = false;
};

jobjectArray newJavaStringArray(JNIEnv* env, const std::vector<std::string>& texts) {
    if (texts.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max())) return nullptr;
    jclass stringClass = env->FindClass("java/lang/String");
    if (clearPendingException(env)) return nullptr;
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(texts.size()), stringClass, nullptr);
    if (clearPendingException(env)) return nullptr;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        jstring element = newJavaString(env, texts[i]);
        if (!element) return nullptr;
        env->SetObjectArrayElement(array, static_cast<jsize>(i), element);
        const bool failed = clearPendingException(env);
        // Dropped at once: a long price list must not fill the call's frame.
        env->DeleteLocalRef(element);
        if (failed) return nullptr;
    }
    return array;
}

// The game's argument `index` as the parameter's Java value; false when the VM could not make it.
bool toJava(JNIEnv* env, JavaType type, const VnHostArgs& args, std::size_t index, jvalue& value) {
    switch (type) {
        case JavaType::Boolean: value.z = vantorel::hostArgBool(args, index) ? JNI_TRUE : JNI_FALSE; return true;
        case JavaType::String: value.l = newJavaString(env, vantorel::hostArgText(args, index)); break;
        case JavaType::StringArray: value.l = newJavaStringArray(env, vantorel::hostArgTexts(args, index)); break;
        case JavaType::Void: return false;
    }
    return value.l != nullptr;
}

VnHostResult callInFrame(JNIEnv* env, const VnHostMethod& method, const Signature& signature, const VnHostArgs& args) {
    jclass cls = env->FindClass(method.javaClass);
    if (clearPendingException(env) || !cls) return {};
    jmethodID id = env->GetStaticMethodID(cls, method.name, method.signature);
    if (clearPendingException(env) || !id) return {};

    std::vector<jvalue> values(signature.parameters.size() + 1);  // one spare: never an empty array
    for (std::size_t i = 0; i < signature.parameters.size(); ++i)
        if (!toJava(env, signature.parameters[i], args, i, values[i])) return {};

    VnHostResult result = VnHostResult::done();
    switch (signature.result) {
        case JavaType::Void: env->CallStaticVoidMethodA(cls, id, values.data()); break;
        case JavaType::Boolean:
            result.boolValue = env->CallStaticBooleanMethodA(cls, id, values.data()) == JNI_TRUE;
            break;
        case JavaType::String: {
            auto text = static_cast<jstring>(env->CallStaticObjectMethodA(cls, id, values.data()));
            if (!env->ExceptionCheck()) result.text = textFromJava(env, text);
            break;
        }
        case JavaType::StringArray: return {};
    }
    if (clearPendingException(env)) {
        LogUtil::warn("host call %s.%s%s threw; taken as not made", method.javaClass, method.name, method.signature);
        return {};
    }
    return result;
}

}  // namespace

VnHostResult JniHost::callStaticMethod(const VnHostMethod& method, const VnHostArgs& args) {
    if (!method.javaClass || !method.name) return {};
    std::optional<Signature> signature = parseSignature(method.signature);
    if (!signature) {
        LogUtil::warn("host call %s.%s: signature %s cannot be passed over JNI", method.javaClass, method.name,
                      method.signature ? method.signature : "(none)");
        return {};
    }
    ThreadEnv env(vm_);
    if (!env.get()) return {};
    // The class and the answer, and per argument at most an array and its element class (an
    // array's element strings are dropped one by one as they are stored).
    LocalFrame frame(env.get(), 2 * static_cast<jint>(signature->parameters.size()) + 4);
    if (!frame.pushed()) return {};
    return callInFrame(env.get(), method, *signature, args);
}

}  // namespace slots::android
