// The depth of the nearest face at each pixel of a picture, for drawing a
// model's edges with the hidden parts left out. Depth is kept as w = 1 / z
// of the eye space, which runs linearly across the picture on a plane: 0 is
// infinitely far (no face), more is nearer.
//
// A face covers the pixels whose centres lie inside its outline (even-odd,
// so concave polygons are right) and writes there its own w pushed back by
// kSlopePixels pixels of its steepest slope and by kRelativeDepth of
// itself, and its number. An edge's pixel, whose w is taken along the edge,
// shows where it is not behind what the buffer holds: an edge lying on a
// face is never hidden by that face or by its neighbours on the same
// surface, though the pixels a line lights stray up to a pixel from the
// exact edge, while an edge behind a face by more than that margin is. The
// face's number lets the caller look again at a pixel the buffer hides:
// whether the face really lies before the exact point of the edge that the
// pixel stands for (model_projection.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// How far, in pixels of a face's steepest slope, its depth is pushed back.
constexpr double kSlopePixels = 1.5;
// And how far in proportion to its own w, against rounding.
constexpr double kRelativeDepth = 1e-5;

struct PicturePoint {
    double x, y;  // picture pixels, (0, 0) the top-left corner of the first pixel
};

// w = a x + b y + c at the picture point (x, y).
struct DepthPlane {
    double a, b, c;
};

class DepthBuffer {
  public:
    // A picture of width x height pixels and no face in it.
    void Clear(int width, int height);
    // Lets face number `face`, of this outline and plane, hide what lies behind it.
    void AddPolygon(const PicturePoint* corners, size_t count, const DepthPlane& plane,
                    uint32_t face);
    // Whether an edge point of depth w at pixel (x, y) of the picture shows.
    bool Shows(int x, int y, double w) const {
        return w >=
               static_cast<double>(depth_[static_cast<size_t>(y) * size_t(width_) + size_t(x)]);
    }
    // Whether a face covers pixel (x, y).
    bool Covered(int x, int y) const {
        return depth_[static_cast<size_t>(y) * size_t(width_) + size_t(x)] > 0;
    }
    // The face whose depth pixel (x, y) holds, where Shows is false.
    uint32_t FaceAt(int x, int y) const {
        return faces_[static_cast<size_t>(y) * size_t(width_) + size_t(x)];
    }

  private:
    // A triangle's rows, each found from the two sides it crosses.
    void AddTriangle(const PicturePoint* corners, const DepthPlane& plane, uint32_t face);
    // Pixels from to to of a row.
    void Fill(int row, int from, int to, const DepthPlane& plane, uint32_t face);

    int width_ = 0, height_ = 0;
    std::vector<float> depth_;
    std::vector<uint32_t> faces_;
    std::vector<double> crossings_;
};
