// The page's OBJ reader, a module of its own beside the program: tinyobjloader
// parses through the C++ streams and their locales, more than the rest of the
// program together, and only a page that opens a model needs it. The program
// gets the plain list the desktop's importer child hands over, and checks it.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/mesh_wire.h"
#include "model/obj_reader.h"

// The list for the size bytes of OBJ text at text, a mesh or an error, in a
// block of its own that the caller frees: its length in the first four bytes
// (little-endian), then the list. Null when there is no memory for it.
extern "C" EMSCRIPTEN_KEEPALIVE uint8_t* orb3d_read_obj(const char* text, size_t size) {
    Mesh mesh;
    std::string reason;
    const std::string list =
        ReadObj(std::string(text, size), &mesh, &reason) ? EncodeMesh(mesh) : EncodeError(reason);
    auto* block = static_cast<uint8_t*>(std::malloc(4 + list.size()));
    if (block != nullptr) {
        const auto length = static_cast<uint32_t>(list.size());
        std::memcpy(block, &length, 4);
        std::memcpy(block + 4, list.data(), list.size());
    }
    return block;
}
