#pragma once
// A GLES2 context without any window: EGL on Mesa's surfaceless platform with a pbuffer of the
// asked size as its framebuffer. Tests, benchmarks and the desktop program's offscreen fallback
// draw into it and read the pixels back. Tests set MESA_GLES_VERSION_OVERRIDE=2.0 so llvmpipe
// offers exactly what a GLES2 phone offers.

#include <string>

namespace engine {

class EglOffscreen {
public:
    EglOffscreen() = default;
    ~EglOffscreen();
    EglOffscreen(const EglOffscreen&) = delete;
    EglOffscreen& operator=(const EglOffscreen&) = delete;

    // Makes the context current with a width x height pixel framebuffer; false with a reason.
    bool create(int width, int height, std::string& error);
    [[nodiscard]] bool isCurrent() const { return current_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    // Finishes the frame (a pbuffer has nothing to show; this waits for the GPU to finish).
    void swapBuffers();

private:
    void* display_ = nullptr;
    void* surface_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
    bool current_ = false;
};

}  // namespace engine
