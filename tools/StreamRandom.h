#pragma once
// The long-run tools' own random numbers: xoshiro256++ streams split from one seed by a stream
// number (a chunk of work), so that a run gives the same figures whatever the number of threads
// that share its chunks. The game itself draws from the process-wide generator; these streams
// never touch it.

#include <cstdint>

namespace slots::tools {

class StreamRandom {
public:
    StreamRandom(std::uint64_t seed, std::uint64_t stream) {
        std::uint64_t x = seed ^ (stream * 0xD1B54A32D192ED03ull + 0x8CB92BA72F3D8DD7ull);
        for (auto& s : state_) s = splitMix64(x);
    }

    std::uint64_t next() {
        const std::uint64_t result = rotl(state_[0] + state_[3], 23) + state_[0];
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotl(state_[3], 45);
        return result;
    }

    // Uniform in [0, n) for 0 < n < 2^32, without bias (Lemire's multiply and reject).
    std::uint32_t below(std::uint32_t n) {
        std::uint64_t m = static_cast<std::uint64_t>(next32()) * n;
        auto low = static_cast<std::uint32_t>(m);
        if (low < n) {
            const std::uint32_t threshold = (0u - n) % n;
            while (low < threshold) {
                m = static_cast<std::uint64_t>(next32()) * n;
                low = static_cast<std::uint32_t>(m);
            }
        }
        return static_cast<std::uint32_t>(m >> 32);
    }

    // Uniform in [0, 1) with 53 random bits.
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static std::uint64_t splitMix64(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Each 64-bit output serves two 32-bit draws.
    std::uint32_t next32() {
        if (halfReady_) {
            halfReady_ = false;
            return static_cast<std::uint32_t>(half_ >> 32);
        }
        half_ = next();
        halfReady_ = true;
        return static_cast<std::uint32_t>(half_);
    }

    std::uint64_t state_[4];
    std::uint64_t half_ = 0;
    bool halfReady_ = false;
};

}  // namespace slots::tools
