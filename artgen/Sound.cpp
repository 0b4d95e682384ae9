/*
 * Builds sounds in memory from simple oscillators and filtered noise, then packs them as WAV or
 * MP3. synthesise() reads a recipe, creates one Mix and lets the voice functions add into it, so
 * voices may overlap freely. reverb() then works on the finished mix, and normalise() comes last
 * because summing voices puts no limit on the level. music() takes the same path in stereo and
 * also folds its ringing end onto its start. Both encoders only read the finished Audio.
 */
#include "artgen/Sound.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace artgen {

namespace {

constexpr double kTau = 6.283185307179586;

// Xorshift generator: the same seed gives the same sequence, so a recipe renders the same noise
// each time. A state of 0 would stay 0 through the shifts and xors, hence seed 0 becomes 1.
struct Rng {
    std::uint32_t s;
    explicit Rng(std::uint32_t seed) : s(seed ? seed : 1) {}
    double next() {  // -1..1
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s / 4294967295.0) * 2 - 1;
    }
};

// Equal-tempered pitch in Hz: note 69 is 440 Hz and 12 notes double it, so note 60 gives about
// 261.6 Hz. Fractional notes work too.
double midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A mono or stereo buffer with additive voices.
struct Mix {
    int channels;
    std::vector<float> data;
    // The length is fixed here, cut down to whole frames; voices can't extend it.
    Mix(int ch, double seconds) : channels(ch), data(std::size_t(seconds * kSampleRate) * ch, 0.f) {}
    std::size_t frames() const { return data.size() / channels; }
    void add(std::size_t frame, double v, double pan = 0) {
        // Voices may run past the buffer: the excess is dropped here, so callers need not trim
        // their notes.
        if (frame >= frames()) return;
        if (channels == 1) {
            data[frame] += float(v);
        } else {
            // Equal-power panning for pan in -1..1: the squared gains add up to 1, so loudness
            // holds across the stereo field. Pan 0 gives about 0.707 on both sides, pan 0.4 about
            // 0.548 left and 0.837 right. Beyond that range a square root would go negative. Mono
            // ignores pan.
            data[frame * 2] += float(v * std::sqrt(0.5 * (1 - pan)));
            data[frame * 2 + 1] += float(v * std::sqrt(0.5 * (1 + pan)));
        }
    }
};

enum class Wave { Sine, Triangle, Saw, Square, Bell };

// Takes the phase in cycles, not radians; only its fractional part counts, so callers can let it
// grow without wrapping it.
double osc(Wave w, double phase) {
    double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return std::sin(kTau * p);
        case Wave::Triangle: return 4 * std::abs(p - 0.5) - 1;
        case Wave::Saw: return 2 * p - 1;
        // Held at 0.7 rather than 1, since a square wave carries more energy than the other shapes
        // at the same peak.
        case Wave::Square: return p < 0.5 ? 0.7 : -0.7;
        case Wave::Bell:
            // Inharmonic partials of a small bell.
            return 0.6 * std::sin(kTau * p) + 0.25 * std::sin(kTau * p * 2.76) + 0.15 * std::sin(kTau * p * 5.4);
    }
    return 0;
}

// One note: attack in seconds, exponential decay (seconds to fall by 60 dB), optional release cut.
void tone(Mix& m, double start, double dur, double freq, double amp, Wave w, double attack, double decay,
          double pan = 0, double glide = 0) {
    std::size_t s0 = std::size_t(start * kSampleRate), n = std::size_t(dur * kSampleRate);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        // glide is the relative pitch change reached at the end: 110 Hz with -0.4 slides down to
        // 66 Hz. The max() keeps a zero duration from dividing by zero.
        double f = freq * (1 + glide * t / std::max(dur, 1e-3));
        // Accumulating the phase, instead of computing it as f * t, keeps the wave continuous
        // while f changes.
        phase += f / kSampleRate;
        // exp(-6.9) is about 0.001, which is -60 dB, so the level has fallen that far once `decay`
        // seconds have passed after the attack. An attack of 0 skips the division, as t < 0 never
        // holds.
        double env = t < attack ? t / attack : std::exp(-6.9 * (t - attack) / decay);
        double tail = std::min(1.0, (dur - t) / 0.01);  // avoid a click at the end
        m.add(s0 + i, amp * env * tail * osc(w, phase), pan);
    }
}

// Filtered noise: centre frequency sweeping from f0 to f1 (a two-pole resonator).
void noise(Mix& m, double start, double dur, double f0, double f1, double amp, double attack, double decay,
           std::uint32_t seed, double q = 4, double pan = 0) {
    Rng rng(seed);
    std::size_t s0 = std::size_t(start * kSampleRate), n = std::size_t(dur * kSampleRate);
    double y1 = 0, y2 = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        double f = f0 + (f1 - f0) * (t / dur);
        // Pole radius: a higher q moves r closer to 1 and narrows the band. For f = 3000 and q =
        // 4, r is about 0.90. It must stay below 1, which needs a positive f and q, or the filter
        // output grows without end.
        double r = std::exp(-kTau * f / (q * kSampleRate));
        double a1 = -2 * r * std::cos(kTau * f / kSampleRate), a2 = r * r;
        double x = rng.next();
        // The feedback terms put the resonance at f; the (1 - r) factor lowers the input as the
        // resonance gets sharper, so narrow bands don't become far louder.
        double y = (1 - r) * x - a1 * y1 - a2 * y2;
        y2 = y1;
        y1 = y;
        double env = t < attack ? t / attack : std::exp(-6.9 * (t - attack) / decay);
        double tail = std::min(1.0, (dur - t) / 0.01);
        m.add(s0 + i, amp * env * tail * y * 3, pan);
    }
}

void kick(Mix& m, double t, double amp) {
    std::size_t s0 = std::size_t(t * kSampleRate);
    double phase = 0;
    for (std::size_t i = 0; i < std::size_t(0.35 * kSampleRate); ++i) {
        double tt = double(i) / kSampleRate;
        // The pitch drops from 155 Hz towards 45 Hz, which makes the thump: after 0.1 s it is
        // already near 50 Hz.
        phase += (45 + 110 * std::exp(-tt * 30)) / kSampleRate;
        m.add(s0 + i, amp * std::exp(-tt * 9) * std::sin(kTau * phase));
    }
}

// One coin: four sine partials at non-integer ratios, the higher ones quieter and shorter, plus a
// 30 ms noise tick for the impact. The seed moves the base pitch within 1700 to 3500 Hz, so coins
// with different seeds don't sound alike.
void coinClink(Mix& m, double t, double amp, std::uint32_t seed, double pan = 0) {
    Rng r(seed);
    double base = 2600 + 900 * r.next();
    for (double ratio : {1.0, 1.47, 2.09, 2.56})
        tone(m, t, 0.35, base * ratio, amp / ratio, Wave::Sine, 0.001, 0.25 / ratio, pan);
    noise(m, t, 0.03, 6000, 6000, amp * 0.5, 0.0005, 0.02, seed + 7, 2, pan);
}

// Simple feedback delay reverb (a room, not a hall), stereo-aware.
void reverb(Mix& m, double mix, double feedback) {
    // Four parallel feedback delays of about 32 to 35 ms, given in samples. Their unequal lengths
    // keep the echoes from landing together and ringing at one pitch.
    const int delays[4] = {1557, 1617, 1491, 1422};
    std::vector<float> out(m.data.size(), 0.f);
    for (int c = 0; c < m.channels; ++c)
        for (int d = 0; d < 4; ++d) {
            // The right channel's delays are 23 samples longer, so the two sides differ and the
            // reverb sounds wide.
            int len = delays[d] + c * 23;
            std::vector<float> buf(len, 0.f);
            int pos = 0;
            for (std::size_t i = 0; i < m.frames(); ++i) {
                float in = m.data[i * m.channels + c];
                float y = buf[pos];
                // The old value is read before this write, so an input returns exactly len frames
                // later. feedback must stay below 1 for the echoes to die away: at 0.5 they fall
                // to 1, 0.5, 0.25.
                buf[pos] = float(in + y * feedback);
                pos = (pos + 1) % len;
                out[i * m.channels + c] += y * 0.25f;
            }
        }
    // The wet signal is added only now, so that the delays above are fed by the dry sound alone.
    for (std::size_t i = 0; i < m.data.size(); ++i) m.data[i] += float(out[i] * mix);
}

// Scales in either direction until the largest sample magnitude equals `peak`. Silence is left as
// it is, since there is nothing to divide by.
void normalise(Mix& m, double peak) {
    float mx = 0;
    for (float v : m.data) mx = std::max(mx, std::abs(v));
    if (mx <= 0) return;
    float g = float(peak / mx);
    for (float& v : m.data) v *= g;
}

// --- the music -----------------------------------------------------------------------------

// Renders `bars` bars of 4 beats; the tail past the loop end (reverb, ringing notes) is folded
// back onto the start, so the file loops sample-exactly at its last sample.
Audio music(const Params& p) {
    const double bpm = p.num("bpm", 112);
    const int bars = p.integer("bars", 16);
    const bool lobby = p.str("style", "lobby") == "lobby";
    const double beat = 60.0 / bpm, loopLen = bars * 4 * beat;
    // The 3 extra seconds hold what rings past the loop end. At 112 bpm and 16 bars the loop
    // itself is 64 beats, about 34.29 s.
    Mix m(2, loopLen + 3.0);
    // I - vi - IV - V in C (lobby) or a brighter I - V - vi - IV in D (game).
    const int lobbyChords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int gameChords[4][3] = {{62, 66, 69}, {57, 61, 64}, {59, 62, 66}, {55, 59, 62}};
    const auto& chords = lobby ? lobbyChords : gameChords;
    const int melody[16] = {0, 2, 4, 2, 1, 4, 2, 0, 2, 1, 0, 1, 4, 2, 1, 2};
    for (int bar = 0; bar < bars; ++bar) {
        const int* ch = chords[bar % 4];
        double t0 = bar * 4 * beat;
        // Pad: soft detuned triangles, the whole bar.
        for (int k = 0; k < 3; ++k)
            for (double det : {-0.004, 0.004})
                tone(m, t0, 4 * beat + 0.3, midi(ch[k]) * (1 + det), 0.045, Wave::Triangle, 0.25, 6.0, det * 150);
        // Bass on beats 1 and 3 (and a push on the "and" of 4 in the game track).
        for (int b : {0, 2}) tone(m, t0 + b * beat, beat * 1.8, midi(ch[0] - 24), 0.22, Wave::Sine, 0.005, 1.2);
        if (!lobby) tone(m, t0 + 3.5 * beat, beat * 0.45, midi(ch[0] - 24), 0.18, Wave::Sine, 0.005, 0.4);
        // Arpeggio plucks in eighths, a little bell sparkle on top.
        for (int e = 0; e < 8; ++e) {
            // Walks the chord and jumps an octave at the half bar: for 60, 64, 67 the eighths are
            // 60, 64, 67, 60, 76, 79, 72, 76.
            int note = ch[e % 3] + (e >= 4 ? 12 : 0);
            tone(m, t0 + e * beat / 2, beat * 0.9, midi(note), 0.07, Wave::Triangle, 0.002, 0.45, (e % 2 ? 0.4 : -0.4));
        }
        for (int q = 0; q < 4; ++q) {
            // One step per beat over a four-bar cycle. The step is taken modulo 3 as a chord tone,
            // so the tune follows the chords and 4 picks the same tone as 1.
            int step = melody[(bar * 4 + q) % 16];
            // Rests shift from bar to bar: beat 3 in bar 0, beat 2 in bar 1, beats 1 and 4 in bar
            // 2, then the same again. Against the four-bar melody this repeats only after 12 bars.
            if ((bar + q) % 3 == 2) continue;
            tone(m, t0 + q * beat, beat * 1.5, midi(ch[step % 3] + 24), 0.05, Wave::Bell, 0.002, 0.9, 0.2);
        }
        // Drums: kick on 1 and 3 (every beat in the game track), hats in eighths, a clap on 2 and 4.
        for (int b = 0; b < 4; ++b) {
            if (!lobby || b % 2 == 0) kick(m, t0 + b * beat, lobby ? 0.35 : 0.45);
            if (b % 2 == 1) noise(m, t0 + b * beat, 0.2, 1800, 1500, lobby ? 0.12 : 0.18, 0.001, 0.12, 100 + bar * 4 + b, 1.5);
        }
        for (int e = 0; e < 8; ++e)
            noise(m, t0 + e * beat / 2, 0.06, 9000, 9000, e % 2 ? 0.05 : 0.08, 0.001, 0.04, 500 + bar * 8 + e, 3, 0.3);
    }
    // Must run before the fold, so that the reverb's own tail is carried over too.
    reverb(m, 0.18, 0.55);
    // Fold the tail onto the head: the end of the loop rings on into its own beginning.
    std::size_t loopFrames = std::size_t(std::llround(loopLen * kSampleRate));
    for (std::size_t i = loopFrames; i < m.frames(); ++i)
        for (int c = 0; c < 2; ++c) m.data[(i - loopFrames) * 2 + c] += m.data[i * 2 + c];
    // Cuts to the exact loop length: 1512000 frames for the default tempo and bar count.
    m.data.resize(loopFrames * 2);
    // After the fold, because the added tail can raise the peak at the start.
    normalise(m, kMusicPeak);
    Audio a;
    a.channels = 2;
    a.samples = std::move(m.data);
    return a;
}

}  // namespace

// Picks a sound by the recipe's "synth" value. An unknown name sets `error`, returns false and
// leaves `out` untouched. Effects are mono; only the music is stereo.
bool synthesise(const Params& p, Audio& out, std::string& error) {
    const std::string s = p.str("synth");
    if (s == "music") {
        out = music(p);
        return true;
    }
    const std::uint32_t seed = std::uint32_t(p.integer("seed", 1));
    double len = p.num("length", 1.0);
    // The recipe's length decides what is heard: notes and echoes beyond it, plus 50 ms, are
    // dropped by Mix::add or never rendered.
    Mix m(1, len + 0.05);
    if (s == "click") {
        noise(m, 0, 0.04, 3000, 1500, 0.6, 0.0005, 0.02, seed);
        tone(m, 0, 0.06, 1800, 0.4, Wave::Sine, 0.001, 0.04);
    } else if (s == "tick") {
        tone(m, 0, 0.2, 110, 0.8, Wave::Sine, 0.002, 0.12, 0, -0.4);
        noise(m, 0, 0.05, 2500, 800, 0.4, 0.0005, 0.03, seed);
    } else if (s == "chime") {
        // Rising arpeggio of bells; "notes" lists semitones above the root.
        double root = p.num("root", 72), step = p.num("step", 0.08);
        int notes[] = {0, 4, 7, 12, 16, 19};
        int count = p.integer("count", 4);
        // Each bell lasts until `len`, so later ones are shorter and all end together; the last
        // start, (count - 1) * step, has to come before `len`. From the seventh note on, the
        // pattern starts over at the root.
        for (int i = 0; i < count; ++i) tone(m, i * step, len - i * step, midi(root + notes[i % 6]), 0.5, Wave::Bell, 0.002, 0.7);
        reverb(m, 0.25, 0.5);
    } else if (s == "fanfare") {
        // Brass-like stabs climbing to a held major chord, with cymbal shimmer and coins.
        double root = p.num("root", 60);
        int rise = p.integer("rise", 3);
        // Each stab is a major triad two semitones above the last. With root 60 and rise 3 they
        // sit on 60, 62 and 64, and the held chord follows at 0.48 s on 66.
        for (int i = 0; i < rise; ++i) {
            double t = i * 0.16;
            for (int k : {0, 4, 7}) tone(m, t, 0.18, midi(root + k + i * 2), 0.16, Wave::Saw, 0.01, 0.2);
        }
        double t = rise * 0.16;
        for (int k : {0, 4, 7, 12}) {
            tone(m, t, len - t, midi(root + 2 * rise + k), 0.14, Wave::Saw, 0.02, len * 0.9);
            // The second voice is 0.3% sharp, about 5 cents, and beats slowly against the saw to
            // thicken the chord.
            tone(m, t, len - t, midi(root + 2 * rise + k) * 1.003, 0.1, Wave::Square, 0.02, len * 0.8);
        }
        noise(m, t, len - t, 7000, 5000, 0.2, 0.005, len * 0.7, seed, 1.2);
        for (int i = 0; i < p.integer("coins", 8); ++i) coinClink(m, t + i * 0.11, 0.2, seed + i);
        reverb(m, 0.3, 0.6);
    } else if (s == "coins") {
        int n = p.integer("count", 10);
        // Seeds 31 apart keep one coin's noise seed, which is its own seed + 7, from matching
        // another coin's pitch seed.
        for (int i = 0; i < n; ++i) coinClink(m, i * p.num("step", 0.06), 0.35, seed + 31 * i);
    } else if (s == "whoosh") {
        double f0 = p.num("from", 400), f1 = p.num("to", 2500);
        // Swells for the first 40% of the length, then fades over the remaining 60%, reaching -60
        // dB right at the end.
        noise(m, 0, len, f0, f1, 0.8, len * 0.4, len * 0.6, seed, 2.5);
        if (p.flag("sparkle")) tone(m, len * 0.5, len * 0.5, midi(88), 0.2, Wave::Bell, 0.002, 0.3);
    } else if (s == "levelup") {
        int notes[] = {0, 4, 7, 12, 16, 19, 24};
        for (int i = 0; i < 7; ++i) tone(m, i * 0.09, len - i * 0.09, midi(67 + notes[i]), 0.35, Wave::Triangle, 0.003, 0.8);
        // Six high bells follow the run, whose last note starts at 0.54 s; they go twice through
        // 96, 100, 104.
        for (int i = 0; i < 6; ++i) tone(m, 0.65 + i * 0.05, 0.5, midi(96 + (i % 3) * 4), 0.12, Wave::Bell, 0.001, 0.3);
        reverb(m, 0.3, 0.55);
    } else if (s == "bad") {
        // Two falling tones, a little sad.
        tone(m, 0, 0.35, midi(p.num("root", 64)), 0.4, Wave::Square, 0.01, 0.5, 0, -0.06);
        tone(m, 0.3, len - 0.3, midi(p.num("root", 64) - 4), 0.4, Wave::Square, 0.01, 0.8, 0, -0.12);
    } else if (s == "good") {
        double root = p.num("root", 72);
        for (int k : {0, 4, 7}) tone(m, 0, len, midi(root + k), 0.25, Wave::Triangle, 0.005, len * 0.8);
        for (int i = 0; i < 4; ++i) tone(m, 0.1 + i * 0.07, len - 0.1 - i * 0.07, midi(root + 12 + i * 4), 0.15, Wave::Bell, 0.002, 0.5);
        reverb(m, 0.25, 0.5);
    } else if (s == "break") {
        tone(m, 0, 0.3, 90, 0.7, Wave::Sine, 0.001, 0.2, 0, -0.5);
        noise(m, 0, 0.5, 3000, 1200, 0.7, 0.001, 0.25, seed, 1.2);
        // Six short splinters 45 ms apart, each starting 300 Hz higher than the one before.
        for (int i = 0; i < 6; ++i) noise(m, 0.05 + i * 0.045, 0.05, 4000 + i * 300, 3000, 0.3, 0.001, 0.03, seed + i, 6);
    } else if (s == "magic") {
        noise(m, 0, len, 600, 5000, 0.4, len * 0.3, len * 0.7, seed, 3);
        // Steps of 5 semitones wrapped at 24 scatter the bells: 76, 81, 86, 91, 96, 77, 82, 87.
        for (int i = 0; i < 8; ++i) tone(m, i * len / 10, len * 0.5, midi(76 + (i * 5) % 24), 0.2, Wave::Bell, 0.002, 0.5);
        reverb(m, 0.3, 0.6);
    } else if (s == "dingdong") {
        tone(m, 0, 0.9, midi(p.num("root", 79)), 0.5, Wave::Bell, 0.002, 0.8);
        tone(m, 0.28, len - 0.28, midi(p.num("root", 79) - 4), 0.5, Wave::Bell, 0.002, 0.9);
    } else if (s == "motif") {
        // A short identifying figure for a special symbol; "notes" are semitones from the root.
        std::string notes = p.str("notes", "0,7,12");
        double root = p.num("root", 72), t = 0;
        std::size_t pos = 0;
        // "0,7,12" on root 72 plays 72, 79 and 84, 0.09 s apart. The <= lets a trailing comma
        // yield one more, empty item; atof turns an empty item into 0, so it plays the root.
        while (pos <= notes.size()) {
            std::size_t comma = notes.find(',', pos);
            double n = std::atof(notes.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos).c_str());
            tone(m, t, len - t, midi(root + n), 0.35, p.str("wave") == "saw" ? Wave::Saw : Wave::Bell, 0.002, 0.5);
            t += 0.09;
            if (comma == std::string::npos) break;
            pos = comma + 1;
        }
        reverb(m, 0.2, 0.5);
    } else {
        error = "unknown synth '" + s + "'";
        return false;
    }
    normalise(m, p.num("peak", kEffectPeak));
    out.channels = 1;
    out.samples = std::move(m.data);
    return true;
}

// Writes a 44-byte header and then the samples. Values go out byte by byte, lowest first, as WAV
// requires, whatever the host's byte order.
std::vector<std::uint8_t> encodeWav(const Audio& a) {
    std::vector<std::uint8_t> o;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) o.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        o.push_back(std::uint8_t(v));
        o.push_back(std::uint8_t(v >> 8));
    };
    std::uint32_t dataBytes = std::uint32_t(a.samples.size() * 2);
    o.insert(o.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8 bytes: one second of mono has 88200 data bytes, so 88236
    // is written and the file is 88244 bytes long.
    u32(36 + dataBytes);
    o.insert(o.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);  // PCM
    u16(std::uint16_t(a.channels));
    u32(kSampleRate);
    u32(kSampleRate * a.channels * 2);
    u16(std::uint16_t(a.channels * 2));
    u16(16);
    o.insert(o.end(), {'d', 'a', 't', 'a'});
    u32(dataBytes);
    // Without the clamp, a sample above 1 would wrap round to a loud negative value. Both ends
    // scale to the same size, 32767.
    for (float v : a.samples) u16(std::uint16_t(std::int16_t(std::lround(std::clamp(v, -1.f, 1.f) * 32767))));
    return o;
}

// Every return after lame_init has to close the handle. On failure `out` may hold partial data, so
// use it only when the result is true.
bool encodeMp3(const Audio& a, int kbps, std::vector<std::uint8_t>& out, std::string& error) {
    lame_t lame = lame_init();
    if (!lame) {
        error = "lame_init failed";
        return false;
    }
    lame_set_in_samplerate(lame, kSampleRate);
    lame_set_out_samplerate(lame, kSampleRate);
    lame_set_num_channels(lame, a.channels);
    lame_set_mode(lame, a.channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 5);
    // Makes LAME reserve the first frame for the tag that is filled in at the end.
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        error = "lame_init_params failed";
        return false;
    }
    const std::size_t frames = a.samples.size() / a.channels;
    std::vector<float> left(frames), right(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        // LAME's float input expects samples at 16-bit scale, not -1..1. For mono, the right
        // buffer gets the same samples as the left.
        left[i] = a.samples[i * a.channels] * 32767.f;
        right[i] = a.samples[i * a.channels + (a.channels - 1)] * 32767.f;
    }
    // LAME's documented worst case for one encode call: 1.25 bytes per frame plus 7200.
    out.assign(std::size_t(1.25 * frames + 7200), 0);
    int n = lame_encode_buffer_float(lame, left.data(), right.data(), int(frames), out.data(), int(out.size()));
    if (n < 0) {
        lame_close(lame);
        error = "lame_encode_buffer_float failed";
        return false;
    }
    std::size_t used = std::size_t(n);
    // Flushing can need up to 7200 bytes more. The resize may move the buffer, so the write
    // address is taken after it.
    out.resize(used + 7200);
    int flushed = lame_encode_flush(lame, out.data() + used, int(out.size() - used));
    if (flushed < 0) {
        lame_close(lame);
        error = "lame_encode_flush failed";
        return false;
    }
    used += std::size_t(flushed);
    out.resize(used);
    // LAME wrote a placeholder first frame; the real Info/LAME tag replaces it now that the
    // stream's length, delay and padding are known.
    unsigned char tag[2880];
    // Only complete after the flush, and only available before lame_close.
    std::size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
    if (tagSize > 0 && tagSize <= out.size()) std::memcpy(out.data(), tag, tagSize);
    lame_close(lame);
    return true;
}

}  // namespace artgen
