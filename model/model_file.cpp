#include "model/model_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "model/build_readers.h"

namespace {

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
    Mesh mesh;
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
    } else {
        ok = ReadWithBuildReaders(path, options.importer, fd, static_cast<size_t>(st.st_size),
                                  &mesh, reason);
    }
    close(fd);
    if (!ok) {
        return nullptr;
    }
    return Finish(std::move(mesh), options, FileNameOf(path), reason);
}
