#pragma once
// Particle systems from particle property lists. This class reads the settings the game relies
// on (duration, lifespan, texture, blend) and keeps the emitter's life cycle: active until its
// duration runs out or stopSystem(), then finished once the last particle could have died, when
// an auto-removing system removes itself. The rendering backend subclasses it to simulate and
// draw particles and installs its factory; headless no particles are drawn.

#include <functional>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/NodeRGBA.h"

namespace engine {

class Dictionary;
class Texture2D;

enum class ParticlePositionType { Free, Relative, Grouped };

class ParticleSystem : public NodeRGBA {
public:
    // Makes the (uninitialised) instance create() fills; the default makes this class.
    using Factory = std::function<ParticleSystem*()>;
    static void setFactory(Factory factory);

    // From a plist name resolved through FileUtils; null when it cannot be read.
    static ParticleSystem* create(const std::string& plistFile);
    // From a loaded dictionary; textures are looked up under `textureFolder` (ending in "/").
    static ParticleSystem* createWithDictionary(Dictionary* settings, const std::string& textureFolder);
    ~ParticleSystem() override;

    virtual bool initWithDictionary(Dictionary* settings, const std::string& textureFolder);
    virtual void stopSystem();
    virtual void resetSystem();
    [[nodiscard]] bool isActive() const { return active_; }
    // Stopped and every particle's life over.
    [[nodiscard]] bool isFinished() const { return finished_; }
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    [[nodiscard]] bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    // Seconds of emission; -1 emits until stopped.
    [[nodiscard]] float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    // Longest life of one particle, seconds.
    [[nodiscard]] float getMaxParticleLife() const { return lifespan_ + lifespanVariance_; }
    [[nodiscard]] unsigned getTotalParticles() const { return totalParticles_; }
    void setTexture(Texture2D* texture);
    [[nodiscard]] Texture2D* getTexture() const { return texture_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return blend_; }
    void setPositionType(ParticlePositionType type) { positionType_ = type; }
    [[nodiscard]] ParticlePositionType getPositionType() const { return positionType_; }
    // The settings as read, for subclasses.
    [[nodiscard]] Dictionary* getSettings() const { return settings_; }

    void update(float dt) override;

protected:
    ParticleSystem() = default;

    Dictionary* settings_ = nullptr;  // retained
    Texture2D* texture_ = nullptr;    // retained
    BlendFunc blend_ = BlendFunc::premultiplied();
    ParticlePositionType positionType_ = ParticlePositionType::Free;
    float duration_ = -1;          // seconds
    float lifespan_ = 1;           // seconds
    float lifespanVariance_ = 0;   // seconds
    unsigned totalParticles_ = 0;
    float elapsed_ = 0;            // seconds since the emitter started
    float sinceStop_ = 0;          // seconds since it stopped
    bool active_ = true;
    bool finished_ = false;
    bool autoRemoveOnFinish_ = false;
};

}  // namespace engine
