#pragma once
// CRC-32 as zip, PNG and Ethernet use it (reflected polynomial 0xEDB88320, initial value and final
// XOR 0xFFFFFFFF): "123456789" gives 0xCBF43926. The archive files carry one of their JSON text,
// because the cipher alone lets a flipped bit through as a different but well-formed tree.

#include <cstdint>
#include <string>
#include <string_view>

namespace vantorel {

class VnCrc32 {
public:
    static std::uint32_t of(std::string_view bytes);
    // Eight lowercase hexadecimal digits, as the archive stores it.
    static std::string toText(std::uint32_t crc);
    // Exactly eight hexadecimal digits (either case); false otherwise.
    static bool fromText(std::string_view text, std::uint32_t* crc);
};

}  // namespace vantorel
