// What a model file becomes inside the program: OBJ text through the reader
// of both builds, or a list as the importer's child hands it back, then the
// check and the placement, then a projection in each lines mode. Every index
// that reaches the viewer names a vertex, every coordinate is finite, the
// placed model lies inside the house's sphere, and the picture holds only
// what its lines lit, in palette colours.
#include <cmath>
#include <string>
#include <utility>

#include "fuzz_input.h"
#include "model/mesh.h"
#include "model/mesh_wire.h"
#include "model/model.h"
#include "model/obj_reader.h"
#include "viewer/model_projection.h"
#include "viewer/view_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t how = in.Byte();
    ModelOptions options;
    options.up = static_cast<UpAxis>(how % kUpAxisCount);
    options.creaseDegrees = (how >> 3 & 7) * 25.0;
    const std::string bytes = in.Rest();
    Mesh mesh;
    std::string reason;
    const bool read = how & 0x80 ? DecodeMesh(reinterpret_cast<const uint8_t*>(bytes.data()),
                                              bytes.size(), &mesh, &reason)
                                 : ReadObj(bytes, &mesh, &reason);
    if (!read || !mesh.Check(&reason)) {
        FUZZ_CHECK(!reason.empty());
        return 0;
    }
    const Model model(std::move(mesh), options, "fuzz");
    const size_t vertices = model.vertices.size();
    FUZZ_CHECK(model.faceStarts.front() == 0 && model.faceStarts.back() == model.corners.size());
    for (size_t f = 0; f < model.FaceCount(); ++f) {
        FUZZ_CHECK(model.faceStarts[f + 1] >= model.faceStarts[f] + 3);
    }
    for (const uint32_t c : model.corners) {
        FUZZ_CHECK(c < vertices);
    }
    FUZZ_CHECK(model.edgeOfCorner.size() == model.corners.size());
    FUZZ_CHECK(model.edgeFlags.size() == model.edges.size());
    FUZZ_CHECK(model.edgeColours.empty() || model.edgeColours.size() == model.edges.size());
    for (const uint32_t e : model.edgeOfCorner) {
        FUZZ_CHECK(e < model.edges.size());
    }
    for (const ModelEdge& e : model.edges) {
        FUZZ_CHECK(e.a < vertices && e.b < vertices && e.a != e.b);
    }
    for (const Point3& p : model.vertices) {
        FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        FUZZ_CHECK(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z) <= kHouseRadius * (1 + 1e-9));
    }

    PictureArea area;
    area.centreX = 257;
    area.centreY = 157;
    area.clip = Rect{0, 0, 533, 314};
    ViewState view;
    view.rho = static_cast<float>(1 + how % 64);
    view.theta = static_cast<float>(how) * 0.1f;
    view.UpdateEye();
    for (const LineMode mode :
         {LineMode::kVisible, LineMode::kOutline, LineMode::kFront, LineMode::kAll}) {
        ModelProjection picture;
        picture.Project(model, view, area, {mode, ColourMode::kFile, model.up});
        FUZZ_CHECK(picture.edgesDrawn <= model.edges.size());
        size_t lit = 0;
        for (int y = 0; y <= area.clip.y2; ++y) {
            for (int x = 0; x <= area.clip.x2; ++x) {
                FUZZ_CHECK(picture.PixelAt(x, y) < 16);
                lit += picture.PixelAt(x, y) != 0;
            }
        }
        FUZZ_CHECK(lit == picture.litPixels);
    }
    return 0;
}
