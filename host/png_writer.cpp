#include "host/png_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

// stb_image_write (Debian's libstb-dev), compiled in here in both builds: its
// functions stay private to this file.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace pc {

namespace {

bool WriteFile(const std::string& path, const void* data, size_t size, std::string* error) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(data, 1, size, f) == size;
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void Append(void* context, void* data, int size) {
    std::vector<uint8_t>& out = *static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

}  // namespace

bool WritePng(const std::string& path, const uint8_t* pixels, int width, int height,
              const uint32_t palette[16], std::string* error) {
    // Each index as its palette colour, three bytes a pixel.
    const size_t count = size_t(width) * size_t(height);
    std::vector<uint8_t> rgb(count * 3);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t colour = palette[pixels[i] & 0x0F];
        rgb[3 * i] = uint8_t(colour >> 16);
        rgb[3 * i + 1] = uint8_t(colour >> 8);
        rgb[3 * i + 2] = uint8_t(colour);
    }
    // Made in memory, so that a write that fails (a full disk) is an error.
    std::vector<uint8_t> png;
    if (stbi_write_png_to_func(Append, &png, width, height, 3, rgb.data(), width * 3) == 0) {
        *error = "cannot make the picture for " + path;
        return false;
    }
    return WriteFile(path, png.data(), png.size(), error);
}

bool WriteDump(const std::string& path, const uint8_t* pixels, int width, int height,
               std::string* error) {
    return WriteFile(path, pixels, size_t(width) * size_t(height), error);
}

}  // namespace pc
