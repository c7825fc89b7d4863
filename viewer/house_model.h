// The one object the viewer shows: a wire-frame house with its floor at
// z = -5, eaves at z = 5 and ridge at z = 8, spanning x -5..5 and y -7..7,
// so the world origin lies inside it. z points up.
#pragma once

#include <cstdint>

struct Vertex3 {
    float x, y, z;
};

constexpr int kHouseVertexCount = 22;
constexpr int kHouseFaceCount = 10;
constexpr int kHouseFaceRowSize = 6;
// Edges of all faces together; an edge shared by two faces counts twice.
constexpr int kHouseEdgeCount = 42;

// Vertex n is entry n - 1; faces name vertices from 1, there is no vertex 0.
// Every coordinate is a whole number of at most kHouseCoordinateBits
// significant bits, so that its product with two floats is exact in a double.
extern const Vertex3 houseVertices[kHouseVertexCount];
constexpr int kHouseCoordinateBits = 3;
// Each row is a closed polygon, its first vertex repeated after its last,
// padded with 0. The first three entries are ordered so that
// (V2 - V1) x (V3 - V1) points out of the house.
extern const int16_t houseFaces[kHouseFaceCount][kHouseFaceRowSize];
// Used entries per row; a face of size n has n - 1 edges.
extern const int16_t houseFaceSizes[kHouseFaceCount];

// The vertex a face entry names (1 ... kHouseVertexCount).
inline const Vertex3& HouseVertex(int16_t number) {
    return houseVertices[number - 1];
}
