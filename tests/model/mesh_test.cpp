#include "model/mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "model/mesh_wire.h"

namespace {

Mesh Square() {
    Mesh m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const uint32_t quad[] = {0, 1, 2, 3};
    m.AddFace(quad, 4);
    return m;
}

TEST(MeshCheck, RefusesWhatCannotBeDrawn) {
    struct Case {
        const char* what;
        void (*spoil)(Mesh&);
        const char* reason;
    };
    const Case cases[] = {
        {"index past the end", [](Mesh& m) { m.corners[2] = 4; },
         "a face names a vertex that does not exist"},
        {"NaN", [](Mesh& m) { m.vertices[1].y = NAN; }, "a coordinate is not a finite number"},
        {"infinity", [](Mesh& m) { m.vertices[3].z = -INFINITY; },
         "a coordinate is not a finite number"},
        {"corners and starts disagree", [](Mesh& m) { m.corners.push_back(0); },
         "the face list is inconsistent"},
        {"only a line",
         [](Mesh& m) {
             m.faceStarts = {0, 2};
             m.corners = {0, 1};
         },
         "it holds no faces"},
        {"a face of one repeated vertex",
         [](Mesh& m) {
             m.corners = {2, 2, 2, 2};
         },
         "it holds no faces"},
    };
    for (const Case& c : cases) {
        Mesh m = Square();
        c.spoil(m);
        std::string reason;
        EXPECT_FALSE(m.Check(&reason)) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
    }
}

TEST(MeshCheck, JoinsEqualVerticesAndDropsDegenerateFaces) {
    Mesh m;
    // Two triangles of a square given as separate vertices, as STL gives
    // them, -0 among them; a sliver face that repeats a corner; an unused vertex.
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {-0.0, 0, 0}, {1, 1, 0}, {0, 1, 0}, {5, 5, 5}};
    const uint32_t a[] = {0, 1, 2};
    const uint32_t b[] = {3, 4, 5};
    const uint32_t sliver[] = {0, 3, 1, 1};
    m.AddFace(a, 3);
    m.AddFace(b, 3);
    m.AddFace(sliver, 4);
    std::string reason;
    ASSERT_TRUE(m.Check(&reason)) << reason;
    EXPECT_EQ(m.vertices.size(), 4u);
    EXPECT_EQ(m.FaceCount(), 2u);
    EXPECT_EQ(m.corners[0], m.corners[3]);
    EXPECT_EQ(m.corners[2], m.corners[4]);
}

TEST(MeshWire, DecodesWhatWasEncoded) {
    Mesh m = Square();
    const uint32_t tri[] = {0, 2, 3};
    m.AddFace(tri, 3);
    const std::string list = EncodeMesh(m);
    Mesh back;
    std::string reason;
    ASSERT_TRUE(
        DecodeMesh(reinterpret_cast<const uint8_t*>(list.data()), list.size(), &back, &reason));
    EXPECT_EQ(back.faceStarts, m.faceStarts);
    EXPECT_EQ(back.corners, m.corners);
    ASSERT_EQ(back.vertices.size(), m.vertices.size());
    EXPECT_EQ(back.vertices[2].x, 1.0);
}

TEST(MeshWire, RefusesMalformedLists) {
    const std::string good = EncodeMesh(Square());
    auto decode = [](const std::string& list, std::string* reason) {
        Mesh m;
        return DecodeMesh(reinterpret_cast<const uint8_t*>(list.data()), list.size(), &m, reason);
    };
    std::string reason;
    EXPECT_FALSE(decode(good.substr(0, good.size() - 1), &reason));
    EXPECT_FALSE(decode(good + "x", &reason));
    EXPECT_FALSE(decode("", &reason));
    std::string wrongTag = good;
    wrongTag[0] = 'Q';
    EXPECT_FALSE(decode(wrongTag, &reason));
    // A count beyond its limit is refused before anything is allocated, and
    // the reason names the limit.
    const struct {
        size_t at;
        uint32_t count;
        const char* reason;
    } limits[] = {
        {1, kMaxModelVertices + 1, "too large (more than 16 million vertices)"},
        {5, kMaxModelFaces + 1, "too large (more than 5 million faces)"},
        {9, kMaxModelCorners + 1, "too large (more than 32 million face corners)"},
    };
    for (const auto& limit : limits) {
        std::string huge = good;
        huge.replace(limit.at, 4, reinterpret_cast<const char*>(&limit.count), 4);
        EXPECT_FALSE(decode(huge, &reason));
        EXPECT_EQ(reason, limit.reason);
    }
    // Face sizes that add up past the corners.
    std::string sizes = good;
    const uint32_t five = 5;
    sizes.replace(1 + 12 + 4 * 24, 4, reinterpret_cast<const char*>(&five), 4);
    EXPECT_FALSE(decode(sizes, &reason));
    // The reader's own error, made printable.
    EXPECT_FALSE(decode(EncodeError("bad\nheader"), &reason));
    EXPECT_EQ(reason, "bad?header");
}

}  // namespace
