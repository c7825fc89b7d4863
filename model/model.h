// A model ready for the viewer: the checked mesh placed where the house
// stands (the centre of its bounding box at the world origin, scaled so
// that its bounding sphere has the house's radius, its up axis along +z),
// and the list of its distinct edges. Shared, read only, by every graph
// window that shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/mesh.h"

// Which of the file's axes points up on the screen.
enum class UpAxis : uint8_t { kX, kY, kZ };
// Which edges are drawn: those of the faces turned to the eye, every edge,
// or the first when the faces are consistently oriented and the second
// otherwise.
enum class FaceMode : uint8_t { kAuto, kFront, kAll };

struct ModelOptions {
    UpAxis up = UpAxis::kY;
    FaceMode faces = FaceMode::kAuto;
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

class Model {
  public:
    // Places a mesh that has passed its Check; format names the file's format.
    Model(Mesh mesh, const ModelOptions& options, std::string name, std::string format = {});

    size_t FaceCount() const { return faceStarts.size() - 1; }

    std::string name;  // the file's name, for the window title
    std::string format;
    // The size of the bounding box along the file's own x, y and z, in its units.
    Point3 extent{};
    UpAxis upAxis = UpAxis::kY;  // the file's axis shown up
    // World coordinates, z up.
    std::vector<Point3> vertices;
    std::vector<uint32_t> faceStarts;
    std::vector<uint32_t> corners;
    // Each edge once, whichever faces share it; edgeOfCorner[i] is the edge
    // from corner i to the next corner of its face.
    std::vector<ModelEdge> edges;
    std::vector<uint32_t> edgeOfCorner;
    // Every edge is shared by exactly two faces that run along it in
    // opposite directions, so the first-three-vertices normals all point out
    // (or all in) and the back-face test is sound.
    bool oriented = false;
    bool drawAllEdges = false;
};
