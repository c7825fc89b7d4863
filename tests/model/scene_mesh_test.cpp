/*
 * Follows a scene from SceneMesh, which gathers it part by part, through the bytes of List to
 * DecodeMesh, which rebuilds a Mesh or refuses with a reason. A part is begun with its vertex
 * count and colour, then given its vertices and faces, whose indices count from that part's first
 * vertex. A bad index surfaces only at decoding, whereas the size limits are refused at once by
 * Reserve and BeginPart. FileUp and Colour are static and are tested without a scene.
 */
#include "model/scene_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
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
void AddSquarePart(SceneMesh& scene, double z, const std::vector<uint32_t>& face,
                   uint32_t colour = kNoColour) {
    std::string reason;
    // The 4 announces the four AddVertex calls below. A failed ASSERT leaves only this helper; the
    // calling test goes on.
    ASSERT_TRUE(scene.BeginPart(4, colour, &reason));
    scene.AddVertex(0, 0, z);
    scene.AddVertex(1, 0, z);
    scene.AddVertex(1, 1, z);
    scene.AddVertex(0, 1, z);
    ASSERT_TRUE(scene.AddFace(face.data(), face.size(), &reason));
}

TEST(SceneMesh, EachPartNumbersItsOwnVerticesWithItsColourAndPointsAreLeftOut) {
    SceneMesh scene;
    AddSquarePart(scene, 0, {0, 1, 2, 3});
    AddSquarePart(scene, 1, {3, 2, 1, 0}, 0x102030);
    std::string reason;
    // Both belong to the second part, the last one begun. Two corners become a line; a single one
    // is accepted but leaves nothing in the mesh.
    const uint32_t line[] = {0, 1}, point[] = {2};
    ASSERT_TRUE(scene.AddFace(line, 2, &reason));
    ASSERT_TRUE(scene.AddFace(point, 1, &reason));
    scene.SetUp(UpAxis::kMinusX);
    Mesh mesh;
    ASSERT_TRUE(Decoded(scene.List(), &mesh, &reason)) << reason;
    ASSERT_EQ(mesh.FaceCount(), 2u);
    ASSERT_EQ(mesh.corners.size(), 8u);
    // The line of the second part, its colour with it; the first part has none.
    ASSERT_EQ(mesh.lines.size(), 1u);
    // Height 1 shows that index 0 was taken within the second part; the first part's vertex 0 lies
    // at height 0.
    EXPECT_EQ(mesh.vertices[mesh.lines[0].a].z, 1.0);
    EXPECT_EQ(mesh.faceColours, (std::vector<uint32_t>{kNoColour, 0x102030}));
    EXPECT_EQ(mesh.lineColours, (std::vector<uint32_t>{0x102030}));
    EXPECT_EQ(mesh.up, UpAxis::kMinusX);
    // The second face, 3 2 1 0 of the second part, at height 1.
    const double expected[4][3] = {{0, 1, 1}, {1, 1, 1}, {1, 0, 1}, {0, 0, 1}};
    for (size_t i = 0; i < 4; ++i) {
        // The first square fills corners 0 to 3, so the second starts at 4. Comparing coordinates
        // leaves the numbering of the vertices open.
        const Point3& p = mesh.vertices[mesh.corners[4 + i]];
        EXPECT_EQ(p.x, expected[i][0]) << i;
        EXPECT_EQ(p.y, expected[i][1]) << i;
        EXPECT_EQ(p.z, expected[i][2]) << i;
    }
}

TEST(SceneMesh, AnIndexPastItsPartIsRefusedThoughTheNextPartHasThatVertex) {
    SceneMesh scene;
    // The first part has vertices 0 to 3. Counted across parts, 4 would be the second part's first
    // vertex and would wrongly pass.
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
    EXPECT_FALSE(scene.BeginPart(kMaxModelVertices + 1ull, kNoColour, &reason));
    EXPECT_EQ(reason, "too large (more than 16 million vertices)");
}

// The up axis a scene says, else its format's, else none; channels as bytes.
TEST(SceneMesh, TheFilesUpAxisAndColours) {
    EXPECT_EQ(SceneMesh::FileUp("a.fbx", true, 2, -1), UpAxis::kMinusZ);
    // The scene's own word wins over the format: .blend alone would give plus Z.
    EXPECT_EQ(SceneMesh::FileUp("a.blend", true, 1, 1), UpAxis::kPlusY);
    // 3 is no axis, so the result is none whatever the sign.
    EXPECT_EQ(SceneMesh::FileUp("a.fbx", true, 3, 1), UpAxis::kNone);
    EXPECT_EQ(SceneMesh::FileUp("dir.x/Man.BLEND", false, 0, 0), UpAxis::kPlusZ);
    EXPECT_EQ(SceneMesh::FileUp("a.dxf", false, 0, 0), UpAxis::kPlusZ);
    EXPECT_EQ(SceneMesh::FileUp("a.stl", false, 0, 0), UpAxis::kNone);
    // Without a dot the name has no extension, so no format's axis applies.
    EXPECT_EQ(SceneMesh::FileUp("blend", false, 0, 0), UpAxis::kNone);
    // Half of 255 is 127.5 and comes out as 128, 0x80. Below, -1 is held to 0, 2 to 255, and NAN
    // becomes 0.
    EXPECT_EQ(SceneMesh::Colour(1, 0.5, 0), 0xFF8000u);
    EXPECT_EQ(SceneMesh::Colour(-1, 2, NAN), 0x00FF00u);
}

}  // namespace
