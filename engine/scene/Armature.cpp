/*
 * Loads skeleton files and plays them as nodes made of sprites. parseSkeletonJson turns the text
 * into bones, ordered parents first, and movements made of keyed tracks; ArmatureDataManager keeps
 * the result per file together with its sprite frames. An Armature shares that data. On each
 * update ArmatureAnimation moves the clock, then applyPose samples the tracks through poseAt and
 * chains the bone transforms, and draw uses the stored poses and transforms. Arrays in Armature
 * are indexed by bone, so they must keep the order of the data's bones.
 */
#include "engine/scene/Armature.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/action/Easing.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/WorldReset.h"
#include "engine/render/TextureCache.h"
#include "engine/codec/JsonValue.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;
// Limits far above what artgen writes (a dozen bones, a few hundred keys) that keep a damaged
// file from costing unbounded memory or time.
constexpr std::size_t kMaxBones = 1024;
// Counted over all tracks of a file, as kMaxBones is over all its armatures; going past either
// rejects the whole file.
constexpr std::size_t kMaxKeys = 100000;
constexpr float kMaxFrames = 1e6f;
// Compared only when the file has a "format" entry; a file without one is accepted.
constexpr const char* kFormatName = "vantorel-skeleton";

// Turns a number from a file into a float the pose maths can use: NaN, infinities and magnitudes
// above 1e9 give the fallback.
float finite(double v, float fallback) {
    if (!std::isfinite(v) || std::fabs(v) > 1e9) return fallback;
    return float(v);
}

TweenEasing easingNamed(const std::string& name) {
    if (name == "sineIn") return TweenEasing::SineIn;
    if (name == "sineOut") return TweenEasing::SineOut;
    if (name == "sineInOut") return TweenEasing::SineInOut;
    if (name == "backOut") return TweenEasing::BackOut;
    return TweenEasing::Linear;  // "linear" and anything we do not know
}

// Reads a bone's rest pose or a key's pose; a field that is missing or unusable takes its value
// from defaults.
BonePose readPose(const JsonValue& v, const BonePose& defaults) {
    BonePose p;
    p.x = finite(v.numberAt("x", defaults.x), defaults.x);
    p.y = finite(v.numberAt("y", defaults.y), defaults.y);
    p.scaleX = finite(v.numberAt("scaleX", defaults.scaleX), defaults.scaleX);
    p.scaleY = finite(v.numberAt("scaleY", defaults.scaleY), defaults.scaleY);
    p.rotation = finite(v.numberAt("rotation", defaults.rotation), defaults.rotation);
    p.opacity = std::clamp(finite(v.numberAt("opacity", defaults.opacity), defaults.opacity), 0.0f, 255.0f);
    // A display of -1 shows nothing. The clamp comes before the cast because converting a double
    // outside int's range is undefined.
    p.display = int(std::clamp(v.numberAt("display", defaults.display), -1.0, 1e6));
    return p;
}

// Bones in an order where every parent comes before its children; a bone whose parent is
// missing, or that sits in a loop of parents, becomes a root.
std::vector<BoneData> orderBones(std::vector<BoneData> bones, const std::string& armature) {
    std::vector<BoneData> ordered;
    std::set<std::string> placed;
    std::set<std::string> names;
    for (const BoneData& b : bones) names.insert(b.name);
    for (BoneData& b : bones) {
        // Names are collected first, so a parent listed later in the file still counts as present.
        // A bone naming itself is cut loose here as well.
        if (!b.parent.empty() && (b.parent == b.name || !names.count(b.parent))) {
            logf(LogLevel::Warn, "skeleton %s: bone %s has no parent %s", armature.c_str(), b.name.c_str(),
                 b.parent.c_str());
            b.parent.clear();
        }
    }
    // Each pass moves over the bones whose parent is already placed. For C under B, B under A, and
    // A, listed in that order, the passes place A, then B, then C. This can take as many passes as
    // there are bones, which kMaxBones bounds.
    while (!bones.empty()) {
        bool progressed = false;
        for (auto it = bones.begin(); it != bones.end();) {
            if (it->parent.empty() || placed.count(it->parent)) {
                placed.insert(it->name);
                ordered.push_back(std::move(*it));
                it = bones.erase(it);
                progressed = true;
            } else {
                ++it;
            }
        }
        // A pass that places nothing means no remaining bone can ever be placed. Clearing one
        // parent guarantees that the next pass moves on, so the loop ends: with A under B and B
        // under A, A becomes a root and B follows it.
        if (!progressed) {
            logf(LogLevel::Warn, "skeleton %s: bones %s and others form a loop", armature.c_str(),
                 bones.front().name.c_str());
            bones.front().parent.clear();
        }
    }
    return ordered;
}

}  // namespace

// --- data ----------------------------------------------------------------------------------------

const BoneTrack* MovementData::track(const std::string& bone) const {
    // The first track for the bone wins. Null is a normal answer for a bone the movement leaves
    // alone, and poseAt then gives its rest pose.
    for (const auto& t : tracks)
        if (t.bone == bone) return &t;
    return nullptr;
}

// The pointer leads into this object's vector, so whoever keeps it must also keep the data alive,
// as an Armature does through its shared data_.
const MovementData* ArmatureData::movement(const std::string& movementName) const {
    for (const auto& m : movements)
        if (m.name == movementName) return &m;
    return nullptr;
}

// The -1 for an unknown name doubles as the mark of a root: Armature::create looks up the parent
// name, and parsed bones never have an empty name.
int ArmatureData::boneIndex(const std::string& boneName) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return int(i);
    return -1;
}

// Reads armatures first and animations second, because tracks are checked against the bones of
// their armature. Structural errors and exceeded limits give nullopt, with the reason in error if
// the caller passed one; a single unusable armature, bone, animation or track is logged and left
// out while the rest loads.
std::optional<std::vector<ArmatureData>> parseSkeletonJson(const std::string& text, std::string* error) {
    auto failWith = [&](const std::string& why) -> std::optional<std::vector<ArmatureData>> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::string jsonError;
    auto root = JsonValue::parse(text, &jsonError);
    if (!root) return failWith("not JSON: " + jsonError);
    if (!root->isObject()) return failWith("not a JSON object");
    if (const JsonValue* format = root->find("format"); format && format->string() != kFormatName)
        return failWith("not a skeleton file (format \"" + format->string() + "\")");
    const JsonValue* armatures = root->find("armatures");
    if (!armatures || !armatures->isArray() || armatures->items().empty()) return failWith("no armatures");

    std::vector<ArmatureData> out;
    std::size_t bonesRead = 0, keysRead = 0;
    for (const JsonValue& a : armatures->items()) {
        ArmatureData data;
        data.name = a.stringAt("name");
        if (data.name.empty()) {
            logLine(LogLevel::Warn, "skeleton: an armature without a name is left out");
            continue;
        }
        std::vector<BoneData> bones;
        std::set<std::string> seen;
        if (const JsonValue* list = a.find("bones")) {
            for (const JsonValue& b : list->items()) {
                BoneData bone;
                bone.name = b.stringAt("name");
                // Parents and tracks refer to bones by name, so the first bone of a name is kept
                // and later ones are dropped. Dropped bones do not count towards the limit.
                if (bone.name.empty() || !seen.insert(bone.name).second) {
                    logf(LogLevel::Warn, "skeleton %s: a bone without a unique name is left out", data.name.c_str());
                    continue;
                }
                if (++bonesRead > kMaxBones) return failWith("too many bones");
                bone.parent = b.stringAt("parent");
                bone.z = int(std::clamp(b.numberAt("z", 0), -1e6, 1e6));
                bone.rest = readPose(b, BonePose{});
                if (const JsonValue* displays = b.find("displays"))
                    for (const JsonValue& d : displays->items())
                        if (d.isString()) bone.displays.push_back(d.string());
                bones.push_back(std::move(bone));
            }
        }
        // applyPose walks the bones once and needs each parent's transform before its children's,
        // so they are put in that order here.
        data.bones = orderBones(std::move(bones), data.name);
        out.push_back(std::move(data));
    }
    if (out.empty()) return failWith("no usable armature");

    if (const JsonValue* animations = root->find("animations")) {
        for (const JsonValue& m : animations->items()) {
            const std::string armatureName = m.stringAt("armature");
            // Movements go to the first armature of that name. The out vector no longer grows in
            // this loop, so the iterator stays valid while its movements are added.
            auto owner = std::find_if(out.begin(), out.end(), [&](const ArmatureData& a) { return a.name == armatureName; });
            MovementData movement;
            movement.name = m.stringAt("name");
            if (owner == out.end() || movement.name.empty()) {
                logf(LogLevel::Warn, "skeleton: animation %s of unknown armature %s is left out", movement.name.c_str(),
                     armatureName.c_str());
                continue;
            }
            // The file gives the length in frames, but duration is stored in seconds: 45 frames at
            // a rate of 30 give 1.5. Key positions stay in frames.
            const float frames = std::clamp(finite(m.numberAt("duration", 0), 0), 0.0f, kMaxFrames);
            movement.frameRate = finite(m.numberAt("frameRate", 30), 30);
            // Keeps the division below away from zero and negative rates; a rate of 0 or 2000
            // becomes 30.
            if (movement.frameRate <= 0 || movement.frameRate > 1000) movement.frameRate = 30;
            movement.duration = frames / movement.frameRate;
            movement.loop = m.boolAt("loop", false);
            if (const JsonValue* tracks = m.find("tracks")) {
                for (const JsonValue& t : tracks->items()) {
                    BoneTrack track;
                    track.bone = t.stringAt("bone");
                    const int bone = owner->boneIndex(track.bone);
                    if (bone < 0) {
                        logf(LogLevel::Warn, "skeleton %s: track of unknown bone %s is left out", movement.name.c_str(),
                             track.bone.c_str());
                        continue;
                    }
                    // Keys leave opacity and display as at rest unless they say otherwise.
                    BonePose defaults;
                    // poseAt combines position, scale and rotation with the rest pose, so their
                    // defaults come from BonePose itself. Opacity and display replace the rest
                    // values, so a key that omits them has to carry the rest values along.
                    defaults.opacity = owner->bones[std::size_t(bone)].rest.opacity;
                    defaults.display = owner->bones[std::size_t(bone)].rest.display;
                    if (const JsonValue* keys = t.find("keys")) {
                        for (const JsonValue& k : keys->items()) {
                            if (++keysRead > kMaxKeys) return failWith("too many keys");
                            BoneKey key;
                            key.frame = std::clamp(finite(k.numberAt("frame", 0), 0), 0.0f, kMaxFrames);
                            key.pose = readPose(k, defaults);
                            key.easing = easingNamed(k.stringAt("easing", "linear"));
                            track.keys.push_back(key);
                        }
                    }
                    // poseAt searches the keys by frame and needs them sorted. Stability keeps
                    // keys on the same frame in file order, so the last of them sets the pose from
                    // that frame on, which allows a sudden jump.
                    std::stable_sort(track.keys.begin(), track.keys.end(),
                                     [](const BoneKey& x, const BoneKey& y) { return x.frame < y.frame; });
                    if (!track.keys.empty()) movement.tracks.push_back(std::move(track));
                }
            }
            owner->movements.push_back(std::move(movement));
        }
    }
    return out;
}

// Maps progress between two keys, 0 to 1, onto the curve. BackOut goes past 1 before it settles,
// so blended values can overshoot the later key.
float applyTweenEasing(TweenEasing easing, float t) {
    switch (easing) {
        case TweenEasing::Linear: return t;
        case TweenEasing::SineIn: return easing::sineIn(t);
        case TweenEasing::SineOut: return easing::sineOut(t);
        case TweenEasing::SineInOut: return easing::sineInOut(t);
        case TweenEasing::BackOut: return easing::backOut(t);
    }
    return t;
}

// Samples a bone at a frame that may fall between keys. Before the first key its pose holds, after
// the last key that one holds, and without keys the bone stays at rest.
BonePose poseAt(const BoneData& bone, const BoneTrack* track, float frame) {
    if (!track || track->keys.empty()) return bone.rest;
    const auto& keys = track->keys;
    // Finds the first key strictly after the frame. With keys at 0 and 10, frame 5 lies between
    // them, and frame 10 already yields the end, so the last key holds.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](float f, const BoneKey& k) { return f < k.frame; });
    BonePose key;
    if (next == keys.begin()) {
        key = keys.front().pose;
    } else if (next == keys.end()) {
        key = keys.back().pose;
    } else {
        const BoneKey& a = *(next - 1);
        const BoneKey& b = *next;
        const float span = b.frame - a.frame;
        // The easing of the earlier key shapes the whole stretch up to the next. Halfway from x 0
        // to x 20 with linear easing, e is 0.5 and x is 10.
        const float e = applyTweenEasing(a.easing, span > 0 ? (frame - a.frame) / span : 1);
        auto mix = [e](float from, float to) { return from + (to - from) * e; };
        key.x = mix(a.pose.x, b.pose.x);
        key.y = mix(a.pose.y, b.pose.y);
        key.scaleX = mix(a.pose.scaleX, b.pose.scaleX);
        key.scaleY = mix(a.pose.scaleY, b.pose.scaleY);
        // Angles are blended as plain numbers, with no shortest way round: going from 350 to 10
        // passes through 180.
        key.rotation = mix(a.pose.rotation, b.pose.rotation);
        // Clamped because an overshooting easing can push the blend out of range.
        key.opacity = std::clamp(mix(a.pose.opacity, b.pose.opacity), 0.0f, 255.0f);
        // A display is an index and cannot be blended, so it holds until the next key is reached.
        key.display = a.pose.display;
    }
    BonePose p;
    // Keys are relative to the rest pose: positions and rotation add, scales multiply. A rest x of
    // 3 and a key x of 10 give 13, and a rest scale of 2 with a key scale of 0.5 gives 1.
    p.x = bone.rest.x + key.x;
    p.y = bone.rest.y + key.y;
    p.scaleX = bone.rest.scaleX * key.scaleX;
    p.scaleY = bone.rest.scaleY * key.scaleY;
    p.rotation = bone.rest.rotation + key.rotation;
    p.opacity = key.opacity;
    p.display = key.display;
    return p;
}

// --- data manager --------------------------------------------------------------------------------

ArmatureDataManager* ArmatureDataManager::getInstance() {
    static ArmatureDataManager instance;
    return &instance;
}

// A reset forgets every file; their frames and textures go with the frame and texture caches.
ArmatureDataManager::ArmatureDataManager() {
    joinWorldReset(ResetStage::Caches, this, [](void* manager) { static_cast<ArmatureDataManager*>(manager)->files_.clear(); });
}

ArmatureDataManager::~ArmatureDataManager() { leaveWorldReset(this); }

// Files are keyed by the name as passed in, and one already known returns true without being read
// again. A failure leaves files_ as it was, so a later call tries again.
bool ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    if (files_.count(file)) return true;
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(file);
    if (path.empty()) {
        logf(LogLevel::Warn, "armature file not found: %s", file.c_str());
        return false;
    }
    // For "ui/hero.json" the folder is "ui/", the stem "hero", and the default names are
    // "hero0.plist" and "hero0.png". The stem ends at the first dot, so "hero.v2.json" also gives
    // "hero".
    const auto slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
    std::string stem = file.substr(folder.size());
    stem = stem.substr(0, stem.find('.'));

    FileInfo info;
    std::vector<ArmatureData> armatures;
    std::string frameList = stem + "0.plist";
    std::string texture = stem + "0.png";
    // A reader, when set, takes the place of the JSON parser and receives the full path; the
    // default frame list and texture names then stand.
    if (reader_) {
        armatures = reader_(path);
    } else {
        auto text = files->getStringFromFile(path);
        std::string error;
        // Unreadable text leaves error empty, which is why the log line below picks its own
        // wording for that case.
        auto parsed = text ? parseSkeletonJson(*text, &error) : std::nullopt;
        if (!parsed) {
            logf(LogLevel::Warn, "armature file %s: %s", file.c_str(), text ? error.c_str() : "cannot be read");
            return false;
        }
        armatures = std::move(*parsed);
        // parseSkeletonJson returns just the armatures, so the text is parsed again for the two
        // optional file names at its root.
        if (auto root = JsonValue::parse(*text)) {
            frameList = root->stringAt("frameList", frameList);
            texture = root->stringAt("texture", texture);
        }
    }
    // The frame list sits beside the file; its texture beside the list.
    if (frameList.find("..") == std::string::npos && files->isFileExist(folder + frameList) &&
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(folder + frameList)) {
        // Recorded only once the frames have loaded. Otherwise both names stay empty, the
        // armatures are still registered, and removal has no frames or texture to drop.
        info.frameList = folder + frameList;
        info.texture = folder + texture;
    }
    // Shared and const, so armatures on stage keep using the data after the file is removed.
    for (ArmatureData& a : armatures) info.armatures.push_back(std::make_shared<const ArmatureData>(std::move(a)));
    files_[file] = std::move(info);
    return true;
}

// Drops the file's frames and cached texture along with its data. Existing armatures hold their
// own share of the data and retain their sprites.
void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
    auto it = files_.find(file);
    if (it == files_.end()) return;
    if (!it->second.frameList.empty()) {
        SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(it->second.frameList);
        TextureCache::getInstance()->removeTextureForKey(it->second.texture);
    }
    files_.erase(it);
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::shareArmatureData(const std::string& name) const {
    // Names are searched across all loaded files, so if two files define the same armature, the
    // order of files_ decides which one is found.
    for (const auto& [file, info] : files_)
        for (const auto& a : info.armatures)
            if (a->name == name) return a;
    return nullptr;
}

const ArmatureData* ArmatureDataManager::getArmatureData(const std::string& name) const {
    // The temporary share ends with this statement, so the raw pointer is valid only while files_
    // or some other holder keeps the data.
    return shareArmatureData(name).get();
}

// --- animation -----------------------------------------------------------------------------------

void ArmatureAnimation::emit(MovementEventType type) {
    // The callback may start another movement, so play and update call emit as their last step,
    // after their own state is settled.
    if (!callback_) return;
    RefPtr<Armature> keep(owner_);  // the callback may remove the armature
    callback_(owner_, type, current_);
}

unsigned ArmatureAnimation::getMovementCount() const { return unsigned(owner_->data_->movements.size()); }

// The middle argument is ignored. A negative loop takes the movement's own setting, 0 plays once
// and a positive value repeats without counting. An unknown name is logged but still starts, with
// the bones at rest and duration 0, so the next running update reports Complete and a waiting
// callback is not left hanging.
void ArmatureAnimation::play(const std::string& movementName, int, int loop) {
    movement_ = owner_->data_->movement(movementName);
    if (!movement_)
        logf(LogLevel::Warn, "armature %s has no movement %s", owner_->name_.c_str(), movementName.c_str());
    current_ = movementName;
    duration_ = movement_ ? movement_->duration : 0;
    looping_ = loop < 0 ? (movement_ && movement_->loop) : loop > 0;
    elapsed_ = 0;
    playing_ = true;
    paused_ = false;
    complete_ = false;
    // Shows the first frame at once instead of after the next update, and before the Start
    // callback can look at the bones.
    owner_->applyPose();
    emit(MovementEventType::Start);
}

void ArmatureAnimation::playByIndex(unsigned index, int durationTo, int loop) {
    const auto& movements = owner_->data_->movements;
    // An index past the end is ignored, and whatever was playing goes on.
    if (index < movements.size()) play(movements[index].name, durationTo, loop);
}

// Leaves elapsed_ and movement_ alone, so the armature freezes in its current pose, and sends no
// event.
void ArmatureAnimation::stop() { playing_ = false; }

void ArmatureAnimation::update(float dt) {
    if (!playing_ || paused_) return;
    elapsed_ += dt;
    // The small margin absorbs rounding from adding many time steps: a movement of 1.5 s played
    // once counts as finished at 1.499995.
    if (elapsed_ + 1e-5f < duration_) return;
    if (looping_ && duration_ > 0) {
        // Carries the surplus into the next round: 1.6 s into a loop of 1.5 s continues at about
        // 0.1. A step spanning several rounds still reports a single LoopComplete.
        elapsed_ = std::fmod(elapsed_, duration_);
        emit(MovementEventType::LoopComplete);
        return;
    }
    elapsed_ = duration_;  // holds the last pose
    playing_ = false;
    complete_ = true;
    emit(MovementEventType::Complete);
}

// --- node ----------------------------------------------------------------------------------------

Armature* Armature::create(const std::string& name) {
    auto data = ArmatureDataManager::getInstance()->shareArmatureData(name);
    if (!data) {
        logf(LogLevel::Warn, "armature not loaded: %s", name.c_str());
        return nullptr;
    }
    auto* a = new Armature();
    a->name_ = name;
    a->data_ = data;
    // The arrays are sized once here and later written in place, with the bone's index as the key
    // to each.
    const std::size_t n = data->bones.size();
    a->poses_.resize(n);
    a->transforms_.resize(n);
    a->parents_.resize(n, -1);
    a->displays_.resize(n);
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    for (std::size_t i = 0; i < n; ++i) {
        const BoneData& bone = data->bones[i];
        a->parents_[i] = data->boneIndex(bone.parent);
        a->drawOrder_.push_back(int(i));
        for (const std::string& frameName : bone.displays) {
            // A missing frame is stored as null rather than skipped, because a pose's display
            // number indexes this list and later entries must keep their places.
            Sprite* sprite = frames->hasSpriteFrame(frameName) ? Sprite::createWithSpriteFrameName(frameName) : nullptr;
            if (!sprite) logf(LogLevel::Warn, "armature %s: frame %s is not loaded", name.c_str(), frameName.c_str());
            // The sprites are not added as children, so the armature holds them itself and
            // releases them in its destructor.
            if (sprite) sprite->retain();
            a->displays_[i].push_back(sprite);
        }
    }
    // Lower z is drawn first, and bones with equal z keep the data's order. Bones with z 2, 0 and
    // 2 are drawn as 1, 0, 2. Only drawOrder_ is sorted, since moving the bones would break the
    // parent indexes.
    std::stable_sort(a->drawOrder_.begin(), a->drawOrder_.end(),
                     [&](int x, int y) { return data->bones[std::size_t(x)].z < data->bones[std::size_t(y)].z; });
    // Fills the poses and transforms so that a draw before the first update has something to use.
    a->applyPose();
    a->scheduleUpdate();
    return autoreleased(a);
}

Armature::~Armature() {
    for (auto& list : displays_)
        for (Sprite* s : list)
            if (s) s->release();
}

void Armature::update(float dt) {
    // Time moves first, so the pose computed next belongs to the new moment.
    animation_.update(dt);
    applyPose();
}

void Armature::applyPose() {
    const MovementData* movement = animation_.movement_;
    // Tracks are keyed in frames while the clock runs in seconds: 0.5 s at a rate of 30 is frame
    // 15.
    const float frame = movement ? animation_.elapsed_ * movement->frameRate : 0;
    for (std::size_t i = 0; i < data_->bones.size(); ++i) {
        const BoneData& bone = data_->bones[i];
        poses_[i] = poseAt(bone, movement ? movement->track(bone.name) : nullptr, frame);
        const BonePose& p = poses_[i];
        AffineTransform local = AffineTransform::translation(p.x, p.y);
        if (p.rotation != 0) {
            const float r = p.rotation * kDegToRad;
            const float c = std::cos(r), s = std::sin(r);
            local = local.after({c, -s, s, c, 0, 0});  // clockwise with y up
        }
        // The bone is scaled first, then rotated, then moved, so its scale does not stretch its
        // own offset from the parent.
        local = local.after(AffineTransform::scaling(p.scaleX, p.scaleY));
        const int parent = parents_[i];
        // Relies on the parent's index being lower, so its transform is already the one for this
        // frame. A parent's scale and rotation carry over to its children.
        transforms_[i] = parent >= 0 ? transforms_[std::size_t(parent)].after(local) : local;
    }
}

const BonePose* Armature::getBonePose(const std::string& bone) const {
    const int i = data_->boneIndex(bone);
    // Points into poses_, whose entries are overwritten at each applyPose; copy the pose to keep a
    // moment. Unknown bones give null.
    return i < 0 ? nullptr : &poses_[std::size_t(i)];
}

AffineTransform Armature::boneToArmature(const std::string& bone) const {
    const int i = data_->boneIndex(bone);
    // An unknown bone gives identity, which places it at the armature's origin.
    return i < 0 ? AffineTransform::identity() : transforms_[std::size_t(i)];
}

std::string Armature::getBoneDisplay(const std::string& bone) const {
    const int i = data_->boneIndex(bone);
    if (i < 0) return {};
    const int d = poses_[std::size_t(i)].display;
    const auto& names = data_->bones[std::size_t(i)].displays;
    // Checked against the names in the data, so a name can come back even when its frame was not
    // loaded and draw shows nothing for it.
    return d >= 0 && std::size_t(d) < names.size() ? names[std::size_t(d)] : std::string();
}

void Armature::draw(Renderer& renderer, const AffineTransform& world) {
    const std::uint8_t opacity = getDisplayedOpacity();
    for (int i : drawOrder_) {
        const BonePose& p = poses_[std::size_t(i)];
        const auto& list = displays_[std::size_t(i)];
        // Skips a bone that shows nothing, one whose display number is past its list, and one
        // whose frame was missing at creation.
        if (p.display < 0 || std::size_t(p.display) >= list.size() || !list[std::size_t(p.display)]) continue;
        // Scales the bone's opacity by the node's: 128 under 128 gives 64. Both lie within 0 to
        // 255, so the result fits the byte.
        const auto boneOpacity = std::uint8_t(std::lround(p.opacity * opacity / 255.0f));
        if (boneOpacity == 0) continue;
        Sprite* sprite = list[std::size_t(p.display)];
        // As the sprites are outside the node tree, colour and opacity are handed to them here
        // before each quad is made.
        sprite->updateDisplayedColor(getDisplayedColor());
        sprite->updateDisplayedOpacity(boneOpacity);
        const Size& size = sprite->getContentSize();
        // Displays are centred on their bone.
        const AffineTransform toWorld = world.after(transforms_[std::size_t(i)])
                                            .after(AffineTransform::translation(-size.width / 2, -size.height / 2));
        // The shift by half the size acts first, in the sprite's own space: a 40 by 20 sprite
        // moves by -20 and -10, so the bone turns and scales it about its centre.
        renderer.drawQuad(sprite->makeQuad(toWorld));
    }
}

}  // namespace engine
