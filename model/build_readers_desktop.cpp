#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>

#include "model/build_readers.h"
#include "model/child_reader.h"
#include "model/model_file.h"
#include "model/obj_reader.h"

namespace {

bool IsObj(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.size() - dot != 4) {
        return false;
    }
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return ext == "obj";
}

// The whole file.
bool ReadWhole(int fd, size_t size, std::string* text, std::string* reason) {
    text->resize(size);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = read(fd, text->data() + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            *reason = n < 0 ? std::strerror(errno) : "the file is shorter than it was";
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool ReadWithBuildReaders(const std::string& path, const std::string& importer, int fd, size_t size,
                          Mesh* mesh, std::string* reason) {
    if (!IsObj(path)) {
        return ReadInChild(importer, path, ChildLimits{}, mesh, reason);
    }
    std::string text;
    return ReadWhole(fd, size, &text, reason) && ReadObj(text, mesh, reason);
}

std::shared_ptr<const Model> ModelFromObjText(const std::string& text, const ModelOptions& options,
                                              const std::string& name, std::string* reason) {
    Mesh mesh;
    if (!ReadObj(text, &mesh, reason) || !mesh.Check(reason)) {
        return nullptr;
    }
    return std::make_shared<const Model>(std::move(mesh), options, name);
}
