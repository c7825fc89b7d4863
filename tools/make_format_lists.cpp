// The lists that the table of model formats (model/model_format.h) gives the
// files around the program, written at build time:
//
//   make_format_lists desktop TEMPLATE OUTPUT  the menu entry from its template,
//                                              MimeType= the rows' MIME types
//   make_format_lists accept                   the page picker's accept, on
//                                              standard output
//   make_format_lists js OUTPUT                the table for the page's scripts
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "model/model_format.h"

namespace {

// Returns 0 when written and 1 on failure, which main passes on as the exit status. The output is
// opened only after the template has passed its check, so a bad template leaves an earlier output
// as it was.
int DesktopEntry(const char* from, const char* to) {
    std::ifstream in(from, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string mark = "@ORB3D_MIME_TYPES@";
    const size_t at = text.find(mark);
    // Reading through the buffer iterators does not mark the stream at end of file, so !in here
    // means that the template could not be opened.
    if (!in || at == std::string::npos) {
        std::fprintf(stderr, "make_format_lists: %s has no %s\n", from, mark.c_str());
        return 1;
    }
    // Only the first mark is replaced; a second one would stay in the output.
    text.replace(at, mark.size(), DesktopMimeTypes());
    std::ofstream out(to, std::ios::binary);
    out << text;
    return out ? 0 : 1;
}

// A JavaScript string literal of the text.
std::string Quoted(const char* text) {
    std::string out = "'";
    for (const char* c = text; *c != '\0'; ++c) {
        // The backslash goes in ahead of the character, so it's becomes 'it\'s'. Other characters
        // pass unchanged, so a line break in the text would break the literal.
        if (*c == '\'' || *c == '\\') {
            out += '\\';
        }
        out += *c;
    }
    return out + "'";
}

int Script(const char* to) {
    std::string text =
        "// Made from model/model_format.h by tools/make_format_lists.cpp: the model\n"
        "// formats, each with its extensions, MIME type, reader and whether the page\n"
        "// reads it; the program's Module.orb3dFormats where it is the program's\n"
        "// pre-js, the reader worker's global, or what require gives under node.\n"
        "var orb3dFormats = [\n";
    // Rows keep the table's order, which decides the lookup below: the first row with the
    // extension wins. Extensions must be parted by single spaces, since split(' ') turns a doubled
    // one into an empty extension, which a name without a dot would match.
    for (const ModelFormat& f : kModelFormats) {
        text += "  {name: " + Quoted(f.name) + ", extensions: " + Quoted(f.extensions) +
                ".split(' '), mime: " + Quoted(f.mimeType) +
                ", reader: " + Quoted(ReaderName(f.reader)) +
                ", page: " + (f.page ? "true" : "false") + "},\n";
    }
    // Only the file's name is lowered, so the table's extensions must be lower case: House.STL
    // gives stl. Module is tested before module because a program run under node can have both,
    // and its exports must then stay untouched.
    text +=
        "];\n"
        "// The row of a file's name by its extension, whatever its case, or null, as\n"
        "// the program's FormatOfPath finds it.\n"
        "orb3dFormats.of = function(name) {\n"
        "  var dot = name.lastIndexOf('.');\n"
        "  var extension = dot < 0 ? '' : name.slice(dot + 1).toLowerCase();\n"
        "  for (var i = 0; i < orb3dFormats.length; ++i) {\n"
        "    if (orb3dFormats[i].extensions.indexOf(extension) >= 0) {\n"
        "      return orb3dFormats[i];\n"
        "    }\n"
        "  }\n"
        "  return null;\n"
        "};\n"
        "if (typeof Module === 'object') {\n"
        "  Module.orb3dFormats = orb3dFormats;\n"
        "} else if (typeof module === 'object' && module.exports) {\n"
        "  module.exports = orb3dFormats;\n"
        "}\n";
    std::ofstream out(to, std::ios::binary);
    out << text;
    return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "desktop") == 0) {
        return DesktopEntry(argv[2], argv[3]);
    }
    if (argc == 2 && std::strcmp(argv[1], "accept") == 0) {
        // No newline follows, so the output is exactly the attribute's value.
        std::printf("%s", PageAccept().c_str());
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "js") == 0) {
        return Script(argv[2]);
    }
    // An unknown word or a wrong number of arguments ends here, with 2 to tell it from a failed
    // write's 1.
    std::fprintf(stderr, "usage: make_format_lists desktop TEMPLATE OUTPUT | accept | js OUTPUT\n");
    return 2;
}
