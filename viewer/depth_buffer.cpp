/*
 * Scan-converts face outlines into a per-pixel store of the nearest depth and the number of the
 * face that gave it. Each row's spans of covered pixel centres are found from the outline's sides,
 * with a shorter path for triangles, and go to Fill, which makes the depth test. Clear has to run
 * before the first polygon, because it sizes the arrays that Fill indexes without a check.
 */
#include "viewer/depth_buffer.h"

#include <algorithm>
#include <cmath>

namespace {

// The first pixel whose centre lies at or beyond v, within [low, high + 1]:
// far corners give coordinates no int holds.
int FirstCentreAtOrAfter(double v, int low, int high) {
    const double first = std::ceil(v - 0.5);
    // The negated test sends a NaN here as well, so it never reaches the cast. A centre exactly at
    // v counts: 2.5 gives 2, while 2.6 gives 3.
    if (!(first > low)) {
        return low;
    }
    if (!(first < high + 1)) {
        return high + 1;
    }
    return static_cast<int>(first);
}

}  // namespace

void DepthBuffer::Clear(int width, int height) {
    width_ = width;
    height_ = height;
    depth_.assign(size_t(width) * size_t(height), 0.0f);
    // Read only where a face wrote its depth.
    faces_.resize(size_t(width) * size_t(height));
}

void DepthBuffer::Fill(int row, int from, int to, const DepthPlane& plane, uint32_t face) {
    // The most w can change over kSlopePixels pixels in both x and y: slopes of 0.002 and -0.001
    // give 1.5 * 0.003 = 0.0045.
    const double back = kSlopePixels * (std::fabs(plane.a) + std::fabs(plane.b));
    const double keep = 1 - kRelativeDepth;
    float* const line = depth_.data() + size_t(row) * size_t(width_);
    uint32_t* const owners = faces_.data() + size_t(row) * size_t(width_);
    const double rowW = plane.b * (row + 0.5) + plane.c;
    for (int x = from; x <= to; ++x) {
        const double w = (plane.a * (x + 0.5) + rowW) * keep - back;
        // Strict, so of two equal depths the first stays, and a w pushed back to 0 or less is not
        // written.
        if (w > static_cast<double>(line[x])) {
            line[x] = static_cast<float>(w);
            owners[x] = face;
        }
    }
}

void DepthBuffer::AddTriangle(const PicturePoint* p, const DepthPlane& plane, uint32_t face) {
    // Top to bottom; the long side runs from the first to the last, the two
    // short ones meet at the middle one.
    const PicturePoint* a = &p[0];
    const PicturePoint* b = &p[1];
    const PicturePoint* c = &p[2];
    if (b->y < a->y) {
        std::swap(a, b);
    }
    if (c->y < b->y) {
        std::swap(b, c);
    }
    if (b->y < a->y) {
        std::swap(a, b);
    }
    const int rowFrom = FirstCentreAtOrAfter(a->y, 0, height_ - 1);
    const int rowTo = FirstCentreAtOrAfter(c->y, 0, height_ - 1) - 1;
    // Past this return some row centre lies in [a->y, c->y), so the height divided by below is not
    // zero.
    if (rowFrom > rowTo) {
        return;
    }
    const double longSlope = (c->x - a->x) / (c->y - a->y);
    for (int row = rowFrom; row <= rowTo; ++row) {
        const double yc = row + 0.5;
        const double x1 = a->x + (yc - a->y) * longSlope;
        // The side chosen spans yc, so its height is above zero and a level side is never divided
        // by.
        const PicturePoint* s = yc < b->y ? a : b;
        const PicturePoint* e = yc < b->y ? b : c;
        const double x2 = s->x + (yc - s->y) * (e->x - s->x) / (e->y - s->y);
        const int from = FirstCentreAtOrAfter(std::min(x1, x2), 0, width_ - 1);
        const int to = FirstCentreAtOrAfter(std::max(x1, x2), 0, width_ - 1) - 1;
        if (from <= to) {
            Fill(row, from, to, plane, face);
        }
    }
}

void DepthBuffer::AddPolygon(const PicturePoint* p, size_t count, const DepthPlane& plane,
                             uint32_t face) {
    if (count == 3) {
        AddTriangle(p, plane, face);
        return;
    }
    double top = p[0].y, bottom = p[0].y;
    for (size_t i = 1; i < count; ++i) {
        top = std::min(top, p[i].y);
        bottom = std::max(bottom, p[i].y);
    }
    // The rows whose centres lie in [top, bottom).
    const int rowFrom = FirstCentreAtOrAfter(top, 0, height_ - 1);
    const int rowTo = FirstCentreAtOrAfter(bottom, 0, height_ - 1) - 1;
    if (rowFrom > rowTo) {
        return;
    }
    for (int row = rowFrom; row <= rowTo; ++row) {
        const double yc = row + 0.5;
        crossings_.clear();
        for (size_t i = 0; i < count; ++i) {
            const PicturePoint& a = p[i];
            const PicturePoint& b = p[i + 1 < count ? i + 1 : 0];
            // Half-open in y, so a corner on the row's centre counts once where the outline passes
            // through it, level sides drop out, and the crossings come in pairs.
            if ((a.y <= yc && yc < b.y) || (b.y <= yc && yc < a.y)) {
                crossings_.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        }
        std::sort(crossings_.begin(), crossings_.end());
        for (size_t k = 0; k + 1 < crossings_.size(); k += 2) {
            const int from = FirstCentreAtOrAfter(crossings_[k], 0, width_ - 1);
            const int to = FirstCentreAtOrAfter(crossings_[k + 1], 0, width_ - 1) - 1;
            if (from <= to) {
                Fill(row, from, to, plane, face);
            }
        }
    }
}
