// The natives of the shell's drawing surface (com.vantorel.slot.slotmachines.VnGameSurface):
// each hands its call to the phone shell (PhoneShell.h), which says what it does to the game.
// All of them are called on the drawing thread; none returns with a Java exception pending.

#include <jni.h>

#include <algorithm>
#include <vector>

#include "kit/LogUtil.h"
#include "platform/android/JniSupport.h"
#include "platform/android/PhoneShell.h"

using slots::android::PhoneShell;
using slots::android::ShellTouch;
using slots::android::TouchPhase;

namespace {

// One touch per index of the three arrays (pointer ids, x and y in surface pixels); arrays of
// unequal length give the touches they all cover.
std::vector<ShellTouch> touchesFromJava(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys) {
    const std::vector<jint> id = slots::android::intsFromJava(env, ids);
    const std::vector<jfloat> x = slots::android::floatsFromJava(env, xs);
    const std::vector<jfloat> y = slots::android::floatsFromJava(env, ys);
    const std::size_t count = std::min({id.size(), x.size(), y.size()});
    if (count != id.size() || count != x.size() || count != y.size())
        LogUtil::warn("phone shell: touch arrays of %zu ids, %zu x and %zu y; %zu touches taken", id.size(), x.size(),
                      y.size(), count);
    std::vector<ShellTouch> touches(count);
    for (std::size_t i = 0; i < count; ++i) touches[i] = {id[i], x[i], y[i]};
    return touches;
}

void touches(JNIEnv* env, TouchPhase phase, jintArray ids, jfloatArray xs, jfloatArray ys) {
    PhoneShell::shared().touches(phase, touchesFromJava(env, ids, xs, ys));
}

}  // namespace

#define VN_GAME_SURFACE(name) Java_com_vantorel_slot_slotmachines_VnGameSurface_##name

extern "C" {

JNIEXPORT jboolean JNICALL VN_GAME_SURFACE(setGameFolders)(JNIEnv* env, jclass, jobjectArray resourceFolders,
                                                            jstring writableFolder) {
    return PhoneShell::shared().setGameFolders(slots::android::textsFromJava(env, resourceFolders),
                                               slots::android::textFromJava(env, writableFolder))
               ? JNI_TRUE
               : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL VN_GAME_SURFACE(surfaceCreated)(JNIEnv*, jclass, jint width, jint height) {
    return PhoneShell::shared().surfaceCreated(width, height) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL VN_GAME_SURFACE(surfaceChanged)(JNIEnv*, jclass, jint width, jint height) {
    PhoneShell::shared().surfaceChanged(width, height);
}

JNIEXPORT void JNICALL VN_GAME_SURFACE(drawFrame)(JNIEnv*, jclass, jlong frameTimeNanos) {
    PhoneShell::shared().drawFrame(frameTimeNanos);
}

// Each phase of a gesture is a native of its own: touchesBegan, touchesMoved, touchesEnded,
// touchesCancelled.
#define VN_GAME_SURFACE_TOUCHES(name, phase)                                                          \
    JNIEXPORT void JNICALL VN_GAME_SURFACE(name)(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, \
                                                 jfloatArray ys) {                                   \
        touches(env, phase, ids, xs, ys);                                                            \
    }

VN_GAME_SURFACE_TOUCHES(touchesBegan, TouchPhase::Began)
VN_GAME_SURFACE_TOUCHES(touchesMoved, TouchPhase::Moved)
VN_GAME_SURFACE_TOUCHES(touchesEnded, TouchPhase::Ended)
VN_GAME_SURFACE_TOUCHES(touchesCancelled, TouchPhase::Cancelled)

JNIEXPORT void JNICALL VN_GAME_SURFACE(backKeyPressed)(JNIEnv*, jclass) { PhoneShell::shared().backKeyPressed(); }

JNIEXPORT void JNICALL VN_GAME_SURFACE(pause)(JNIEnv*, jclass) { PhoneShell::shared().pause(); }

JNIEXPORT void JNICALL VN_GAME_SURFACE(resume)(JNIEnv*, jclass) { PhoneShell::shared().resume(); }

}  // extern "C"
