/*
 * Decodes an MP3 to float samples with libmpg123 and measures how smoothly the result runs from
 * its end back into its start. The decoder takes the bytes in one feed and collects samples until
 * the library asks for more. The measurement then compares the level and the jump at the loop
 * point with what is usual in the rest of the track, so no fixed loudness is needed. It expects
 * interleaved samples and at least one channel.
 */
#include "tests/artgen/MusicLoop.h"

#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace slots::test::art {

namespace {

// Lets unique_ptr free the handle on each early return; it is not called for a null handle.
struct HandleCloser {
    void operator()(mpg123_handle* h) const {
        mpg123_close(h);
        mpg123_delete(h);
    }
};

}  // namespace

// `out` is cleared once the decoder is set up, so a failure after that can leave part of the track
// in it.
bool decodeMp3Gapless(const std::vector<std::uint8_t>& bytes, artgen::Audio& out, std::string& error) {
    if (mpg123_init() != MPG123_OK) {
        error = "mpg123_init failed";
        return false;
    }
    int status = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleCloser> h(mpg123_new(nullptr, &status));
    if (!h) {
        error = std::string("mpg123_new: ") + mpg123_plain_strerror(status);
        return false;
    }
    // Setting the flag fails with MPG123_NO_GAPLESS on a build without gapless support, which
    // would leave the encoder's padding in and make every loop measure wrong.
    if (mpg123_param(h.get(), MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0) != MPG123_OK) {
        error = std::string("no gapless decoding: ") + mpg123_strerror(h.get());
        return false;
    }
    // Clears the list of accepted output formats, so that the one rate and sample type added next
    // is the only choice. Mono and stereo are both accepted to keep the track's own channel count.
    mpg123_format_none(h.get());
    if (mpg123_format(h.get(), artgen::kSampleRate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32) != MPG123_OK ||
        mpg123_open_feed(h.get()) != MPG123_OK || mpg123_feed(h.get(), bytes.data(), bytes.size()) != MPG123_OK) {
        error = std::string("mpg123: ") + mpg123_strerror(h.get());
        return false;
    }
    out = artgen::Audio{};
    bool formatSeen = false;
    std::vector<float> buffer(16384);
    for (;;) {
        std::size_t done = 0;
        status = mpg123_read(h.get(), buffer.data(), buffer.size() * sizeof(float), &done);
        // The library announces the format before the first samples. A second announcement means
        // that the format changed midway, which one Audio cannot hold.
        if (status == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(h.get(), &rate, &channels, &encoding);
            if (formatSeen || rate != artgen::kSampleRate || encoding != MPG123_ENC_FLOAT_32) {
                error = "unexpected format: " + std::to_string(rate) + " Hz, " + std::to_string(channels) + " channels";
                return false;
            }
            formatSeen = true;
            out.channels = channels;
        }
        // Samples are kept before the status is looked at, because the call that reports the end
        // can still deliver some. `done` counts bytes, not floats.
        out.samples.insert(out.samples.end(), buffer.begin(), buffer.begin() + std::ptrdiff_t(done / sizeof(float)));
        // A fed stream normally ends with NEED_MORE, since the library cannot know that no more
        // bytes will come.
        if (status == MPG123_NEED_MORE || status == MPG123_DONE) break;  // everything fed is decoded
        if (status != MPG123_OK && status != MPG123_NEW_FORMAT) {
            error = std::string("mpg123_read: ") + mpg123_strerror(h.get());
            return false;
        }
    }
    if (!formatSeen || out.samples.empty()) {
        error = "no audio decoded";
        return false;
    }
    return true;
}

LoopSeam measureLoop(const artgen::Audio& track) {
    const int ch = track.channels;
    const std::size_t frames = track.samples.size() / std::size_t(ch);
    const std::size_t half = std::size_t(artgen::kSampleRate) / 20;  // 50 ms
    // Level of the 50 ms from frame `start` on, wrapping round the loop.
    auto halfLevel = [&](std::size_t start) {
        double energy = 0;
        for (std::size_t i = 0; i < half; ++i)
            for (int c = 0; c < ch; ++c) {
                // The modulo carries a window that starts near the end on into the first frames.
                const double v = track.samples[((start + i) % frames) * std::size_t(ch) + std::size_t(c)];
                energy += v * v;
            }
        // Full silence gives log10(0), minus infinity, which the floor turns into -120.
        return std::max(-120.0, 10 * std::log10(energy / double(half * std::size_t(ch))));
    };
    // The 100 ms window centred on frame `centre`.
    auto windowLevel = [&](std::size_t centre) { return (halfLevel((centre + frames - half) % frames) + halfLevel(centre)) / 2; };

    LoopSeam seam;
    // At centre 0 the halves start at frames - half and at 0. Adding `frames` before subtracting
    // keeps the unsigned value from wrapping below zero.
    seam.seamLevel = windowLevel(0);
    std::vector<double> levels;
    for (std::size_t centre = 0; centre < frames; centre += half) levels.push_back(windowLevel(centre));
    // nth_element puts just the middle value in its place, which is enough for a median; with an
    // even count it is the upper of the two.
    std::nth_element(levels.begin(), levels.begin() + std::ptrdiff_t(levels.size() / 2), levels.end());
    seam.medianLevel = levels[levels.size() / 2];

    std::vector<double> steps;
    steps.reserve(track.samples.size());
    // Starting at frame 1 leaves the jump across the loop point out of the steps it is later
    // compared with.
    for (std::size_t i = 1; i < frames; ++i)
        for (int c = 0; c < ch; ++c)
            steps.push_back(std::abs(double(track.samples[i * std::size_t(ch) + std::size_t(c)]) -
                                     track.samples[(i - 1) * std::size_t(ch) + std::size_t(c)]));
    // Passing over the largest hundredth keeps a few sharp attacks from raising the limit. With
    // 1000 steps this is index 990.
    const std::size_t p99 = steps.size() * 99 / 100;
    std::nth_element(steps.begin(), steps.begin() + std::ptrdiff_t(p99), steps.end());
    seam.typicalStep = steps[p99];
    for (int c = 0; c < ch; ++c)
        seam.seamStep = std::max(seam.seamStep, std::abs(double(track.samples[std::size_t(c)]) -
                                                         track.samples[(frames - 1) * std::size_t(ch) + std::size_t(c)]));
    return seam;
}

}  // namespace slots::test::art
