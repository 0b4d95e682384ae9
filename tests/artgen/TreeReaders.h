#pragma once
// Small readers of the generated files, written from docs/formats.md alone (not from the
// generator's code), so the tests check the documented formats. The engine's own readers will
// take their place once they exist.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace slots::test::art {

std::vector<std::uint8_t> readBytes(const std::string& path);
std::string readText(const std::string& path);

bool pngSize(const std::vector<std::uint8_t>& bytes, int& width, int& height);
bool jpegSize(const std::vector<std::uint8_t>& bytes, int& width, int& height);

struct PvrInfo {
    int width = 0, height = 0;
    std::uint32_t flags = 0;
};
// Undoes the ".pvr.ccz" container (deciphering "CCZp" with the key) and reads the PVR header;
// the error names what was wrong.
bool readPvrCcz(const std::vector<std::uint8_t>& file, const std::array<std::uint32_t, 4>& key, PvrInfo& info,
                std::string& error);

struct BmFont {
    std::map<std::string, std::string> common, info, page;  // fields of those lines
    int declaredChars = -1, charLines = 0, declaredKernings = -1, kerningLines = 0;
    std::vector<unsigned> ids;
};
bool readBmFont(const std::string& text, BmFont& font, std::string& error);

// True when the text is one well-formed JSON value.
bool jsonWellFormed(const std::string& text, std::string& error);

// Walks the MPEG audio frames from the start; gives the frame count and the sample rate.
bool mp3Frames(const std::vector<std::uint8_t>& bytes, int& frames, int& sampleRate, std::string& error);
bool wavInfo(const std::vector<std::uint8_t>& bytes, int& channels, int& sampleRate, int& bits, std::size_t& dataBytes);

}  // namespace slots::test::art
