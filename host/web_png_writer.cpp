// The web build's picture files: dumps as everywhere, but no PNG, which
// would need a compressor that the web build does not carry.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/png_writer.h"

namespace pc {

bool WritePng(const std::string& path, const uint8_t*, int, int, const uint32_t[16],
              std::string* error) {
    *error = "cannot write " + path + ": screenshots are not available in the web build";
    return false;
}

bool WriteDump(const std::string& path, const uint8_t* pixels, int width, int height,
               std::string* error) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const size_t size = size_t(width) * size_t(height);
    const bool written = std::fwrite(pixels, 1, size, f) == size;
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace pc
