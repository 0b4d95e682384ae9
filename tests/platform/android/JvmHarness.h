#pragma once
// The JVM the bridge's tests run in: the test program starts the VM (with -Xcheck:jni) before the
// first test, lets the Java double of the shell load libslots_jni.so with System.load, and
// destroys the VM after the last. Java texts are read and made here with raw UTF-16 code units,
// so the bridge's own text conversion is checked against the compiler's literals.
//
// Also the Java double's control surface (HostCallLog): what the game called, the answers the
// host gives, and the shell's callbacks played into the game's natives.

#include <gtest/gtest.h>
#include <jni.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kit/VnHostBridge.h"
#include "kit/VnHostCallbacks.h"
#include "kit/VnHostMethods.h"

namespace slots::test::jvm {

inline constexpr const char* kHelper = vantorel::hostmethod::kJniHelperClass;
inline constexpr const char* kUmeng = vantorel::hostmethod::kJniUmengHelperClass;
inline constexpr const char* kCallLog = "com/vantorel/slot/slotmachines/HostCallLog";

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

    static JavaVM* vm() { return vm_; }
    // The shell's way: its helper class loads the library, whose JNI_OnLoad installs the JNI host.
    static void loadGameLibrary();
    static JNIEnv* env() { return env_; }
    static vantorel::VnHostBridge* jniHost() { return jniHost_; }

private:
    static inline JavaVM* vm_ = nullptr;
    static inline JNIEnv* env_ = nullptr;
    static inline vantorel::VnHostBridge* jniHost_ = nullptr;
};

inline JNIEnv* env() { return JvmEnvironment::env(); }

// Fails the test on a pending Java exception (printing it) and clears it.
bool failedInJava(const char* what);

// All the VM printed so far (-Xcheck:jni's warnings included), from a mark on.
std::size_t jvmOutputSize();
std::string jvmOutputSince(std::size_t mark);

// Local references made by the test's own JNI calls, dropped at scope end.
class LocalScope {
public:
    LocalScope() { pushed_ = env()->PushLocalFrame(64) == JNI_OK && !failedInJava("PushLocalFrame"); }
    ~LocalScope() {
        if (pushed_) env()->PopLocalFrame(nullptr);
    }
    LocalScope(const LocalScope&) = delete;
    LocalScope& operator=(const LocalScope&) = delete;

private:
    bool pushed_ = false;
};

// What every test in the VM checks: the library's JNI host is the game's host at the start; at
// the end no Java exception is pending, -Xcheck:jni printed no warning, and the host callback
// handlers are as they were.
class JvmChecks {
public:
    void begin();
    void end();

private:
    vantorel::VnHostCallbackHandlers savedHandlers_;
    std::size_t outputMark_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Values as the test sees them on the Java side.

// A String[], null elements as nullopt.
using Texts = std::vector<std::optional<std::u16string>>;
// One recorded argument: null, a String, a Boolean or a String[].
using JavaArg = std::variant<std::monostate, std::u16string, bool, Texts>;

struct JavaCall {
    std::string javaClass;
    std::string name;
    std::string signature;
    std::vector<JavaArg> args;
    bool operator==(const JavaCall&) const = default;
};

void PrintTo(const JavaCall& call, std::ostream* os);

std::u16string ascii16(const std::string& text);
jclass findClass(const char* name);
jmethodID staticMethod(jclass cls, const char* name, const char* signature);
jmethodID method(const char* className, const char* name, const char* signature);
std::u16string unitsOf(jstring s);
jstring javaString(std::u16string_view units);
bool isInstance(jobject object, const char* className);
JavaArg argFrom(jobject object);
jobject boxed(const char* className, const char* signature, jvalue value);
jobject javaBool(bool value);

// ---------------------------------------------------------------------------------------------
// The Java double's control surface (HostCallLog).

void callLog(const char* name, const char* signature, std::vector<jvalue> args = {});
void resetDouble();
// Call inside a LocalScope.
void answer(const char* methodName, jobject value);
void answerBool(const char* methodName, bool value);
void answerText(const char* methodName, std::u16string_view text);
void failIn(const char* methodName);
std::vector<JavaCall> recordedCalls();
bool lastArgumentsCollected();

// What the test passes to a native, and what the native gives back.
using PlayArg = std::variant<std::nullptr_t, std::u16string, Texts, float, int, bool>;
using NativeAnswer = std::variant<std::monostate, std::u16string, int, bool>;

jobject javaObject(const PlayArg& arg);
// Plays one of the shell's callbacks: the Java double invokes the native method, as the shell's
// code would, so the VM resolves it in the loaded library.
NativeAnswer play(const char* javaClass, const char* name, const std::vector<PlayArg>& args = {});

}  // namespace slots::test::jvm
