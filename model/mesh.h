// A model as a plain list: vertices, the polygons and lines that name them,
// their colours and the file's up axis. This is all that crosses from a file
// reader into the program, and nothing of it is used before Check has
// accepted it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Point3 {
    double x, y, z;
};

// The largest model the program takes: a file, the faces, and the vertices,
// face corners and lines a file of that size can sensibly hold.
constexpr uint64_t kMaxModelFileBytes = 256ull << 20;
constexpr uint32_t kMaxModelFaces = 5'000'000;
constexpr uint32_t kMaxModelVertices = 16'000'000;
constexpr uint32_t kMaxModelCorners = 32'000'000;
constexpr uint32_t kMaxModelLines = 16'000'000;

// A signed axis of the file; kNone where a file says nothing of its up.
// The numbers are those of the plain list (mesh_wire.h).
enum class UpAxis : uint8_t { kNone, kPlusX, kMinusX, kPlusY, kMinusY, kPlusZ, kMinusZ };
constexpr uint8_t kUpAxisCount = 7;
// "+x" ... "-z", "none".
const char* UpAxisName(UpAxis up);

// A colour 0xRRGGBB, or none.
constexpr uint32_t kNoColour = 0xFFFFFFFFu;

struct MeshLine {
    uint32_t a, b;
};

// Which of the limits above a file is over.
enum class SizeLimit : uint8_t { kFileBytes, kFaces, kVertices, kCorners, kLines };

// "too large (...)", naming the limit.
const char* TooLarge(SizeLimit limit);
// The first of the three count limits that the counts are over, in the order
// faces, vertices, corners; false when they are within all three.
bool OverCountLimit(uint64_t vertices, uint64_t faces, uint64_t corners, SizeLimit* which);

class Mesh {
  public:
    // Appends one polygon of the given vertex numbers (from 0); a colour
    // given here or to AddLine gives every face and line a colour entry.
    void AddFace(const uint32_t* corners, size_t count, uint32_t colour = kNoColour);
    void AddLine(uint32_t a, uint32_t b, uint32_t colour = kNoColour);
    size_t FaceCount() const { return faceStarts.size() - 1; }
    bool HasColours() const { return !faceColours.empty() || !lineColours.empty(); }

    // Makes the list safe to draw, or says why it is not a model: every
    // coordinate finite, every corner and line end a vertex, the colours one
    // a face and one a line or none at all, within the size limits.
    // Vertices with the same coordinates become one; a corner that repeats
    // the one before it is dropped, and so is a face left with fewer than
    // three corners (a point or a line) and a line whose ends are one point.
    // False when no face and no line is left.
    bool Check(std::string* reason);

    std::vector<Point3> vertices;
    // Face f's corners are corners[faceStarts[f]] up to corners[faceStarts[f + 1]].
    std::vector<uint32_t> faceStarts{0};
    std::vector<uint32_t> corners;
    std::vector<MeshLine> lines;
    // Empty, or one entry a face and one a line (kNoColour where a face or
    // line has none).
    std::vector<uint32_t> faceColours;
    std::vector<uint32_t> lineColours;
    UpAxis up = UpAxis::kNone;

  private:
    // Gives every face and line its colour entry, once any has one.
    void StartColours();
};
