#include "model/model_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "child_process.h"
#include "model/child_reader.h"
#include "model/mesh_wire.h"
#include "model/obj_reader.h"

namespace {

namespace fs = std::filesystem;

const std::string kModels = "/usr/share/assimp/models/";
const std::string kImporter = ORB3D_BINARY_DIR "/orb3d-import";
const char* const kWuson[] = {"OBJ/WusonOBJ.obj", "STL/Wuson.stl", "PLY/Wuson.ply",
                              "OFF/Wuson.off"};

class ModelFile : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "orb3d-model-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path dir_;
};

std::string Load(const std::string& path, std::shared_ptr<const Model>* model = nullptr) {
    std::string reason;
    ModelOptions options;
    options.importer = kImporter;
    std::shared_ptr<const Model> m = LoadModel(path, options, &reason);
    if (model != nullptr) {
        *model = m;
    }
    return m != nullptr ? "" : reason;
}

// The faces of a model as sets of the numbers of the reference model's
// nearest vertices, which depend neither on the order of vertices or faces
// nor on where a face starts; *farthest is the largest distance to a
// nearest vertex.
std::multiset<std::set<size_t>> FaceShapes(const Model& m, const Model& reference,
                                           double* farthest) {
    std::vector<size_t> nearest(m.vertices.size());
    *farthest = 0;
    for (size_t v = 0; v < m.vertices.size(); ++v) {
        double best = INFINITY;
        for (size_t r = 0; r < reference.vertices.size(); ++r) {
            const Point3& a = m.vertices[v];
            const Point3& b = reference.vertices[r];
            const double d = std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
            if (d < best) {
                best = d;
                nearest[v] = r;
            }
        }
        *farthest = std::max(*farthest, best);
    }
    std::multiset<std::set<size_t>> shapes;
    for (size_t f = 0; f < m.FaceCount(); ++f) {
        std::set<size_t> face;
        for (uint32_t i = m.faceStarts[f]; i < m.faceStarts[f + 1]; ++i) {
            face.insert(nearest[m.corners[i]]);
        }
        shapes.insert(face);
    }
    return shapes;
}

// The same Wuson in four formats: one mesh, up to the last bits of the
// decimal conversions, which differ between the readers (the file's six
// decimals are 1e-6 of a model about 2 units high, scaled here to 21).
TEST_F(ModelFile, WusonIsOneMeshInEveryFormat) {
    std::shared_ptr<const Model> obj;
    ASSERT_EQ(Load(kModels + kWuson[0], &obj), "");
    EXPECT_EQ(obj->name, "WusonOBJ.obj");
    EXPECT_EQ(obj->vertices.size(), 2117u);
    EXPECT_EQ(obj->FaceCount(), 3732u);
    double farthest = 0;
    const auto shapes = FaceShapes(*obj, *obj, &farthest);
    for (const char* other : {kWuson[1], kWuson[2], kWuson[3]}) {
        std::shared_ptr<const Model> m;
        ASSERT_EQ(Load(kModels + other, &m), "") << other;
        EXPECT_EQ(m->vertices.size(), obj->vertices.size()) << other;
        EXPECT_EQ(m->edges.size(), obj->edges.size()) << other;
        EXPECT_EQ(m->oriented, obj->oriented) << other;
        EXPECT_EQ(FaceShapes(*m, *obj, &farthest), shapes) << other;
        EXPECT_LT(farthest, 1e-4) << other;
    }
}

TEST_F(ModelFile, QuadsStayQuads) {
    std::shared_ptr<const Model> m;
    ASSERT_EQ(Load(kModels + "OFF/Cube.off", &m), "") << "assimp-testmodels has a cube";
    EXPECT_EQ(m->FaceCount(), 6u);
    EXPECT_EQ(m->corners.size(), 24u);
    EXPECT_EQ(m->edges.size(), 12u);
    const std::string obj = Write("quad.obj",
                                  "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\nl 1 3\n"
                                  "f -4 -3 -1\n");
    ASSERT_EQ(Load(obj, &m), "");
    EXPECT_EQ(m->FaceCount(), 2u);
    EXPECT_EQ(m->faceStarts[1], 4u);
}

// Vertex weights mean nothing to a wire-frame; a joint id far beyond int,
// which the library would convert unchecked, must not stop the file.
TEST_F(ModelFile, VertexWeightsAreLeftOut) {
    std::shared_ptr<const Model> m;
    const std::string obj =
        Write("weights.obj",
              "v 0 0 0\nv 1 0 0\r\n vw 0 .1777777777777777777777777777777e36 1\r\n"
              "v 1 1 0\n\tvw\t1e36 1\nv 0 1 0\nf 1 2 3 4\nvwx 1\n");
    ASSERT_EQ(Load(obj, &m), "");
    EXPECT_EQ(m->vertices.size(), 4u);
    EXPECT_EQ(m->FaceCount(), 1u);
}

TEST_F(ModelFile, TheLibrarysInvalidFilesGiveTheirError) {
    // Each of these is unreadable as a model; malformed2.obj (a missing
    // material) still shows.
    for (const char* name : {"OutOfMemory.off", "empty.3ds", "empty.ase", "empty.lwo",
                             "empty.md5mesh", "empty.obj", "empty.off", "empty.ply", "empty.raw",
                             "empty.smd", "empty.x", "emptyIrrMesh.xml", "malformed.obj"}) {
        EXPECT_NE(Load(kModels + "invalid/" + name), "") << name;
    }
    EXPECT_EQ(Load(kModels + "invalid/empty.obj"), "the file is empty");
    EXPECT_EQ(Load(kModels + "invalid/malformed2.obj"), "");
    EXPECT_NE(Load(kModels + "OFF/invalid.off"), "");
}

TEST_F(ModelFile, DamagedFilesGiveAClearError) {
    std::string stl;
    {
        std::ifstream in(kModels + kWuson[1], std::ios::binary);
        stl.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string ply;
    {
        std::ifstream in(kModels + kWuson[2], std::ios::binary);
        ply.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    mkfifo((dir_ / "pipe.obj").c_str(), 0600);
    const std::map<std::string, std::string> cases = {
        {Write("inf.obj", "v 0 0 0\nv 1 0 1e999\nv 0 1 0\nf 1 2 3\n"),
         "a coordinate is not a finite number"},
        {Write("range.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n"),
         "a face names a vertex that does not exist"},
        {Write("points.obj", "v 0 0 0\nv 1 0 0\np 1 2\n"), "it holds no faces or lines"},
        {Write("text.obj", "hello world\n"), "it holds no faces or lines"},
        {Write("far.obj", "v 0 0 0\nv 1 0 0\nl 1 3\n"),
         "a line names a vertex that does not exist"},
        {Write("huge.off", "OFF\n3 4000000000 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"), ""},
        {Write("cut.stl", stl.substr(0, stl.size() / 2 + 7)), ""},
        {Write("cut.ply", ply.substr(0, ply.size() / 3)), ""},
        {Write("noise.stl", std::string(4096, '\xA5')), ""},
        {Write("noise.glb", "glTF\x02\x00\x00\x00" + std::string(64, '\xff')), ""},
        {(dir_ / "pipe.obj").string(), "not a regular file"},
        {dir_.string(), "is a directory"},
        {(dir_ / "absent.ply").string(), "No such file or directory"},
        {Write("notes.txt", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"),
         "not a model format orb3d reads (orb3d --list-formats lists them)"},
        {Write("README", "solid x\n"),
         "not a model format orb3d reads (orb3d --list-formats lists them)"},
        // The library's own words said plainly.
        {Write("text.stl", std::string(200, 'w')),
         "not an STL file: neither its text nor its binary form"},
        {Write("text.glb", std::string(200, 'w')), "not a readable glTF binary file"},
        // Its validation names what would have crashed the steps after it.
        {kModels + "OpenGEX/camera.ogex",
         "its data does not hold together: aiScene::mLights[1] has no corresponding node in the "
         "scene graph (light1)"},
    };
    for (const auto& [path, reason] : cases) {
        const std::string got = Load(path);
        EXPECT_NE(got, "") << path;
        if (!reason.empty()) {
            EXPECT_EQ(got, reason) << path;
        }
    }
}

// The README promises that coordinates that are not finite are refused; each
// reader has its own way to spell them, and OBJ's reader takes the words for
// a number it cannot read, which it would make 0.
TEST_F(ModelFile, CoordinatesThatAreNotFiniteAreRefusedInEveryReader) {
    const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    std::string stl(80, ' ');
    const uint32_t count = 1;
    stl.append(reinterpret_cast<const char*>(&count), 4);
    const float facet[12] = {0, 0, 1, 0, 0, 0, NAN, 0, 0, 0, 1, 0};
    stl.append(reinterpret_cast<const char*>(facet), sizeof facet);
    stl.append(2, '\0');
    const std::string files[] = {
        Write("nan.obj", "v nan 0 0\n" + triangle),
        Write("inf.obj", triangle + "v 0 -INF 0\n"),
        Write("infinity.obj", "v 0 0 +Infinity 1\n" + triangle),
        Write("nan.off", "OFF\n3 1 0\n0 0 0\n1 nan 0\n0 1 0\n3 0 1 2\n"),
        Write("inf.ply",
              "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\n"
              "property float y\nproperty float z\nelement face 1\n"
              "property list uchar int vertex_indices\nend_header\n"
              "0 0 0\n1 0 inf\n0 1 0\n3 0 1 2\n"),
        Write("nan.stl",
              "solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\n"
              "vertex 1 0 0\nvertex 0 nan 0\nendloop\nendfacet\nendsolid t\n"),
        Write("binary.stl", stl),
    };
    for (const std::string& path : files) {
        EXPECT_EQ(Load(path), "a coordinate is not a finite number") << path;
    }
    std::string reason;
    EXPECT_EQ(ModelFromObjText("v nan 0 0\n" + triangle, ModelOptions{}, "t.obj", &reason),
              nullptr);
    EXPECT_EQ(reason, "a coordinate is not a finite number");
}

// Names reach a terminal and a box with their control characters as escapes;
// the letters of other scripts stay as they are.
TEST(ModelNames, ControlCharactersAreEscaped) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain.stl", "plain.stl"},
        {"tab\there\n.obj", "tab\\there\\n.obj"},
        {"\x1b[2J\x7f\x01", "\\e[2J\\x7F\\x01"},
        {"back\\slash", "back\\\\slash"},
        {"caf\xc3\xa9 \xe6\x97\xa5.obj", "caf\xc3\xa9 \xe6\x97\xa5.obj"},
        // U+009B, a terminal's one-byte escape, and bytes that begin nothing.
        {"\xc2\x9b"
         "31m",
         "\\xC2\\x9B31m"},
        {"\xff\xc3", "\\xFF\\xC3"},
    };
    for (const auto& [name, shown] : cases) {
        EXPECT_EQ(EscapedName(name), shown) << name;
    }
}

// A glTF of one triangle whose positions are the 36 bytes of the file at uri.
std::string Gltf(const std::string& uri) {
    return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],)"
           R"("meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],)"
           R"("buffers":[{"uri":")" +
           uri +
           R"(","byteLength":36}],"bufferViews":[{"buffer":0,"byteLength":36}],)"
           R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3",)"
           R"("min":[0,0,0],"max":[1,1,0]}]})";
}

// The importer opens the file it was named and the companions in its folder
// or below only: nothing the user did not give it reaches the picture, and
// what is not a regular file is refused at once, never waited on.
TEST_F(ModelFile, CompanionsComeFromTheModelsOwnFolderOnly) {
    const float xyz[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::string triangle(reinterpret_cast<const char*>(xyz), sizeof xyz);
    fs::create_directories(dir_ / "models" / "sub");
    Write("secret.bin", triangle);
    Write("models/tri.bin", triangle);
    Write("models/sub/tri.bin", triangle);
    fs::create_symlink("tri.bin", dir_ / "models" / "alias.bin");
    fs::create_symlink("../secret.bin", dir_ / "models" / "out.bin");
    fs::create_symlink("/dev/zero", dir_ / "models" / "zero.bin");
    ASSERT_EQ(mkfifo((dir_ / "models" / "fifo.bin").c_str(), 0600), 0);
    const std::string outside = "it refers to a file outside its folder";
    const struct {
        std::string uri;
        std::string reason;  // empty: it reads
    } cases[] = {
        {"tri.bin", ""},
        {"sub/tri.bin", ""},
        {"alias.bin", ""},
        {"../secret.bin", outside + " (secret.bin)"},
        {"sub/../../secret.bin", outside + " (secret.bin)"},
        {"out.bin", outside + " (out.bin)"},
        {"zero.bin", outside + " (zero.bin)"},
        {"../../../../../../../../../etc/passwd", outside + " (passwd)"},
        {"fifo.bin", "it refers to something that is not a regular file (fifo.bin)"},
        {(dir_ / "secret.bin").string(), "?"},
    };
    for (const auto& c : cases) {
        const std::string model = Write("models/m.gltf", Gltf(c.uri));
        std::shared_ptr<const Model> m;
        const std::string got = Load(model, &m);
        if (c.reason.empty()) {
            ASSERT_EQ(got, "") << c.uri;
            EXPECT_EQ(m->FaceCount(), 1u) << c.uri;
        } else if (c.reason == "?") {
            // The library makes an absolute path one below the folder.
            EXPECT_NE(got, "") << c.uri;
        } else {
            EXPECT_EQ(got, c.reason) << c.uri;
        }
    }
}

// Each limit says which it is, and an OBJ over one is refused before the
// library parses it, so that its memory stays within what the limits allow.
TEST(ObjReader, AFileOverALimitIsRefusedBeforeItIsParsedNamingTheLimit) {
    auto repeated = [](const std::string& piece, size_t n) {
        std::string out;
        out.reserve(piece.size() * n);
        for (size_t i = 0; i < n; ++i) {
            out += piece;
        }
        return out;
    };
    const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {triangle + repeated("f 1 2 3\n", kMaxModelFaces + 1),
         "too large (more than 5 million faces)"},
        {repeated("v 0 0 0\n", kMaxModelVertices + 1) + "vn 0 0 1\nf 1 2 3\n",
         "too large (more than 16 million vertices)"},
        {triangle + "f" + repeated(" 1", kMaxModelCorners + 1) + "\n",
         "too large (more than 32 million face corners)"},
    };
    for (const auto& c : cases) {
        Mesh mesh;
        std::string reason;
        EXPECT_FALSE(ReadObj(c.text, &mesh, &reason));
        EXPECT_EQ(reason, c.reason);
    }
}

const std::string kStandIn = ORB3D_BINARY_DIR "/tests/stand_in_importer";

// The mesh a reader hands over, before the check: OBJ through the program's
// own reader, the rest through the importer.
Mesh Read(const std::string& file, std::string* reason) {
    Mesh mesh;
    const std::string path = kModels + file;
    if (file.size() > 4 && file.substr(file.size() - 4) == ".obj") {
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        EXPECT_TRUE(ReadObj(text, &mesh, reason)) << file << ": " << *reason;
    } else {
        EXPECT_TRUE(ReadInChild(kImporter, path, ChildLimits{}, &mesh, reason))
            << file << ": " << *reason;
    }
    return mesh;
}

// Lines reach the mesh from OBJ's "l", glTF's LINES, LINE_LOOP and
// LINE_STRIP, AC's and DXF's lines; the file's up axis from FBX's metadata
// and from the formats that stand on z; colours from the materials, but
// for the importer's own default material.
TEST(ReadersHandOver, LinesUpAxesAndColours) {
    struct Case {
        std::string file;
        size_t lines;  // after the check
        size_t faces;
        UpAxis up;
        bool coloured;
    };
    const std::string modes = "glTF2/glTF-Asset-Generator/Mesh_PrimitiveMode/Mesh_PrimitiveMode_";
    const Case cases[] = {
        {"OBJ/testline.obj", 18, 0, UpAxis::kNone, false},
        {modes + "01.gltf", 4, 0, UpAxis::kNone, true},
        {modes + "02.gltf", 4, 0, UpAxis::kNone, true},
        {modes + "03.gltf", 4, 0, UpAxis::kNone, true},
        {"AC/closedLine.ac", 4, 0, UpAxis::kNone, true},
        {"DXF/lineTest.dxf", 1, 2, UpAxis::kPlusZ, false},
        {"FBX/box.fbx", 0, 12, UpAxis::kPlusY, true},
        {"FBX/embedded_ascii/box.FBX", 0, 6, UpAxis::kPlusZ, true},
        {"BLEND/HUMAN.blend", 0, 4280, UpAxis::kPlusZ, true},
        {"COB/dwarf.cob", 0, 1896, UpAxis::kPlusZ, true},
        {"SMD/WusonSMD.smd", 0, 3732, UpAxis::kPlusZ, false},
        {"glTF2/2CylinderEngine-glTF-Binary/2CylinderEngine.glb", 0, 110336, UpAxis::kNone, true},
    };
    for (const Case& c : cases) {
        std::string reason;
        Mesh m = Read(c.file, &reason);
        EXPECT_EQ(m.up, c.up) << c.file;
        EXPECT_EQ(m.HasColours(), c.coloured) << c.file;
        ASSERT_TRUE(m.Check(&reason)) << c.file << ": " << reason;
        EXPECT_EQ(m.lines.size(), c.lines) << c.file;
        EXPECT_EQ(m.FaceCount(), c.faces) << c.file;
    }
    // The engine's materials are blue, orange, red, grey and white.
    std::string reason;
    const Mesh engine = Read("glTF2/2CylinderEngine-glTF-Binary/2CylinderEngine.glb", &reason);
    const std::set<uint32_t> colours(engine.faceColours.begin(), engine.faceColours.end());
    EXPECT_TRUE(colours.count(0x0000D9) == 1 && colours.count(0xD98F00) == 1) << colours.size();
    // A file of points only is no model.
    EXPECT_EQ(Load(kModels + modes + "00.gltf"), "it holds no faces or lines");
}

// The stand-in importer's readers do what a hostile file may do to the real
// one; the program must see each as a clear failure.
TEST(ChildReader, ContainsWhatTheReaderDoes) {
    const ChildLimits limits{2, 512ull << 20};
    // spin uses up its processor time, hang only the wall-clock time.
    struct Case {
        const char* file;
        const char* reason;
    };
    for (const Case& c :
         {Case{"crash", "cannot read it: the importer crashed on it (aborted)"},
          Case{"throw", "cannot read it: the importer failed on it"},
          Case{"hang", "cannot read it: the importer took too long"},
          Case{"spin", "cannot read it: the importer took too long"}, Case{"exhaust", nullptr},
          Case{"garbage", "cannot read it: the importer's answer is malformed"}}) {
        Mesh mesh;
        std::string reason;
        EXPECT_FALSE(ReadInChild(kStandIn, c.file, limits, &mesh, &reason)) << c.file;
        if (c.reason != nullptr) {
            EXPECT_EQ(reason, c.reason) << c.file;
        } else {
            EXPECT_NE(reason, "") << c.file;
        }
    }
    Mesh mesh;
    std::string reason;
    ASSERT_TRUE(ReadInChild(kStandIn, "square", limits, &mesh, &reason)) << reason;
    EXPECT_EQ(mesh.corners.size(), 4u);
}

// The importer starts with nothing of the program's: no environment and no
// descriptor beyond its standard three, even one left open across exec.
TEST(ChildReader, StartsTheImporterClean) {
    setenv("ORB3D_CHILD_SEES_THIS", "1", 1);
    const int leaked = dup(2);
    ASSERT_GE(leaked, 0);
    Mesh mesh;
    std::string reason;
    EXPECT_FALSE(ReadInChild(kStandIn, "inheritance", ChildLimits{}, &mesh, &reason));
    EXPECT_EQ(reason, "0 variables, 0 descriptors");
    close(leaked);
    unsetenv("ORB3D_CHILD_SEES_THIS");
}

TEST(ChildReader, SaysWhenTheImporterIsMissing) {
    Mesh mesh;
    std::string reason;
    EXPECT_FALSE(ReadInChild("", "x.stl", ChildLimits{}, &mesh, &reason));
    EXPECT_EQ(reason, "cannot read it: the importer orb3d-import is not installed");
    EXPECT_FALSE(
        ReadInChild(ORB3D_BINARY_DIR "/no-such-importer", "x.stl", ChildLimits{}, &mesh, &reason));
    EXPECT_EQ(reason, "cannot read it: the importer could not be started");
}

TEST(ChildReader, TheImportersTimeGrowsWithTheBytesItReads) {
    constexpr uint64_t kMiB = 1 << 20;
    const struct {
        uint64_t bytes;
        int seconds;
    } cases[] = {{0, 2},           {44, 3},          {4 * kMiB, 3}, {4 * kMiB + 1, 4},
                 {256 * kMiB, 66}, {1ull << 40, 120}};
    for (const auto& c : cases) {
        EXPECT_EQ(ImportSeconds(c.bytes, 120), c.seconds) << c.bytes;
    }
}

// The importer ends itself on its own clock, whatever waits for it.
TEST(ChildReader, TheImporterEndsItselfWhenItsTimeIsOut) {
    const pid_t pid = fork();
    if (pid == 0) {
        execl(kStandIn.c_str(), kStandIn.c_str(), "--seconds=60", "hang", nullptr);
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGALRM);
}

// A watch that gives the read up ends the importer there and then, also one
// that its own clock would never end.
TEST(ChildReader, AWatchThatGivesUpEndsTheImporter) {
    int asked = 0;
    Mesh mesh;
    std::string reason;
    EXPECT_FALSE(ReadInChild(kStandIn, "stuck", ChildLimits{60, 512ull << 20}, &mesh, &reason,
                             [&asked] { return ++asked < 3; }));
    EXPECT_EQ(reason, kReadCancelled);
    EXPECT_EQ(asked, 3);
}

// Killed, the program takes its importer with it, also one that its own
// clock cannot end.
TEST(ChildReader, TheImporterEndsWithTheProgram) {
    const pid_t program = fork();
    if (program == 0) {
        Mesh mesh;
        std::string reason;
        ReadInChild(kStandIn, "stuck", ChildLimits{60, 512ull << 20}, &mesh, &reason);
        _exit(0);
    }
    std::vector<pid_t> importer;
    for (int i = 0; i < 6000 && importer.empty(); ++i) {
        importer = child::ChildrenOf(program);
        usleep(10'000);
    }
    ASSERT_EQ(importer.size(), 1u);
    kill(program, SIGKILL);
    int status = 0;
    waitpid(program, &status, 0);
    const bool gone = child::WaitUntilGone(importer[0]);
    EXPECT_TRUE(gone);
    if (!gone) {
        kill(importer[0], SIGKILL);
    }
}

#if !defined(__SANITIZE_ADDRESS__)
// Under a limit on its memory the program says it has no room for a model
// the importer could read, and goes on.
TEST_F(ModelFile, NoRoomForAModelIsAReasonNotTheEnd) {
    // 400,000 triangles of distinct corners: an 88-byte list a triangle.
    std::string stl(80, ' ');
    const uint32_t count = 400'000;
    stl.append(reinterpret_cast<const char*>(&count), 4);
    for (uint32_t t = 0; t < count; ++t) {
        const float facet[12] = {0, 0, 1, float(t), 0, 0, float(t), 1, 0, float(t), 0, 1};
        stl.append(reinterpret_cast<const char*>(facet), sizeof facet);
        stl.append(2, '\0');
    }
    const std::string path = Write("large.stl", stl);
    const pid_t pid = fork();
    if (pid == 0) {
        // The importer raises its own soft limit again.
        const rlimit limit{100ull << 20, RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &limit);
        std::string reason;
        ModelOptions options;
        options.importer = kImporter;
        const bool refused = LoadModel(path, options, &reason) == nullptr;
        _exit(refused && reason == "not enough memory to show it" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif

}  // namespace
