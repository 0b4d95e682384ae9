#pragma once
// Small JNI helpers shared by the host calls and the native callbacks. None of them leaves a
// Java exception pending: a failure is cleared and reported through the return value.

#include <jni.h>

#include <string>
#include <string_view>
#include <vector>

namespace slots::android {

// Clears a pending exception; true when there was one (the JNI call before it failed).
bool clearPendingException(JNIEnv* env);

// A new local java.lang.String holding the UTF-8 text (malformed bytes as U+FFFD); null when the
// JVM could not make it.
jstring newJavaString(JNIEnv* env, std::string_view text);

// The string's text as UTF-8; "" for a null string or when it cannot be read.
std::string textFromJava(JNIEnv* env, jstring text);

// A Java String[] as UTF-8 texts (null elements as ""); empty for a null array.
std::vector<std::string> textsFromJava(JNIEnv* env, jobjectArray array);

// A Java int[] or float[] as values; empty for a null array or when it cannot be read.
std::vector<jint> intsFromJava(JNIEnv* env, jintArray array);
std::vector<jfloat> floatsFromJava(JNIEnv* env, jfloatArray array);

}  // namespace slots::android
