// The viewing transformation of a model from a file, in IEEE double: the
// house's perspective, its back-face test (the normal from each face's first
// three vertices) and its status line. Each distinct edge is drawn once; the
// segments of a projection are kept, so drawing them again in colour 0
// erases exactly what the last drawing lit.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/rect.h"
#include "model/model.h"
#include "viewer/projection.h"
#include "viewer/view_state.h"

class ModelProjection {
  public:
    // Recomputes the segments from the model, the view and the area.
    void Project(const Model& model, const ViewState& view, const PictureArea& area);
    // The segments, then the status line, in colour, into the current viewport.
    void Draw(int16_t colour) const;
    // The picture area and the status line in black: with tens of
    // thousands of edges, cheaper than drawing them again in colour 0.
    void Erase() const;

    Rect clip;
    std::vector<Segment> segments;
    char statusText[kStatusSize]{};
    int16_t statusX = 0, statusY = 0;

  private:
    // Scratch of one projection, kept to spare the allocations.
    // Eye coordinates and, when in front of the near plane, the projection.
    struct EyePoint {
        double x, y, z;
        double sx, sy;
    };
    std::vector<EyePoint> eye_;
    std::vector<uint8_t> edgeDrawn_;
};
