#include <emscripten/emscripten.h>

#include <cstdint>
#include <vector>

#include "model/build_readers.h"
#include "model/mesh_wire.h"

// The list the page's reader left for the file (web/glue.js), or why there
// is none; its length, then the list itself.
EM_JS(int, WebReadModel, (const char* path),
      { return Module.orb3dReader.read(UTF8ToString(path)); });
EM_JS(void, WebTakeModelList, (uint8_t * out), { Module.orb3dReader.take(out); });

bool ReadWithBuildReaders(const std::string& path, const std::string& importer, int fd, size_t size,
                          Mesh* mesh, std::string* reason) {
    (void)importer;
    (void)fd;
    (void)size;
    std::vector<uint8_t> list(static_cast<size_t>(WebReadModel(path.c_str())));
    WebTakeModelList(list.data());
    return DecodeMesh(list.data(), list.size(), mesh, reason);
}
