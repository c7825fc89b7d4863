#include "model/scene_mesh.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/mesh_wire.h"

namespace {

// The mesh of a list, or the list's error text in *reason.
bool Decoded(const std::string& list, Mesh* mesh, std::string* reason) {
    return DecodeMesh(reinterpret_cast<const uint8_t*>(list.data()), list.size(), mesh, reason);
}

// A unit square of part's own vertices at height z.
void AddSquarePart(SceneMesh& scene, double z, const std::vector<uint32_t>& face) {
    std::string reason;
    ASSERT_TRUE(scene.BeginPart(4, &reason));
    scene.AddVertex(0, 0, z);
    scene.AddVertex(1, 0, z);
    scene.AddVertex(1, 1, z);
    scene.AddVertex(0, 1, z);
    ASSERT_TRUE(scene.AddFace(face.data(), face.size(), &reason));
}

TEST(SceneMesh, EachPartNumbersItsOwnVerticesAndPointsAndLinesAreLeftOut) {
    SceneMesh scene;
    AddSquarePart(scene, 0, {0, 1, 2, 3});
    AddSquarePart(scene, 1, {3, 2, 1, 0});
    std::string reason;
    const uint32_t line[] = {0, 1}, point[] = {2};
    ASSERT_TRUE(scene.AddFace(line, 2, &reason));
    ASSERT_TRUE(scene.AddFace(point, 1, &reason));
    Mesh mesh;
    ASSERT_TRUE(Decoded(scene.List(), &mesh, &reason)) << reason;
    ASSERT_EQ(mesh.FaceCount(), 2u);
    ASSERT_EQ(mesh.corners.size(), 8u);
    // The second face, 3 2 1 0 of the second part, at height 1.
    const double expected[4][3] = {{0, 1, 1}, {1, 1, 1}, {1, 0, 1}, {0, 0, 1}};
    for (size_t i = 0; i < 4; ++i) {
        const Point3& p = mesh.vertices[mesh.corners[4 + i]];
        EXPECT_EQ(p.x, expected[i][0]) << i;
        EXPECT_EQ(p.y, expected[i][1]) << i;
        EXPECT_EQ(p.z, expected[i][2]) << i;
    }
}

TEST(SceneMesh, AnIndexPastItsPartIsRefusedThoughTheNextPartHasThatVertex) {
    SceneMesh scene;
    AddSquarePart(scene, 0, {0, 1, 2, 4});
    AddSquarePart(scene, 1, {0, 1, 2, 3});
    Mesh mesh;
    std::string reason;
    EXPECT_FALSE(Decoded(scene.List(), &mesh, &reason));
    EXPECT_EQ(reason, "a face names a vertex that does not exist");
}

// Each says which limit it is.
TEST(SceneMesh, TheLimitsAreSaidBeforeAnythingIsKept) {
    SceneMesh scene;
    std::string reason;
    EXPECT_FALSE(scene.Reserve(kMaxModelVertices + 1ull, 1, &reason));
    EXPECT_EQ(reason, "too large (more than 16 million vertices)");
    EXPECT_FALSE(scene.Reserve(1, kMaxModelFaces + 1ull, &reason));
    EXPECT_EQ(reason, "too large (more than 5 million faces)");
    EXPECT_FALSE(scene.BeginPart(kMaxModelVertices + 1ull, &reason));
    EXPECT_EQ(reason, "too large (more than 16 million vertices)");
}

}  // namespace
