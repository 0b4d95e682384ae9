/*
 * Builds a particle emitter from a settings dictionary, moves its particles frame by frame and
 * draws each visible one as a quad. The create functions lead to initWithDictionary, which copies
 * the settings into fields, restarts the system and schedules update. Update emits, ages and moves
 * particles and records the emitter's origin; draw then asks particles() for positions in this
 * node's space, which relies on that recorded origin. The factory and the random state are shared
 * by all systems, so a repeatable run needs the same seed and the same order of emission.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Dictionary.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "engine/core/Value.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;
// Far above any effect the game shows (a firework is about 300); a damaged file cannot make a
// system that stalls the frame.
constexpr unsigned kMaxParticles = 10000;
constexpr float kMaxMagnitude = 1e6f;  // any number in a particle file beyond this is damage

// A function-local static is built on first use, so a factory can be set during static
// initialisation. While it is empty, plain ParticleSystem objects are created.
ParticleSystem::Factory& factory() {
    static ParticleSystem::Factory f;
    return f;
}

// xorshift32: small, fast and good enough for sparks; seeded so runs can repeat.
std::uint32_t& randomState() {
    static std::uint32_t state = 0x9E3779B9u;
    return state;
}

// Uniform in [-1, 1].
float randomMinus1To1() {
    std::uint32_t& s = randomState();
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // Double holds all 32 bits of the state, which float cannot. The largest state, 4294967295,
    // maps to 1 and a state near half of it to about 0.
    return float(double(s) / 4294967295.0 * 2.0 - 1.0);
}

// The variance reaches equally both ways: 10 with variance 3 gives 7 to 13. Its sign therefore
// does not change the range.
float vary(float value, float variance) { return value + variance * randomMinus1To1(); }

// A setting as a finite number (strings as property lists give them, or boxes made by code).
float numberOf(const Dictionary* d, const char* key, float fallback) {
    // An absent key or a value of another type matches none of the casts below and leaves the
    // fallback in place.
    const Ref* v = d->objectForKey(key);
    float n = fallback;
    if (auto* s = dynamic_cast<const String*>(v)) n = s->floatValue();
    else if (auto* i = dynamic_cast<const Integer*>(v)) n = float(i->getValue());
    else if (auto* f = dynamic_cast<const Float*>(v)) n = f->getValue();
    else if (auto* db = dynamic_cast<const Double*>(v)) n = float(db->getValue());
    // This has to come before the clamp, since a NaN would pass through std::clamp unchanged.
    if (!std::isfinite(n)) return fallback;
    return std::clamp(n, -kMaxMagnitude, kMaxMagnitude);
}

// Joins the prefix and the channel name into a key, so "startColor" reads "startColorRed" and its
// fellows. Absent colour channels are 0; absent alpha takes the caller's fallback, 1 for colours
// and 0 for variances.
Color4F colorOf(const Dictionary* d, const char* prefix, float fallbackAlpha) {
    const std::string p = prefix;
    auto part = [&](const char* name, float fallback) {
        return numberOf(d, (p + name).c_str(), fallback);
    };
    return {part("Red", 0), part("Green", 0), part("Blue", 0), part("Alpha", fallbackAlpha)};
}

Color4F clamped(const Color4F& c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

Color4F varied(const Color4F& c, const Color4F& v) {
    return clamped({vary(c.r, v.r), vary(c.g, v.g), vary(c.b, v.b), vary(c.a, v.a)});
}

}  // namespace

void ParticleSystem::setFactory(Factory f) { factory() = std::move(f); }

// Zero is replaced because xorshift maps zero to zero: every later draw would return -1.
void ParticleSystem::seedRandom(std::uint32_t seed) { randomState() = seed ? seed : 0x9E3779B9u; }

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(plistFile);
    Dictionary* settings = path.empty() ? nullptr : plist::readDictionaryFromFile(path);
    if (!settings) {
        logf(LogLevel::Warn, "particle file cannot be read: %s", plistFile.c_str());
        return nullptr;
    }
    // The folder comes from the name as the caller gave it, not from the resolved path, and keeps
    // its slash so a texture name can be appended: "fx/spark.plist" gives "fx/". Without a slash
    // it is empty.
    auto slash = plistFile.rfind('/');
    return createWithDictionary(settings, slash == std::string::npos ? std::string() : plistFile.substr(0, slash + 1));
}

ParticleSystem* ParticleSystem::createWithDictionary(Dictionary* settings, const std::string& textureFolder) {
    if (!settings) return nullptr;
    ParticleSystem* p = factory() ? factory()() : new ParticleSystem();
    // Until it is autoreleased the object belongs to this function, so a failed init deletes it
    // directly; deleting null does nothing.
    if (!p || !p->initWithDictionary(settings, textureFolder)) {
        delete p;
        return nullptr;
    }
    return autoreleased(p);
}

ParticleSystem::~ParticleSystem() {
    if (settings_) settings_->release();
    if (texture_) texture_->release();
}

bool ParticleSystem::initWithDictionary(Dictionary* settings, const std::string& textureFolder) {
    // Checked before any field is touched, so a rejected dictionary leaves the system as it was.
    if (!settings->objectForKey("maxParticles") || !settings->objectForKey("particleLifespan")) {
        logLine(LogLevel::Warn, "particle settings lack maxParticles or particleLifespan: not a particle file");
        return false;
    }
    // Retained before the old one is released, so passing the dictionary already held cannot
    // destroy it.
    settings->retain();
    if (settings_) settings_->release();
    settings_ = settings;
    const Dictionary* d = settings;

    setAnchorPoint({0.5f, 0.5f});
    duration_ = numberOf(d, "duration", -1);
    // Every negative duration becomes -1, which update treats as emission without a time limit.
    if (duration_ < 0) duration_ = -1;
    // The clamp comes before the cast because converting a negative float to unsigned is
    // undefined.
    totalParticles_ = unsigned(std::clamp(numberOf(d, "maxParticles", 0), 0.0f, float(kMaxParticles)));
    life_ = std::max(0.0f, numberOf(d, "particleLifespan", 1));
    lifeVar_ = std::fabs(numberOf(d, "particleLifespanVariance", 0));
    // The default rate fills the system in one lifetime: 300 particles living 2 seconds give 150
    // per second. A zero life skips the division.
    const float fallbackRate = life_ > 0 ? float(totalParticles_) / life_ : float(totalParticles_);
    emissionRate_ = std::max(0.0f, numberOf(d, "emissionRate", fallbackRate));
    angle_ = numberOf(d, "angle", 0);
    angleVar_ = numberOf(d, "angleVariance", 0);
    sourcePos_ = {numberOf(d, "sourcePositionx", 0), numberOf(d, "sourcePositiony", 0)};
    posVar_ = {numberOf(d, "sourcePositionVariancex", 0), numberOf(d, "sourcePositionVariancey", 0)};
    startColor_ = colorOf(d, "startColor", 1);
    startColorVar_ = colorOf(d, "startColorVariance", 0);
    endColor_ = colorOf(d, "finishColor", 1);
    endColorVar_ = colorOf(d, "finishColorVariance", 0);
    startSize_ = numberOf(d, "startParticleSize", 0);
    startSizeVar_ = numberOf(d, "startParticleSizeVariance", 0);
    // Without a finish size the base size stays constant over the life; rotationEnd falls back to
    // rotationStart in the same way.
    endSize_ = numberOf(d, "finishParticleSize", startSize_);
    endSizeVar_ = numberOf(d, "finishParticleSizeVariance", 0);
    startSpin_ = numberOf(d, "rotationStart", 0);
    startSpinVar_ = numberOf(d, "rotationStartVariance", 0);
    endSpin_ = numberOf(d, "rotationEnd", startSpin_);
    endSpinVar_ = numberOf(d, "rotationEndVariance", 0);
    mode_ = numberOf(d, "emitterType", 0) == 1 ? ParticleEmitterMode::Radius : ParticleEmitterMode::Gravity;
    gravity_ = {numberOf(d, "gravityx", 0), numberOf(d, "gravityy", 0)};
    speed_ = numberOf(d, "speed", 0);
    speedVar_ = numberOf(d, "speedVariance", 0);
    radialAccel_ = numberOf(d, "radialAcceleration", 0);
    radialAccelVar_ = numberOf(d, "radialAccelVariance", 0);
    tangentialAccel_ = numberOf(d, "tangentialAcceleration", 0);
    tangentialAccelVar_ = numberOf(d, "tangentialAccelVariance", 0);
    // Radius mode runs from maxRadius at birth to minRadius at death, so particles spiral inwards
    // when the minimum is smaller. The end radius has no variance.
    startRadius_ = numberOf(d, "maxRadius", 0);
    startRadiusVar_ = numberOf(d, "maxRadiusVariance", 0);
    endRadius_ = numberOf(d, "minRadius", 0);
    rotatePerSecond_ = numberOf(d, "rotatePerSecond", 0);
    rotatePerSecondVar_ = numberOf(d, "rotatePerSecondVariance", 0);
    switch (int(numberOf(d, "positionType", 0))) {
        case 1: positionType_ = ParticlePositionType::Relative; break;
        case 2: positionType_ = ParticlePositionType::Grouped; break;
        default: positionType_ = ParticlePositionType::Free; break;
    }
    // Must be set before setTexture below, which may adjust the source factor for a premultiplied
    // texture.
    blend_ = {BlendFunc::factorFromGL(int(numberOf(d, "blendFuncSource", 1))),
              BlendFunc::factorFromGL(int(numberOf(d, "blendFuncDestination", 0x0303)))};

    if (const String* file = d->stringForKey("textureFileName"); file && !file->getString().empty()) {
        TextureCache* cache = TextureCache::getInstance();
        const std::string& name = file->getString();
        // Beside the particle file first, else wherever the search paths find the name.
        std::string inFolder = textureFolder + name;
        Texture2D* texture = FileUtils::getInstance()->isFileExist(inFolder) ? cache->addImage(inFolder) : nullptr;
        // With an empty folder this would repeat the name just tried, so it is skipped.
        if (!texture && !textureFolder.empty()) texture = cache->addImage(name);
        if (!texture) logf(LogLevel::Warn, "particle texture cannot be loaded: %s", inFolder.c_str());
        setTexture(texture);
    }
    // Emission stops at totalParticles_, so the vector does not reallocate while the system runs.
    particles_.reserve(totalParticles_);
    resetSystem();
    // Priority 1 runs after the default 0, so nodes moved by default-priority updates have their
    // new places before the origin is read.
    scheduleUpdateWithPriority(1);
    return true;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    // Premultiplied textures must not be multiplied by their alpha a second time.
    if (texture_ && texture_->hasPremultipliedAlpha() && blend_.src == BlendFactor::SrcAlpha) blend_.src = BlendFactor::One;
    setOpacityModifyRGB(texture_ && texture_->hasPremultipliedAlpha());
}

// Ends emission but keeps the live particles; update goes on moving them and marks the system
// finished once the last has died.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

// Drops live particles at once and starts over. Finishing does not itself unschedule update, so a
// system still scheduled runs again after this call without being rescheduled.
void ParticleSystem::resetSystem() {
    active_ = true;
    finished_ = false;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// The origin is in world units for Free and in the parent's units for Relative. Grouped particles
// ignore it, as they move with the node. Birth and drawing must use the same space, since
// particles() subtracts one origin from the other.
Point ParticleSystem::currentOrigin() const {
    switch (positionType_) {
        case ParticlePositionType::Free: return convertToWorldSpace({0, 0});
        case ParticlePositionType::Relative: return getPosition();
        case ParticlePositionType::Grouped: break;
    }
    return {};
}

void ParticleSystem::emitOne(const Point& origin) {
    Particle p;
    p.timeToLive = std::max(0.0f, vary(life_, lifeVar_));
    // A particle with no life is dropped here, before the divisions by timeToLive below.
    if (p.timeToLive <= 0) return;
    p.pos = {sourcePos_.x + posVar_.x * randomMinus1To1(), sourcePos_.y + posVar_.y * randomMinus1To1()};
    p.startPos = origin;
    const Color4F start = varied(startColor_, startColorVar_);
    const Color4F end = varied(endColor_, endColorVar_);
    p.color = start;
    // Changes are stored per second: red going from 1 to 0 over 2 seconds gives -0.5.
    p.deltaColor = {(end.r - start.r) / p.timeToLive, (end.g - start.g) / p.timeToLive,
                    (end.b - start.b) / p.timeToLive, (end.a - start.a) / p.timeToLive};
    p.size = std::max(0.0f, vary(startSize_, startSizeVar_));
    // A finish size of -1 means "as at birth", as particle editors write it.
    const float endSize = endSize_ == -1 ? p.size : std::max(0.0f, vary(endSize_, endSizeVar_));
    p.deltaSize = (endSize - p.size) / p.timeToLive;
    p.rotation = vary(startSpin_, startSpinVar_);
    p.deltaRotation = (vary(endSpin_, endSpinVar_) - p.rotation) / p.timeToLive;
    // Radians, counterclockwise from the x axis, so a setting of 90 points up. It is the launch
    // direction in gravity mode and the starting place on the circle in radius mode.
    const float angle = vary(angle_, angleVar_) * kDegToRad;
    if (mode_ == ParticleEmitterMode::Gravity) {
        const float speed = vary(speed_, speedVar_);
        p.dir = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAccel = vary(radialAccel_, radialAccelVar_);
        p.tangentialAccel = vary(tangentialAccel_, tangentialAccelVar_);
    } else {
        p.radius = vary(startRadius_, startRadiusVar_);
        p.deltaRadius = (endRadius_ - p.radius) / p.timeToLive;
        p.angle = angle;
        // Holds radians per second despite its name, so update can add it to the angle directly.
        p.degreesPerSecond = vary(rotatePerSecond_, rotatePerSecondVar_) * kDegToRad;
        // Replaces the position chosen above: radius mode circles the node's own origin and uses
        // neither the source position nor its variance.
        p.pos = {std::cos(angle) * p.radius, std::sin(angle) * p.radius};
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (finished_ || dt <= 0) return;
    const Point origin = currentOrigin();
    lastOrigin_ = origin;
    if (active_) {
        if (emissionRate_ > 0) {
            // Seconds between births. At 100 per second this is 0.01, so a frame of 0.035 emits
            // three and carries about 0.005 over to the next frame.
            const float rate = 1.0f / emissionRate_;
            emitCounter_ += dt;
            while (particles_.size() < totalParticles_ && emitCounter_ > rate) {
                emitOne(origin);
                emitCounter_ -= rate;
            }
            // A full system does not save up particles for later.
            if (particles_.size() >= totalParticles_) emitCounter_ = std::min(emitCounter_, rate);
        }
        elapsed_ += dt;
        // Tested after emission, so the frame that reaches the duration still emits its share. A
        // duration of -1 never stops here.
        if (duration_ >= 0 && elapsed_ >= duration_) stopSystem();
    }

    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Order among particles does not matter: swap the last one in.
            p = particles_.back();
            particles_.pop_back();
            // The index stays put, because the particle swapped in has not been aged yet this
            // frame.
            continue;
        }
        if (mode_ == ParticleEmitterMode::Gravity) {
            Point radial;
            const float length = std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y);
            // A particle exactly at the centre has no outward direction, and the test avoids a
            // division by zero.
            if (length > 0) radial = {p.pos.x / length, p.pos.y / length};
            // The outward direction turned a quarter counterclockwise: at (5, 0) outward is (1, 0)
            // and the tangent (0, 1), so a positive acceleration pushes up.
            const Point tangential{-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel};
            const Point accel = radial * p.radialAccel + tangential + gravity_;
            // Velocity changes first and the move uses the new value; swapping these two lines
            // would alter every path.
            p.dir = p.dir + accel * dt;
            p.pos = p.pos + p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = {std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius};
        }
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
                   p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    if (!active_ && particles_.empty()) {
        finished_ = true;
        // Has to stay the last step: removal may release the last reference to this system, after
        // which its members must not be touched.
        if (autoRemoveOnFinish_) removeFromParentAndCleanup(true);
    }
}

std::vector<ParticleSystem::ParticleView> ParticleSystem::particles() const {
    std::vector<ParticleView> out;
    out.reserve(particles_.size());
    // Free particles remember the origin in world units; moves are turned into this node's units.
    AffineTransform toNode;
    if (positionType_ == ParticlePositionType::Free) toNode = nodeToWorldTransform().inverted();
    for (const Particle& p : particles_) {
        Point position = p.pos;
        if (positionType_ != ParticlePositionType::Grouped) {
            const Point moved = p.startPos - lastOrigin_;  // how far the origin went since the birth
            // The offset is a displacement, so the matrix's translation is left out. For a Free
            // particle in an unrotated, unscaled node, birth at (100, 0) with the origin now at
            // (130, 0) gives (-30, 0): it stays behind in the world while the emitter moves on.
            position = position + Point(toNode.a * moved.x + toNode.c * moved.y, toNode.b * moved.x + toNode.d * moved.y);
        }
        out.push_back({position, p.size, p.rotation, clamped(p.color)});
    }
    return out;
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world) {
    if (particles_.empty()) return;
    QuadCommand q;
    // Same order as the corners in local below: bottom left, bottom right, top left, top right.
    // The two lists must stay in step or the image is twisted.
    Point uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    if (texture_) {
        q.textureId = texture_->getId();
        q.textureName = texture_->getName();
        textureRectUV(*texture_, {0, 0, float(texture_->getPixelsWide()), float(texture_->getPixelsHigh())}, false,
                      false, false, uv);
    } else {
        q.shader = ShaderKind::Color;
    }
    q.blend = blend_;
    q.opacityModifiesColor = isOpacityModifyRGB();
    const Color3B& tint = getDisplayedColor();
    const float fade = getDisplayedOpacity() / 255.0f;
    for (const ParticleView& v : particles()) {
        // Particles that have shrunk to nothing stay alive until their time is up but need no
        // quad.
        if (v.size <= 0) continue;
        const float half = v.size / 2;
        const float r = -v.rotation * kDegToRad;  // clockwise on screen
        const float c = std::cos(r), s = std::sin(r);
        const Point local[4] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
        for (int k = 0; k < 4; ++k) {
            // Turns the corner about the particle's own centre, then shifts it to its place in the
            // node; the world transform follows, so the node's scale and rotation affect the
            // particles too.
            const Point turned{local[k].x * c - local[k].y * s + v.position.x, local[k].x * s + local[k].y * c + v.position.y};
            q.corners[k] = world.apply(turned);
            q.uv[k] = uv[k];
        }
        // Particle channels run 0 to 1 and the tint 0 to 255, so the product is already a byte
        // value: 0.5 of 200 gives 100. The clamp in particles() keeps it from exceeding 255.
        q.color = {std::uint8_t(std::lround(v.color.r * tint.r)), std::uint8_t(std::lround(v.color.g * tint.g)),
                   std::uint8_t(std::lround(v.color.b * tint.b))};
        q.opacity = std::uint8_t(std::lround(v.color.a * fade * 255));
        renderer.drawQuad(q);
    }
}

}  // namespace engine
