#include "engine/scene/ParticleSystem.h"

#include "engine/core/Dictionary.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "engine/core/Value.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
ParticleSystem::Factory& factory() {
    static ParticleSystem::Factory f;
    return f;
}

float numberOf(const Dictionary* d, const char* key, float fallback) {
    const String* s = d->stringForKey(key);
    return s ? s->floatValue() : fallback;
}
}  // namespace

void ParticleSystem::setFactory(Factory f) { factory() = std::move(f); }

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(plistFile);
    Dictionary* settings = path.empty() ? nullptr : plist::readDictionaryFromFile(path);
    if (!settings) {
        logf(LogLevel::Warn, "particle file cannot be read: %s", plistFile.c_str());
        return nullptr;
    }
    auto slash = plistFile.rfind('/');
    return createWithDictionary(settings, slash == std::string::npos ? std::string() : plistFile.substr(0, slash + 1));
}

ParticleSystem* ParticleSystem::createWithDictionary(Dictionary* settings, const std::string& textureFolder) {
    if (!settings) return nullptr;
    ParticleSystem* p = factory() ? factory()() : new ParticleSystem();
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
    settings->retain();
    if (settings_) settings_->release();
    settings_ = settings;
    duration_ = numberOf(settings, "duration", -1);
    lifespan_ = numberOf(settings, "particleLifespan", 1);
    lifespanVariance_ = numberOf(settings, "particleLifespanVariance", 0);
    totalParticles_ = unsigned(numberOf(settings, "maxParticles", 0));
    blend_ = {BlendFunc::factorFromGL(int(numberOf(settings, "blendFuncSource", 1))),
              BlendFunc::factorFromGL(int(numberOf(settings, "blendFuncDestination", 0x0303)))};
    if (const String* file = settings->stringForKey("textureFileName"); file && !file->getString().empty())
        setTexture(TextureCache::getInstance()->addImage(textureFolder + file->getString()));
    resetSystem();
    scheduleUpdateWithPriority(1);
    return true;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

void ParticleSystem::stopSystem() {
    if (!active_) return;
    active_ = false;
    sinceStop_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    finished_ = false;
    elapsed_ = 0;
    sinceStop_ = 0;
}

void ParticleSystem::update(float dt) {
    if (finished_) return;
    if (active_) {
        elapsed_ += dt;
        if (duration_ >= 0 && elapsed_ >= duration_) stopSystem();
        return;
    }
    sinceStop_ += dt;
    if (sinceStop_ < getMaxParticleLife()) return;
    finished_ = true;
    if (autoRemoveOnFinish_) removeFromParentAndCleanup(true);
}

}  // namespace engine
