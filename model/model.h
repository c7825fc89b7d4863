// A model ready for the viewer: the checked mesh placed where the house
// stands (the centre of its bounding box at the world origin, scaled so
// that its bounding sphere has the house's radius), still in the file's own
// axes, and the list of its distinct edges with what each one is: a line of
// the file, a border (an edge of one face), a crease. Shared, read only, by
// every graph window that shows it; each window turns it to its own up axis.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/mesh.h"

// Which lines a window draws:
//   kVisible  every edge, where no face of the model lies nearer the eye
//   kOutline  borders, silhouettes and creases, hidden lines removed
//   kFront    the edges of the faces turned to the eye
//   kAll      every edge
//   kAuto     kVisible or kOutline, as the picture at the start view reads
// Lines of the file are drawn in every mode (hidden by faces in the first two).
enum class LineMode : uint8_t { kAuto, kVisible, kOutline, kFront, kAll };
// "auto", "visible", "outline", "front", "all".
const char* LineModeName(LineMode mode);
// The colour of the edges: green, or each face's or line's own colour.
enum class ColourMode : uint8_t { kGreen, kFile };

struct ModelOptions {
    UpAxis up = UpAxis::kNone;  // none: the file's own up axis, else +y
    LineMode lines = LineMode::kAuto;
    ColourMode colours = ColourMode::kGreen;
    double creaseDegrees = 40;  // faces meeting at more than this make a crease
    // The importer program that reads the formats besides OBJ (the program
    // finds its orb3d-import from its own path); empty where there is none.
    std::string importer;
};

// The distance of the house's farthest vertex (the ridge ends) from the
// world origin: sqrt(0 + 49 + 64).
constexpr double kHouseRadius = 10.63014581273464988;

struct ModelEdge {
    uint32_t a, b;
};

// What an edge is (bits of Model::edgeFlags).
constexpr uint8_t kEdgeLine = 1;    // a line of the file runs along it
constexpr uint8_t kEdgeBorder = 2;  // an edge of exactly one face
constexpr uint8_t kEdgeCrease = 4;  // two faces at more than the crease angle, or three or more

class Model {
  public:
    // Places a mesh that has passed its Check; format names the file's format.
    Model(Mesh mesh, const ModelOptions& options, std::string name, std::string format = {});

    size_t FaceCount() const { return faceStarts.size() - 1; }

    std::string name;    // the file's name, for the window title
    std::string format;  // the name of its format, for the model's facts
    // The size of the bounding box along the file's own x, y and z, in its units.
    Point3 extent{};
    // Placed coordinates, in the file's axes.
    std::vector<Point3> vertices;
    std::vector<uint32_t> faceStarts;
    std::vector<uint32_t> corners;
    // Each edge once, whichever faces and lines share it, from its lower
    // vertex number to its higher; edgeOfCorner[i] is the edge from corner i
    // to the next corner of its face.
    std::vector<ModelEdge> edges;
    std::vector<uint32_t> edgeOfCorner;
    std::vector<uint8_t> edgeFlags;
    // Empty, or each edge's colour 0xRRGGBB (kNoColour for none): that of
    // the first face of the file along it, or of its first line where no
    // face runs along it.
    std::vector<uint32_t> edgeColours;
    // Every edge is shared by exactly two faces that run along it in
    // opposite directions, so the faces' normals all point out (or all in)
    // and the model is closed.
    bool oriented = false;
    // An oriented model whose normals all point in (its volume, taken by
    // its faces' windings, is negative): the front test turns round.
    bool inward = false;
    // The up axis the windows start with: the option's, else the file's,
    // else +y.
    UpAxis up = UpAxis::kPlusY;
};
