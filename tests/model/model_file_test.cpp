#include "model/model_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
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
        {Write("lines.obj", "v 0 0 0\nv 1 0 0\nl 1 2\n"), "it holds no faces"},
        {Write("text.obj", "hello world\n"), "it holds no faces"},
        {Write("huge.off", "OFF\n3 4000000000 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"), ""},
        {Write("cut.stl", stl.substr(0, stl.size() / 2 + 7)), ""},
        {Write("cut.ply", ply.substr(0, ply.size() / 3)), ""},
        {Write("noise.stl", std::string(4096, '\xA5')), ""},
        {Write("noise.glb", "glTF\x02\x00\x00\x00" + std::string(64, '\xff')), ""},
        {(dir_ / "pipe.obj").string(), "not a regular file"},
        {dir_.string(), "is a directory"},
        {(dir_ / "absent.ply").string(), "No such file or directory"},
    };
    for (const auto& [path, reason] : cases) {
        const std::string got = Load(path);
        EXPECT_NE(got, "") << path;
        if (!reason.empty()) {
            EXPECT_EQ(got, reason) << path;
        }
    }
}

const std::string kStandIn = ORB3D_BINARY_DIR "/tests/stand_in_importer";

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
         {Case{"crash", "cannot read it: the importer failed on it"},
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

}  // namespace
