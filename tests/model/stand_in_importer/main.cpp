// The importer with readers that do to it what a hostile file may do to the
// real one, chosen by the file's name: everything else is orb3d-import's own
// code, started the way the program starts it.
#include <fcntl.h>
#include <signal.h>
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

// A list near the largest within the limits: 16 million vertices in 5
// million faces of six corners.
std::string Large() {
    Mesh m;
    m.vertices.resize(kMaxModelVertices);
    for (size_t v = 0; v < m.vertices.size(); ++v) {
        m.vertices[v] = {double(v), double(v % 7), double(v % 11)};
    }
    m.corners.resize(size_t(kMaxModelFaces) * 6);
    m.faceStarts.resize(kMaxModelFaces + 1);
    for (uint32_t f = 0; f < kMaxModelFaces; ++f) {
        m.faceStarts[f] = f * 6;
    }
    m.faceStarts.back() = static_cast<uint32_t>(m.corners.size());
    for (size_t c = 0; c < m.corners.size(); ++c) {
        m.corners[c] = static_cast<uint32_t>(c % kMaxModelVertices);
    }
    return EncodeMesh(m);
}

std::string Read(const std::string& path, ImportClock&) {
    // The file's name without its folder and extension.
    std::string name = path.substr(path.rfind('/') + 1);
    name = name.substr(0, name.find('.'));
    if (name == "crash") {
        std::abort();
    }
    if (name == "hang") {
        for (;;) {
            pause();
        }
    }
    // A reader that keeps even its own clock from ending it.
    if (name == "stuck") {
        sigset_t alarm;
        sigemptyset(&alarm);
        sigaddset(&alarm, SIGALRM);
        sigprocmask(SIG_BLOCK, &alarm, nullptr);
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
    if (name == "large") {
        return Large();
    }
    return Square();
}

}  // namespace

int main(int argc, char** argv) {
    RunImporter(argc, argv, Read);
}
