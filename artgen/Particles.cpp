/*
 * Writes a particle property list by walking one fixed table of keys and taking, for each, the
 * given value or the table's default. The table decides both the set of keys and their order in
 * the output, so a parameter with a name outside it never reaches the file. One value, the
 * emission rate, is worked out from two others when it is left empty.
 */
#include "artgen/Particles.h"

#include "artgen/Atlas.h"

namespace artgen {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<ParticleKey>& particleKeys() {
    // A gentle gravity fountain unless told otherwise. Sizes in points, times in seconds, angles in
    // degrees, colours 0..1.
    static const std::vector<ParticleKey> kKeys{
        {"maxParticles", "60", false},
        {"duration", "-1", false},
        {"emitterType", "0", false},
        {"angle", "90", false},
        {"angleVariance", "20", false},
        {"speed", "120", false},
        {"speedVariance", "30", false},
        {"gravityx", "0", false},
        {"gravityy", "-200", false},
        {"radialAcceleration", "0", false},
        {"radialAccelVariance", "0", false},
        {"tangentialAcceleration", "0", false},
        {"tangentialAccelVariance", "0", false},
        {"startColorRed", "1", false},
        {"startColorGreen", "1", false},
        {"startColorBlue", "1", false},
        {"startColorAlpha", "1", false},
        {"startColorVarianceRed", "0", false},
        {"startColorVarianceGreen", "0", false},
        {"startColorVarianceBlue", "0", false},
        {"startColorVarianceAlpha", "0", false},
        {"finishColorRed", "1", false},
        {"finishColorGreen", "1", false},
        {"finishColorBlue", "1", false},
        {"finishColorAlpha", "0", false},
        {"finishColorVarianceRed", "0", false},
        {"finishColorVarianceGreen", "0", false},
        {"finishColorVarianceBlue", "0", false},
        {"finishColorVarianceAlpha", "0", false},
        {"startParticleSize", "24", false},
        {"startParticleSizeVariance", "6", false},
        {"finishParticleSize", "12", false},
        {"finishParticleSizeVariance", "4", false},
        {"particleLifespan", "1.2", false},
        {"particleLifespanVariance", "0.3", false},
        {"sourcePositionx", "0", false},
        {"sourcePositiony", "0", false},
        {"sourcePositionVariancex", "0", false},
        {"sourcePositionVariancey", "0", false},
        {"rotationStart", "0", false},
        {"rotationStartVariance", "0", false},
        {"rotationEnd", "0", false},
        {"rotationEndVariance", "0", false},
        {"emissionRate", "", false},  // empty: maxParticles / particleLifespan
        {"blendFuncSource", "1", false},        // GL_ONE (textures are premultiplied)
        {"blendFuncDestination", "771", false},  // GL_ONE_MINUS_SRC_ALPHA
        {"maxRadius", "0", false},
        {"maxRadiusVariance", "0", false},
        {"minRadius", "0", false},
        {"rotatePerSecond", "0", false},
        {"rotatePerSecondVariance", "0", false},
        {"textureFileName", "spark.png", true},
    };
    return kKeys;
}

std::string particlePlist(const Params& values) {
    std::string o =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const ParticleKey& k : particleKeys()) {
        std::string v = values.str(k.name, k.fallback);
        // Runs both when the key is absent, since its default is empty, and when it was given as
        // an empty value.
        if (std::string(k.name) == "emissionRate" && v.empty()) {
            // These two fallbacks repeat the table's defaults, so change them together.
            double life = values.num("particleLifespan", 1.2);
            double count = values.num("maxParticles", 60);
            // With the defaults this is 60 / 1.2, written as "50.000000". A lifespan of zero or
            // less would make the division meaningless, so the particle count itself is used as
            // the rate.
            v = std::to_string(life > 0 ? count / life : count);
        }
        o += "    <key>" + std::string(k.name) + "</key>\n";
        // The number's spelling chooses its tag: "-1" has no point or exponent and becomes an
        // integer, while "1.2" and "1e3" become reals. The computed rate always carries a decimal
        // point from std::to_string, so it is written as a real even when it is whole.
        if (k.isString)
            o += "    <string>" + xmlEscape(v) + "</string>\n";
        else if (v.find_first_of(".eE") == std::string::npos)
            o += "    <integer>" + v + "</integer>\n";
        else
            o += "    <real>" + v + "</real>\n";
    }
    o += "</dict>\n</plist>\n";
    return o;
}

}  // namespace artgen
