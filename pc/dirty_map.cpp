/*
 * Tracks dirty tiles, one bit per tile column in a word per tile row, and turns them into pixel
 * rectangles. The empty_ flag lets Add, Clear and Rects skip the rows, so it may be true only
 * while every row is zero.
 */
#include "pc/dirty_map.h"

#include <algorithm>
#include <bit>

namespace pc {

void DirtyMap::MarkAll() {
    std::fill(std::begin(rows_), std::end(rows_), kAllColumns);
    empty_ = false;
}

void DirtyMap::Add(const DirtyMap& other) {
    if (other.empty_) {
        return;
    }
    for (int r = 0; r < kRows; ++r) {
        rows_[r] |= other.rows_[r];
    }
    empty_ = false;
}

void DirtyMap::Clear() {
    if (!empty_) {
        std::fill(std::begin(rows_), std::end(rows_), 0);
        empty_ = true;
    }
}

bool DirtyMap::Covers(int x, int y) const {
    // Checked first, as a coordinate outside the map would index past rows_.
    if (x < 0 || y < 0 || x >= kColumns * kTile || y >= kRows * kTile) {
        return false;
    }
    return (rows_[y >> kTileShift] >> (x >> kTileShift)) & 1;
}

void DirtyMap::Rects(std::vector<DirtyRect>* out) const {
    out->clear();
    if (empty_) {
        return;
    }
    // Rectangles that reach down to the previous tile row, and may grow.
    size_t openFrom = 0;
    for (int r = 0; r < kRows; ++r) {
        const size_t openTo = out->size();
        uint64_t bits = rows_[r];
        while (bits != 0) {
            // For bits 0110, c1 is 1 and the two ones from there give c2 = 2; clearing them
            // exposes the next run.
            const int c1 = std::countr_zero(bits);
            const int c2 = c1 + std::countr_one(bits >> c1) - 1;
            bits &= ~Columns(c1, c2);
            const DirtyRect run{int16_t(c1 * kTile), int16_t(r * kTile),
                                int16_t((c2 + 1) * kTile - 1), int16_t((r + 1) * kTile - 1)};
            bool joined = false;
            for (size_t i = openFrom; i < openTo; ++i) {
                DirtyRect& above = (*out)[i];
                // A rectangle grows only when the run below has the same left and right edges. The
                // y2 test also skips ones that stopped growing earlier but sit behind one still
                // open.
                if (above.x1 == run.x1 && above.x2 == run.x2 && above.y2 == run.y1 - 1) {
                    above.y2 = run.y2;
                    joined = true;
                    break;
                }
            }
            if (!joined) {
                out->push_back(run);
            }
        }
        // A rectangle that did not grow into this row never will again.
        while (openFrom < openTo && (*out)[openFrom].y2 < r * kTile) {
            ++openFrom;
        }
    }
}

}  // namespace pc
