/*
 * Turns a particle type into a ready particle system: the type picks a file name, the name finds
 * the cached property list or loads it, and the list builds the system. The cache belongs to one
 * shared object made on first use, and the static lookups reach it through that object. A type
 * outside the table gives null at each step, and nothing is loaded for it.
 */
#include "ui/effect/CCParticleUtil.h"

#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/Plist.h"
#include "engine/core/WorldReset.h"

namespace {
const char* plistFile(ParticleType type) {
    switch (type) {
        case ParticleTypeCoinUpsideDown: return "coin_upsidedown.plist";
        case ParticleTypeCoinWater: return "coin_water.plist";
        case ParticleTypeCoinRain: return "coin_rain.plist";
        case ParticleTypeComet: return "comet.plist";
        case ParticleTypeExplode: return "explode.plist";
        case ParticleTypeFirework: return "firework.plist";
        case ParticleTypeParticle1: return "particle_1.plist";
        case ParticleTypeParticle2: return "particle_2.plist";
        case ParticleTypeFreeCoin: return "freecoin.plist";
        case ParticleTypeStarComet: return "Particle/starComet.plist";
        case ParticleTypeClaimVideoBonus: return "ClaimVideoBonus.plist";
        default: return nullptr;
    }
}


engine::SharedInstance<CCParticleUtil> gShared(engine::ResetStage::Screens);

}  // namespace

CCParticleUtil* CCParticleUtil::sharedParticleUtil() {
    return gShared.getOrMake([] { return new CCParticleUtil(); });
}

// The retain is balanced by the release in the destructor.
CCParticleUtil::CCParticleUtil() : cache_(engine::Dictionary::create()) { cache_->retain(); }

CCParticleUtil::~CCParticleUtil() { cache_->release(); }

engine::String* CCParticleUtil::getPlistFile(ParticleType type) {
    const char* file = plistFile(type);
    return file ? engine::String::create(file) : nullptr;
}

engine::Dictionary* CCParticleUtil::getPlistData(ParticleType type) {
    const char* file = plistFile(type);
    if (!file) return nullptr;
    engine::Dictionary* cache = sharedParticleUtil()->cache_;
    // Callers get the cached object itself, so a change made to it would reach later systems of
    // the same type.
    if (auto* loaded = dynamic_cast<engine::Dictionary*>(cache->objectForKey(file))) return loaded;
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(file);
    engine::Dictionary* data = path.empty() ? nullptr : engine::plist::readDictionaryFromFile(path);
    // A file that failed to load is tried again next time rather than remembered as loaded.
    if (data) cache->setObject(data, file);
    return data;
}

engine::ParticleSystem* CCParticleUtil::createWithParticleType(ParticleType type) {
    engine::Dictionary* data = getPlistData(type);
    if (!data) return nullptr;
    // The type is in the table here, or there would be no data. The folder is kept with its slash:
    // "Particle/starComet.plist" gives "Particle/", while "comet.plist" gives an empty string.
    const std::string file = plistFile(type);
    const auto slash = file.rfind('/');
    return engine::ParticleSystem::createWithDictionary(data, slash == std::string::npos ? std::string()
                                                                                          : file.substr(0, slash + 1));
}
