/*
 * Runs one JVM for the test program and turns C++ values into Java objects and back, so tests can
 * drive a Java double and compare what it saw. SetUp creates the VM, loads the game library and
 * only then reads the installed host; the helpers below need the environment pointer it stores.
 * Outgoing values pass through javaString, boxed or javaObject into callLog and play, while
 * recorded calls and results come back as plain C++ copies through argFrom and unitsOf. Java
 * exceptions become test failures in failedInJava, and VM output gathers in one locked buffer that
 * JvmChecks searches per test.
 */
#include "tests/platform/android/JvmHarness.h"

#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <mutex>

#include "engine/core/StringFormat.h"

using namespace std::string_literals;

namespace slots::test::jvm {

namespace {

// The JVM's output, kept for the checks and passed on to the test's own.
std::mutex gOutputMutex;
// Guarded by gOutputMutex. Text is only ever appended, so a size taken earlier stays a valid
// position in it.
std::string gJvmOutput;  // all the VM printed, -Xcheck:jni's warnings included

// Stands in for vfprintf inside the VM and keeps its contract: the number of characters written,
// or -1 when the text can't be formatted.
extern "C" jint JNICALL captureJvmOutput(FILE* stream, const char* format, va_list args) {
    bool ok = false;
    std::string text = engine::vstringf(format, args, &ok);
    if (!ok) return -1;
    if (text.empty()) return 0;
    {
        // The inner block releases the lock before the text is written out, so other threads don't
        // wait on the stream.
        std::lock_guard<std::mutex> lock(gOutputMutex);
        gJvmOutput += text;
    }
    std::fputs(text.c_str(), stream ? stream : stderr);
    return static_cast<jint>(text.size());
}

}  // namespace

std::size_t jvmOutputSize() {
    std::lock_guard<std::mutex> lock(gOutputMutex);
    return gJvmOutput.size();
}

// The mark must come from jvmOutputSize(), since substr throws for a position past the end. With a
// mark of 120 and 150 characters stored, the last 30 come back; a mark equal to the size gives an
// empty string.
std::string jvmOutputSince(std::size_t mark) {
    std::lock_guard<std::mutex> lock(gOutputMutex);
    return gJvmOutput.substr(mark);
}

void JvmEnvironment::SetUp() {
    std::string classPath = "-Djava.class.path="s + SLOTS_JNI_CLASS_PATH;
    // JavaVMOption takes a non-const char*, hence named strings rather than literals. They must
    // live until JNI_CreateJavaVM returns.
    std::string checkJni = "-Xcheck:jni", heap = "-Xmx64m", serialGc = "-XX:+UseSerialGC", hook = "vfprintf";
    JavaVMOption options[] = {
        {checkJni.data(), nullptr},
        {classPath.data(), nullptr},
        {heap.data(), nullptr},
        {serialGc.data(), nullptr},  // System.gc() then clears weak references at once
        {hook.data(), reinterpret_cast<void*>(&captureJvmOutput)},
    };
    JavaVMInitArgs init{};
    init.version = JNI_VERSION_1_8;
    init.nOptions = static_cast<jint>(std::size(options));
    init.options = options;
    // An option the VM doesn't know makes the start fail instead of being dropped silently, so a
    // run can't go on without its checks.
    init.ignoreUnrecognized = JNI_FALSE;
    void* env = nullptr;
    // A failure here leaves SetUp at once with env_ still null, which JvmChecks::begin() then
    // reports for the test.
    ASSERT_EQ(JNI_CreateJavaVM(&vm_, &env, &init), JNI_OK) << "the JVM did not start";
    // A JNIEnv belongs to one thread, here the one that created the VM, so the helpers must be
    // called from that thread.
    env_ = static_cast<JNIEnv*>(env);

    // The library has to be loaded first, because loading it is what installs the host read on the
    // next line.
    loadGameLibrary();
    jniHost_ = vantorel::VnHostBridge::installed();
}

void JvmEnvironment::TearDown() {
    if (vm_) vm_->DestroyJavaVM();
    vm_ = nullptr;
    env_ = nullptr;
}

namespace {
// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// object and deletes it.
[[maybe_unused]] ::testing::Environment* const gJvm = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
}  // namespace

// Fails the test on a pending Java exception (printing it) and clears it.
bool failedInJava(const char* what) {
    if (!env()->ExceptionCheck()) return false;
    // ExceptionDescribe clears the pending exception as a side effect of printing it, so ordinary
    // JNI calls are allowed again afterwards.
    env()->ExceptionDescribe();
    ADD_FAILURE() << "Java exception in " << what;
    return true;
}


// ---------------------------------------------------------------------------------------------
// Values as the test sees them on the Java side.


void PrintTo(const JavaCall& call, std::ostream* os) {
    *os << call.javaClass << "." << call.name << call.signature << " " << ::testing::PrintToString(call.args);
}

// Widens char by char without decoding, so it is right for ASCII only.
std::u16string ascii16(const std::string& text) { return {text.begin(), text.end()}; }

// Returns a local reference that lives until the caller's frame is popped or it is deleted.
jclass findClass(const char* name) {
    jclass cls = env()->FindClass(name);
    return failedInJava(name) ? nullptr : cls;
}

// A null class gives a null id without touching JNI, as findClass has already recorded the
// failure.
jmethodID staticMethod(jclass cls, const char* name, const char* signature) {
    if (!cls) return nullptr;
    jmethodID id = env()->GetStaticMethodID(cls, name, signature);
    return failedInJava(name) ? nullptr : id;
}

jmethodID method(const char* className, const char* name, const char* signature) {
    jclass cls = findClass(className);
    if (!cls) return nullptr;
    jmethodID id = env()->GetMethodID(cls, name, signature);
    if (failedInJava(name)) id = nullptr;
    env()->DeleteLocalRef(cls);  // the method stays valid: the JDK's own classes are never unloaded
    return id;
}

// Takes a non-null string. The units are copied as they are, so even an unpaired surrogate arrives
// unchanged.
std::u16string unitsOf(jstring s) {
    const jsize length = env()->GetStringLength(s);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env()->GetStringRegion(s, 0, length, reinterpret_cast<jchar*>(units.data()));
    failedInJava("GetStringRegion");
    return units;
}

jstring javaString(std::u16string_view units) {
    jstring s = env()->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    return failedInJava("NewString") ? nullptr : s;
}

// JNI counts null as an instance of every class, so callers rule out null first.
bool isInstance(jobject object, const char* className) {
    jclass cls = findClass(className);
    bool is = cls && env()->IsInstanceOf(object, cls);
    env()->DeleteLocalRef(cls);
    return is;
}

// Tests for null, String and Boolean in turn; whatever is left is read as a String[] without a
// check, so no other type may be passed.
JavaArg argFrom(jobject object) {
    if (!object) return std::monostate{};
    if (isInstance(object, "java/lang/String")) return unitsOf(static_cast<jstring>(object));
    if (isInstance(object, "java/lang/Boolean")) {
        jboolean value = env()->CallBooleanMethod(object, method("java/lang/Boolean", "booleanValue", "()Z"));
        return !failedInJava("booleanValue") && value;
    }
    Texts texts;
    auto array = static_cast<jobjectArray>(object);
    for (jsize i = 0, n = env()->GetArrayLength(array); i < n; ++i) {
        auto element = static_cast<jstring>(env()->GetObjectArrayElement(array, i));
        if (failedInJava("GetObjectArrayElement")) break;
        texts.push_back(element ? std::optional(unitsOf(element)) : std::nullopt);
        // Dropped on each pass so that a long array doesn't fill the local frame.
        env()->DeleteLocalRef(element);
    }
    return texts;
}

// Calls the wrapper class's static valueOf. The signature picks the overload, and the caller must
// have set the jvalue member that matches it, such as z for (Z).
jobject boxed(const char* className, const char* signature, jvalue value) {
    jclass cls = findClass(className);
    jobject box = env()->CallStaticObjectMethodA(cls, staticMethod(cls, "valueOf", signature), &value);
    if (failedInJava("valueOf")) box = nullptr;
    env()->DeleteLocalRef(cls);
    return box;
}

jobject javaBool(bool value) {
    jvalue v{};
    v.z = value ? JNI_TRUE : JNI_FALSE;
    return boxed("java/lang/Boolean", "(Z)Ljava/lang/Boolean;", v);
}

// ---------------------------------------------------------------------------------------------
// The Java double's control surface (HostCallLog).

void callLog(const char* name, const char* signature, std::vector<jvalue> args) {
    LocalScope scope;
    jclass log = findClass(kCallLog);
    // Spare element so that data() points at something even without arguments. The VM reads only
    // as many values as the signature names: none of the one for "()V".
    args.push_back({});
    env()->CallStaticVoidMethodA(log, staticMethod(log, name, signature), args.data());
    failedInJava(name);
}

void resetDouble() { callLog("reset", "()V"); }

// Leaves the reference for the name in the caller's frame, which is why the caller needs a
// LocalScope.
void answer(const char* methodName, jobject value) {
    jvalue name{}, answer{};
    name.l = javaString(ascii16(methodName));
    answer.l = value;
    callLog("answer", "(Ljava/lang/String;Ljava/lang/Object;)V", {name, answer});
}

void answerBool(const char* methodName, bool value) {
    LocalScope scope;
    answer(methodName, javaBool(value));
}

void answerText(const char* methodName, std::u16string_view text) {
    LocalScope scope;
    answer(methodName, javaString(text));
}

void failIn(const char* methodName) {
    LocalScope scope;
    jvalue name{};
    name.l = javaString(ascii16(methodName));
    callLog("fail", "(Ljava/lang/String;)V", {name});
}

// Asks for the count, then fetches each entry as an Object[] holding class, name, descriptor and
// an array of arguments. If fetching one fails, the calls read so far are returned and the test is
// marked failed.
std::vector<JavaCall> recordedCalls() {
    LocalScope scope;
    jclass log = findClass(kCallLog);
    jint count = env()->CallStaticIntMethod(log, staticMethod(log, "callCount", "()I"));
    if (failedInJava("callCount")) return {};
    jmethodID callAt = staticMethod(log, "call", "(I)[Ljava/lang/Object;");
    std::vector<JavaCall> calls;
    for (jint i = 0; i < count; ++i) {
        // A frame per entry keeps references from piling up over many calls; log belongs to the
        // outer frame and stays valid.
        LocalScope perCall;
        auto entry = static_cast<jobjectArray>(env()->CallStaticObjectMethod(log, callAt, i));
        if (failedInJava("call")) break;
        auto field = [&](jsize k, jobjectArray from) {
            jobject o = env()->GetObjectArrayElement(from, k);
            return failedInJava("call entry") ? nullptr : o;
        };
        auto text = [&](jsize k) {
            std::u16string units = unitsOf(static_cast<jstring>(field(k, entry)));
            return std::string(units.begin(), units.end());  // class, name and descriptor are ASCII
        };
        JavaCall call{text(0), text(1), text(2), {}};
        auto args = static_cast<jobjectArray>(field(3, entry));
        for (jsize k = 0, n = env()->GetArrayLength(args); k < n; ++k) call.args.push_back(argFrom(field(k, args)));
        calls.push_back(std::move(call));
    }
    return calls;
}

bool lastArgumentsCollected() {
    LocalScope scope;
    jclass log = findClass(kCallLog);
    jboolean collected = env()->CallStaticBooleanMethod(log, staticMethod(log, "lastArgumentsCollected", "()Z"));
    return !failedInJava("lastArgumentsCollected") && collected;
}


// The case numbers are positions in PlayArg, so reordering that variant means changing them too.
// Index 0, nullptr, falls to the default and becomes a Java null.
jobject javaObject(const PlayArg& arg) {
    jvalue v{};
    switch (arg.index()) {
        case 1: return javaString(std::get<std::u16string>(arg));
        case 2: {
            const Texts& texts = std::get<Texts>(arg);
            jobjectArray array =
                env()->NewObjectArray(static_cast<jsize>(texts.size()), findClass("java/lang/String"), nullptr);
            if (failedInJava("NewObjectArray")) return nullptr;
            for (std::size_t i = 0; i < texts.size(); ++i) {
                jstring element = texts[i] ? javaString(*texts[i]) : nullptr;
                env()->SetObjectArrayElement(array, static_cast<jsize>(i), element);
                failedInJava("SetObjectArrayElement");
            }
            return array;
        }
        case 3: v.f = std::get<float>(arg); return boxed("java/lang/Float", "(F)Ljava/lang/Float;", v);
        case 4: v.i = std::get<int>(arg); return boxed("java/lang/Integer", "(I)Ljava/lang/Integer;", v);
        case 5: return javaBool(std::get<bool>(arg));
        default: return nullptr;
    }
}

NativeAnswer play(const char* javaClass, const char* name, const std::vector<PlayArg>& args) {
    LocalScope scope;
    jclass log = findClass(kCallLog);
    jobjectArray javaArgs =
        env()->NewObjectArray(static_cast<jsize>(args.size()), findClass("java/lang/Object"), nullptr);
    if (failedInJava("NewObjectArray")) return {};
    for (std::size_t i = 0; i < args.size(); ++i) {
        env()->SetObjectArrayElement(javaArgs, static_cast<jsize>(i), javaObject(args[i]));
        if (failedInJava("SetObjectArrayElement")) return {};
    }
    jobject result = env()->CallStaticObjectMethod(
        log, staticMethod(log, "play", "(Ljava/lang/String;Ljava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;"),
        javaString(ascii16(javaClass)), javaString(ascii16(name)), javaArgs);
    // A null result and a Java exception both give the empty answer, but only the exception fails
    // the test.
    if (failedInJava(name) || !result) return {};
    if (isInstance(result, "java/lang/String")) return unitsOf(static_cast<jstring>(result));
    // Integer must be handled before argFrom, which would take it for an array.
    if (isInstance(result, "java/lang/Integer")) {
        jint value = env()->CallIntMethod(result, method("java/lang/Integer", "intValue", "()I"));
        return failedInJava("intValue") ? NativeAnswer{} : NativeAnswer{static_cast<int>(value)};
    }
    JavaArg value = argFrom(result);
    if (auto* b = std::get_if<bool>(&value)) return *b;
    ADD_FAILURE() << name << " gave back an object of an unexpected kind";
    return {};
}

void JvmEnvironment::loadGameLibrary() {
    LocalScope scope;
    jclass helper = findClass(kHelper);
    ASSERT_NE(helper, nullptr) << "no Java double on " << SLOTS_JNI_CLASS_PATH;
    jstring path = javaString(ascii16(SLOTS_JNI_LIBRARY));
    env()->CallStaticVoidMethod(helper, staticMethod(helper, "loadGameLibrary", "(Ljava/lang/String;)V"), path);
    EXPECT_FALSE(failedInJava("System.load")) << "the JVM could not load " << SLOTS_JNI_LIBRARY;
}

void JvmChecks::begin() {
    ASSERT_NE(env(), nullptr) << "the JVM did not start";
    ASSERT_NE(JvmEnvironment::jniHost(), nullptr) << "loading the library installed no host";
    ASSERT_EQ(vantorel::VnHostBridge::installed(), JvmEnvironment::jniHost());
    // Copied so that end() can put the handlers back after a test has replaced some.
    savedHandlers_ = vantorel::hostCallbackHandlers();
    resetDouble();
    // Taken after the reset, so anything the VM printed before the test body isn't held against
    // it.
    outputMark_ = jvmOutputSize();
}

void JvmChecks::end() {
    // Comes first because it also clears the exception, leaving the VM usable for the next test.
    EXPECT_FALSE(failedInJava("the test")) << "an exception was left pending";
    // -Xcheck:jni reports misuse it survives, such as piled-up local references, as warnings.
    std::string output = jvmOutputSince(outputMark_);
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
    vantorel::hostCallbackHandlers() = savedHandlers_;
}

}  // namespace slots::test::jvm
