// The viewing transformation of a model from a file, in IEEE double: the
// house's perspective and its rule for the ends of an edge (each truncated
// to a 64-bit integer where it lies or where the edge crosses the near
// plane, the integer segment kept when it reaches the picture widened by
// one pixel, its pixels those farline lights), the model turned to the
// window's up axis, Newell's normals for the front test, and the lines mode:
// every edge, the edges of the faces turned to the eye, or, with a depth
// pass over the faces (depth_buffer.h), every edge or the outline with the
// hidden parts left out. Each distinct edge is drawn once, from its left
// (or upper) end.
//
// A projection makes the picture: the clip's pixels, black but for the
// lines. Drawing puts it on the screen as it is, so a repaint shows exactly
// the last picture without projecting again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gfx/rect.h"
#include "model/model.h"
#include "viewer/depth_buffer.h"
#include "viewer/projection.h"
#include "viewer/view_state.h"

// How a window shows its model.
struct ModelLook {
    LineMode lines = LineMode::kVisible;  // never kAuto here
    ColourMode colours = ColourMode::kGreen;
    UpAxis up = UpAxis::kPlusY;
};

// A run of an edge's pixels that show, as the line between the places of its
// first and last pixels on the exact line between the edge's truncated ends,
// viewport-relative.
struct PictureRun {
    double x1, y1, x2, y2;
    uint8_t colour;
};

class ModelProjection {
  public:
    struct EyePoint {
        double x, y, z;  // eye coordinates: x right, y up, z the depth
        double sx, sy;   // the projection, when in front of the near plane
    };

    // Makes the picture of the model from the view, the area and the look.
    void Project(const Model& model, const ViewState& view, const PictureArea& area,
                 const ModelLook& look);
    // The picture, then the status line in green, into the current viewport.
    void Draw() const;
    // The picture area and the status line in black.
    void Erase() const;

    // The colour of picture pixel (x, y), clip-relative.
    uint8_t PixelAt(int x, int y) const {
        return pixels_[static_cast<size_t>(y) * size_t(width_) + size_t(x)];
    }
    // Keeps the runs of the next projections' lines, for a picture written as
    // vectors.
    void KeepRuns(bool keep) { keepRuns_ = keep; }
    const std::vector<PictureRun>& Runs() const { return runs_; }
    // Each vertex of the model in eye coordinates, of the last projection.
    const std::vector<EyePoint>& EyePoints() const { return eye_; }

    Rect clip;
    char statusText[kStatusSize]{};
    int16_t statusX = 0, statusY = 0;
    // The box, clip-relative, of the pixels the last picture's lines light
    // and of those its faces cover where a depth pass drew them; x2 < x1
    // when there are none.
    Rect Box() const;

    // The pixels the last picture's lines light.
    size_t litPixels = 0;
    // The edges that lit a pixel.
    size_t edgesDrawn = 0;
    // How many projections made a picture, for the tests of repaints.
    uint64_t projections = 0;

  private:
    // Writes the selected edges' pixels; with a depth pass (hidden), only
    // those that show; backHidden leaves out the edges between two faces
    // turned away.
    void DrawEdges(const Model& model, const PictureArea& area, const ModelLook& look,
                   double distance, bool hidden, bool backHidden);
    // Packs the pixels into the images Draw puts.
    void Pack();
    // Face f's plane n . X = d in eye space, n its Newell normal and the
    // plane through its centre.
    void FacePlane(const Model& model, size_t f, Point3* n, double* d) const;
    // The plane's w across the picture.
    DepthPlane DepthOf(const Point3& n, double d) const;
    // Face f's outline in the picture into outline_, cut at the near plane.
    void FaceOutline(const Model& model, size_t f);
    // Whether the outline's box holds the centre of a pixel of the picture:
    // else the face covers none.
    bool CoversACentre(const PicturePoint* corners, size_t count) const;
    // Where face f lies against the edge's point at the picture point `at`
    // of depth w: the point outside the face's outline, the face nearer, or
    // not (or along the edge).
    enum class Cover : uint8_t { kBeside, kBefore, kBehind };
    // Whether face f has both ends of the edge, and so holds it in its plane.
    static bool Along(const Model& model, uint32_t f, const ModelEdge& edge);
    Cover CoverOf(const Model& model, uint32_t f, const ModelEdge& edge, const PicturePoint& at,
                  double w);
    // Whether the edge's point at `at`, of depth w, which the depth pass
    // hides at pixel (x, y), lies behind a face: the one at the pixel, or
    // where its outline passes beside the point, one of those around it.
    bool Hides(const Model& model, const ModelEdge& edge, int x, int y, const PicturePoint& at,
               double w);

    int width_ = 0, height_ = 0;
    bool depthPass_ = false;
    bool keepRuns_ = false;
    std::vector<PictureRun> runs_;
    double distance_ = 1, centreX_ = 0, centreY_ = 0;
    // 1 / distance_, and the clip's top-left corner in x / z and y / z.
    double inverseDistance_ = 1, cornerX_ = 0, cornerY_ = 0;
    std::vector<uint8_t> pixels_;
    // The picture as getimage images of bands of rows, top to bottom.
    std::vector<std::vector<uint8_t>> bands_;
    std::vector<int> bandTops_;

    // Scratch of one projection, kept to spare the allocations.
    std::vector<EyePoint> eye_;
    // Per edge: bit 2 a face along it is turned to the eye; bits 0 and 1
    // which ways its faces turn, each seen along the edge's own direction.
    std::vector<uint8_t> edgeSides_;
    std::vector<PicturePoint> outline_;
    DepthBuffer depth_;
};
