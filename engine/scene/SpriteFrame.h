#pragma once
// A picture inside a texture: the rectangle it occupies (in texture pixels, the picture's own
// unrotated size), whether the atlas stores it turned 90 degrees clockwise, and the trimming:
// the offset of the trimmed picture's centre from the untrimmed one's (points, y up) and the
// untrimmed size.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                          const Size& originalSize);
    ~SpriteFrame() override;

    [[nodiscard]] Texture2D* getTexture() const { return texture_; }
    [[nodiscard]] const Rect& getRect() const { return rect_; }
    [[nodiscard]] bool isRotated() const { return rotated_; }
    [[nodiscard]] const Point& getOffset() const { return offset_; }
    [[nodiscard]] const Size& getOriginalSize() const { return originalSize_; }
    // The name the frame cache knows it by (empty for frames made by hand).
    [[nodiscard]] const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

private:
    SpriteFrame() = default;

    Texture2D* texture_ = nullptr;  // retained
    Rect rect_;
    bool rotated_ = false;
    Point offset_;
    Size originalSize_;
    std::string name_;
};

// Normalised texture coordinates of a sub-rectangle of a frame (in the frame's own unrotated
// pixels, origin top-left), for the corners bottom-left, bottom-right, top-left, top-right,
// with the atlas rotation applied and optional flips.
void frameSubRectUV(const SpriteFrame& frame, const Rect& subRect, bool flipX, bool flipY, Point out[4]);
// The same for a rectangle of a texture (rotated as an atlas stores it when `rotated`).
void textureRectUV(const Texture2D& texture, const Rect& rect, bool rotated, bool flipX, bool flipY, Point out[4]);

// Every sprite frame by name, loaded from atlas property lists ("frames" with "frame",
// "offset", "rotated", "sourceSize"; "metadata" with "textureFileName" and "format").
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Adds the frames of an atlas plist (a name resolved through FileUtils). The texture is the
    // plist's "textureFileName" beside it; when it cannot be loaded (headless, no decoder) a
    // texture of the atlas's "size" is registered so frames keep their geometry. False when the
    // plist cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureName);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    [[nodiscard]] bool isLoaded(const std::string& plist) const { return filesLoaded_.count(plist) > 0; }

    // Null (and a log line) when no frame has the name.
    [[nodiscard]] SpriteFrame* spriteFrameByName(const std::string& name) const;
    [[nodiscard]] bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) > 0; }
    [[nodiscard]] std::size_t count() const { return frames_.size(); }

    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames that the plist lists.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    void removeUnusedSpriteFrames();

private:
    SpriteFrameCache();
    ~SpriteFrameCache();
    bool addFromDictionary(const class Dictionary& root, const std::string& plist, const std::string& textureName);

    std::unordered_map<std::string, SpriteFrame*> frames_;  // retained
    std::unordered_map<std::string, std::vector<std::string>> filesLoaded_;  // plist -> frame names
};

}  // namespace engine
