#pragma once
// Particle systems from particle property lists (docs/formats.md, section 6), simulated on the
// CPU and drawn as one textured quad per particle (one batch per system in the GL backend).
//
// Emitters are of the gravity kind (direction, speed, gravity, radial and tangential
// acceleration) or the radial kind (particles circle the source while their radius runs from the
// start to the end radius). Colour, size and sprite rotation run linearly from birth to death,
// each with its variance. The position type says what particles follow once emitted: Free
// particles stay where they were born in the world, Relative ones follow the emitter's parent but
// not the emitter's own moves, Grouped ones move with the emitter.
//
// Life cycle: active until its duration runs out or stopSystem(); finished once it stopped and
// its last particle died, when an auto-removing system removes itself from its parent.
//
// Particles draw from their own generator, not the game's process-wide one, so effects on screen
// never change what the reels draw. seedRandom makes runs repeat.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/NodeRGBA.h"

namespace engine {

class Dictionary;
class Texture2D;

enum class ParticlePositionType { Free, Relative, Grouped };
enum class ParticleEmitterMode { Gravity, Radius };

class ParticleSystem : public NodeRGBA {
public:
    // Makes the (uninitialised) instance create() fills; the default makes this class.
    using Factory = std::function<ParticleSystem*()>;
    static void setFactory(Factory factory);
    // Restarts the particles' generator (process-wide).
    static void seedRandom(std::uint32_t seed);

    // From a plist name resolved through FileUtils; null (and a log line) when it cannot be read
    // or is no particle file.
    static ParticleSystem* create(const std::string& plistFile);
    // From a loaded dictionary; the texture is looked up under `textureFolder` (empty or ending
    // in "/"), then through the search paths.
    static ParticleSystem* createWithDictionary(Dictionary* settings, const std::string& textureFolder);
    ~ParticleSystem() override;

    virtual bool initWithDictionary(Dictionary* settings, const std::string& textureFolder);
    // Stops emitting; living particles play out.
    virtual void stopSystem();
    // Starts over: no particles, emitting from now.
    virtual void resetSystem();
    [[nodiscard]] bool isActive() const { return active_; }
    // Stopped and every particle dead.
    [[nodiscard]] bool isFinished() const { return finished_; }
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    [[nodiscard]] bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    // Seconds of emission; -1 emits until stopped.
    [[nodiscard]] float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    // Longest life of one particle, seconds.
    [[nodiscard]] float getMaxParticleLife() const { return life_ + lifeVar_; }
    // Particles alive at most, and now.
    [[nodiscard]] unsigned getTotalParticles() const { return totalParticles_; }
    [[nodiscard]] unsigned getParticleCount() const { return unsigned(particles_.size()); }
    // Particles per second.
    [[nodiscard]] float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    [[nodiscard]] ParticleEmitterMode getEmitterMode() const { return mode_; }

    // Replaces the file's texture.
    void setTexture(Texture2D* texture);
    [[nodiscard]] Texture2D* getTexture() const { return texture_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return blend_; }
    void setPositionType(ParticlePositionType type) { positionType_ = type; }
    [[nodiscard]] ParticlePositionType getPositionType() const { return positionType_; }
    // Half-range of the birth position around the source, points.
    void setPosVar(const Point& variance) { posVar_ = variance; }
    [[nodiscard]] const Point& getPosVar() const { return posVar_; }
    void setGravity(const Point& gravity) { gravity_ = gravity; }
    // Particle sizes at birth and at death, with their half-ranges, points.
    [[nodiscard]] float getStartSize() const { return startSize_; }
    void setStartSize(float size) { startSize_ = size; }
    [[nodiscard]] float getStartSizeVar() const { return startSizeVar_; }
    void setStartSizeVar(float variance) { startSizeVar_ = variance; }
    [[nodiscard]] float getEndSize() const { return endSize_; }
    void setEndSize(float size) { endSize_ = size; }
    [[nodiscard]] float getEndSizeVar() const { return endSizeVar_; }
    void setEndSizeVar(float variance) { endSizeVar_ = variance; }
    [[nodiscard]] const Point& getGravity() const { return gravity_; }
    // The settings as read.
    [[nodiscard]] Dictionary* getSettings() const { return settings_; }

    // Where particle i is drawn (node space), its size (points) and colour (0-1), for tests and
    // tools.
    struct ParticleView {
        Point position;
        float size;
        float rotation;  // degrees, clockwise
        Color4F color;
    };
    [[nodiscard]] std::vector<ParticleView> particles() const;

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ParticleSystem() = default;

    struct Particle {
        Point pos;         // from the emitter's origin, node units
        Point startPos;    // where the emitter was at birth (see positionType)
        Color4F color;
        Color4F deltaColor;  // per second
        float size = 0;
        float deltaSize = 0;
        float rotation = 0;
        float deltaRotation = 0;
        float timeToLive = 0;  // seconds
        // Gravity mode.
        Point dir;  // points per second
        float radialAccel = 0;
        float tangentialAccel = 0;
        // Radius mode.
        float angle = 0;  // radians
        float degreesPerSecond = 0;
        float radius = 0;
        float deltaRadius = 0;
    };

    void emitOne(const Point& origin);
    [[nodiscard]] Point currentOrigin() const;

    Dictionary* settings_ = nullptr;  // retained
    Texture2D* texture_ = nullptr;    // retained
    BlendFunc blend_ = BlendFunc::premultiplied();
    ParticlePositionType positionType_ = ParticlePositionType::Free;
    ParticleEmitterMode mode_ = ParticleEmitterMode::Gravity;
    float duration_ = -1;  // seconds
    unsigned totalParticles_ = 0;
    float emissionRate_ = 0;  // per second
    float life_ = 1, lifeVar_ = 0;  // seconds
    float angle_ = 0, angleVar_ = 0;  // degrees, counter-clockwise from the right
    Point sourcePos_, posVar_;
    Color4F startColor_, startColorVar_, endColor_, endColorVar_;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;  // points
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;  // degrees
    // Gravity mode.
    Point gravity_;
    float speed_ = 0, speedVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    // Radius mode.
    float startRadius_ = 0, startRadiusVar_ = 0, endRadius_ = 0;
    float rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;

    std::vector<Particle> particles_;
    Point lastOrigin_;           // the origin at the last update, for drawing
    float emitCounter_ = 0;      // particles owed
    float elapsed_ = 0;          // seconds since the emitter started
    bool active_ = true;
    bool finished_ = false;
    bool autoRemoveOnFinish_ = false;
};

}  // namespace engine
