// Screenshots: the 640 x 480 palette-index picture as an indexed-colour PNG.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

// Writes width x height palette indices (0-15, row by row) with the given
// 0xRRGGBB palette; false with *error set when the file cannot be written.
bool WritePng(const std::string& path, const uint8_t* pixels, int width, int height,
              const uint32_t palette[16], std::string* error);

// Exactly width x height bytes, one palette index a pixel.
bool WriteDump(const std::string& path, const uint8_t* pixels, int width, int height,
               std::string* error);

}  // namespace pc
