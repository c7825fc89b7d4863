/*
 * Gathers a scene part by part into one mesh and encodes it as a list. Each part is a BeginPart,
 * then its vertices and faces, since base_, partSize_ and colour_ describe the current part only.
 * Counts over the limits are refused as they come in, and List checks the whole mesh last.
 */
#include "model/scene_mesh.h"

#include <algorithm>
#include <cmath>

#include "model/mesh_wire.h"
#include "model/model_format.h"

namespace {

uint32_t Channel(double c) {
    // A NaN would pass through clamp, so it becomes 0 first, as an infinity does; 0.5 gives 127.5
    // and rounds to 128.
    return static_cast<uint32_t>(
        std::lround(std::clamp(std::isfinite(c) ? c : 0.0, 0.0, 1.0) * 255));
}

}  // namespace

UpAxis SceneMesh::FileUp(const std::string& name, bool saysAxis, int32_t axis, int32_t sign) {
    if (saysAxis) {
        if (axis < 0 || axis > 2) {
            return UpAxis::kNone;
        }
        // Relies on UpAxis listing + before - for each axis, after none: axis 2 with sign -1 gives
        // 6.
        return static_cast<UpAxis>(1 + 2 * axis + (sign < 0 ? 1 : 0));
    }
    const ModelFormat* format = FormatOfPath(name);
    return format != nullptr ? format->up : UpAxis::kNone;
}

uint32_t SceneMesh::Colour(double red, double green, double blue) {
    return Channel(red) << 16 | Channel(green) << 8 | Channel(blue);
}

bool SceneMesh::Reserve(uint64_t vertexCount, uint64_t faceCount, std::string* reason) {
    if (SizeLimit limit; OverCountLimit(vertexCount, faceCount, 0, &limit)) {
        *reason = TooLarge(limit);
        return false;
    }
    // Within the limits, the counts fit a size_t of any build.
    mesh_.vertices.reserve(static_cast<size_t>(vertexCount));
    mesh_.faceStarts.reserve(static_cast<size_t>(faceCount) + 1);
    // Three corners a face is only a first guess; larger polygons make the vector grow.
    mesh_.corners.reserve(static_cast<size_t>(faceCount) * 3);
    return true;
}

bool SceneMesh::BeginPart(uint64_t vertexCount, uint32_t colour, std::string* reason) {
    colour_ = colour;
    // The former part's vertices must all be in by now, or the new part's indices would be
    // shifted.
    base_ = static_cast<uint32_t>(mesh_.vertices.size());
    if (uint64_t(base_) + vertexCount > kMaxModelVertices) {
        *reason = TooLarge(SizeLimit::kVertices);
        return false;
    }
    partSize_ = static_cast<uint32_t>(vertexCount);
    return true;
}

bool SceneMesh::AddFace(const uint32_t* indices, size_t count, std::string* reason) {
    // With base_ 8 and partSize_ 4, index 3 becomes 11, but 4 becomes UINT32_MAX instead of 12,
    // which could be a later part's vertex.
    auto vertex = [this](uint32_t i) { return i < partSize_ ? base_ + i : UINT32_MAX; };
    if (count == 2) {
        if (mesh_.lines.size() >= kMaxModelLines) {
            *reason = TooLarge(SizeLimit::kLines);
            return false;
        }
        mesh_.AddLine(vertex(indices[0]), vertex(indices[1]), colour_);
        return true;
    }
    if (count < 3) {
        return true;
    }
    if (mesh_.FaceCount() >= kMaxModelFaces) {
        *reason = TooLarge(SizeLimit::kFaces);
        return false;
    }
    if (mesh_.corners.size() + count > kMaxModelCorners) {
        *reason = TooLarge(SizeLimit::kCorners);
        return false;
    }
    face_.clear();
    for (size_t i = 0; i < count; ++i) {
        face_.push_back(vertex(indices[i]));
    }
    mesh_.AddFace(face_.data(), face_.size(), colour_);
    return true;
}

std::string SceneMesh::List() {
    std::string reason;
    if (!mesh_.Check(&reason)) {
        return EncodeError(reason);
    }
    return EncodeMesh(mesh_);
}
