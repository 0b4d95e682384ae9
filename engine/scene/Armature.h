#pragma once
// Skeletal animations from ".ExportJson" files (our own small JSON schema, docs/formats.md,
// section 7). The data manager reads a file's armatures (bones with a rest pose and display
// frames) and animations (per-bone tracks of keys, tweened with the earlier key's easing), and
// loads the frame list "<Name>0.plist" beside it, whose texture is "<Name>0.png". An Armature node
// poses its bones every frame and draws each bone's display, centred on the bone, in bone z-order.
// Movement events (start, complete, loop complete) go to the armature's callback.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/NodeRGBA.h"
#include "engine/scene/Transform.h"

namespace engine {

class Armature;
class Sprite;

// A bone's pose: position relative to its parent (points, y up), scale, rotation (degrees,
// clockwise), opacity (0-255) and which display it shows.
struct BonePose {
    float x = 0, y = 0;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    float opacity = 255;
    int display = 0;
};

struct BoneData {
    std::string name;
    std::string parent;  // empty for a root bone
    int z = 0;           // draw order, lower first
    BonePose rest;
    std::vector<std::string> displays;  // sprite frame names
};

enum class TweenEasing { Linear, SineIn, SineOut, SineInOut, BackOut };

struct BoneKey {
    float frame = 0;
    BonePose pose;  // x, y and rotation add to the rest pose, scales multiply, opacity and display replace
    TweenEasing easing = TweenEasing::Linear;
};

struct BoneTrack {
    std::string bone;
    std::vector<BoneKey> keys;  // sorted by frame
};

struct MovementData {
    std::string name;
    float duration = 0;  // seconds of one play
    bool loop = false;   // the file's own loop setting
    float frameRate = 30;  // frames per second
    std::vector<BoneTrack> tracks;
    [[nodiscard]] const BoneTrack* track(const std::string& bone) const;
};

struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;          // parents before their children
    std::vector<MovementData> movements;  // the file's animations of this armature
    [[nodiscard]] const MovementData* movement(const std::string& movementName) const;
    [[nodiscard]] int boneIndex(const std::string& boneName) const;  // -1 when absent
};

// Parses a skeleton file; the armatures it defines, or nothing (with a reason) when the text is no
// skeleton file.
std::optional<std::vector<ArmatureData>> parseSkeletonJson(const std::string& text, std::string* error = nullptr);
// The pose of a bone `frame` frames into a track (the rest pose when the track is null).
BonePose poseAt(const BoneData& bone, const BoneTrack* track, float frame);
float applyTweenEasing(TweenEasing easing, float t);

class ArmatureDataManager {
public:
    using Reader = std::function<std::vector<ArmatureData>(const std::string& path)>;
    static ArmatureDataManager* getInstance();

    // Replaces the file reader (tests); the default reads our skeleton JSON.
    void setReader(Reader reader) { reader_ = std::move(reader); }
    // Reads the file and loads its frame list; false (with a log line) when it cannot be found or
    // read. Adding a file twice does nothing.
    bool addArmatureFileInfo(const std::string& file);
    // Forgets the file's armatures and unloads its frames and texture (armatures on screen keep
    // what they use).
    void removeArmatureFileInfo(const std::string& file);
    [[nodiscard]] const ArmatureData* getArmatureData(const std::string& name) const;
    [[nodiscard]] std::shared_ptr<const ArmatureData> shareArmatureData(const std::string& name) const;

private:
    ArmatureDataManager();
    ~ArmatureDataManager();
    struct FileInfo {
        std::vector<std::shared_ptr<const ArmatureData>> armatures;
        std::string frameList;  // the plist loaded for it, empty when none
        std::string texture;
    };
    Reader reader_;
    std::map<std::string, FileInfo> files_;
};

enum class MovementEventType { Start, Complete, LoopComplete };

class ArmatureAnimation {
public:
    using MovementCallback = std::function<void(Armature*, MovementEventType, const std::string& movementID)>;

    // `loop` < 0 follows the file, 0 plays once, > 0 loops. `durationTo` (frames of blending from
    // the current pose) is accepted for the callers' sake; movements start at their first key.
    void play(const std::string& movementName, int durationTo = -1, int loop = -1);
    void playByIndex(unsigned index, int durationTo = -1, int loop = -1);
    // Holds the current pose.
    void stop();
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    [[nodiscard]] bool isPlaying() const { return playing_ && !paused_; }
    [[nodiscard]] bool isComplete() const { return complete_; }
    [[nodiscard]] const std::string& getCurrentMovementID() const { return current_; }
    // Frames into the current movement.
    [[nodiscard]] float getCurrentFrame() const { return elapsed_ * (movement_ ? movement_->frameRate : 0); }
    [[nodiscard]] unsigned getMovementCount() const;
    void setMovementEventCallFunc(MovementCallback callback) { callback_ = std::move(callback); }

    // Advances the movement by dt seconds (the armature calls it every frame).
    void update(float dt);

private:
    friend class Armature;
    explicit ArmatureAnimation(Armature* owner) : owner_(owner) {}
    void emit(MovementEventType type);

    Armature* owner_;
    std::string current_;
    const MovementData* movement_ = nullptr;  // inside the owner's data
    float duration_ = 0;  // seconds
    float elapsed_ = 0;   // seconds
    bool looping_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool complete_ = false;
    MovementCallback callback_;
};

class Armature : public NodeRGBA {
public:
    // Null when no added file names the armature.
    static Armature* create(const std::string& name);
    ~Armature() override;

    [[nodiscard]] ArmatureAnimation* getAnimation() { return &animation_; }
    [[nodiscard]] const std::string& getName() const { return name_; }
    [[nodiscard]] const ArmatureData& getArmatureData() const { return *data_; }
    void update(float dt) override;

    // The current pose of a bone and its transform to armature space; null / identity when the
    // armature has no such bone.
    [[nodiscard]] const BonePose* getBonePose(const std::string& bone) const;
    [[nodiscard]] AffineTransform boneToArmature(const std::string& bone) const;
    // The sprite frame a bone shows now (empty when it shows none).
    [[nodiscard]] std::string getBoneDisplay(const std::string& bone) const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    friend class ArmatureAnimation;
    Armature() : animation_(this) {}
    // Poses every bone for the current movement and time.
    void applyPose();

    std::string name_;
    std::shared_ptr<const ArmatureData> data_;
    ArmatureAnimation animation_;
    std::vector<BonePose> poses_;             // by bone index
    std::vector<AffineTransform> transforms_;  // bone to armature, by bone index
    std::vector<int> parents_;                 // bone index of each bone's parent, -1 for roots
    std::vector<int> drawOrder_;               // bone indices sorted by z
    std::vector<std::vector<Sprite*>> displays_;  // retained, per bone and display (null: no frame)
};

}  // namespace engine
