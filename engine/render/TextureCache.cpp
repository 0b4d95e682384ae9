/*
 * Loads textures by name, once per key, and holds one reference to each until it is removed. A
 * synchronous load reads, decodes and inserts in one call. An asynchronous one parks its callback
 * in waiting_, passes a job to the worker thread, and comes back through MainThreadQueue to
 * finishAsync, which inserts the texture and runs the callbacks. The worker never touches
 * textures_ or waiting_; of the cache's state it uses only the job list, the decoder and the stop
 * flag, under mutex_.
 */
#include "engine/render/TextureCache.h"

#include <fstream>
#include <iterator>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/WorldReset.h"

namespace engine {

namespace {
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Only a failed open gives nullopt; an empty file gives an empty vector and is left to the
    // decoder to judge.
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

TextureCache::TextureCache() : decoder_(&TextureCache::decodeHeaderOnly) {
    joinWorldReset(ResetStage::Caches, this, [](void* cache) { static_cast<TextureCache*>(cache)->removeAllTextures(); });
}

TextureCache::~TextureCache() {
    leaveWorldReset(this);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so the worker cannot miss it between testing its condition and going
        // to sleep. A decode in progress is waited for, while jobs still queued are dropped.
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    // Textures are not released here: at process exit the Ref machinery may already be gone.
}

std::optional<Image> TextureCache::decodeHeaderOnly(const std::string&, const std::vector<std::uint8_t>& bytes) {
    return readPngSize(bytes);
}

void TextureCache::setDecoder(Decoder decoder) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty decoder brings back the default, so decoder_ can always be called.
    decoder_ = decoder ? std::move(decoder) : Decoder(&TextureCache::decodeHeaderOnly);
}

std::string TextureCache::keyFor(const std::string& name) const {
    // Registered textures and textures cached under a full path are found without a file search.
    if (textures_.count(name)) return name;
    // When the search finds nothing the name itself is the key; the loaders read a relative name
    // equal to its key as "not found".
    std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    return full.empty() ? name : full;
}

Texture2D* TextureCache::insert(const std::string& key, Texture2D* texture) {
    if (!texture) return nullptr;
    // The cache's own reference, given back by the remove methods. Overwriting an existing entry
    // would lose the old texture's reference, so callers look the key up first.
    texture->retain();
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    std::string key = keyFor(name);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    if (key == name && !FileUtils::isAbsolutePath(name)) {
        logf(LogLevel::Warn, "texture file not found: %s", name.c_str());
        return nullptr;
    }
    auto bytes = readWholeFile(key);
    if (!bytes) return nullptr;
    Decoder decoder;
    {
        // Copied under the lock but run outside it, so a slow decode does not hold up the worker.
        std::lock_guard<std::mutex> lock(mutex_);
        decoder = decoder_;
    }
    auto image = decoder(key, *bytes);
    if (!image) {
        logf(LogLevel::Warn, "texture cannot be decoded: %s", name.c_str());
        return nullptr;
    }
    return insert(key, Texture2D::createWithImage(*image, name));
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    return insert(key, Texture2D::createWithImage(image, key));
}

Texture2D* TextureCache::registerTexture(const std::string& name, Size pixelSize) {
    if (auto it = textures_.find(keyFor(name)); it != textures_.end()) return it->second;
    Image image;
    // Fractions are cut off, so a width of 0.5 becomes 0, createWithImage refuses it and nothing
    // is registered.
    image.width = int(pixelSize.width);
    image.height = int(pixelSize.height);
    return insert(name, Texture2D::createWithImage(image, name));
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
    auto it = textures_.find(keyFor(name));
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& name) {
    auto it = textures_.find(keyFor(name));
    if (it == textures_.end()) return;
    Texture2D* texture = it->second;
    textures_.erase(it);
    texture->release();
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            textures_.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeAllTextures() {
    // The map is emptied before the first release, so code run by a dying texture finds no
    // half-released entries.
    auto textures = std::move(textures_);
    textures_.clear();
    for (auto& [key, texture] : textures) texture->release();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 means the cache holds the last reference.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::addImageAsync(const std::string& name, AsyncCallback callback) {
    std::string key = keyFor(name);
    if (auto it = textures_.find(key); it != textures_.end()) {
        // Even a hit answers through the queue. The RefPtr keeps the texture alive until then,
        // should the cache drop it meanwhile.
        RefPtr<Texture2D> texture(it->second);
        MainThreadQueue::getInstance()->post([texture, callback] {
            if (callback) callback(texture.get());
        });
        return;
    }
    if (key == name && !FileUtils::isAbsolutePath(name)) {
        logf(LogLevel::Warn, "texture file not found: %s", name.c_str());
        MainThreadQueue::getInstance()->post([callback] {
            if (callback) callback(nullptr);
        });
        return;
    }
    auto& callbacks = waiting_[key];
    callbacks.push_back(std::move(callback));
    // Three requests for one key before it finishes cause one load and three callbacks.
    if (callbacks.size() > 1) return;  // already on its way
    if (!loadsOnWorker_) {
        MainThreadQueue::getInstance()->post([this, key, name] {
            std::optional<Image> image;
            if (auto bytes = readWholeFile(key)) image = decoder_(key, *bytes);
            finishAsync(key, name, std::move(image));
        });
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({key, name});
        // The thread starts with the first job and then serves all later ones.
        if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
    }
    wake_.notify_one();
}

// Counts keys being loaded, not callbacks waiting.
std::size_t TextureCache::pendingAsyncLoads() const { return waiting_.size(); }

void TextureCache::workerLoop() {
    for (;;) {
        Job job;
        Decoder decoder;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            decoder = decoder_;
        }
        std::optional<Image> image;
        if (auto bytes = readWholeFile(job.key)) image = decoder(job.key, *bytes);
        MainThreadQueue::getInstance()->post(
            [this, job = std::move(job), image = std::move(image)]() mutable {
                finishAsync(job.key, job.name, std::move(image));
            });
    }
}

void TextureCache::finishAsync(const std::string& key, const std::string& name, std::optional<Image> image) {
    Texture2D* texture = nullptr;
    // A texture cached under this key during the load wins, and the freshly decoded image is
    // discarded.
    if (auto it = textures_.find(key); it != textures_.end()) texture = it->second;
    else if (image) texture = insert(key, Texture2D::createWithImage(*image, name));
    if (!texture) logf(LogLevel::Warn, "texture cannot be loaded: %s", name.c_str());
    // Taken out before the callbacks run, so one that requests the same key again starts a new
    // entry instead of growing the list being walked. After a failed load they receive null.
    auto node = waiting_.extract(key);
    if (node.empty()) return;
    RefPtr<Texture2D> keep(texture);  // a callback may remove it from the cache
    for (auto& callback : node.mapped())
        if (callback) callback(texture);
}

}  // namespace engine
