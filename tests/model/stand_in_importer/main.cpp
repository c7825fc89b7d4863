// The importer with readers that do to it what a hostile file may do to the
// real one, chosen by the file's name: everything else is orb3d-import's own
// code, started the way the program starts it.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/importer.h"
#include "model/mesh_wire.h"

namespace {

std::string Square() {
    Mesh m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const uint32_t quad[] = {0, 1, 2, 3};
    m.AddFace(quad, 4);
    return EncodeMesh(m);
}

std::string Read(const std::string& path) {
    const std::string name = path.substr(path.rfind('/') + 1);
    if (name == "crash") {
        std::abort();
    }
    if (name == "hang") {
        for (;;) {
            pause();
        }
    }
    if (name == "spin") {
        volatile uint64_t turns = 0;
        for (;;) {
            turns = turns + 1;
        }
    }
    if (name == "exhaust") {
        std::vector<std::vector<char>> hoard;
        for (;;) {
            hoard.emplace_back(size_t(64) << 20, 'x');
        }
    }
    if (name == "garbage") {
        return "M\x01\x02\x03\x04";
    }
    // What the importer was given besides its standard descriptors.
    if (name == "inheritance") {
        int variables = 0;
        for (char** e = environ; *e != nullptr; ++e) {
            ++variables;
        }
        int descriptors = 0;
        for (int fd = 3; fd < 1024; ++fd) {
            descriptors += fcntl(fd, F_GETFD) != -1 ? 1 : 0;
        }
        char text[80];
        snprintf(text, sizeof text, "%d variables, %d descriptors", variables, descriptors);
        return EncodeError(text);
    }
    if (name == "throw") {
        throw 1;
    }
    return Square();
}

}  // namespace

int main(int argc, char** argv) {
    RunImporter(argc, argv, Read);
}
