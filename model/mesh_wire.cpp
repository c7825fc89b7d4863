/*
 * Turns a mesh into one flat run of bytes and back. EncodeMesh fills a header from the mesh's
 * counts and appends the arrays behind it. DecodeMesh works in the order tag, header, limits,
 * exact size, and only then reads the arrays, front to back with one moving pointer, in the order
 * they were written. ListBytes ties the two together: it sizes the encoder's buffer and tells the
 * decoder how many bytes must have arrived.
 */
#include "model/mesh_wire.h"

#include <algorithm>
#include <cstring>

namespace mesh_list {

bool ReadHeader(const uint8_t* data, size_t size, Header* header) {
    // The size is tested first, so data[0] is not read when the list is empty.
    if (size < kHeaderBytes || data[0] != kMeshTag) {
        return false;
    }
    // The fields start one byte in, after the tag, so they may be misaligned for uint32_t; they
    // are copied out instead of read through a cast pointer.
    std::memcpy(header->field, data + 1, sizeof header->field);
    return true;
}

// The counts are widened to 64 bits before they are added or multiplied, so no 32-bit header
// values can wrap the sum. One triangle without lines or colours takes 25 + 3 * 24 + (1 + 3) * 4 =
// 113 bytes; with colours it takes 4 more.
uint64_t ListBytes(const Header& h) {
    const uint64_t colours = (h.field[kFlags] & kColoursFlag) != 0
                                 ? (uint64_t(h.field[kFaces]) + h.field[kLines]) * kNumberBytes
                                 : 0;
    return kHeaderBytes + uint64_t(h.field[kVertices]) * kVertexBytes +
           (uint64_t(h.field[kFaces]) + h.field[kCorners] + 2 * uint64_t(h.field[kLines])) *
               kNumberBytes +
           colours;
}

// ListBytes grows with each count and with the colours flag, so setting all of them to their
// largest gives the upper bound.
uint64_t MaxListBytes() {
    Header h{};
    h.field[kVertices] = kMaxModelVertices;
    h.field[kFaces] = kMaxModelFaces;
    h.field[kCorners] = kMaxModelCorners;
    h.field[kLines] = kMaxModelLines;
    h.field[kFlags] = kColoursFlag;
    return ListBytes(h);
}

}  // namespace mesh_list

namespace {

using namespace mesh_list;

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
    Header h{};
    h.field[kVertices] = static_cast<uint32_t>(mesh.vertices.size());
    h.field[kFaces] = static_cast<uint32_t>(mesh.FaceCount());
    h.field[kCorners] = static_cast<uint32_t>(mesh.corners.size());
    h.field[kLines] = static_cast<uint32_t>(mesh.lines.size());
    h.field[kUp] = static_cast<uint32_t>(mesh.up);
    h.field[kFlags] = mesh.HasColours() ? kColoursFlag : 0;
    std::string out(1, kMeshTag);
    out.reserve(static_cast<size_t>(ListBytes(h)));
    Put(out, h.field, sizeof h.field);
    Put(out, mesh.vertices.data(), mesh.vertices.size() * kVertexBytes);
    // Faces travel as sizes, not as starts: faceStarts 0, 3, 7 is written as 3, 4, and DecodeMesh
    // adds them up again.
    for (size_t f = 0; f < mesh.FaceCount(); ++f) {
        const uint32_t n = mesh.faceStarts[f + 1] - mesh.faceStarts[f];
        Put(out, &n, sizeof n);
    }
    Put(out, mesh.corners.data(), mesh.corners.size() * kNumberBytes);
    Put(out, mesh.lines.data(), mesh.lines.size() * 2 * kNumberBytes);
    if (mesh.HasColours()) {
        // A mesh that has not been checked may have fewer entries than faces
        // or lines; the list always has as many as its header says.
        for (size_t f = 0; f < mesh.FaceCount(); ++f) {
            const uint32_t c = f < mesh.faceColours.size() ? mesh.faceColours[f] : kNoColour;
            Put(out, &c, sizeof c);
        }
        for (size_t l = 0; l < mesh.lines.size(); ++l) {
            const uint32_t c = l < mesh.lineColours.size() ? mesh.lineColours[l] : kNoColour;
            Put(out, &c, sizeof c);
        }
    }
    return out;
}

std::string EncodeError(const std::string& reason) {
    std::string out(1, kErrorTag);
    out.append(reason, 0, std::min(reason.size(), kMaxReason));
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
    Header h;
    if (!ReadHeader(data, size, &h)) {
        return false;
    }
    const size_t vertexCount = h.field[kVertices], faceCount = h.field[kFaces];
    const size_t cornerCount = h.field[kCorners], lineCount = h.field[kLines];
    // The limits come before the size comparison, so a model that is too big gets its own reason,
    // and before any vector is sized from these counts.
    if (SizeLimit limit; OverCountLimit(vertexCount, faceCount, cornerCount, &limit)) {
        *reason = TooLarge(limit);
        return false;
    }
    if (lineCount > kMaxModelLines) {
        *reason = TooLarge(SizeLimit::kLines);
        return false;
    }
    // An exact match of the size is what lets the copies below run without bounds checks: each
    // advance of p is a term of ListBytes. Unknown flag bits are refused too.
    if (h.field[kUp] >= kUpAxisCount || (h.field[kFlags] & ~kColoursFlag) != 0 ||
        size != ListBytes(h)) {
        return false;
    }
    const uint8_t* p = data + kHeaderBytes;
    mesh->vertices.resize(vertexCount);
    CopyOut(mesh->vertices.data(), p, vertexCount * kVertexBytes);
    p += vertexCount * kVertexBytes;
    mesh->faceStarts.assign(1, 0);
    mesh->faceStarts.reserve(faceCount + 1);
    // Kept in 64 bits so that adding a 32-bit size cannot wrap. As total never passes cornerCount,
    // which came from a 32-bit field, the narrowing cast below loses nothing.
    uint64_t total = 0;
    for (size_t f = 0; f < faceCount; ++f) {
        uint32_t n;
        std::memcpy(&n, p, sizeof n);
        p += sizeof n;
        total += n;
        if (total > cornerCount) {
            // From here on a false return leaves the mesh partly overwritten.
            return false;
        }
        mesh->faceStarts.push_back(static_cast<uint32_t>(total));
    }
    // With 7 corners, sizes 3 and 5 fail inside the loop at 8, while sizes 3 and 3 end at 6 and
    // fail here.
    if (total != cornerCount) {
        return false;
    }
    mesh->corners.resize(cornerCount);
    CopyOut(mesh->corners.data(), p, cornerCount * kNumberBytes);
    p += cornerCount * kNumberBytes;
    mesh->lines.resize(lineCount);
    CopyOut(mesh->lines.data(), p, lineCount * 2 * kNumberBytes);
    p += lineCount * 2 * kNumberBytes;
    // The caller's mesh may hold colours from earlier use; a list without colours must leave both
    // vectors empty.
    mesh->faceColours.clear();
    mesh->lineColours.clear();
    if ((h.field[kFlags] & kColoursFlag) != 0) {
        mesh->faceColours.resize(faceCount);
        CopyOut(mesh->faceColours.data(), p, faceCount * kNumberBytes);
        p += faceCount * kNumberBytes;
        mesh->lineColours.resize(lineCount);
        CopyOut(mesh->lineColours.data(), p, lineCount * kNumberBytes);
    }
    mesh->up = static_cast<UpAxis>(h.field[kUp]);
    return true;
}
