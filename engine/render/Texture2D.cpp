/*
 * Gives each texture a fresh id and, when a GPU backend is set, uploads the texture as it is made
 * and destroys the GPU copy as it dies.
 */
#include "engine/render/Texture2D.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<unsigned> gNextTextureId{1};
TextureBackend* gBackend = nullptr;
}  // namespace

Texture2D::Texture2D(const Image& image, std::string name)
    : id_(gNextTextureId.fetch_add(1)), name_(std::move(name)), image_(image) {}

Texture2D* Texture2D::createWithImage(const Image& image, const std::string& name) {
    if (image.width <= 0 || image.height <= 0) return nullptr;
    auto* texture = new Texture2D(image, name);
    if (gBackend) gBackend->upload(*texture);
    return autoreleased(texture);
}

Texture2D::~Texture2D() {
    // Uses the backend set now, not the one that uploaded, so unset a backend before deleting it.
    if (gBackend) gBackend->destroy(*this);
}

void Texture2D::setBackend(TextureBackend* backend) { gBackend = backend; }
TextureBackend* Texture2D::getBackend() { return gBackend; }

}  // namespace engine
