#include <emscripten/emscripten.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "model/mesh_wire.h"
#include "model/model_file.h"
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

bool ReadFormat(const ModelFormat& format, const std::string& path, uint64_t, Mesh* mesh,
                std::string* reason, const ReadWatch&) {
    if (!format.page) {
        *reason = "the page opens OBJ files only";
        return false;
    }
    uint64_t size = 0;
    const int fd = OpenRegularFile(path, &size, reason);
    if (fd < 0) {
        return false;
    }
    std::string text;
    const bool read = ReadWholeFile(fd, size, &text, reason);
    close(fd);
    return read && ReadObj(text, mesh, reason);
}
