// orb3d-import: one model file through the reader the table of formats names
// for it, its plain list on standard output. The program starts it for every
// file, so that a reader's faults on a hostile file end this process only.
#include <unistd.h>

#include <new>

#include "model/assimp_reader.h"
#include "model/importer.h"
#include "model/mesh_wire.h"
#include "model/model_file.h"
#include "model/model_format.h"
#include "model/obj_reader.h"

namespace {

std::string ReadObjFile(const std::string& path) {
    std::string reason;
    uint64_t size = 0;
    const int fd = OpenRegularFile(path, &size, &reason);
    if (fd < 0) {
        return EncodeError(reason);
    }
    std::string text;
    const bool read = ReadWholeFile(fd, size, &text, &reason);
    close(fd);
    Mesh mesh;
    if (!read || !ReadObj(text, &mesh, &reason)) {
        return EncodeError(reason);
    }
    // The text is not needed for the check's own room.
    std::string().swap(text);
    if (!mesh.Check(&reason)) {
        return EncodeError(reason);
    }
    return EncodeMesh(mesh);
}

std::string ReadModel(const std::string& path, ImportClock& clock) {
    try {
        const ModelFormat* format = FormatOfPath(path);
        if (format != nullptr && format->reader == ModelReader::kTinyObj) {
            return ReadObjFile(path);
        }
        return ReadWithAssimp(path, clock);
    } catch (const std::bad_alloc&) {
        return EncodeError("cannot read it: out of memory");
    }
}

}  // namespace

int main(int argc, char** argv) {
    RunImporter(argc, argv, ReadModel);
}
