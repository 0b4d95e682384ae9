// The loop check on a small made-up track: a 2 s pulsing tone that repeats exactly, encoded as
// the generator encodes music and decoded gaplessly. Played as written it loops without a dip or a
// click; faded out, ending in silence or ending off its starting value, it must be refused.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "artgen/Sound.h"
#include "tests/artgen/MusicLoop.h"

namespace {

namespace art = slots::test::art;

constexpr double kTau = 6.283185307179586;
constexpr double kSeconds = 2.0;

// 220 Hz under a four-beat swell (from a tenth of its height to all of it, starting half-way up),
// both whole numbers of cycles in 2 s, so the track repeats sample-exactly; `shape` changes the
// sample at t seconds.
artgen::Audio pulsingLoop(const std::function<double(double t, double v)>& shape) {
    artgen::Audio a;
    a.channels = 1;
    const std::size_t frames = std::size_t(kSeconds * artgen::kSampleRate);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / artgen::kSampleRate;
        const double v = 0.3 * std::sin(kTau * 220 * t) * (0.55 + 0.45 * std::sin(kTau * 2 * t));
        a.samples.push_back(float(shape(t, v)));
    }
    return a;
}

TEST(MusicLoop, RefusesAFadeASilentEndAndAClickAfterAGaplessDecode) {
    struct Case {
        const char* name;
        std::function<double(double, double)> shape;
        bool levelHolds, noClick;
    };
    const Case cases[] = {
        {"as written", [](double, double v) { return v; }, true, true},
        {"fades out over its last 0.5 s", [](double t, double v) { return v * std::min(1.0, (kSeconds - t) / 0.5); }, false, true},
        {"silent for its last 100 ms", [](double t, double v) { return t < kSeconds - 0.1 ? v : 0; }, false, true},
        // A slow rise to +0.1 that drops back to 0 where the loop starts again.
        {"ends off its first sample", [](double t, double v) { return v + 0.1 * t / kSeconds; }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const artgen::Audio written = pulsingLoop(c.shape);
        std::vector<std::uint8_t> mp3;
        std::string error;
        ASSERT_TRUE(artgen::encodeMp3(written, 128, mp3, error)) << error;
        artgen::Audio decoded;
        ASSERT_TRUE(art::decodeMp3Gapless(mp3, decoded, error)) << error;
        ASSERT_EQ(decoded.channels, 1);
        ASSERT_EQ(decoded.samples.size(), written.samples.size()) << "encoder delay or padding left in";

        const art::LoopSeam seam = art::measureLoop(decoded);
        EXPECT_EQ(seam.levelHolds(), c.levelHolds) << "seam " << seam.seamLevel << " dB, median " << seam.medianLevel << " dB";
        EXPECT_EQ(seam.noClick(), c.noClick) << "seam step " << seam.seamStep << ", typical " << seam.typicalStep;
    }
}

}  // namespace
