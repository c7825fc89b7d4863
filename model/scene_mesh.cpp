#include "model/scene_mesh.h"

#include "model/mesh_wire.h"

bool SceneMesh::Reserve(uint64_t vertexCount, uint64_t faceCount, std::string* reason) {
    if (SizeLimit limit; OverCountLimit(vertexCount, faceCount, 0, &limit)) {
        *reason = TooLarge(limit);
        return false;
    }
    // Within the limits, the counts fit a size_t of any build.
    mesh_.vertices.reserve(static_cast<size_t>(vertexCount));
    mesh_.faceStarts.reserve(static_cast<size_t>(faceCount) + 1);
    mesh_.corners.reserve(static_cast<size_t>(faceCount) * 3);
    return true;
}

bool SceneMesh::BeginPart(uint64_t vertexCount, std::string* reason) {
    base_ = static_cast<uint32_t>(mesh_.vertices.size());
    if (uint64_t(base_) + vertexCount > kMaxModelVertices) {
        *reason = TooLarge(SizeLimit::kVertices);
        return false;
    }
    partSize_ = static_cast<uint32_t>(vertexCount);
    return true;
}

bool SceneMesh::AddFace(const uint32_t* indices, size_t count, std::string* reason) {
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
        face_.push_back(indices[i] < partSize_ ? base_ + indices[i] : UINT32_MAX);
    }
    mesh_.AddFace(face_.data(), face_.size());
    return true;
}

std::string SceneMesh::List() {
    std::string reason;
    if (!mesh_.Check(&reason)) {
        return EncodeError(reason);
    }
    return EncodeMesh(mesh_);
}
