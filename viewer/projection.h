// The viewing transformation of the house for one view: perspective
// projection, back-face removal and the drawing of the faces that face the
// eye, with the status line. Each projection keeps the 2-D segments it
// produced, so drawing them again in colour 0 erases exactly the pixels the
// last drawing lit, whatever happens to the view in between.
#pragma once

#include <cstdint>

#include "gfx/rect.h"
#include "viewer/house_model.h"
#include "viewer/view_state.h"

struct ScreenPoint {
    float x, y;
};

// A line as drawn, in pixels of the viewport it is drawn into: the edge's
// ends truncated toward zero, which may lie far outside the picture area;
// the drawing clips it there.
struct Segment {
    int64_t x1, y1, x2, y2;
};

// Where the picture goes, in pixels of the viewport it is drawn into.
struct PictureArea {
    int16_t centreX = 0, centreY = 0;  // where the world origin lands
    Rect clip;                         // inclusive; nothing is drawn outside it
    int16_t statusX = 0, statusY = 0;  // top-left corner of the status line
};

// Eye-space depth below which edges are cut off before the perspective
// division, so no point at or behind the eye is ever projected.
constexpr float kNearPlane = 1.0f / 1024.0f;

class Projection {
  public:
    // Recomputes every field from the view and the area. Draws nothing.
    void ProjectHouse(const ViewState& view, const PictureArea& area);
    // The segments of every visible face, then the status line, all in
    // colour, into the current viewport.
    void DrawHouse(int16_t colour) const;
    // The segments of one face (entry index, face n is n - 1) in the current
    // colour, whether the face is visible or not.
    void DrawFace(int16_t face) const;

    int16_t centreX = 0, centreY = 0;
    // The picture area's clip rectangle; DrawFace draws nothing outside it.
    Rect clip;
    // Eye coordinates of each vertex: x to the right, y up, z the depth.
    Vertex3 eyePoints[kHouseVertexCount]{};
    // Entry k - 1 is vertex k projected; (0, 0) for a vertex nearer than
    // kNearPlane.
    ScreenPoint screenPoints[kHouseVertexCount]{};
    int16_t faceNormals[kHouseFaceCount][3]{};
    int16_t faceVisible[kHouseFaceCount]{};
    // Face n's segments are segments[faceSegments[n - 1]] up to
    // segments[faceSegments[n]]; edges clipped away entirely have none.
    Segment segments[kHouseEdgeCount]{};
    int16_t faceSegments[kHouseFaceCount + 1]{};
    char statusText[kStatusSize]{};
    int16_t statusX = 0, statusY = 0;
};
