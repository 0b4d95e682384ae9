/*
 * Encodes pictures as PNG or JPEG in memory and saves the result in one step. Both encoders, and
 * writeText, end in writeBytes, which makes the folders and puts the finished file in place. A
 * false result means that encoding or saving failed.
 */
#include "artgen/ImageFile.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace artgen {

bool makeParentFolders(const std::string& path) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent, and create_directories would report an error for an empty
    // path.
    if (parent.empty()) return true;
    std::filesystem::create_directories(parent, ec);
    return !ec;
}

bool writeBytes(const std::string& path, const void* data, std::size_t size) {
    if (!makeParentFolders(path)) return false;
    // Written beside and renamed, so a reader never sees half a file.
    std::string tmp = path + ".part";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    // fclose stands first so that it runs even after a short write. It also flushes, so a full
    // disk may show up only here.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::remove(tmp.c_str());
        return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

bool writeText(const std::string& path, const std::string& text) { return writeBytes(path, text.data(), text.size()); }

bool writePng(const Pixels& px, const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(px.width);
    image.height = png_uint_32(px.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, px.rgba.data(), 0, nullptr)) return false;
    std::vector<std::uint8_t> buffer(size);
    if (!png_image_write_to_memory(&image, buffer.data(), &size, 0, px.rgba.data(), 0, nullptr)) return false;
    return writeBytes(path, buffer.data(), size);
}

bool writeJpeg(const Pixels& px, const std::string& path, int quality) {
    std::vector<std::uint8_t> rgb(std::size_t(px.width) * px.height * 3);
    for (std::size_t i = 0, n = std::size_t(px.width) * px.height; i < n; ++i) {
        // Blends over black: a channel of 200 at alpha 128 becomes 200 * 128 / 255 = 100.
        unsigned a = px.rgba[i * 4 + 3];
        for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = std::uint8_t(px.rgba[i * 4 + k] * a / 255);
    }
    std::vector<std::uint8_t> out;
    auto sink = [](void* ctx, void* data, int size) {
        auto* o = static_cast<std::vector<std::uint8_t>*>(ctx);
        // Appends, because the encoder delivers its output in several pieces.
        o->insert(o->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    };
    if (!stbi_write_jpg_to_func(sink, &out, px.width, px.height, 3, rgb.data(), quality)) return false;
    return writeBytes(path, out.data(), out.size());
}

}  // namespace artgen
