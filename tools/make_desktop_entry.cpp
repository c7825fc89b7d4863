// Writes the menu entry from its template, with MimeType= listing the MIME
// types of the table of model formats, so that a file manager offers orb3d
// for exactly the formats this build reads.
//
//   make_desktop_entry TEMPLATE OUTPUT
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "model/model_format.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_desktop_entry TEMPLATE OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string mark = "@ORB3D_MIME_TYPES@";
    const size_t at = text.find(mark);
    if (!in || at == std::string::npos) {
        std::fprintf(stderr, "make_desktop_entry: %s has no %s\n", argv[1], mark.c_str());
        return 1;
    }
    text.replace(at, mark.size(), DesktopMimeTypes());
    std::ofstream out(argv[2], std::ios::binary);
    out << text;
    return out ? 0 : 1;
}
