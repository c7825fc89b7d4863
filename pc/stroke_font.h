// A stroked font: each character is a few pen strokes in font units.
//
// File format (little-endian): "STF1"; first character code, character count
// (one byte each); the font's top, capital top, baseline and bottom lines
// (signed bytes, y grows downwards); then per character its left and right
// edge (signed bytes), its point count (16-bit) and the points as signed byte
// pairs (x, y), where the pair (-128, -128) lifts the pen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

class StrokeFont {
  public:
    static constexpr int8_t kPenUp = -128;

    struct Glyph {
        int8_t left = 0, right = 0;
        uint32_t firstPoint = 0;  // into points(), in pairs
        uint16_t pointCount = 0;
        bool present = false;
    };

    // Replaces the font with the one in data; on any fault the font stays as
    // it was and the result is false.
    bool Parse(const uint8_t* data, size_t size);
    // Reads a font file; false (and the font unchanged) when it cannot.
    bool Load(const char* fileName);

    // The glyph of a character, or null when the font lacks it.
    const Glyph* Find(unsigned char c) const;
    // x, y of point i of all glyphs.
    const int8_t* Point(uint32_t i) const { return &points_[2 * i]; }

    // The points of character c (present in the font) from its left edge
    // and the font's top, scaled by sx across and sy down and rounded by
    // round: x, y of its point i at 2 * i. A glyph is scaled when first
    // drawn at a scale and kept while the scale and the font stay.
    template <class Round>
    const int32_t* Scaled(unsigned char c, double sx, double sy, Round round) {
        if (sx != scaledX_ || sy != scaledY_) {
            scaledX_ = sx;
            scaledY_ = sy;
            ++scale_;
        }
        const Glyph& g = glyphs_[c];
        int32_t* out = &scaled_[2 * g.firstPoint];
        if (scaledAt_[c] != scale_) {
            scaledAt_[c] = scale_;
            for (uint32_t i = 0; i < g.pointCount; ++i) {
                const int8_t* p = Point(g.firstPoint + i);
                out[2 * i] = round((p[0] - g.left) * sx);
                out[2 * i + 1] = round((p[1] - top_) * sy);
            }
        }
        return out;
    }

    int top() const { return top_; }
    int capTop() const { return capTop_; }
    int baseline() const { return baseline_; }
    int bottom() const { return bottom_; }

  private:
    Glyph glyphs_[256];
    std::vector<int8_t> points_;
    // Scaled's points, and the scale each glyph's were last made at.
    std::vector<int32_t> scaled_;
    double scaledX_ = 0, scaledY_ = 0;
    uint32_t scale_ = 1;
    uint32_t scaledAt_[256] = {};
    int top_ = 0, capTop_ = 0, baseline_ = 0, bottom_ = 0;
};

}  // namespace pc
