#include "model/model_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>

#include "model/obj_reader.h"
#include "model/other_formats.h"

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

// The whole file, which has been found to be a regular file of a size the
// program takes.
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

std::shared_ptr<const Model> Finish(Mesh mesh, const ModelOptions& options, const std::string& name,
                                    std::string* reason) {
    if (!mesh.Check(reason)) {
        return nullptr;
    }
    return std::make_shared<const Model>(std::move(mesh), options, name);
}

}  // namespace

std::string FileNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::shared_ptr<const Model> ModelFromObjText(const std::string& text, const ModelOptions& options,
                                              const std::string& name, std::string* reason) {
    Mesh mesh;
    if (!ReadObj(text, &mesh, reason)) {
        return nullptr;
    }
    return Finish(std::move(mesh), options, name, reason);
}

std::shared_ptr<const Model> LoadModel(const std::string& path, const ModelOptions& options,
                                       std::string* reason) {
    // Opened without blocking, so that a FIFO or a device never stalls the
    // program; only a regular file is read.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *reason = std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    std::string text;
    bool ok = fstat(fd, &st) == 0;
    if (!ok) {
        *reason = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        *reason = S_ISDIR(st.st_mode) ? "is a directory" : "not a regular file";
        ok = false;
    } else if (st.st_size == 0) {
        *reason = "the file is empty";
        ok = false;
    } else if (static_cast<uint64_t>(st.st_size) > kMaxModelFileBytes) {
        *reason = "too large (over 256 MB)";
        ok = false;
    } else if (IsObj(path)) {
        ok = ReadWhole(fd, static_cast<size_t>(st.st_size), &text, reason);
    }
    close(fd);
    if (!ok) {
        return nullptr;
    }
    if (IsObj(path)) {
        return ModelFromObjText(text, options, FileNameOf(path), reason);
    }
    Mesh mesh;
    if (!ReadOtherFormat(path, options.importer, &mesh, reason)) {
        return nullptr;
    }
    return Finish(std::move(mesh), options, FileNameOf(path), reason);
}
