// Which parts of the screen have been drawn on since the map was last
// cleared, in tiles of 16 x 16 pixels: enough to convert and upload only the
// changed parts of a frame, cheap enough to mark for every primitive.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace pc {

// Screen pixels, right and bottom edges inclusive.
struct DirtyRect {
    int16_t x1, y1, x2, y2;
    bool operator==(const DirtyRect&) const = default;
};

class DirtyMap {
  public:
    static constexpr int kTileShift = 4;
    static constexpr int kTile = 1 << kTileShift;
    static constexpr int kColumns = 640 / kTile;  // 40
    static constexpr int kRows = 480 / kTile;     // 30

    // The box x1..x2, y1..y2 (inclusive, in any order), cut to the screen.
    void Mark(int x1, int y1, int x2, int y2) {
        if (x1 > x2) {
            std::swap(x1, x2);
        }
        if (y1 > y2) {
            std::swap(y1, y2);
        }
        x1 = std::max(x1, 0);
        y1 = std::max(y1, 0);
        x2 = std::min(x2, kColumns * kTile - 1);
        y2 = std::min(y2, kRows * kTile - 1);
        if (x1 > x2 || y1 > y2) {
            return;
        }
        const int c1 = x1 >> kTileShift, c2 = x2 >> kTileShift;
        const uint64_t bits = Columns(c1, c2);
        for (int r = y1 >> kTileShift; r <= y2 >> kTileShift; ++r) {
            rows_[r] |= bits;
        }
        empty_ = false;
    }
    // The same for a box on the screen, x1 <= x2, y1 <= y2, less than a
    // tile high: no cutting and no loop.
    void MarkSmall(int x1, int y1, int x2, int y2) {
        const int c1 = x1 >> kTileShift, c2 = x2 >> kTileShift;
        const uint64_t bits = Columns(c1, c2);
        rows_[y1 >> kTileShift] |= bits;
        rows_[y2 >> kTileShift] |= bits;
        empty_ = false;
    }
    // Tile column c (on the map) from pixel row y1 to y2, and tile row r
    // from pixel column x1 to x2, in either order, cut to the screen.
    void MarkColumn(int c, int y1, int y2) {
        if (y1 > y2) {
            std::swap(y1, y2);
        }
        y1 = std::max(y1, 0);
        y2 = std::min(y2, kRows * kTile - 1);
        for (int r = y1 >> kTileShift; r <= y2 >> kTileShift; ++r) {
            rows_[r] |= uint64_t(1) << c;
        }
        empty_ = false;
    }
    void MarkRow(int r, int x1, int x2) {
        if (x1 > x2) {
            std::swap(x1, x2);
        }
        const int c1 = std::max(x1, 0) >> kTileShift;
        const int c2 = std::min(x2, kColumns * kTile - 1) >> kTileShift;
        rows_[r] |= Columns(c1, c2);
        empty_ = false;
    }
    void MarkAll();
    void Add(const DirtyMap& other);
    void Clear();
    bool empty() const { return empty_; }
    bool Covers(int x, int y) const;

    // The marked tiles as few rectangles: runs of tiles along each tile row,
    // joined with the same run of the rows below.
    void Rects(std::vector<DirtyRect>* out) const;

  private:
    static constexpr uint64_t kAllColumns = (uint64_t(1) << kColumns) - 1;
    // The bits of tile columns c1 to c2 of a row, c1 <= c2.
    static constexpr uint64_t Columns(int c1, int c2) {
        return (kAllColumns >> (kColumns - 1 - (c2 - c1))) << c1;
    }

    uint64_t rows_[kRows] = {};
    bool empty_ = true;
};

}  // namespace pc
