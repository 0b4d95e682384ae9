#pragma once
// The catalogue of particle files by type, and the cache of their loaded property lists (kept
// until a world reset: effects start the same few systems again and again).

#include "engine/core/Dictionary.h"
#include "engine/core/Value.h"
#include "engine/scene/ParticleSystem.h"

enum ParticleType : int {
    ParticleTypeCoinUpsideDown = 1,    // "coin_upsidedown.plist"
    ParticleTypeCoinWater = 2,         // "coin_water.plist"
    ParticleTypeCoinRain = 3,          // "coin_rain.plist"
    ParticleTypeComet = 4,             // "comet.plist"
    ParticleTypeExplode = 5,           // "explode.plist"
    ParticleTypeFirework = 6,          // "firework.plist"
    ParticleTypeParticle1 = 7,         // "particle_1.plist"
    ParticleTypeParticle2 = 8,         // "particle_2.plist"
    ParticleTypeFreeCoin = 9,          // "freecoin.plist"
    ParticleTypeStarComet = 10,        // "Particle/starComet.plist"
    ParticleTypeClaimVideoBonus = 11,  // "ClaimVideoBonus.plist"
};

class CCParticleUtil : public engine::Ref {
public:
    static CCParticleUtil* sharedParticleUtil();
    ~CCParticleUtil() override;

    // A new particle system of the type, autoreleased; null for a type outside the table or a
    // file that cannot be read.
    static engine::ParticleSystem* createWithParticleType(ParticleType type);
    // The type's file name, autoreleased, or null.
    static engine::String* getPlistFile(ParticleType type);
    // The type's loaded property list (cached once it loaded), or null.
    static engine::Dictionary* getPlistData(ParticleType type);

    // Loaded property lists by file name.
    [[nodiscard]] engine::Dictionary* getCache() const { return cache_; }

private:
    CCParticleUtil();
    engine::Dictionary* cache_;  // retained
};
