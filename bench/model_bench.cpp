// Models from files: a view step of a 100,000-triangle model (erase, turn,
// project, draw, as the graph window steps) in each lines mode, and of a
// 1,000,000-triangle one, against a plain reference (the same projection in
// double, a plain Bresenham of each distinct edge of the faces turned to the
// eye into a 640 x 480 byte buffer, no clipping); loading an OBJ and a binary
// STL of that model against the libraries' own read of the same file; and
// what the process keeps per triangle once the model is shown with hidden
// lines removed. The models are generated here.
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <tiny_obj_loader.h>
#include <unistd.h>

#include <assimp/Importer.hpp>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/client_screen.h"
#include "model/model.h"
#include "model/model_file.h"
#include "pc/graphics.h"
#include "viewer/graph_window.h"
#include "viewer/model_projection.h"
#include "viewer/view_state.h"

namespace {

// Every benchmark here runs with the heap's large blocks kept and reused, as
// in a program that has run a while: otherwise each read pays fresh page
// faults or not depending on which benchmark ran before it and how far that
// one grew the heap.
const bool heapKept = [] {
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    return true;
}();

constexpr int kRings = 250;
constexpr int kSides = 200;  // 2 * 250 * 200 = 100,000 triangles
constexpr size_t kTriangles = 2 * kRings * kSides;
// 2 * 1000 * 500 = 1,000,000 triangles.
constexpr int kBigRings = 1000;
constexpr int kBigSides = 500;

// A torus of 2 * rings * sides triangles wound outwards: closed and
// consistently oriented, so the back faces are left out as on the house.
Mesh Torus(int rings = kRings, int sides = kSides) {
    Mesh m;
    for (int i = 0; i < rings; ++i) {
        const double u = 2 * M_PI * i / rings;
        for (int j = 0; j < sides; ++j) {
            const double v = 2 * M_PI * j / sides;
            const double r = 3 + std::cos(v);
            m.vertices.push_back({r * std::cos(u), std::sin(v), r * std::sin(u)});
        }
    }
    auto at = [rings, sides](int i, int j) {
        return static_cast<uint32_t>((i % rings) * sides + (j % sides));
    };
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < sides; ++j) {
            const uint32_t a[] = {at(i, j), at(i, j + 1), at(i + 1, j + 1)};
            const uint32_t b[] = {at(i, j), at(i + 1, j + 1), at(i + 1, j)};
            m.AddFace(a, 3);
            m.AddFace(b, 3);
        }
    }
    return m;
}

std::shared_ptr<const Model> TorusModel(bool big = false) {
    Mesh m = big ? Torus(kBigRings, kBigSides) : Torus();
    std::string reason;
    if (!m.Check(&reason)) {
        std::abort();
    }
    return std::make_shared<const Model>(std::move(m), ModelOptions{}, "torus", "generated");
}

constexpr LineMode kStepModes[] = {LineMode::kFront, LineMode::kVisible, LineMode::kOutline};

// Range 0: the lines mode (kStepModes); range 1: 1 for the big torus.
void BM_ModelViewStep(benchmark::State& state) {
    const bool big = state.range(1) != 0;
    const auto model = TorusModel(big);
    const ModelLook look{kStepModes[state.range(0)], ColourMode::kGreen, UpAxis::kPlusY};
    StartClientGraphics();
    ViewState view = ModelStartView();
    ModelProjection picture;
    picture.Project(*model, view, FirstWindowArea(), look);
    picture.Draw();
    for (auto _ : state) {
        picture.Erase();
        view.ApplyKey(KEY_TURN_LEFT);
        picture.Project(*model, view, FirstWindowArea(), look);
        picture.Draw();
    }
    state.counters["triangles"] = double(big ? 2 * kBigRings * kBigSides : kTriangles);
    state.counters["edges"] = double(picture.edgesDrawn);
    state.counters["pixels"] = double(picture.litPixels);
    closegraph();
}
BENCHMARK(BM_ModelViewStep)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->ArgNames({"mode", "big"})
    ->Unit(benchmark::kMillisecond);

void Bresenham(std::vector<uint8_t>& screen, int x0, int y0, int x1, int y1, uint8_t colour) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        if (x0 >= 0 && x0 < 640 && y0 >= 0 && y0 < 480) {
            screen[size_t(y0) * 640 + size_t(x0)] = colour;
        }
        if (x0 == x1 && y0 == y1) {
            break;
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// The plain reference of a view step: the same double projection and
// back-face test, each visible distinct edge once, no clipping. Range 0: 1
// for the big torus.
void BM_ModelViewStepReference(benchmark::State& state) {
    const auto model = TorusModel(state.range(0) != 0);
    std::vector<uint8_t> screen(640 * 480);
    std::vector<int> lines;
    std::vector<double> sx(model->vertices.size()), sy(model->vertices.size());
    std::vector<uint8_t> drawn(model->edges.size());
    ViewState view = ModelStartView();
    for (auto _ : state) {
        for (size_t i = 0; i < lines.size(); i += 4) {
            Bresenham(screen, lines[i], lines[i + 1], lines[i + 2], lines[i + 3], 0);
        }
        view.ApplyKey(KEY_TURN_LEFT);
        const double st = std::sin(double(view.theta)), ct = std::cos(double(view.theta));
        const double sp = std::sin(double(view.phi)), cp = std::cos(double(view.phi));
        const double rho = view.rho, d = view.screenDistance;
        const double ex = rho * sp * ct, ey = rho * sp * st, ez = rho * cp;
        for (size_t k = 0; k < model->vertices.size(); ++k) {
            // The file's y up, as the window turns it.
            const Point3 p{model->vertices[k].z, model->vertices[k].x, model->vertices[k].y};
            const double xe = -p.x * st + p.y * ct;
            const double ye = -p.x * ct * cp - p.y * st * cp + p.z * sp;
            const double ze = -p.x * sp * ct - p.y * st * sp - p.z * cp + rho;
            sx[k] = 257 + d * xe / ze;
            sy[k] = 157 - d * ye / ze;
        }
        std::fill(drawn.begin(), drawn.end(), 0);
        auto world = [&](uint32_t k) {
            const Point3& p = model->vertices[k];
            return Point3{p.z, p.x, p.y};
        };
        for (size_t f = 0; f < model->FaceCount(); ++f) {
            const uint32_t first = model->faceStarts[f];
            const Point3 a = world(model->corners[first]);
            const Point3 b = world(model->corners[first + 1]);
            const Point3 c = world(model->corners[first + 2]);
            const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
            const double wx = c.x - a.x, wy = c.y - a.y, wz = c.z - a.z;
            const double dot = (ex - a.x) * (uy * wz - wy * uz) + (ey - a.y) * (uz * wx - wz * ux) +
                               (ez - a.z) * (ux * wy - wx * uy);
            if (dot > 0) {
                for (uint32_t i = first; i < model->faceStarts[f + 1]; ++i) {
                    drawn[model->edgeOfCorner[i]] = 1;
                }
            }
        }
        lines.clear();
        for (size_t e = 0; e < model->edges.size(); ++e) {
            if (drawn[e] != 0) {
                const ModelEdge& edge = model->edges[e];
                lines.insert(lines.end(),
                             {int(sx[edge.a]), int(sy[edge.a]), int(sx[edge.b]), int(sy[edge.b])});
            }
        }
        for (size_t i = 0; i < lines.size(); i += 4) {
            Bresenham(screen, lines[i], lines[i + 1], lines[i + 2], lines[i + 3], 2);
        }
        benchmark::DoNotOptimize(screen.data());
    }
    state.counters["segments"] = double(lines.size() / 4);
}
BENCHMARK(BM_ModelViewStepReference)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"big"})
    ->Unit(benchmark::kMillisecond);

// The files written, removed when the benchmarks end.
struct WrittenFiles {
    ~WrittenFiles() {
        for (const std::string& p : paths) {
            if (!p.empty()) {
                std::remove(p.c_str());
            }
        }
    }
    std::string paths[2];
};
WrittenFiles written;

// The torus as an OBJ text and as a binary STL, in the temporary folder.
const std::string& TorusFile(bool obj) {
    std::string& path = written.paths[obj ? 0 : 1];
    if (!path.empty()) {
        return path;
    }
    const Mesh m = Torus();
    path = (std::filesystem::temp_directory_path() /
            ("orb3d-bench-torus-" + std::to_string(getpid()) + (obj ? ".obj" : ".stl")))
               .string();
    std::ofstream out(path, std::ios::binary);
    if (obj) {
        char line[100];
        for (const Point3& p : m.vertices) {
            snprintf(line, sizeof line, "v %.6f %.6f %.6f\n", p.x, p.y, p.z);
            out << line;
        }
        for (size_t f = 0; f < m.FaceCount(); ++f) {
            const uint32_t* c = &m.corners[m.faceStarts[f]];
            snprintf(line, sizeof line, "f %u %u %u\n", c[0] + 1, c[1] + 1, c[2] + 1);
            out << line;
        }
    } else {
        const char header[80] = "orb3d benchmark torus";
        out.write(header, sizeof header);
        const uint32_t count = static_cast<uint32_t>(m.FaceCount());
        out.write(reinterpret_cast<const char*>(&count), 4);
        for (size_t f = 0; f < m.FaceCount(); ++f) {
            float record[12] = {};
            for (int k = 0; k < 3; ++k) {
                const Point3& p = m.vertices[m.corners[m.faceStarts[f] + size_t(k)]];
                record[3 + 3 * k] = float(p.x);
                record[4 + 3 * k] = float(p.y);
                record[5 + 3 * k] = float(p.z);
            }
            out.write(reinterpret_cast<const char*>(record), sizeof record);
            out.write("\0\0", 2);
        }
    }
    return path;
}

// The build's importer for the formats besides OBJ.
ModelOptions WithImporter() {
    ModelOptions options;
    options.importer = ORB3D_BINARY_DIR "/orb3d-import";
    return options;
}

void BM_LoadModel(benchmark::State& state) {
    const std::string& path = TorusFile(state.range(0) == 0);
    for (auto _ : state) {
        std::string reason;
        auto model = LoadModel(path, WithImporter(), &reason);
        if (model == nullptr) {
            state.SkipWithError(reason.c_str());
            return;
        }
        benchmark::DoNotOptimize(model.get());
    }
}
BENCHMARK(BM_LoadModel)->Arg(0)->Arg(1)->ArgNames({"stl"})->Unit(benchmark::kMillisecond);

// The library's own read of the same file: tinyobjloader for the OBJ,
// assimp (with the program's flags, in this process) for the STL.
void BM_LibraryRead(benchmark::State& state) {
    const bool obj = state.range(0) == 0;
    const std::string& path = TorusFile(obj);
    for (auto _ : state) {
        if (obj) {
            tinyobj::ObjReaderConfig config;
            config.triangulate = false;
            config.vertex_color = false;
            tinyobj::ObjReader reader;
            std::ifstream in(path, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            reader.ParseFromString(text.str(), std::string(), config);
            benchmark::DoNotOptimize(reader.GetShapes().data());
        } else {
            Assimp::Importer importer;
            const aiScene* scene = importer.ReadFile(path, aiProcess_PreTransformVertices);
            benchmark::DoNotOptimize(scene);
        }
    }
}
BENCHMARK(BM_LibraryRead)->Arg(0)->Arg(1)->ArgNames({"stl"})->Unit(benchmark::kMillisecond);

size_t HeapInUse() {
    return mallinfo2().uordblks;
}

size_t Resident() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (f != nullptr) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(f);
    }
    return size_t(resident) * size_t(sysconf(_SC_PAGESIZE));
}

// Bytes a triangle costs once the STL's model is shown in a window's
// projection with hidden lines removed: the heap in use and the resident
// size, after the reading's scratch is given back.
void BM_ShownModelMemory(benchmark::State& state) {
    const std::string& path = TorusFile(false);
    StartClientGraphics();
    double heap = 0, resident = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const size_t heapBefore = HeapInUse(), residentBefore = Resident();
        std::string reason;
        auto model = LoadModel(path, WithImporter(), &reason);
        auto picture = std::make_unique<ModelProjection>();
        picture->Project(*model, ModelStartView(), FirstWindowArea(),
                         {LineMode::kVisible, ColourMode::kGreen, UpAxis::kPlusY});
        picture->Draw();
        malloc_trim(0);
        heap = double(HeapInUse() - heapBefore) / kTriangles;
        resident = double(Resident() - residentBefore) / kTriangles;
        benchmark::DoNotOptimize(picture.get());
    }
    state.counters["heap_bytes_per_triangle"] = heap;
    state.counters["resident_bytes_per_triangle"] = resident;
    closegraph();
}
BENCHMARK(BM_ShownModelMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
