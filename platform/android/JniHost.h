#pragma once
// The phone's host shell, reached over JNI. Every call finds its Java class and static method
// by name and JNI signature anew (the shell may swap its classes, and a lookup costs little next
// to what the host then does), converts the game's texts through UTF-16, and drops every local
// reference it made before it returns. A class or method that cannot be found, a signature this
// bridge cannot pass, or a Java exception thrown by the host all count as "not called": nothing
// stays pending and the facades answer false or "".
//
// Calls come from the drawing thread, which on a phone is a Java thread already attached to the
// VM; a thread that is not attached is attached for the one call and detached again.

#include <jni.h>

#include "kit/VnHostBridge.h"

namespace slots::android {

class JniHost : public vantorel::VnHostBridge {
public:
    explicit JniHost(JavaVM* vm) : vm_(vm) {}

    vantorel::VnHostResult callStaticMethod(const vantorel::VnHostMethod& method,
                                            const vantorel::VnHostArgs& args) override;

private:
    JavaVM* vm_;  // not owned; lives for the process
};

}  // namespace slots::android
