// Writes the plain list's format (model/mesh_wire.h) as a script for the
// page: a global orb3dMeshList with the tags, the header's size and the
// offset of each of its fields, the flags, the sizes of the parts and the
// numbers of the up axes, so that the page's JavaScript never writes them
// again. The same file serves the program's script (as a --pre-js) and a
// worker that loads it by itself.
//
//   make_mesh_list_js output.js
#include <cstdio>

#include "model/mesh.h"
#include "model/mesh_wire.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_mesh_list_js output.js\n");
        return 2;
    }
    FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    using namespace mesh_list;
    std::fprintf(out,
                 "// Generated from model/mesh_wire.h by tools/make_mesh_list_js.cpp.\n"
                 "var orb3dMeshList = {\n"
                 "    meshTag: '%c',\n"
                 "    errorTag: '%c',\n"
                 "    maxReason: %zu,\n"
                 "    headerBytes: %zu,\n"
                 "    field: {vertices: %zu, faces: %zu, corners: %zu, lines: %zu, up: %zu, "
                 "flags: %zu},\n"
                 "    coloursFlag: %u,\n"
                 "    noColour: 0x%08X,\n"
                 "    vertexBytes: %zu,\n"
                 "    numberBytes: %zu,\n"
                 "    up: {",
                 kMeshTag, kErrorTag, kMaxReason, kHeaderBytes, FieldOffset(kVertices),
                 FieldOffset(kFaces), FieldOffset(kCorners), FieldOffset(kLines), FieldOffset(kUp),
                 FieldOffset(kFlags), kColoursFlag, kNoColour, kVertexBytes, kNumberBytes);
    for (uint8_t a = 0; a < kUpAxisCount; ++a) {
        std::fprintf(out, "%s'%s': %u", a == 0 ? "" : ", ", UpAxisName(static_cast<UpAxis>(a)),
                     unsigned(a));
    }
    std::fprintf(out, "}\n};\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
