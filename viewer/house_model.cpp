#include "viewer/house_model.h"

constexpr Vertex3 houseVertices[kHouseVertexCount] = {
    {5, 7, -5},  {5, 7, 5},  {5, -7, 5}, {5, -7, -5}, {-5, 7, -5}, {-5, -7, -5},
    {-5, -7, 5}, {-5, 7, 5}, {0, 7, 8},  {0, -7, 8},  {5, -1, -4}, {5, 1, -4},
    {5, -1, 0},  {5, 1, 0},  {5, -4, 0}, {5, -3, 0},  {5, -4, 1},  {5, -3, 1},
    {5, 3, 0},   {5, 4, 0},  {5, 3, 1},  {5, 4, 1},
};

namespace {

// Whole, and no wider than kHouseCoordinateBits from the highest bit set to
// the lowest.
constexpr bool Narrow(float v) {
    if (v != static_cast<float>(static_cast<int>(v))) {
        return false;
    }
    unsigned bits = static_cast<unsigned>(v < 0 ? -static_cast<int>(v) : static_cast<int>(v));
    while (bits != 0 && (bits & 1) == 0) {
        bits >>= 1;
    }
    return bits < (1u << kHouseCoordinateBits);
}

constexpr bool AllNarrow() {
    for (const Vertex3& v : houseVertices) {
        if (!Narrow(v.x) || !Narrow(v.y) || !Narrow(v.z)) {
            return false;
        }
    }
    return true;
}
static_assert(AllNarrow());

}  // namespace

const int16_t houseFaces[kHouseFaceCount][kHouseFaceRowSize] = {
    {1, 2, 3, 4, 1, 0},       // front wall (x = 5)
    {1, 5, 8, 9, 2, 1},       // gable wall at y = 7
    {5, 6, 7, 8, 5, 0},       // back wall (x = -5)
    {4, 3, 10, 7, 6, 4},      // gable wall at y = -7
    {3, 2, 9, 10, 3, 0},      // roof slope over the front wall
    {7, 10, 9, 8, 7, 0},      // roof slope over the back wall
    {1, 4, 6, 5, 1, 0},       // floor (z = -5)
    {11, 12, 14, 13, 11, 0},  // door
    {15, 16, 18, 17, 15, 0},  // window at y -4..-3
    {19, 20, 22, 21, 19, 0},  // window at y 3..4
};

const int16_t houseFaceSizes[kHouseFaceCount] = {5, 6, 5, 6, 5, 5, 5, 5, 5, 5};
