/*
 * Tests what a mesh must hold to be drawable and how it travels as a flat byte list. Check both
 * judges a mesh and rewrites it in place, so its tests compare either the reason it gives or the
 * vertices, faces, lines and colours left afterwards. The list tests pass meshes through
 * EncodeMesh and DecodeMesh without calling Check, so vertex numbers must come back exactly as
 * they went in. Most tests start from one small square and spoil or extend it.
 */
#include "model/mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/mesh_wire.h"

namespace {

// One face over four distinct vertices, with no lines and no colours. The tests below rely on its
// numbering: corner i names vertex i, and 4 is the first vertex number out of range.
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
        // Changes the square in place; the lambdas capture nothing, so they convert to this plain
        // function pointer.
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
        {"a face of two corners, which is no line",
         [](Mesh& m) {
             // Starts and corners agree here, so the refusal comes from having nothing left to
             // draw, not from an inconsistent list.
             m.faceStarts = {0, 2};
             m.corners = {0, 1};
         },
         "it holds no faces or lines"},
        {"a face of one repeated vertex and a line of one point",
         [](Mesh& m) {
             // Every number is in range, so only dropping the face and the line leaves the mesh
             // empty.
             m.corners = {2, 2, 2, 2};
             m.AddLine(1, 1);
         },
         "it holds no faces or lines"},
        {"a line's end past the vertices", [](Mesh& m) { m.AddLine(0, 4); },
         "a line names a vertex that does not exist"},
        {"fewer colours than faces",
         [](Mesh& m) {
             // The coloured line gives the uncoloured face an entry as well. Clearing the face
             // colours then leaves none for one face, whereas a mesh with no colours at all would
             // pass.
             m.AddLine(0, 2, 0x123456);
             m.faceColours.clear();
         },
         "the colour list is inconsistent"},
        {"an up axis past the last", [](Mesh& m) { m.up = static_cast<UpAxis>(kUpAxisCount); },
         "the up axis is not an axis"},
    };
    for (const Case& c : cases) {
        // Each case needs a new square, since the spoiling changes it.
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
    // Its numbers 0, 3 and 1 look like three vertices, but 3 equals 0, so only two remain once
    // equal vertices are joined. Degenerate faces must therefore be judged after joining.
    const uint32_t sliver[] = {0, 3, 1, 1};
    m.AddFace(a, 3);
    m.AddFace(b, 3);
    m.AddFace(sliver, 4);
    std::string reason;
    ASSERT_TRUE(m.Check(&reason)) << reason;
    // Of seven vertices, 3 joins 0 and 4 joins 2, and the unused one goes, which leaves four.
    EXPECT_EQ(m.vertices.size(), 4u);
    EXPECT_EQ(m.FaceCount(), 2u);
    // Corners 0 to 2 belong to the first triangle and 3 to 5 to the second, so these pairs are the
    // two ends of the shared diagonal.
    EXPECT_EQ(m.corners[0], m.corners[3]);
    EXPECT_EQ(m.corners[2], m.corners[4]);
}

TEST(MeshCheck, KeepsLinesAndEachFacesColourWithItsFace) {
    // The same square twice, the second one's vertices apart; a degenerate
    // face between them, and a line of one point, are dropped with their
    // colours, and the lines' ends are joined too.
    Mesh m = Square();
    m.vertices.insert(m.vertices.end(), m.vertices.begin(), m.vertices.end());
    const uint32_t sliver[] = {1, 1, 1};
    const uint32_t again[] = {4, 5, 6, 7};
    m.AddFace(sliver, 3, 0x111111);
    m.AddFace(again, 4, 0x222222);
    m.AddLine(7, 5, 0x333333);
    // Vertices 6 and 2 are equal, so this line also shrinks to a point, though its ends have
    // different numbers.
    m.AddLine(6, 2);
    m.AddLine(1, 1, 0x444444);
    m.up = UpAxis::kMinusZ;
    std::string reason;
    ASSERT_TRUE(m.Check(&reason)) << reason;
    EXPECT_EQ(m.vertices.size(), 4u);
    // Both squares stay although they have the same corners after joining: equal faces are not
    // merged.
    EXPECT_EQ(m.FaceCount(), 2u);
    // The first square was added without a colour and holds kNoColour; 0x111111 leaves with its
    // sliver, so the later colour moves up by one.
    EXPECT_EQ(m.faceColours, (std::vector<uint32_t>{kNoColour, 0x222222}));
    ASSERT_EQ(m.lines.size(), 1u);
    EXPECT_EQ(m.lineColours, (std::vector<uint32_t>{0x333333}));
    // Ends 7 and 5 join vertices 3 and 1, which the first square names at those same corners.
    EXPECT_EQ(m.lines[0].a, m.corners[3]);
    EXPECT_EQ(m.lines[0].b, m.corners[1]);
    EXPECT_EQ(m.up, UpAxis::kMinusZ);

    // Lines alone are a model; their vertices are all it keeps.
    Mesh lines;
    lines.vertices = {{0, 0, 0}, {9, 9, 9}, {1, 0, 0}, {1, 1, 0}};
    lines.AddLine(0, 2);
    lines.AddLine(2, 3);
    ASSERT_TRUE(lines.Check(&reason)) << reason;
    // No line uses (9, 9, 9), so it is dropped.
    EXPECT_EQ(lines.vertices.size(), 3u);
    EXPECT_EQ(lines.FaceCount(), 0u);
    EXPECT_FALSE(lines.HasColours());
}

TEST(MeshWire, DecodesWhatWasEncoded) {
    Mesh plain = Square();
    const uint32_t tri[] = {0, 2, 3};
    plain.AddFace(tri, 3);
    // Copied before any line is added, so both meshes share the same two faces and differ in
    // lines, colours and up axis.
    Mesh full = plain;
    full.AddLine(1, 3, 0xABCDEF);
    full.AddLine(0, 2);
    full.up = UpAxis::kPlusZ;
    for (const Mesh* m : {&plain, &full}) {
        const std::string list = EncodeMesh(*m);
        mesh_list::Header header;
        ASSERT_TRUE(mesh_list::ReadHeader(reinterpret_cast<const uint8_t*>(list.data()),
                                          list.size(), &header));
        // The header alone must give the length of the whole list.
        EXPECT_EQ(mesh_list::ListBytes(header), list.size());
        Mesh back;
        std::string reason;
        ASSERT_TRUE(
            DecodeMesh(reinterpret_cast<const uint8_t*>(list.data()), list.size(), &back, &reason));
        EXPECT_EQ(back.faceStarts, m->faceStarts);
        EXPECT_EQ(back.corners, m->corners);
        ASSERT_EQ(back.vertices.size(), m->vertices.size());
        // 1.0 has an exact floating-point form, so exact comparison is sound here.
        EXPECT_EQ(back.vertices[2].x, 1.0);
        ASSERT_EQ(back.lines.size(), m->lines.size());
        for (size_t i = 0; i < back.lines.size(); ++i) {
            EXPECT_EQ(back.lines[i].a, m->lines[i].a);
            EXPECT_EQ(back.lines[i].b, m->lines[i].b);
        }
        EXPECT_EQ(back.faceColours, m->faceColours);
        EXPECT_EQ(back.lineColours, m->lineColours);
        EXPECT_EQ(back.up, m->up);
    }
    EXPECT_EQ(full.faceColours, (std::vector<uint32_t>{kNoColour, kNoColour}));
    EXPECT_EQ(full.lineColours, (std::vector<uint32_t>{0xABCDEF, kNoColour}));
}

TEST(MeshWire, RefusesMalformedLists) {
    const std::string good = EncodeMesh(Square());
    auto decode = [](const std::string& list, std::string* reason) {
        Mesh m;
        return DecodeMesh(reinterpret_cast<const uint8_t*>(list.data()), list.size(), &m, reason);
    };
    std::string reason;
    // The length must match exactly: one byte less, one byte more and no bytes at all are each
    // refused.
    EXPECT_FALSE(decode(good.substr(0, good.size() - 1), &reason));
    EXPECT_FALSE(decode(good + "x", &reason));
    EXPECT_FALSE(decode("", &reason));
    std::string wrongTag = good;
    wrongTag[0] = 'Q';
    EXPECT_FALSE(decode(wrongTag, &reason));
    // A count beyond its limit is refused before anything is allocated, and
    // the reason names the limit.
    const struct {
        mesh_list::Field field;
        uint32_t count;
        const char* reason;
    } limits[] = {
        {mesh_list::kVertices, kMaxModelVertices + 1, "too large (more than 16 million vertices)"},
        {mesh_list::kFaces, kMaxModelFaces + 1, "too large (more than 5 million faces)"},
        {mesh_list::kCorners, kMaxModelCorners + 1,
         "too large (more than 32 million face corners)"},
        {mesh_list::kLines, kMaxModelLines + 1, "too large (more than 16 million lines)"},
    };
    for (const auto& limit : limits) {
        std::string huge = good;
        // Overwrites just the four bytes of one count, so the list is now far too short for it.
        // Getting the limit's reason shows that limits are judged before the length.
        huge.replace(mesh_list::FieldOffset(limit.field), 4,
                     reinterpret_cast<const char*>(&limit.count), 4);
        EXPECT_FALSE(decode(huge, &reason));
        EXPECT_EQ(reason, limit.reason);
    }
    // Face sizes that add up past the corners.
    std::string sizes = good;
    const uint32_t five = 5;
    // The face sizes follow the square's four vertices. The first becomes 5 while the list still
    // holds 4 corners.
    sizes.replace(mesh_list::kHeaderBytes + 4 * mesh_list::kVertexBytes, 4,
                  reinterpret_cast<const char*>(&five), 4);
    EXPECT_FALSE(decode(sizes, &reason));
    // An up axis or a flag the list does not know.
    for (const auto& [field, value] : {std::pair{mesh_list::kUp, uint32_t(kUpAxisCount)},
                                       std::pair{mesh_list::kFlags, uint32_t(2)}}) {
        std::string odd = good;
        odd.replace(mesh_list::FieldOffset(field), 4, reinterpret_cast<const char*>(&value), 4);
        EXPECT_FALSE(decode(odd, &reason)) << int(field);
    }
    // The reader's own error, made printable.
    EXPECT_FALSE(decode(EncodeError("bad\nheader"), &reason));
    // An error list makes DecodeMesh fail with the carried text as its reason, the newline
    // replaced by a question mark.
    EXPECT_EQ(reason, "bad?header");
}

}  // namespace
