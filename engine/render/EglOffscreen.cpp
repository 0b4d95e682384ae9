/*
 * Brings up an EGL display, a GLES2 context and a pbuffer, and tears them down again in the
 * destructor. Each handle goes into its member as soon as it exists, so after a failure at a later
 * step the destructor still releases what was made. The context becomes current on the thread that
 * calls create, so drawing and destruction belong on that thread.
 */
#include "engine/render/EglOffscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>

namespace engine {

namespace {
// eglGetError reports on the latest EGL call of this thread and resets the code, so this must run
// directly after the call that failed.
std::string eglError(const char* what) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s failed (EGL error 0x%x)", what, eglGetError());
    return buffer;
}

EGLDisplay openDisplay() {
    // The surfaceless platform needs no X server; fall back to the default display elsewhere.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        // A non-null entry point does not prove that the platform is supported, so the returned
        // display is checked as well.
        if (d != EGL_NO_DISPLAY) return d;
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}
}  // namespace

EglOffscreen::~EglOffscreen() {
    if (!display_) return;
    auto display = static_cast<EGLDisplay>(display_);
    // EGL puts off destroying a context or surface that is still current, so both are unbound
    // first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display, static_cast<EGLContext>(context_));
    if (surface_) eglDestroySurface(display, static_cast<EGLSurface>(surface_));
    eglTerminate(display);
}

bool EglOffscreen::create(int width, int height, std::string& error) {
    EGLDisplay display = openDisplay();
    if (display == EGL_NO_DISPLAY) {
        error = "no EGL display";
        return false;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        error = eglError("eglInitialize");
        return false;
    }
    display_ = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = eglError("eglBindAPI");
        return false;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call can succeed without a match, so count is tested too; the colour sizes are minimums.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
        error = "no EGL configuration for a GLES2 pbuffer";
        return false;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = eglError("eglCreateContext");
        return false;
    }
    context_ = context;
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface == EGL_NO_SURFACE) {
        error = eglError("eglCreatePbufferSurface");
        return false;
    }
    surface_ = surface;
    if (!eglMakeCurrent(display, surface, surface, context)) {
        error = eglError("eglMakeCurrent");
        return false;
    }
    // Reached only on full success; until then width() and height() stay 0 and swapBuffers does
    // nothing.
    width_ = width;
    height_ = height;
    current_ = true;
    return true;
}

void EglOffscreen::swapBuffers() {
    if (current_) glFinish();
}

}  // namespace engine
