/*
 * Builds sprite frames, turns their pixel rectangles into texture coordinates, and keeps a
 * process-wide table of frames by name. Loading a plist first parses its entries into plain
 * records while measuring the area they cover, then loads or registers the texture, and last
 * creates and stores the frames. Two maps share the state: one holds a reference to each named
 * frame, the other remembers which names a plist supplied so that they can be removed together.
 * Lookups hand out borrowed pointers, and a world reset empties both maps.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/core/ResourceLog.h"

#include <algorithm>

#include "engine/core/Dictionary.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "engine/core/Value.h"
#include "engine/core/WorldReset.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, {}, rect.size);
}

// The texture may be null; otherwise the frame holds its own reference until it is destroyed. The
// result is autoreleased, so a caller that keeps it must retain it.
SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Point& offset, const Size& originalSize) {
    auto* f = new SpriteFrame();
    if (texture) texture->retain();
    f->texture_ = texture;
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    return autoreleased(f);
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

// Pixel rows count down from the top, so the bottom corners take the larger v. For a 256 by 128
// texture and an unrotated rect at (64, 32) of 64 by 32, u and v both run from 0.25 to 0.5, which
// puts bottom-left at (0.25, 0.5).
void textureRectUV(const Texture2D& texture, const Rect& rect, bool rotated, bool flipX, bool flipY, Point out[4]) {
    // At least 1, so that a texture without a size does not cause a division by zero.
    const float w = std::max(1, texture.getPixelsWide());
    const float h = std::max(1, texture.getPixelsHigh());
    // bl, br, tl, tr
    if (!rotated) {
        float left = rect.origin.x / w, right = (rect.origin.x + rect.size.width) / w;
        float top = rect.origin.y / h, bottom = (rect.origin.y + rect.size.height) / h;
        if (flipX) std::swap(left, right);
        if (flipY) std::swap(top, bottom);
        out[0] = {left, bottom};
        out[1] = {right, bottom};
        out[2] = {left, top};
        out[3] = {right, top};
        return;
    }
    // Stored turned 90 degrees clockwise: the picture's top edge runs down the atlas's right side.
    float left = rect.origin.x / w, right = (rect.origin.x + rect.size.height) / w;
    // The rect keeps the picture's own width and height, so the atlas area swaps them: 64 by 32
    // pixels at (64, 32) in a 256 by 128 texture spans u 0.25 to 0.375 and v 0.25 to 0.75.
    float top = rect.origin.y / h, bottom = (rect.origin.y + rect.size.width) / h;
    // The picture's horizontal axis runs along v here, so a horizontal flip swaps top and bottom.
    if (flipX) std::swap(top, bottom);
    if (flipY) std::swap(left, right);
    out[0] = {left, top};
    out[1] = {left, bottom};
    out[2] = {right, top};
    out[3] = {right, bottom};
}

// Moves the sub-rectangle into atlas pixels and leaves rotation and flips to textureRectUV. In a
// rotated 40 by 20 frame at (100, 50), the top strip (0, 0, 40, 5) lands at x = 100 + (20 - 0 - 5)
// = 115, y = 50. Its size stays 40 by 5, because textureRectUV does the swap.
void frameSubRectUV(const SpriteFrame& frame, const Rect& sub, bool flipX, bool flipY, Point out[4]) {
    const Rect& r = frame.getRect();
    Rect inAtlas;
    if (!frame.isRotated()) {
        inAtlas = {r.origin.x + sub.origin.x, r.origin.y + sub.origin.y, sub.size.width, sub.size.height};
    } else {
        // The picture's left edge is the atlas area's top; its top edge the area's right side.
        inAtlas = {r.origin.x + (r.size.height - sub.origin.y - sub.size.height), r.origin.y + sub.origin.x,
                   sub.size.width, sub.size.height};
    }
    // Without a texture, out keeps whatever the caller put there.
    if (frame.getTexture()) textureRectUV(*frame.getTexture(), inAtlas, frame.isRotated(), flipX, flipY, out);
}

// --- cache ---------------------------------------------------------------------------------------

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return &instance;
}

SpriteFrameCache::SpriteFrameCache() {
    joinWorldReset(ResetStage::Caches, this, [](void* cache) { static_cast<SpriteFrameCache*>(cache)->removeSpriteFrames(); });
}

SpriteFrameCache::~SpriteFrameCache() { leaveWorldReset(this); }

// Retaining before the old entry is released keeps a frame alive when it is added again under the
// same name. A name already in use passes to the new frame. A frame that already has a name keeps
// it, even when stored under another.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frame->retain();
    if (frame->getName().empty()) frame->setName(name);
    auto [it, inserted] = frames_.try_emplace(name, frame);
    if (!inserted) {
        it->second->release();
        it->second = frame;
    }
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, {});
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureName) {
    // The key is the plist name as passed, not the resolved path, and the texture name plays no
    // part: a repeated call with another texture returns true and changes nothing.
    if (filesLoaded_.count(plist)) return true;
    std::string path = FileUtils::getInstance()->fullPathForFilename(plist);
    Dictionary* root = path.empty() ? nullptr : plist::readDictionaryFromFile(path);
    if (!root) {
        logf(LogLevel::Warn, "sprite frames: cannot read %s", plist.c_str());
        return false;
    }
    return addFromDictionary(*root, plist, textureName);
}

namespace {
// A null dictionary or a missing key reads as empty text, so absent metadata needs no check by the
// caller.
std::string text(const Dictionary* d, const char* key) {
    const String* s = d ? d->stringForKey(key) : nullptr;
    return s ? s->getString() : std::string();
}
float number(const Dictionary* d, const char* key) {
    const String* s = d ? d->stringForKey(key) : nullptr;
    return s ? s->floatValue() : 0;
}
}  // namespace

bool SpriteFrameCache::addFromDictionary(const Dictionary& root, const std::string& plist,
                                         const std::string& givenTexture) {
    auto* frames = dynamic_cast<Dictionary*>(root.objectForKey("frames"));
    auto* metadata = dynamic_cast<Dictionary*>(root.objectForKey("metadata"));
    if (!frames) {
        logf(LogLevel::Warn, "sprite frames: %s has no frames", plist.c_str());
        return false;
    }
    // A plist without metadata is read as format 0, which stores plain numbers instead of strings
    // such as rectangles.
    int format = metadata ? int(number(metadata, "format")) : 0;

    // The texture sits beside the plist unless the caller names it.
    std::string textureName = givenTexture;
    // For ui/menu.plist, a textureFileName of menu.png gives ui/menu.png. Without that entry the
    // plist's own extension is replaced, and the result already includes the directory.
    if (textureName.empty()) {
        std::string file = text(metadata, "textureFileName");
        if (file.empty()) {
            file = plist.substr(0, plist.rfind('.')) + ".png";
            textureName = file;
        } else {
            auto slash = plist.rfind('/');
            textureName = slash == std::string::npos ? file : plist.substr(0, slash + 1) + file;
        }
    }

    struct Parsed {
        std::string name;
        Rect rect;
        bool rotated;
        Point offset;
        Size original;
    };
    std::vector<Parsed> parsed;
    Size extent;
    for (const auto& entry : frames->entries()) {
        auto* f = dynamic_cast<Dictionary*>(entry.value);
        if (!f) continue;
        Parsed p{entry.key.text(), {}, false, {}, {}};
        if (format == 0) {
            p.rect = {number(f, "x"), number(f, "y"), number(f, "width"), number(f, "height")};
            p.offset = {number(f, "offsetX"), number(f, "offsetY")};
            p.original = {std::abs(number(f, "originalWidth")), std::abs(number(f, "originalHeight"))};
        } else if (format == 3) {
            Size s = sizeFromString(text(f, "spriteSize")).value_or(Size{});
            Rect tr = rectFromString(text(f, "textureRect")).value_or(Rect{});
            // A positive spriteSize wins over the size inside textureRect, separately for width
            // and height.
            p.rect = {tr.origin.x, tr.origin.y, s.width > 0 ? s.width : tr.size.width,
                      s.height > 0 ? s.height : tr.size.height};
            p.rotated = text(f, "textureRotated") == "1";
            p.offset = pointFromString(text(f, "spriteOffset")).value_or(Point{});
            p.original = sizeFromString(text(f, "spriteSourceSize")).value_or(p.rect.size);
        } else {
            auto rect = rectFromString(text(f, "frame"));
            if (!rect) {
                logf(LogLevel::Warn, "sprite frames: %s: bad frame for %s", plist.c_str(), p.name.c_str());
                continue;
            }
            p.rect = *rect;
            // Only format 2 honours this key; in the other formats of this branch the frame counts
            // as upright.
            p.rotated = format == 2 && text(f, "rotated") == "1";
            p.offset = pointFromString(text(f, "offset")).value_or(Point{});
            p.original = sizeFromString(text(f, "sourceSize")).value_or(p.rect.size);
        }
        // Missing or zero original sizes mean that nothing was trimmed.
        if (p.original.width <= 0 || p.original.height <= 0) p.original = p.rect.size;
        // A rotated frame covers its height across and its width down: 40 by 20 at (100, 50)
        // reaches x 120 and y 90.
        float w = p.rotated ? p.rect.size.height : p.rect.size.width;
        float h = p.rotated ? p.rect.size.width : p.rect.size.height;
        extent.width = std::max(extent.width, p.rect.origin.x + w);
        extent.height = std::max(extent.height, p.rect.origin.y + h);
        parsed.push_back(p);
    }

    TextureCache* textures = TextureCache::getInstance();
    Texture2D* texture = textures->addImage(textureName);
    if (!texture) {
        // The stated atlas size comes first; the measured extent replaces it when it is missing,
        // unreadable or not positive.
        Size size = sizeFromString(text(metadata, "size")).value_or(extent);
        if (size.width <= 0 || size.height <= 0) size = extent;
        texture = textures->registerTexture(textureName, size);
    }

    std::vector<std::string> names;
    for (const Parsed& p : parsed) {
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, p.rect, p.rotated, p.offset, p.original);
        addSpriteFrame(frame, p.name);
        names.push_back(p.name);
    }
    // Recorded only once the frames are stored, so a plist that failed to load can be tried again.
    filesLoaded_[plist] = std::move(names);
    return true;
}

// The pointer is borrowed from the cache: a caller that needs the frame after its removal must
// retain it.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        ResourceLog::getInstance()->reportMissing(ResourceLog::Kind::SpriteFrame, name);
        return nullptr;
    }
    return it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    it->second->release();
    frames_.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = filesLoaded_.find(plist);
    if (it == filesLoaded_.end()) {
        // Not loaded through us: read the plist to learn its frame names.
        std::string path = FileUtils::getInstance()->fullPathForFilename(plist);
        Dictionary* root = path.empty() ? nullptr : plist::readDictionaryFromFile(path);
        auto* frames = root ? dynamic_cast<Dictionary*>(root->objectForKey("frames")) : nullptr;
        if (frames)
            for (const auto& e : frames->entries()) removeSpriteFrameByName(e.key.text());
        return;
    }
    // This loop changes frames_ only, so the name list stays valid until its entry is erased
    // below. Names already removed are ignored.
    for (const std::string& name : it->second) removeSpriteFrameByName(name);
    filesLoaded_.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& [name, frame] : frames_) frame->release();
    frames_.clear();
    filesLoaded_.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 is the cache's own reference, so nobody else holds the frame.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
