/*
 * Takes a path to a placed model, with a short reason text for whatever stops it on the way.
 * LoadModel opens the file to check its kind and size, picks the format from the path, has a
 * reader fill a Mesh and hands that to PlacedModel, which checks it before building the Model.
 * Running out of memory in either function becomes a reason too, not an exception. ReadWholeFile
 * works on a descriptor from OpenRegularFile and leaves it open.
 */
#include "model/model_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "model/build_readers.h"
#include "model/model_format.h"

namespace {

constexpr const char* kNoMemory = "not enough memory to show it";

// The length of the UTF-8 sequence that starts text[at], 0 when none does
// there or it encodes a control character.
size_t PrintableSequence(const std::string& text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // Lead bytes 0x80 to 0xBF are continuations, and 0xC0 and 0xC1 could only begin overlong
    // forms, so they give 0; 0xC3 gives 2. From 0xF5 up the code point would lie beyond U+10FFFF.
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (lead >= 0xF5 || at + length > text.size()) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        // Each byte after the lead must have the form 10xxxxxx.
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    // U+0080 to U+009F, the second set of control codes.
    if (lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
        return 0;
    }
    return length;
}

}  // namespace

std::string FileNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    // A path that ends in a slash gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string EscapedName(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            // Doubled so that a backslash and an n in the text stay distinct from the escape
            // written for a newline.
            if (c == '\\') {
                out += '\\';
            }
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (const size_t length = c >= 0x80 ? PrintableSequence(text, i) : 0; length > 0) {
            out.append(text, i, length);
            i += length;
            continue;
        }
        // The longest escape, such as \x9B, is four characters and a terminator.
        char escape[8];
        switch (c) {
            case '\n':
                snprintf(escape, sizeof escape, "\\n");
                break;
            case '\t':
                snprintf(escape, sizeof escape, "\\t");
                break;
            case '\r':
                snprintf(escape, sizeof escape, "\\r");
                break;
            case 0x1B:
                snprintf(escape, sizeof escape, "\\e");
                break;
            default:
                snprintf(escape, sizeof escape, "\\x%02X", c);
                break;
        }
        out += escape;
        // One byte only is consumed, so the bytes after a broken UTF-8 lead are each judged
        // afresh.
        ++i;
    }
    return out;
}

int OpenRegularFile(const std::string& path, uint64_t* size, std::string* reason) {
    // O_CLOEXEC keeps the descriptor out of programs this process starts, and O_NOCTTY keeps a
    // terminal opened by mistake from becoming the controlling one.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *reason = std::strerror(errno);
        return -1;
    }
    struct stat st {};
    // Asks about the open descriptor, not the path, so the answer holds for the very file opened
    // even if the path is replaced meanwhile.
    if (fstat(fd, &st) != 0) {
        *reason = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        *reason = S_ISDIR(st.st_mode) ? "is a directory" : "not a regular file";
    } else if (st.st_size == 0) {
        *reason = "the file is empty";
    } else if (static_cast<uint64_t>(st.st_size) > kMaxModelFileBytes) {
        *reason = TooLarge(SizeLimit::kFileBytes);
    } else {
        *size = static_cast<uint64_t>(st.st_size);
        // The caller now owns the descriptor; every failure after the open falls through to the
        // close below.
        return fd;
    }
    close(fd);
    return -1;
}

bool ReadWholeFile(int fd, uint64_t size, std::string* text, std::string* reason) {
    text->resize(static_cast<size_t>(size));
    size_t done = 0;
    while (done < text->size()) {
        // One read may return fewer bytes than asked for, so the loop goes on from done. A
        // signal's interruption is retried, and 0 means the file ended before the expected size.
        const ssize_t n = read(fd, text->data() + done, text->size() - done);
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

std::shared_ptr<const Model> PlacedModel(Mesh mesh, const ModelOptions& options,
                                         const std::string& name, const std::string& format,
                                         std::string* reason) {
    try {
        // Must come before the Model is built: its constructor indexes vertices by corner numbers
        // without checking them.
        if (!mesh.Check(reason)) {
            return nullptr;
        }
        return std::make_shared<const Model>(std::move(mesh), options, name, format);
    } catch (const std::bad_alloc&) {
        *reason = kNoMemory;
        return nullptr;
    }
}

std::shared_ptr<const Model> LoadModel(const std::string& path, const ModelOptions& options,
                                       std::string* reason, const ReadWatch& watch) {
    try {
        uint64_t size = 0;
        const int fd = OpenRegularFile(path, &size, reason);
        if (fd < 0) {
            return nullptr;
        }
        // The descriptor served for the checks and the size; the reader below is given the path.
        close(fd);
        const ModelFormat* format = FormatOfPath(path);
        if (format == nullptr) {
            *reason = "not a model format orb3d reads (orb3d --list-formats lists them)";
            return nullptr;
        }
        Mesh mesh;
        if (!ReadWithBuildReaders(*format, path, options.importer, size, &mesh, reason, watch)) {
            return nullptr;
        }
        return PlacedModel(std::move(mesh), options, EscapedName(FileNameOf(path)), format->name,
                           reason);
    } catch (const std::bad_alloc&) {
        *reason = kNoMemory;
        return nullptr;
    }
}
