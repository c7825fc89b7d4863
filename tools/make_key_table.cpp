// Writes the page's key table from the host key map (host/key_map.cpp): the
// set-1 scan codes by KeyboardEvent.code, as a script that web/glue.js reads.
//
//     make_key_table OUT.js
#include <cstdio>

#include "host/key_map.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.js\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fputs(
        "// Generated from host/key_map.cpp by tools/make_key_table.cpp; not to be edited.\n"
        "// Set-1 scan codes by KeyboardEvent.code: [scan], or [scan, 1] with the E0 prefix.\n"
        "var orb3dKeyScans = {\n",
        out);
    size_t count = 0;
    const pc::KeyRow* rows = pc::KeyRows(&count);
    for (size_t i = 0; i < count; ++i) {
        if (rows[i].code != nullptr) {
            std::fprintf(out, "    %s: [0x%02X%s],\n", rows[i].code, unsigned(rows[i].scan),
                         rows[i].extended ? ", 1" : "");
        }
    }
    std::fputs("};\n", out);
    return std::fclose(out) == 0 ? 0 : 1;
}
