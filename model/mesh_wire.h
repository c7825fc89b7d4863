// The plain list a file reader in a child process hands back through a pipe:
// a tag, then either an error text or the counts and the numbers of a Mesh,
// in the host's byte order. Decoding trusts nothing of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/mesh.h"

// "M", the vertex, face and corner counts (32 bits each), the coordinates
// (three doubles a vertex), each face's corner count, the corners.
std::string EncodeMesh(const Mesh& mesh);
// "E" and a one-line reason.
std::string EncodeError(const std::string& reason);

// The mesh of an encoded list, its sizes within the model limits and the
// bytes exactly as many as the counts say; false with *reason set for an
// error list or anything malformed. The mesh still needs its Check.
bool DecodeMesh(const uint8_t* data, size_t size, Mesh* mesh, std::string* reason);
