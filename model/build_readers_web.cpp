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

// The worker has read the file by the table's rows for the page already.
bool ReadWithBuildReaders(const ModelFormat&, const std::string& path, const std::string&, uint64_t,
                          Mesh* mesh, std::string* reason, const ReadWatch&) {
    std::vector<uint8_t> list(static_cast<size_t>(WebReadModel(path.c_str())));
    WebTakeModelList(list.data());
    return DecodeMesh(list.data(), list.size(), mesh, reason);
}
