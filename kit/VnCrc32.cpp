/*
 * Computes the checksum a byte at a time from a table built at compile time, and converts it to
 * and from its eight-digit text.
 */
#include "kit/VnCrc32.h"

#include <array>

namespace vantorel {

namespace {

constexpr std::array<std::uint32_t, 256> makeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        // Entry 128 shows the steps: seven plain shifts bring it to 1, and the eighth shifts it to
        // 0 and XORs in 0xEDB88320, which is the entry.
        for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = makeTable();

}  // namespace

std::uint32_t VnCrc32::of(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = kTable[(c ^ b) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string VnCrc32::toText(std::uint32_t crc) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(8, '0');
    // Filling from the right keeps leading zeros: 0x1a becomes "0000001a", the length fromText
    // insists on.
    for (int i = 7; i >= 0; --i, crc >>= 4) out[static_cast<std::size_t>(i)] = kDigits[crc & 0xFu];
    return out;
}

bool VnCrc32::fromText(std::string_view text, std::uint32_t* crc) {
    if (text.size() != 8) return false;
    std::uint32_t value = 0;
    for (char ch : text) {
        int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                    : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                             : -1;
        if (digit < 0) return false;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    // Written only on success; with a null crc the call just checks the text.
    if (crc) *crc = value;
    return true;
}

}  // namespace vantorel
