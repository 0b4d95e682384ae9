#pragma once
// A texture: its name, pixel size, the CPU-side image (pixels may be absent headless, where only
// the size is known) and an opaque handle the GPU backend attaches when it uploads the image.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/Image.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Texture2D;

// Implemented by a GPU backend: uploads an image when a texture is made and frees the GPU copy
// when it dies. Headless there is none and textures keep only their CPU side.
class TextureBackend {
public:
    virtual ~TextureBackend() = default;
    virtual void upload(Texture2D& texture) = 0;
    virtual void destroy(Texture2D& texture) = 0;
};

class Texture2D : public Ref {
public:
    static Texture2D* createWithImage(const Image& image, const std::string& name);
    ~Texture2D() override;

    [[nodiscard]] unsigned getId() const { return id_; }  // unique in the process, never 0
    [[nodiscard]] const std::string& getName() const { return name_; }
    [[nodiscard]] int getPixelsWide() const { return image_.width; }
    [[nodiscard]] int getPixelsHigh() const { return image_.height; }
    // Size in design points (one texture pixel per point).
    [[nodiscard]] Size getContentSize() const { return {float(image_.width), float(image_.height)}; }
    [[nodiscard]] bool hasPremultipliedAlpha() const { return image_.premultipliedAlpha; }
    [[nodiscard]] const Image& getImage() const { return image_; }
    // The backend may drop the CPU pixels after upload to save memory; the size stays.
    void releaseImagePixels() { image_.rgba.clear(); image_.rgba.shrink_to_fit(); }

    [[nodiscard]] std::uintptr_t getBackendHandle() const { return backendHandle_; }
    void setBackendHandle(std::uintptr_t handle) { backendHandle_ = handle; }

    // The process's GPU backend, or null headless.
    static void setBackend(TextureBackend* backend);
    static TextureBackend* getBackend();

private:
    Texture2D(const Image& image, std::string name);

    unsigned id_;
    std::string name_;
    Image image_;
    std::uintptr_t backendHandle_ = 0;
};

}  // namespace engine
