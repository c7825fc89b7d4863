#include "model/mesh_wire.h"

#include <cstring>

namespace {

constexpr char kMeshTag = 'M';
constexpr char kErrorTag = 'E';
constexpr size_t kMaxReason = 200;

void Put(std::string& out, const void* data, size_t size) {
    if (size > 0) {
        out.append(static_cast<const char*>(data), size);
    }
}

// memcpy of nothing, which may come from an empty vector's null data.
void CopyOut(void* to, const uint8_t* from, size_t size) {
    if (size > 0) {
        std::memcpy(to, from, size);
    }
}

}  // namespace

std::string EncodeMesh(const Mesh& mesh) {
    std::string out(1, kMeshTag);
    const uint32_t counts[3] = {static_cast<uint32_t>(mesh.vertices.size()),
                                static_cast<uint32_t>(mesh.FaceCount()),
                                static_cast<uint32_t>(mesh.corners.size())};
    out.reserve(1 + sizeof counts + mesh.vertices.size() * sizeof(Point3) +
                (mesh.FaceCount() + mesh.corners.size()) * sizeof(uint32_t));
    Put(out, counts, sizeof counts);
    Put(out, mesh.vertices.data(), mesh.vertices.size() * sizeof(Point3));
    for (size_t f = 0; f < mesh.FaceCount(); ++f) {
        const uint32_t n = mesh.faceStarts[f + 1] - mesh.faceStarts[f];
        Put(out, &n, sizeof n);
    }
    Put(out, mesh.corners.data(), mesh.corners.size() * sizeof(uint32_t));
    return out;
}

std::string EncodeError(const std::string& reason) {
    std::string out(1, kErrorTag);
    out.append(reason, 0, kMaxReason);
    return out;
}

bool DecodeMesh(const uint8_t* data, size_t size, Mesh* mesh, std::string* reason) {
    if (size >= 1 && data[0] == kErrorTag) {
        reason->clear();
        for (size_t i = 1; i < size && i <= kMaxReason; ++i) {
            const char c = static_cast<char>(data[i]);
            *reason += (c >= 0x20 && c < 0x7F) ? c : '?';
        }
        if (reason->empty()) {
            *reason = "cannot read it";
        }
        return false;
    }
    *reason = "cannot read it: the importer's answer is malformed";
    uint32_t counts[3];
    if (size < 1 + sizeof counts || data[0] != kMeshTag) {
        return false;
    }
    std::memcpy(counts, data + 1, sizeof counts);
    const size_t vertexCount = counts[0], faceCount = counts[1], cornerCount = counts[2];
    if (SizeLimit limit; OverCountLimit(vertexCount, faceCount, cornerCount, &limit)) {
        *reason = TooLarge(limit);
        return false;
    }
    const uint64_t expected = 1 + sizeof counts + uint64_t(vertexCount) * sizeof(Point3) +
                              (uint64_t(faceCount) + cornerCount) * sizeof(uint32_t);
    if (size != expected) {
        return false;
    }
    const uint8_t* p = data + 1 + sizeof counts;
    mesh->vertices.resize(vertexCount);
    CopyOut(mesh->vertices.data(), p, vertexCount * sizeof(Point3));
    p += vertexCount * sizeof(Point3);
    mesh->faceStarts.assign(1, 0);
    mesh->faceStarts.reserve(faceCount + 1);
    uint64_t total = 0;
    for (size_t f = 0; f < faceCount; ++f) {
        uint32_t n;
        std::memcpy(&n, p, sizeof n);
        p += sizeof n;
        total += n;
        if (total > cornerCount) {
            return false;
        }
        mesh->faceStarts.push_back(static_cast<uint32_t>(total));
    }
    if (total != cornerCount) {
        return false;
    }
    mesh->corners.resize(cornerCount);
    CopyOut(mesh->corners.data(), p, cornerCount * sizeof(uint32_t));
    return true;
}
