#include <emscripten/emscripten.h>

#include <cstdint>
#include <vector>

#include "model/build_readers.h"
#include "model/mesh_wire.h"

// The page's reader worker (web/glue.js): the length of the list it has for
// the file, or why there is none, or -1 while it reads the file (the first
// ask sets it to); then the list itself.
EM_JS(int, WebReadModel, (const char* path),
      { return Module.orb3dReader.read(UTF8ToString(path)); });
EM_JS(void, WebTakeModelList, (uint8_t * out), { Module.orb3dReader.take(out); });
// Sleeps until the worker is done or ms have passed: the stack unwinds to the
// browser, and the worker's answer or the timer rewinds it.
EM_JS(void, WebWaitForRead, (int ms),
      { return Asyncify.handleSleep(function(wakeUp) { Module.orb3dReader.wait(ms, wakeUp); }); });
EM_JS(void, WebCancelRead, (), { Module.orb3dReader.cancel(); });

namespace {

// How long one wait on the worker lasts before the watch is asked, as the
// desktop waits on its importer.
constexpr int kWatchMs = 10;

}  // namespace

// The worker reads the file by the table's rows for the page.
bool ReadWithBuildReaders(const ModelFormat&, const std::string& path, const std::string&, uint64_t,
                          Mesh* mesh, std::string* reason, const ReadWatch& watch) {
    int size = 0;
    while ((size = WebReadModel(path.c_str())) < 0) {
        if (watch != nullptr && !watch()) {
            WebCancelRead();
            *reason = kReadCancelled;
            return false;
        }
        WebWaitForRead(kWatchMs);
    }
    std::vector<uint8_t> list(static_cast<size_t>(size));
    WebTakeModelList(list.data());
    return DecodeMesh(list.data(), list.size(), mesh, reason);
}
