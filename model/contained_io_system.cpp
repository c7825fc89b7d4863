/*
 * Paths the library asks to read go through Allowed, which resolves them with realpath and
 * compares the result with the model and its folder; Exists and Open both build on it. Open then
 * examines the descriptor it got, wraps it in a FileStream and grants the clock a companion's
 * size. The reason for the first failed read goes into refusal_ and is not replaced by later ones.
 * A stream handed out stays open until Close deletes it.
 */
#include "model/contained_io_system.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/mesh.h"
#include "model/model_file.h"

namespace {

// A file opened for reading, as the library reads it.
class FileStream : public Assimp::IOStream {
  public:
    // Takes over file, which the destructor closes; size is the length found at opening, and
    // FileSize keeps giving that.
    FileStream(FILE* file, size_t size) : file_(file), size_(size) {}
    ~FileStream() override { std::fclose(file_); }
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    size_t Read(void* buffer, size_t size, size_t count) override {
        // Counts whole items, as fread does: with 10 bytes left, items of 4 bytes give 2.
        return size == 0 || count == 0 ? 0 : std::fread(buffer, size, count, file_);
    }
    size_t Write(const void*, size_t, size_t) override { return 0; }
    aiReturn Seek(size_t offset, aiOrigin origin) override {
        const int whence = origin == aiOrigin_SET   ? SEEK_SET
                           : origin == aiOrigin_CUR ? SEEK_CUR
                                                    : SEEK_END;
        return fseeko(file_, static_cast<off_t>(offset), whence) == 0 ? aiReturn_SUCCESS
                                                                      : aiReturn_FAILURE;
    }
    size_t Tell() const override {
        const off_t at = ftello(file_);
        // ftello gives -1 on failure, which as a size_t would be the largest position there is.
        return at < 0 ? 0 : static_cast<size_t>(at);
    }
    size_t FileSize() const override { return size_; }
    void Flush() override {}

  private:
    FILE* file_;
    size_t size_;
};

std::string RealPath(const std::string& path) {
    char real[PATH_MAX];
    // realpath fails unless the file exists, so an empty result also stands for a missing file.
    return realpath(path.c_str(), real) != nullptr ? std::string(real) : std::string();
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    // A bare name lies in the working directory; "/a.obj" must give "/" and not an empty string.
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

ContainedIOSystem::ContainedIOSystem(const std::string& path, ImportClock& clock)
    : named_(path), real_(RealPath(path)), folder_(RealPath(FolderOf(path))), clock_(clock) {
    // The final slash makes the prefix test in Allowed end at a whole folder name: "/m/a/" does
    // not match "/m/ab/x.bin". The root already ends in one.
    if (!folder_.empty() && folder_.back() != '/') {
        folder_ += '/';
    }
}

std::string ContainedIOSystem::Allowed(const char* file, std::string* why) const {
    const std::string given = file != nullptr ? file : "";
    const std::string real = given.empty() ? std::string() : RealPath(given);
    if (real.empty()) {
        *why = "it refers to a file that is not there (" + EscapedName(FileNameOf(given)) + ")";
        return {};
    }
    // The model is compared by itself because it may be a link: folder_ is where the link stands,
    // and real_ can lie elsewhere.
    if (real == real_ || (!folder_.empty() && real.compare(0, folder_.size(), folder_) == 0)) {
        return real;
    }
    *why = "it refers to a file outside its folder (" + EscapedName(FileNameOf(given)) + ")";
    return {};
}

bool ContainedIOSystem::Exists(const char* file) const {
    std::string why;
    const std::string real = Allowed(file, &why);
    struct stat st {};
    // The reason is dropped here, so merely asking for an optional file leaves refusal_ as it was.
    return !real.empty() && lstat(real.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Assimp::IOStream* ContainedIOSystem::Open(const char* file, const char* mode) {
    std::string why;
    // The '+' also catches "r+", which would allow writing.
    if (mode == nullptr || std::strpbrk(mode, "wa+") != nullptr) {
        return nullptr;
    }
    const std::string real = Allowed(file, &why);
    FILE* stream = nullptr;
    uint64_t size = 0;
    if (!real.empty()) {
        // The real path has no link left in it; one put there since is not
        // followed.
        const int fd =
            open(real.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
        struct stat st {};
        // fstat asks about the open descriptor, not the name, so the checks hold for the very file
        // that is read even if the name is replaced meanwhile.
        if (fd < 0 || fstat(fd, &st) != 0) {
            why = "it refers to a file that cannot be read (" + EscapedName(FileNameOf(file)) + ")";
        } else if (!S_ISREG(st.st_mode)) {
            why = "it refers to something that is not a regular file (" +
                  EscapedName(FileNameOf(file)) + ")";
        } else if (static_cast<uint64_t>(st.st_size) > kMaxModelFileBytes) {
            why = "it refers to a file over 256 MB (" + EscapedName(FileNameOf(file)) + ")";
        } else {
            size = static_cast<uint64_t>(st.st_size);
            stream = fdopen(fd, "rb");
            if (stream == nullptr) {
                why = "it refers to a file that cannot be read (" + EscapedName(FileNameOf(file)) +
                      ")";
            }
        }
        // fdopen takes the descriptor over only when it succeeds; after any refusal above it is
        // still open and has to be closed here.
        if (stream == nullptr && fd >= 0) {
            close(fd);
        }
    }
    if (stream == nullptr) {
        if (refusal_.empty()) {
            refusal_ = why;
        }
        return nullptr;
    }
    // A companion opened again adds no time, as insert reports it only once. The model is left out
    // because RunImporter grants its size before the reader starts.
    if (real != real_ && granted_.insert(real).second) {
        clock_.Grant(size);
    }
    return new FileStream(stream, static_cast<size_t>(size));
}

void ContainedIOSystem::Close(Assimp::IOStream* stream) {
    delete stream;
}

bool ContainedIOSystem::CreateDirectory(const std::string&) {
    return false;
}

bool ContainedIOSystem::ChangeDirectory(const std::string&) {
    return false;
}

bool ContainedIOSystem::DeleteFile(const std::string&) {
    return false;
}
