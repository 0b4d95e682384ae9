#pragma once
// Textures by name. A name is looked up through FileUtils (the key is the full path when the
// file exists, else the name as given). Decoding goes through a replaceable decoder: headless
// the default knows PNG sizes only; the GL backend installs a real one. The level map loads its
// pictures asynchronously: the file is read and decoded on a worker thread and the texture is
// made and cached on the main thread (through MainThreadQueue, drained by the director).

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache {
public:
    // Runs on the worker thread for asynchronous loads, so it must not touch Ref objects.
    using Decoder = std::function<std::optional<Image>(const std::string& path, const std::vector<std::uint8_t>& bytes)>;
    using AsyncCallback = std::function<void(Texture2D* texture)>;  // null texture on failure

    static TextureCache* getInstance();
    ~TextureCache();

    // The cached texture, loading it on a miss; null when the file is missing or undecodable.
    Texture2D* addImage(const std::string& name);
    // Caches a ready image under the key (replacing nothing that is already cached).
    Texture2D* addImage(const Image& image, const std::string& key);
    // A texture known only by its pixel size (headless tools, atlases without a decoder).
    Texture2D* registerTexture(const std::string& name, Size pixelSize);
    // Loads in the background; the callback runs on the main thread once the queue is drained,
    // also when the texture was already cached.
    void addImageAsync(const std::string& name, AsyncCallback callback);
    [[nodiscard]] std::size_t pendingAsyncLoads() const;
    // Where asynchronous loads read and decode: on the worker thread (the default), or, where
    // the program has no threads (the browser), on the main thread at the next queue drain, one
    // picture per task, so the callbacks still come later than the call.
    void setLoadsOnWorkerThread(bool worker) { loadsOnWorker_ = worker; }

    [[nodiscard]] Texture2D* textureForKey(const std::string& name) const;
    // Drops the cache's reference only; sprites that hold the texture keep it alive.
    void removeTextureForKey(const std::string& name);
    void removeTexture(Texture2D* texture);
    void removeAllTextures();
    // Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();
    [[nodiscard]] std::size_t count() const { return textures_.size(); }

    void setDecoder(Decoder decoder);
    // The default decoder: PNG header sizes, no pixels.
    static std::optional<Image> decodeHeaderOnly(const std::string& path, const std::vector<std::uint8_t>& bytes);

private:
    struct Job {
        std::string key;   // full path
        std::string name;  // as the caller gave it
    };
    TextureCache();
    [[nodiscard]] std::string keyFor(const std::string& name) const;
    Texture2D* insert(const std::string& key, Texture2D* texture);
    void workerLoop();
    void finishAsync(const std::string& key, const std::string& name, std::optional<Image> image);

    std::unordered_map<std::string, Texture2D*> textures_;  // retained
    Decoder decoder_;

    // Asynchronous loading: jobs go to the worker; waiting callbacks stay on the main thread.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::unordered_map<std::string, std::vector<AsyncCallback>> waiting_;  // main thread only
    std::thread worker_;
    bool stopping_ = false;
    bool loadsOnWorker_ = true;
};

}  // namespace engine
