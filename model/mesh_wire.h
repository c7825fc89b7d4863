// The plain list a file reader hands the program: from the importer child
// through a pipe, from the page's readers through the wasm's memory. This
// header is its one definition; the page's JavaScript gets the same numbers
// from tools/make_mesh_list_js.cpp at build time. Decoding trusts nothing
// of a list.
//
// Every number is in the host's byte order (little-endian on every build).
//   error list  kErrorTag, then a one-line reason of at most kMaxReason bytes
//   mesh list   kMeshTag, then the header's kFieldCount 32-bit fields:
//                 vertices, faces, corners, lines, up (UpAxis's number),
//                 flags (kColoursFlag)
//               then, each as many as the header says:
//                 vertices   three doubles (x, y, z) a vertex
//                 face sizes one 32-bit corner count a face
//                 corners    32-bit vertex numbers from 0, face after face
//                 lines      two 32-bit vertex numbers a line
//                 colours    with kColoursFlag only: one 32-bit 0xRRGGBB a
//                            face, then one a line (kNoColour for none)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/mesh.h"

namespace mesh_list {

constexpr char kMeshTag = 'M';
constexpr char kErrorTag = 'E';
constexpr size_t kMaxReason = 200;

// The header's fields, in their order after the tag.
enum Field : uint8_t { kVertices, kFaces, kCorners, kLines, kUp, kFlags, kFieldCount };
constexpr size_t kFieldBytes = 4;
constexpr size_t kHeaderBytes = 1 + kFieldCount * kFieldBytes;
// Where a field starts, from the list's first byte.
constexpr size_t FieldOffset(Field f) {
    return 1 + size_t(f) * kFieldBytes;
}
constexpr uint32_t kColoursFlag = 1;

constexpr size_t kVertexBytes = 3 * sizeof(double);
constexpr size_t kNumberBytes = sizeof(uint32_t);

struct Header {
    uint32_t field[kFieldCount];
};

// The header of a mesh list; false when the list is shorter than one or is
// not a mesh list.
bool ReadHeader(const uint8_t* data, size_t size, Header* header);
// The bytes of the whole list the header describes.
uint64_t ListBytes(const Header& header);
// The largest list a model within the limits can give.
uint64_t MaxListBytes();

}  // namespace mesh_list

std::string EncodeMesh(const Mesh& mesh);
// An error list of a one-line reason.
std::string EncodeError(const std::string& reason);

// The mesh of an encoded list, its sizes within the model limits and the
// bytes exactly as many as the counts say; false with *reason set for an
// error list or anything malformed. The mesh still needs its Check.
bool DecodeMesh(const uint8_t* data, size_t size, Mesh* mesh, std::string* reason);
