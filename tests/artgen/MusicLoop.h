#pragma once
// How a looping music track sounds where its end meets its start, measured on the decoded PCM
// the player hears: libmpg123 with gapless decoding on, so the encoder's delay and padding
// (given by the LAME/Info tag of the first frame) are cut and the samples are the ones that were
// encoded.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "artgen/Sound.h"

namespace slots::test::art {

// Decodes a whole MP3 held in memory to 32-bit float PCM, interleaved, gapless. False (with the
// reason) when the decoder cannot decode gaplessly, the data is not MP3, or the format changes.
bool decodeMp3Gapless(const std::vector<std::uint8_t>& bytes, artgen::Audio& out, std::string& error);

struct LoopSeam {
    // Levels in dB relative to full scale (RMS over every channel, -120 dB for silence). A
    // window's level is the mean of its two 50 ms halves' levels, so a silent or faded half
    // counts even when the other half holds a loud downbeat.
    double seamLevel = 0;    // the window from 50 ms before the loop point to 50 ms after it
    double medianLevel = 0;  // the median of every 100 ms window, taken every 50 ms round the loop
    double seamStep = 0;     // the largest |last sample - first sample| of any channel
    double typicalStep = 0;  // the 99th percentile of |sample - previous sample| inside the track
    // No dip: the seam lies at most this far below the median window (a quarter of the power).
    static constexpr double kMaxDipDb = 6;
    [[nodiscard]] bool levelHolds() const { return seamLevel >= medianLevel - kMaxDipDb; }
    // No click: the jump from the last sample to the first is one the waveform makes anyway.
    [[nodiscard]] bool noClick() const { return seamStep <= typicalStep; }
};

// Measures a track as a loop (windows wrap round from its end to its start). The track must be
// longer than 100 ms.
LoopSeam measureLoop(const artgen::Audio& track);

}  // namespace slots::test::art
