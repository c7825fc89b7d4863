#include "pc/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numbers>

#include "pc/line_steps.h"
#include "pc/vga.h"

namespace pc {

namespace {

// Lines with every end this near the origin mark the tiles their steps
// cross; farther ones, whose steps MarkSteps cannot follow in doubles, the
// whole box.
constexpr int64_t kMarkStepsLimit = int64_t(1) << 29;

bool PatternBit(uint16_t pattern, int64_t i) {
    return (pattern >> (15 - (i & 15))) & 1;
}

template <bool kXor, bool kSolid>
void Walk(uint8_t* pixels, ptrdiff_t at, int64_t steps, int64_t i, int64_t err, int64_t twoDu,
          int64_t twoDv, ptrdiff_t major, ptrdiff_t minor, const Pen& pen) {
    const uint8_t colour = pen.colour;
    // Run by run along the main direction, each ending where the error
    // term calls for a minor step: the test ends a loop, so it stays a
    // branch, which the processor predicts, where a select in its place
    // (as wasm compilers make it) chains every step to the one before.
    while (steps > 0) {
        do {
            if (kSolid || PatternBit(pen.pattern, i)) {
                if (kXor) {
                    pixels[at] ^= colour;
                } else {
                    pixels[at] = colour;
                }
            }
            at += major;
            err += twoDv;
            --steps;
            ++i;
        } while (steps > 0 && err < twoDu);
        if (err >= twoDu) {
            err -= twoDu;
            at += minor;
        }
    }
}

// For lines shorter than a tile, which steps across the main direction
// take a minor step too, by du and dv: the same decisions as Walk's error
// term from its start at du, made once for all such lines.
struct MinorSteps {
    uint16_t mask[DirtyMap::kTile][DirtyMap::kTile] = {};
};

constexpr MinorSteps MakeMinorSteps() {
    MinorSteps steps;
    for (int du = 1; du < DirtyMap::kTile; ++du) {
        for (int dv = 0; dv <= du; ++dv) {
            int err = du;
            for (int i = 0; i < du; ++i) {
                err += 2 * dv;
                if (err >= 2 * du) {
                    err -= 2 * du;
                    steps.mask[du][dv] |= uint16_t(1 << i);
                }
            }
        }
    }
    return steps;
}

constexpr MinorSteps kMinorSteps = MakeMinorSteps();

// A whole line of du + 1 pixels, du < kTile, without an error term or a
// branch to mispredict.
template <bool kXor, bool kSolid>
void WalkShort(uint8_t* pixels, ptrdiff_t at, int du, unsigned mask, ptrdiff_t major,
               ptrdiff_t minor, const Pen& pen) {
    const uint8_t colour = pen.colour;
    for (int i = 0;; ++i) {
        if (kSolid || PatternBit(pen.pattern, i)) {
            if (kXor) {
                pixels[at] ^= colour;
            } else {
                pixels[at] = colour;
            }
        }
        if (i == du) {
            break;
        }
        at += major + (minor & -ptrdiff_t((mask >> i) & 1));
    }
}

void WalkWith(uint8_t* pixels, ptrdiff_t at, int64_t steps, int64_t i, int64_t err, int64_t twoDu,
              int64_t twoDv, ptrdiff_t major, ptrdiff_t minor, const Pen& pen) {
    const bool solid = pen.pattern == 0xFFFF;
    if (pen.exclusiveOr) {
        if (solid) {
            Walk<true, true>(pixels, at, steps, i, err, twoDu, twoDv, major, minor, pen);
        } else {
            Walk<true, false>(pixels, at, steps, i, err, twoDu, twoDv, major, minor, pen);
        }
    } else if (solid) {
        Walk<false, true>(pixels, at, steps, i, err, twoDu, twoDv, major, minor, pen);
    } else {
        Walk<false, false>(pixels, at, steps, i, err, twoDu, twoDv, major, minor, pen);
    }
}

// An offset from an ellipse's centre, y downwards.
struct Offset {
    int x, y;
};

// The outline of the ellipse of radii rx, ry, each pixel once: every
// stretch sampled along its faster-moving axis, so the curve is one pixel
// thin all round.
std::vector<Offset> EllipseOutline(int rx, int ry) {
    std::vector<Offset> quadrant;
    if (rx == 0 || ry == 0) {
        for (int x = 0; x <= rx; ++x) {
            quadrant.push_back({x, 0});
        }
        for (int y = 1; y <= ry; ++y) {
            quadrant.push_back({0, y});
        }
    } else {
        const double a = rx, b = ry;
        const double diag = std::sqrt(a * a + b * b);
        for (int x = 0; x <= a * a / diag; ++x) {
            const double t = x / a;
            quadrant.push_back({x, static_cast<int>(std::lround(b * std::sqrt(1 - t * t)))});
        }
        for (int y = 0; y <= b * b / diag; ++y) {
            const double t = y / b;
            quadrant.push_back({static_cast<int>(std::lround(a * std::sqrt(1 - t * t))), y});
        }
        std::sort(quadrant.begin(), quadrant.end(),
                  [](Offset p, Offset q) { return p.x != q.x ? p.x < q.x : p.y < q.y; });
        quadrant.erase(std::unique(quadrant.begin(), quadrant.end(),
                                   [](Offset p, Offset q) { return p.x == q.x && p.y == q.y; }),
                       quadrant.end());
    }
    std::vector<Offset> all;
    for (Offset p : quadrant) {
        all.push_back(p);
        if (p.x != 0) {
            all.push_back({-p.x, p.y});
        }
        if (p.y != 0) {
            all.push_back({p.x, -p.y});
        }
        if (p.x != 0 && p.y != 0) {
            all.push_back({-p.x, -p.y});
        }
    }
    return all;
}

// Which angles an arc from start to end (degrees, counter-clockwise) covers.
class AngleRange {
  public:
    AngleRange(int start, int end, int rx, int ry) : rx_(std::max(rx, 1)), ry_(std::max(ry, 1)) {
        const int span = ((end - start) % 360 + 360) % 360;
        whole_ = span == 0 && end != start;
        start_ = ((start % 360) + 360) % 360;
        span_ = span;
    }

    bool whole() const { return whole_; }
    int start() const { return start_; }
    int end() const { return start_ + span_; }

    // The parametric angle of an offset, in [0, 360).
    double AngleOf(Offset p) const {
        const double t =
            std::atan2(-static_cast<double>(p.y) * rx_, static_cast<double>(p.x) * ry_) * 180 /
            std::numbers::pi;
        return t < 0 ? t + 360 : t;
    }

    bool Contains(Offset p) const {
        if (whole_) {
            return true;
        }
        const double rel = std::fmod(AngleOf(p) - start_ + 720, 360);
        return rel <= span_ + 1e-9;
    }

    // How far (in degrees, either way round) an offset lies from an angle.
    double DistanceTo(Offset p, double angle) const {
        const double d = std::fabs(std::fmod(AngleOf(p) - angle + 720, 360));
        return std::min(d, 360 - d);
    }

  private:
    double rx_, ry_;
    bool whole_ = false;
    int start_ = 0, span_ = 0;
};

}  // namespace

void Raster::LogRun(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int64_t du, int64_t first,
                    int64_t last, uint8_t colour) const {
    const double dx = static_cast<double>(x1 - x0), dy = static_cast<double>(y1 - y0);
    const double a = du > 0 ? static_cast<double>(first) / static_cast<double>(du) : 0;
    const double b = du > 0 ? static_cast<double>(last) / static_cast<double>(du) : 0;
    log_->Line(static_cast<double>(x0) + a * dx, static_cast<double>(y0) + a * dy,
               static_cast<double>(x0) + b * dx, static_cast<double>(y0) + b * dy, colour);
}

void Raster::Plot(int x, int y, uint8_t colour) {
    if (x >= clip_.x1 && x <= clip_.x2 && y >= clip_.y1 && y <= clip_.y2) {
        pixels_[y * stride_ + x] = colour;
        Mark(x, y, x, y);
        if (log_ != nullptr) {
            log_->Fill(x, y, x, y, colour);
        }
    }
}

void Raster::Span(int y, int x1, int x2, uint8_t colour) {
    if (y < clip_.y1 || y > clip_.y2) {
        return;
    }
    x1 = std::max(x1, clip_.x1);
    x2 = std::min(x2, clip_.x2);
    if (x1 <= x2) {
        std::memset(pixels_ + y * stride_ + x1, colour, static_cast<size_t>(x2 - x1 + 1));
        Mark(x1, y, x2, y);
    }
}

void Raster::PatternSpan(int y, int x1, int x2, int phase, bool alongRow, const Pen& pen) {
    if (y < clip_.y1 || y > clip_.y2) {
        return;
    }
    const int from = std::max(x1, clip_.x1);
    const int to = std::min(x2, clip_.x2);
    if (from > to) {
        return;
    }
    Mark(from, y, to, y);
    uint8_t* row = pixels_ + y * stride_;
    for (int x = from; x <= to; ++x) {
        if (PatternBit(pen.pattern, alongRow ? phase + (x - x1) : phase)) {
            row[x] = pen.exclusiveOr ? row[x] ^ pen.colour : pen.colour;
        }
    }
}

void Raster::ThickLine(int x0, int y0, int x1, int y1, const Pen& pen) {
    // Three parallel lines side by side across the main direction; they
    // share no pixel, so exclusive-or draws each pixel once.
    const bool acrossY =
        std::llabs(static_cast<int64_t>(x1) - x0) >= std::llabs(static_cast<int64_t>(y1) - y0);
    for (int d = -1; d <= 1; ++d) {
        if (acrossY) {
            ThinLine(x0, y0 + d, x1, y1 + d, pen);
        } else {
            ThinLine(x0 + d, y0, x1 + d, y1, pen);
        }
    }
}

void Raster::ThinLine(int x0, int y0, int x1, int y1, const Pen& pen) {
    // A line with both ends inside keeps every step: no clipping to work
    // out, and all of it fits plain ints.
    if (x0 >= clip_.x1 && x0 <= clip_.x2 && y0 >= clip_.y1 && y0 <= clip_.y2 && x1 >= clip_.x1 &&
        x1 <= clip_.x2 && y1 >= clip_.y1 && y1 <= clip_.y2) {
        const int dx = x1 - x0, dy = y1 - y0;
        const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
        const bool xMajor = adx >= ady;
        const int du = xMajor ? adx : ady, dv = xMajor ? ady : adx;
        const int su = (xMajor ? dx : dy) < 0 ? -1 : 1;
        const int sv = (xMajor ? dy : dx) < 0 ? -1 : 1;
        const ptrdiff_t major = xMajor ? su : su * stride_;
        const ptrdiff_t minor = xMajor ? sv * stride_ : sv;
        const ptrdiff_t at = y0 * stride_ + x0;
        if (log_ != nullptr) {
            LogRun(x0, y0, x1, y1, du, 0, du, pen.colour);
        }
        if (du < DirtyMap::kTile) {
            if (changes_ != nullptr) {
                changes_->MarkSmall(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1),
                                    std::max(y0, y1));
            }
            const unsigned mask = kMinorSteps.mask[du][dv];
            const bool solid = pen.pattern == 0xFFFF;
            if (pen.exclusiveOr) {
                (solid ? WalkShort<true, true> : WalkShort<true, false>)(pixels_, at, du, mask,
                                                                         major, minor, pen);
            } else if (solid) {
                WalkShort<false, true>(pixels_, at, du, mask, major, minor, pen);
            } else {
                WalkShort<false, false>(pixels_, at, du, mask, major, minor, pen);
            }
            return;
        }
        if (dv < 2 * DirtyMap::kTile) {
            Mark(x0, y0, x1, y1);
        } else {
            MarkSteps(xMajor, xMajor ? x0 : y0, xMajor ? y0 : x0, su, sv, du, dv, 0, du);
        }
        WalkWith(pixels_, at, du + 1, 0, du, 2 * du, 2 * dv, major, minor, pen);
        return;
    }
    ClippedLine(x0, y0, x1, y1, pen);
}

void Raster::FarLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, const Pen& pen) {
    constexpr int64_t kIntLimit = std::numeric_limits<int>::max() / 2;
    if (std::max({std::llabs(x0), std::llabs(y0), std::llabs(x1), std::llabs(y1)}) <= kIntLimit) {
        Line(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1),
             pen);
        return;
    }
    // An end lies far off the screen, so every line goes through the
    // clipping; a thick one is three side by side, as in ThickLine.
    if (pen.thickness != 3) {
        ClippedLine(x0, y0, x1, y1, pen);
        return;
    }
    const bool acrossY = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
    for (int64_t d = -1; d <= 1; ++d) {
        if (acrossY) {
            ClippedLine(x0, y0 + d, x1, y1 + d, pen);
        } else {
            ClippedLine(x0 + d, y0, x1 + d, y1, pen);
        }
    }
}

void Raster::ClippedLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, const Pen& pen) {
    if (x0 == x1 && y0 == y1) {
        // Both ends are the same point, and it lies outside.
        return;
    }
    const LineSteps steps = ClipLineSteps(x0, y0, x1, y1, clip_);
    if (steps.first > steps.last) {
        return;
    }
    if (std::max({std::llabs(x0), std::llabs(y0), std::llabs(x1), std::llabs(y1)}) <=
        kMarkStepsLimit) {
        MarkSteps(steps.xMajor, steps.u0, steps.v0, steps.su, steps.sv, steps.du, steps.dv,
                  steps.first, steps.last);
    } else {
        Mark(clip_.x1, clip_.y1, clip_.x2, clip_.y2);
    }
    if (log_ != nullptr) {
        LogRun(x0, y0, x1, y1, steps.du, steps.first, steps.last, pen.colour);
    }
    const int64_t u = steps.u0 + steps.su * steps.first, v = steps.v0 + steps.sv * steps.q;
    const int64_t x = steps.xMajor ? u : v, y = steps.xMajor ? v : u;
    const ptrdiff_t major = steps.xMajor ? steps.su : steps.su * stride_;
    const ptrdiff_t minor = steps.xMajor ? steps.sv * stride_ : steps.sv;
    WalkWith(pixels_, static_cast<ptrdiff_t>(y * stride_ + x), steps.last - steps.first + 1,
             steps.first, steps.err, 2 * steps.du, 2 * steps.dv, major, minor, pen);
}

void Raster::MarkSteps(bool xMajor, int64_t u0, int64_t v0, int su, int sv, int64_t du, int64_t dv,
                       int64_t first, int64_t last) {
    if (changes_ == nullptr) {
        return;
    }
    // One tile along u at a time. q(i) is i * dv / du rounded; in floating
    // point it is off by far less than a pixel, which one pixel more on
    // either side covers, and each stretch starts where the last one ended.
    const double slope = static_cast<double>(dv) / static_cast<double>(du);
    constexpr int64_t kTileMask = DirtyMap::kTile - 1;
    int64_t qFrom = static_cast<int64_t>(static_cast<double>(first) * slope + 0.5);
    for (int64_t i = first; i <= last;) {
        // The visible steps lie on the screen, so u is never negative here.
        const int64_t u = u0 + su * i;
        const int64_t end = std::min(last, i + (su > 0 ? (u | kTileMask) - u : u & kTileMask));
        const int64_t qTo = static_cast<int64_t>(static_cast<double>(end) * slope + 0.5);
        const int vA = static_cast<int>(v0 + sv * (qFrom - 1));
        const int vB = static_cast<int>(v0 + sv * (qTo + 1));
        const int tile = static_cast<int>(u >> DirtyMap::kTileShift);
        if (xMajor) {
            changes_->MarkColumn(tile, vA, vB);
        } else {
            changes_->MarkRow(tile, vA, vB);
        }
        qFrom = qTo;
        i = end + 1;
    }
}

void Raster::Rectangle(int x1, int y1, int x2, int y2, const Pen& pen) {
    if (x1 > x2) {
        std::swap(x1, x2);
    }
    if (y1 > y2) {
        std::swap(y1, y2);
    }
    // The band between an outer and an inner box, row by row: whole rows at
    // the top and bottom, two short pieces on the rows in between.
    const int h = pen.thickness == 3 ? 1 : 0;
    const int ox1 = x1 - h, oy1 = y1 - h, ox2 = x2 + h, oy2 = y2 + h;
    const int ix1 = x1 + h + 1, iy1 = y1 + h + 1, ix2 = x2 - h - 1, iy2 = y2 - h - 1;
    const bool hollow = ix1 <= ix2;
    for (int y = std::max(oy1, clip_.y1); y <= std::min(oy2, clip_.y2); ++y) {
        if (hollow && y >= iy1 && y <= iy2) {
            PatternSpan(y, ox1, ix1 - 1, y - y1, false, pen);
            PatternSpan(y, ix2 + 1, ox2, y - y1, false, pen);
        } else {
            PatternSpan(y, ox1, ox2, ox1 - x1, true, pen);
        }
    }
}

void Raster::Bar(int x1, int y1, int x2, int y2, uint8_t colour) {
    if (x1 > x2) {
        std::swap(x1, x2);
    }
    if (y1 > y2) {
        std::swap(y1, y2);
    }
    x1 = std::max(x1, clip_.x1);
    x2 = std::min(x2, clip_.x2);
    if (x1 > x2) {
        return;
    }
    const int yFrom = std::max(y1, clip_.y1), yTo = std::min(y2, clip_.y2);
    if (yFrom > yTo) {
        return;
    }
    Mark(x1, yFrom, x2, yTo);
    if (log_ != nullptr) {
        log_->Fill(x1, yFrom, x2, yTo, colour);
    }
    const size_t width = static_cast<size_t>(x2 - x1 + 1);
    for (int y = yFrom; y <= yTo; ++y) {
        std::memset(pixels_ + y * stride_ + x1, colour, width);
    }
}

void Raster::EllipsePart(int cx, int cy, int start, int end, int rx, int ry, const uint8_t* fill,
                         uint8_t outline, bool radii) {
    // Coordinates are 16-bit on this machine; nothing larger can show.
    rx = std::min(std::abs(rx), 0x7FFF);
    ry = std::min(std::abs(ry), 0x7FFF);
    const std::vector<Offset> outlinePixels = EllipseOutline(rx, ry);
    const AngleRange range(start, end, rx, ry);

    if (fill != nullptr) {
        std::vector<int> halfWidth(static_cast<size_t>(ry + 1), 0);
        for (Offset p : outlinePixels) {
            const auto at = static_cast<size_t>(std::abs(p.y));
            halfWidth[at] = std::max(halfWidth[at], std::abs(p.x));
        }
        for (int dy = -ry; dy <= ry; ++dy) {
            const int w = halfWidth[static_cast<size_t>(std::abs(dy))];
            if (range.whole()) {
                Span(cy + dy, cx - w, cx + w, *fill);
                continue;
            }
            int runStart = 0;
            bool inRun = false;
            for (int dx = -w; dx <= w + 1; ++dx) {
                const bool inside = dx <= w && ((dx == 0 && dy == 0) || range.Contains({dx, dy}));
                if (inside && !inRun) {
                    runStart = dx;
                } else if (!inside && inRun) {
                    Span(cy + dy, cx + runStart, cx + dx - 1, *fill);
                }
                inRun = inside;
            }
        }
    }

    // Arc ends fall between pixels; the pixel nearest each end angle belongs
    // to the arc, so it starts and ends where it was asked to.
    Offset ends[2] = {{rx, 0}, {rx, 0}};
    double best[2] = {1e9, 1e9};
    for (Offset p : outlinePixels) {
        for (int k = 0; k < 2; ++k) {
            const double d = range.DistanceTo(p, k == 0 ? range.start() : range.end());
            if (d < best[k]) {
                best[k] = d;
                ends[k] = p;
            }
        }
    }
    for (Offset p : outlinePixels) {
        if (range.Contains(p) || (p.x == ends[0].x && p.y == ends[0].y) ||
            (p.x == ends[1].x && p.y == ends[1].y)) {
            Plot(cx + p.x, cy + p.y, outline);
        }
    }
    if (radii && !range.whole()) {
        Pen pen;
        pen.colour = outline;
        for (Offset e : ends) {
            ThinLine(cx, cy, cx + e.x, cy + e.y, pen);
        }
    }
}

void Raster::Arc(int cx, int cy, int start, int end, int rx, int ry, uint8_t colour) {
    EllipsePart(cx, cy, start, end, rx, ry, nullptr, colour, false);
}

void Raster::FilledEllipse(int cx, int cy, int rx, int ry, uint8_t fill, uint8_t outline) {
    EllipsePart(cx, cy, 0, 360, rx, ry, &fill, outline, false);
}

void Raster::Sector(int cx, int cy, int start, int end, int rx, int ry, uint8_t fill,
                    uint8_t outline) {
    EllipsePart(cx, cy, start, end, rx, ry, &fill, outline, true);
}

void Raster::FilledPolygon(const int* xy, int count, uint8_t fill, uint8_t outline) {
    if (count < 3) {
        return;
    }
    int64_t twiceArea = 0;
    int yMin = xy[1], yMax = xy[1];
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        twiceArea += static_cast<int64_t>(xy[2 * i]) * xy[2 * j + 1] -
                     static_cast<int64_t>(xy[2 * j]) * xy[2 * i + 1];
        yMin = std::min(yMin, xy[2 * i + 1]);
        yMax = std::max(yMax, xy[2 * i + 1]);
    }
    if (twiceArea == 0) {
        return;
    }
    // Rows through pixel centres; an edge counts from its upper end up to,
    // not including, its lower end, so a vertex is met exactly once.
    std::vector<double> crossings;
    for (int y = std::max(yMin, clip_.y1); y <= std::min(yMax, clip_.y2); ++y) {
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const int j = (i + 1) % count;
            const int ya = xy[2 * i + 1], yb = xy[2 * j + 1];
            if (ya == yb || y < std::min(ya, yb) || y >= std::max(ya, yb)) {
                continue;
            }
            const double xa = xy[2 * i], xb = xy[2 * j];
            crossings.push_back(xa + (y - ya) * (xb - xa) / (yb - ya));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            const double from = std::ceil(crossings[k]), to = std::floor(crossings[k + 1]);
            if (from <= to) {
                Span(y, static_cast<int>(std::max<double>(from, clip_.x1 - 1)),
                     static_cast<int>(std::min<double>(to, clip_.x2 + 1)), fill);
            }
        }
    }
    Pen pen;
    pen.colour = outline;
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        ThinLine(xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1], pen);
    }
}

}  // namespace pc
