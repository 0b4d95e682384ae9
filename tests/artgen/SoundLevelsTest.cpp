// Sounds overlap in play: the music goes on under the effects, and a win plays a fanfare over
// its coins. The shipped sounds leave headroom for that: the music at full volume plus the two
// loudest effects stay at or below -1 dBFS even when their peaks meet, with a tenth to spare for
// the MP3 encoder's overshoot.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "artgen/Manifest.h"
#include "artgen/Sound.h"

namespace {

std::string manifestText() {
    std::ifstream in(std::string(SLOTS_SOURCE_DIR) + "/artgen/manifest.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

double peakOf(const artgen::Audio& a) {
    double peak = 0;
    for (float v : a.samples) peak = std::max(peak, static_cast<double>(std::abs(v)));
    return peak;
}

TEST(SoundLevels, TheMusicAndTheTwoLoudestEffectsTogetherStayBelowMinusOneDecibel) {
    const artgen::Manifest manifest = artgen::parseManifest(manifestText());
    ASSERT_TRUE(manifest.errors.empty());
    double music = 0;
    std::vector<double> effects;
    for (const artgen::Section& s : manifest.sections) {
        if (s.kind != artgen::Kind::Sound) continue;
        artgen::Audio audio;
        std::string error;
        ASSERT_TRUE(artgen::synthesise(s.options, audio, error)) << s.path << ": " << error;
        if (s.options.str("synth") == "music")
            music = std::max(music, peakOf(audio));
        else
            effects.push_back(peakOf(audio));
    }
    ASSERT_GT(music, 0);
    ASSERT_GE(effects.size(), 2u);
    std::sort(effects.rbegin(), effects.rend());
    const double minusOneDecibel = std::pow(10.0, -1.0 / 20.0);  // 0.891
    EXPECT_LE((music + effects[0] + effects[1]) * 1.1, minusOneDecibel)
        << "music " << music << ", loudest effects " << effects[0] << " and " << effects[1];
}

}  // namespace
