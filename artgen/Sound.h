#pragma once
// Synthesised sounds: effects (clicks, chimes, whooshes, coin clinks, reel ticks, fanfares) and
// the two looping music tracks, written as MP3 (LAME) or 16-bit WAV.

#include <cstdint>
#include <string>
#include <vector>

#include "artgen/Params.h"

namespace artgen {

inline constexpr int kSampleRate = 44100;

struct Audio {
    int channels = 1;
    std::vector<float> samples;  // interleaved, -1..1
    [[nodiscard]] double seconds() const { return double(samples.size()) / channels / kSampleRate; }
};

// The sound named by the recipe (synth=click|tick|chime|fanfare|coins|whoosh|...|music).
// Peaks the sounds are made to (full scale 1). Several sounds play at once in the game: the
// music at up to full volume with the two loudest effects on top must stay below -1 dBFS
// (0.891), with room for the MP3 encoder's overshoot, so no sample clips.
inline constexpr double kMusicPeak = 0.4;
inline constexpr double kEffectPeak = 0.2;

bool synthesise(const Params& recipe, Audio& out, std::string& error);
std::vector<std::uint8_t> encodeWav(const Audio& audio);
// MP3 at the bit rate (kbit/s); the first frame is the LAME/Info tag carrying the encoder delay
// and padding, so gapless players can loop the music sample-exactly.
bool encodeMp3(const Audio& audio, int kbps, std::vector<std::uint8_t>& out, std::string& error);

}  // namespace artgen
