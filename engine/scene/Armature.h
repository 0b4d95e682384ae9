#pragma once
// Skeletal animations from ".ExportJson" files. The data manager knows each armature's
// movements (name, length in seconds, looping); the reader of the file format is installed by
// the rendering backend, which also subclasses Armature to draw bones. Without a reader an
// added file names one armature (the file's stem) whose movements are unknown and end at once.
// Movement events (start, complete, loop complete) go to the armature's callback.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/NodeRGBA.h"

namespace engine {

class Armature;

struct MovementData {
    std::string name;
    float duration = 0;  // seconds of one play
    bool loop = false;   // the file's own loop setting
};

struct ArmatureData {
    std::string name;
    std::vector<MovementData> movements;
    [[nodiscard]] const MovementData* movement(const std::string& movementName) const;
};

class ArmatureDataManager {
public:
    using Reader = std::function<std::vector<ArmatureData>(const std::string& path)>;
    static ArmatureDataManager* getInstance();

    void setReader(Reader reader) { reader_ = std::move(reader); }
    // False when the file cannot be found.
    bool addArmatureFileInfo(const std::string& file);
    void removeArmatureFileInfo(const std::string& file);
    [[nodiscard]] const ArmatureData* getArmatureData(const std::string& name) const;

private:
    ArmatureDataManager() = default;
    Reader reader_;
    std::map<std::string, std::vector<ArmatureData>> files_;  // file -> its armatures
};

enum class MovementEventType { Start, Complete, LoopComplete };

class ArmatureAnimation {
public:
    using MovementCallback = std::function<void(Armature*, MovementEventType, const std::string& movementID)>;

    // `loop` < 0 follows the file, 0 plays once, > 0 loops.
    void play(const std::string& movementName, int durationTo = -1, int loop = -1);
    void playByIndex(unsigned index, int durationTo = -1, int loop = -1);
    void stop();
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    [[nodiscard]] bool isPlaying() const { return playing_ && !paused_; }
    [[nodiscard]] const std::string& getCurrentMovementID() const { return current_; }
    void setMovementEventCallFunc(MovementCallback callback) { callback_ = std::move(callback); }

    // Advances the movement by dt seconds (the armature calls it every frame).
    void update(float dt);

private:
    friend class Armature;
    explicit ArmatureAnimation(Armature* owner) : owner_(owner) {}
    void emit(MovementEventType type);

    Armature* owner_;
    std::string current_;
    float duration_ = 0;
    float elapsed_ = 0;
    bool looping_ = false;
    bool playing_ = false;
    bool paused_ = false;
    MovementCallback callback_;
};

class Armature : public NodeRGBA {
public:
    // Null when no added file names the armature.
    static Armature* create(const std::string& name);
    [[nodiscard]] ArmatureAnimation* getAnimation() { return &animation_; }
    [[nodiscard]] const std::string& getName() const { return name_; }
    void update(float dt) override { animation_.update(dt); }

protected:
    friend class ArmatureAnimation;
    Armature() : animation_(this) {}
    std::string name_;
    ArmatureData data_;
    ArmatureAnimation animation_;
};

}  // namespace engine
