// A model as a plain list: vertices and the polygons that name them. This is
// all that crosses from a file reader into the program, and nothing of it is
// used before Check has accepted it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Point3 {
    double x, y, z;
};

// The largest model the program takes: a file, the faces, and the vertices
// and face corners a file of that size can sensibly hold.
constexpr uint64_t kMaxModelFileBytes = 256ull << 20;
constexpr uint32_t kMaxModelFaces = 5'000'000;
constexpr uint32_t kMaxModelVertices = 16'000'000;
constexpr uint32_t kMaxModelCorners = 32'000'000;

// Which of the limits above a file is over.
enum class SizeLimit : uint8_t { kFileBytes, kFaces, kVertices, kCorners };

// "too large (...)", naming the limit.
const char* TooLarge(SizeLimit limit);
// The first of the three count limits that the counts are over, in the order
// faces, vertices, corners; false when they are within all three.
bool OverCountLimit(uint64_t vertices, uint64_t faces, uint64_t corners, SizeLimit* which);

class Mesh {
  public:
    // Appends one polygon of the given vertex numbers (from 0).
    void AddFace(const uint32_t* corners, size_t count);
    size_t FaceCount() const { return faceStarts.size() - 1; }

    // Makes the list safe to draw, or says why it is not a model: every
    // coordinate finite and every corner a vertex, within the size limits.
    // Vertices with the same coordinates become one; a corner that repeats
    // the one before it is dropped, and so is a face left with fewer than
    // three corners (a point or a line). False when no face is left.
    bool Check(std::string* reason);

    std::vector<Point3> vertices;
    // Face f's corners are corners[faceStarts[f]] up to corners[faceStarts[f + 1]].
    std::vector<uint32_t> faceStarts{0};
    std::vector<uint32_t> corners;
};
