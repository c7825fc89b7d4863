/*
 * Scales the palette-index screen to the picture's size by bilinear sampling of a magnified
 * screen, without building that screen in memory. Prepare turns the picture's size into taps for
 * each output column and row, and into the reverse ranges for each screen column and row. Reach
 * maps a screen rectangle through the ranges, and Convert blends pixels through the taps. Prepare
 * must come first, since both index its tables.
 */
#include "host/fit_scaler.h"

#include <algorithm>

#include "pc/vga.h"

namespace pc {

namespace {

// weight 256ths of q and the rest of p, for every byte of the pixels.
inline uint32_t Mix(uint32_t p, uint32_t q, uint32_t weight) {
    const uint32_t keep = 256 - weight;
    // Two bytes share one multiplication: the weights add up to 256, so each sum is at most 255 *
    // 256 and cannot spill into its neighbour.
    const uint32_t rb = (((p & 0xFF00FFu) * keep + (q & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
    const uint32_t ag =
        (((p >> 8) & 0xFF00FFu) * keep + ((q >> 8) & 0xFF00FFu) * weight) & 0xFF00FF00u;
    return rb | ag;
}

}  // namespace

void FitScaler::MakeTaps(int size, int screen, int scale, std::vector<Tap>* taps,
                         std::vector<int16_t>* first, std::vector<int16_t>* last) {
    taps->resize(size_t(size));
    first->assign(size_t(screen), int16_t(size - 1));
    last->assign(size_t(screen), 0);
    const int64_t big = int64_t(screen) * scale;  // the blown-up screen's size
    for (int o = 0; o < size; ++o) {
        // The centre of output pixel o on the blown-up screen, less half a
        // pixel: the two pixels around it and how far it is from the first.
        const int64_t num = (2 * int64_t(o) + 1) * big - size;
        // With screen 640, scale 2 and size 960, o = 1 gives num 2880 and den 1920: p0 is 1, p1 is
        // 2, so a = 0, b = 1 and weight = 960 * 256 / 1920 = 128.
        const int64_t den = 2 * int64_t(size);
        const int64_t p0 = num / den;
        const int64_t p1 = std::min(p0 + 1, big - 1);
        Tap& t = (*taps)[size_t(o)];
        t.a = uint16_t(p0 / scale);
        t.b = uint16_t(p1 / scale);
        // Weight 0 inside one screen pixel keeps it crisp and lets Convert skip the mix.
        t.weight = uint16_t(t.a == t.b ? 0 : num % den * 256 / den);
        for (const int s : {int(t.a), int(t.b)}) {
            (*first)[size_t(s)] = std::min((*first)[size_t(s)], int16_t(o));
            (*last)[size_t(s)] = std::max((*last)[size_t(s)], int16_t(o));
        }
    }
}

void FitScaler::Prepare(const Letterbox& box) {
    if (box.width == width_ && box.height == height_ && box.scale == scale_) {
        return;
    }
    width_ = box.width;
    height_ = box.height;
    scale_ = box.scale;
    MakeTaps(width_, kScreenWidth, scale_, &columns_, &firstColumn_, &lastColumn_);
    MakeTaps(height_, kScreenHeight, scale_, &rows_, &firstRow_, &lastRow_);
}

DirtyRect FitScaler::Reach(const DirtyRect& r) const {
    // Taps do not step backwards as the output index grows, so the corners' ranges bound the whole
    // rectangle.
    return DirtyRect{firstColumn_[size_t(r.x1)], firstRow_[size_t(r.y1)], lastColumn_[size_t(r.x2)],
                     lastRow_[size_t(r.y2)]};
}

void FitScaler::Convert(const uint8_t* pixels, const DirtyRect& o, const uint32_t colours[16],
                        uint8_t* out, ptrdiff_t pitch) const {
    for (int y = o.y1; y <= o.y2; ++y, out += pitch) {
        const Tap& row = rows_[size_t(y)];
        const uint8_t* upper = pixels + size_t(row.a) * kScreenWidth;
        const uint8_t* lower = pixels + size_t(row.b) * kScreenWidth;
        auto* dst = reinterpret_cast<uint32_t*>(out);
        for (int x = o.x1; x <= o.x2; ++x) {
            const Tap& column = columns_[size_t(x)];
            uint32_t c = colours[upper[column.a] & 0x0F];
            if (column.weight != 0) {
                c = Mix(c, colours[upper[column.b] & 0x0F], column.weight);
            }
            if (row.weight != 0) {
                uint32_t below = colours[lower[column.a] & 0x0F];
                if (column.weight != 0) {
                    below = Mix(below, colours[lower[column.b] & 0x0F], column.weight);
                }
                c = Mix(c, below, row.weight);
            }
            *dst++ = c;
        }
    }
}

}  // namespace pc
