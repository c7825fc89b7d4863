// The page's model readers' own module, run in the page's reader worker
// (reader_worker.js): tinyobjloader for OBJ, and the plain list of a scene
// that the importer library's browser build gave. tinyobjloader parses
// through the C++ streams and their locales, more than the rest of the
// program together, and only a page that opens a model needs it. The
// program gets the list the desktop's importer child hands over, and checks
// it.
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/mesh_wire.h"
#include "model/obj_reader.h"
#include "model/scene_mesh.h"

namespace {

// A list handed to the caller in a block of its own, which the caller frees:
// its length in the first four bytes (little-endian), then the list. Null
// when there is no memory for it.
uint8_t* Handed(const std::string& list) {
    auto* block = static_cast<uint8_t*>(std::malloc(4 + list.size()));
    if (block != nullptr) {
        const auto length = static_cast<uint32_t>(list.size());
        std::memcpy(block, &length, 4);
        std::memcpy(block + 4, list.data(), list.size());
    }
    return block;
}

}  // namespace

// The list for the size bytes of OBJ text at text, a mesh or an error, handed
// over as Handed() says. The mesh is checked here as the
// desktop's importer checks its own, so that a list is a model the program
// takes (the page decides by it whether a model of its address can be the
// program's start model).
extern "C" EMSCRIPTEN_KEEPALIVE uint8_t* orb3d_read_obj(const char* text, size_t size) {
    Mesh mesh;
    std::string reason;
    return Handed(ReadObj(std::string(text, size), &mesh, &reason) && mesh.Check(&reason)
                      ? EncodeMesh(mesh)
                      : EncodeError(reason));
}

// The list of a scene's parts: part p has vertexCounts[p] vertices, three
// coordinates each in coordinates, faceCounts[p] faces (two indices are a
// line), each of faceSizes' next count of indices, and its material's colour
// in colours[3 p] to colours[3 p + 2], channels from 0 to 1 (NaN for none).
// The file is called name; saysUp is 1 when its scene gives its up axis (0 to
// 2, upSign). Handed over as above.
extern "C" EMSCRIPTEN_KEEPALIVE uint8_t* orb3d_read_scene(
    uint32_t partCount, const uint32_t* vertexCounts, const double* coordinates,
    const uint32_t* faceCounts, const uint32_t* faceSizes, const uint32_t* indices,
    const double* colours, const char* name, int32_t saysUp, int32_t upAxis, int32_t upSign) {
    SceneMesh mesh;
    std::string reason;
    std::string list;
    uint64_t vertexTotal = 0, faceTotal = 0;
    for (uint32_t p = 0; p < partCount; ++p) {
        vertexTotal += vertexCounts[p];
        faceTotal += faceCounts[p];
    }
    if (!mesh.Reserve(vertexTotal, faceTotal, &reason)) {
        list = EncodeError(reason);
    }
    for (uint32_t p = 0; p < partCount && list.empty(); ++p) {
        const double* rgb = colours + 3 * p;
        const uint32_t colour =
            std::isnan(rgb[0]) ? kNoColour : SceneMesh::Colour(rgb[0], rgb[1], rgb[2]);
        if (!mesh.BeginPart(vertexCounts[p], colour, &reason)) {
            list = EncodeError(reason);
            break;
        }
        for (uint32_t v = 0; v < vertexCounts[p]; ++v, coordinates += 3) {
            mesh.AddVertex(coordinates[0], coordinates[1], coordinates[2]);
        }
        for (uint32_t f = 0; f < faceCounts[p]; ++f) {
            if (!mesh.AddFace(indices, *faceSizes, &reason)) {
                list = EncodeError(reason);
                break;
            }
            indices += *faceSizes++;
        }
    }
    if (list.empty()) {
        mesh.SetUp(SceneMesh::FileUp(name, saysUp != 0, upAxis, upSign));
        list = mesh.List();
    }
    return Handed(list);
}
