#include "host/png_writer.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace pc {

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void Chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    Put32(out, uint32_t(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + start, uInt(out.size() - start));
    Put32(out, uint32_t(crc));
}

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

}  // namespace

bool WritePng(const std::string& path, const uint8_t* pixels, int width, int height,
              const uint32_t palette[16], std::string* error) {
    // Four bits a pixel, each row after its filter byte (none).
    const size_t rowBytes = size_t(width + 1) / 2;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * size_t(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const uint8_t* row = pixels + size_t(y) * size_t(width);
        for (int x = 0; x < width; x += 2) {
            const uint8_t right = x + 1 < width ? row[x + 1] & 0x0F : 0;
            raw.push_back(uint8_t((row[x] & 0x0F) << 4 | right));
        }
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 6) != Z_OK) {
        *error = "cannot compress the picture for " + path;
        return false;
    }
    packed.resize(packedSize);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, uint32_t(width));
    Put32(header, uint32_t(height));
    header.insert(header.end(), {4, 3, 0, 0, 0});  // 4-bit indexed, no interlace
    Chunk(png, "IHDR", header);
    std::vector<uint8_t> colours;
    for (int i = 0; i < 16; ++i) {
        colours.push_back(uint8_t(palette[i] >> 16));
        colours.push_back(uint8_t(palette[i] >> 8));
        colours.push_back(uint8_t(palette[i]));
    }
    Chunk(png, "PLTE", colours);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", {});
    return WriteFile(path, png.data(), png.size(), error);
}

bool WriteDump(const std::string& path, const uint8_t* pixels, int width, int height,
               std::string* error) {
    return WriteFile(path, pixels, size_t(width) * size_t(height), error);
}

}  // namespace pc
