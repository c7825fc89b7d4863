/*
 * Answers questions about the table kModelFormats: which row a path belongs to, and the texts made
 * from its rows. The lookup goes by the extension alone, without opening the file. The MIME list,
 * the page's accept list and the printed listing each walk the table in its own order, so they
 * follow whatever rows it has.
 */
#include "model/model_format.h"

#include <cctype>
#include <cstdio>

namespace {

// True when the space-separated list holds the word.
bool ListHas(const char* list, const std::string& word) {
    const char* p = list;
    while (*p != '\0') {
        const char* end = p;
        while (*end != '\0' && *end != ' ') {
            ++end;
        }
        // The lengths must agree as well as the letters, so "ob" does not match a listed "obj".
        if (word.size() == size_t(end - p) && word.compare(0, word.size(), p, word.size()) == 0) {
            return true;
        }
        // Steps over the space, or stays on the terminator, which ends the loop.
        p = *end == ' ' ? end + 1 : end;
    }
    return false;
}

// ".a .b" for the list "a b", joined by separator.
std::string Dotted(const char* list, const char* separator) {
    std::string out = ".";
    for (const char* p = list; *p != '\0'; ++p) {
        if (*p == ' ') {
            out += separator;
            out += '.';
        } else {
            out += *p;
        }
    }
    return out;
}

}  // namespace

const ModelFormat* FormatOfPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a directory: "v1.2/part" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return nullptr;
    }
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) {
        // Goes through unsigned char because tolower is undefined for negative values other than
        // EOF.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (extension.empty()) {
        return nullptr;
    }
    // The first row that lists the extension wins.
    for (const ModelFormat& format : kModelFormats) {
        if (ListHas(format.extensions, extension)) {
            return &format;
        }
    }
    return nullptr;
}

const char* ReaderName(ModelReader reader) {
    return reader == ModelReader::kTinyObj ? "tinyobjloader" : "Open Asset Import Library";
}

std::string DesktopMimeTypes() {
    std::string out;
    for (const ModelFormat& format : kModelFormats) {
        if (*format.mimeType != '\0') {
            out += format.mimeType;
            // Each type is followed by a semicolon, the last one included.
            out += ';';
        }
    }
    return out;
}

std::string PageAccept() {
    std::string out;
    for (const ModelFormat& format : kModelFormats) {
        if (format.page) {
            if (!out.empty()) {
                out += ',';
            }
            // A row with several extensions adds them all: "a b" gives ".a,.b".
            out += Dotted(format.extensions, ",");
        }
    }
    return out;
}

std::string FormatListing() {
    std::string out;
    char line[200];
    snprintf(line, sizeof line, "%-30s %-16s %-22s %-26s %s\n", "format", "extensions", "MIME type",
             "reader", "page");
    out += line;
    for (const ModelFormat& format : kModelFormats) {
        // The widths repeat those of the heading line above, which keeps the columns aligned. The
        // string from Dotted lives until the call ends, so its c_str() stays valid for snprintf.
        snprintf(line, sizeof line, "%-30s %-16s %-22s %-26s %s\n", format.name,
                 Dotted(format.extensions, " ").c_str(),
                 *format.mimeType != '\0' ? format.mimeType : "-", ReaderName(format.reader),
                 format.page ? "yes" : "no");
        out += line;
    }
    return out;
}
