// The music the build shipped loops seamlessly as a player hears it: decoded gaplessly it has
// exactly the samples the generator wrote, and where the end runs into the start there is no dip
// in level and no click.

#include <gtest/gtest.h>

#include "artgen/Manifest.h"
#include "artgen/Sound.h"
#include "tests/artgen/MusicLoop.h"
#include "tests/artgen/TreeReaders.h"

namespace {

namespace art = slots::test::art;

TEST(ShippedMusic, EveryTrackLoopsWithoutADipOrAClick) {
    const artgen::Manifest manifest = artgen::parseManifest(art::readText(SLOTS_ART_MANIFEST));
    ASSERT_TRUE(manifest.errors.empty());
    int tracks = 0;
    for (const artgen::Section& s : manifest.sections) {
        if (s.kind != artgen::Kind::Sound || s.options.str("synth") != "music") continue;
        SCOPED_TRACE(s.path);
        ++tracks;
        artgen::Audio written, decoded;
        std::string error;
        ASSERT_TRUE(artgen::synthesise(s.options, written, error)) << error;
        ASSERT_TRUE(art::decodeMp3Gapless(art::readBytes(std::string(SLOTS_ART_RESOURCES) + "/" + s.path), decoded, error))
            << error;
        ASSERT_EQ(decoded.channels, written.channels);
        ASSERT_EQ(decoded.samples.size(), written.samples.size()) << "encoder delay or padding left in";

        const art::LoopSeam seam = art::measureLoop(decoded);
        std::printf("%s: %zu frames, seam %.1f dB, median window %.1f dB, seam step %.4f (typical up to %.4f)\n",
                    s.path.c_str(), decoded.samples.size() / std::size_t(decoded.channels), seam.seamLevel,
                    seam.medianLevel, seam.seamStep, seam.typicalStep);
        EXPECT_TRUE(seam.levelHolds()) << "seam " << seam.seamLevel << " dB, median " << seam.medianLevel << " dB";
        EXPECT_TRUE(seam.noClick()) << "seam step " << seam.seamStep << ", typical " << seam.typicalStep;

        // The same music faded out over its last half second must not pass: the check hears the
        // end even though the loop's first beat is loud.
        const std::size_t frames = decoded.samples.size() / std::size_t(decoded.channels);
        const std::size_t fade = std::size_t(artgen::kSampleRate) / 2;
        for (std::size_t i = frames - fade; i < frames; ++i)
            for (int c = 0; c < decoded.channels; ++c)
                decoded.samples[i * std::size_t(decoded.channels) + std::size_t(c)] *= float(frames - 1 - i) / float(fade);
        EXPECT_FALSE(art::measureLoop(decoded).levelHolds()) << "a fade-out passed";
    }
    EXPECT_EQ(tracks, 2);
}

}  // namespace
