#include <emscripten/emscripten.h>

#include <cstdint>
#include <vector>

#include "model/mesh_wire.h"
#include "model/obj_reader.h"
#include "model/other_formats.h"

// OBJ goes through the page's reader module (orb3d-obj.js), which the page
// has loaded before it hands over a file.
EM_JS(int, WebReadObj, (const char* text, size_t size),
      { return Module.orb3dObjReader.read(HEAPU8.subarray(text, text + size)); });
EM_JS(void, WebTakeObjList, (uint8_t * out), { Module.orb3dObjReader.take(out); });

bool ReadObj(const std::string& text, Mesh* mesh, std::string* reason) {
    std::vector<uint8_t> list(static_cast<size_t>(WebReadObj(text.data(), text.size())));
    WebTakeObjList(list.data());
    return DecodeMesh(list.data(), list.size(), mesh, reason);
}

bool ReadOtherFormat(const std::string& path, const std::string& importer, Mesh* mesh,
                     std::string* reason) {
    (void)path;
    (void)importer;
    (void)mesh;
    *reason = "the page opens OBJ files only";
    return false;
}
