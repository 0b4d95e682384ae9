#pragma once
// Incremental generation: each output keeps a stamp, the hash of the generator program, the
// output's description (manifest entry, folder, language) and the content it read. An output
// whose stamp matches and whose files all exist is skipped.

#include <cstdint>
#include <string>
#include <string_view>

namespace artgen {

std::uint64_t fnv1a(std::string_view data, std::uint64_t seed = 1469598103934665603ull);
std::string hex64(std::uint64_t v);
// Hash of the running executable's bytes (changes whenever the generator's code does).
std::string generatorFingerprint();

class StampStore {
public:
    explicit StampStore(std::string folder) : folder_(std::move(folder)) {}
    [[nodiscard]] bool matches(const std::string& output, const std::string& hash) const;
    bool write(const std::string& output, const std::string& hash) const;
    [[nodiscard]] std::string pathFor(const std::string& output) const;

private:
    std::string folder_;
};

}  // namespace artgen
