// The page's OBJ reader, a module of its own beside the program: tinyobjloader
// parses through the C++ streams and their locales, more than the rest of the
// program together, and only a page that opens a model needs it. The program
// gets the plain list the desktop's importer child hands over, and checks it.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>

#include "model/mesh_wire.h"
#include "model/obj_reader.h"

namespace {

// The list of the last read, kept until the next.
std::string list;

}  // namespace

// The list for the size bytes of OBJ text at text: a mesh or an error; its
// length. orb3d_obj_list() is where it is.
extern "C" EMSCRIPTEN_KEEPALIVE size_t orb3d_read_obj(const char* text, size_t size) {
    Mesh mesh;
    std::string reason;
    list =
        ReadObj(std::string(text, size), &mesh, &reason) ? EncodeMesh(mesh) : EncodeError(reason);
    return list.size();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* orb3d_obj_list() {
    return list.data();
}
