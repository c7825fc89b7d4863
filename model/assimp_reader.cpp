#include "model/assimp_reader.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>
#include <exception>
#include <vector>

#include "model/mesh.h"
#include "model/mesh_wire.h"

std::string ReadWithAssimp(const std::string& path) {
    try {
        Assimp::Importer importer;
        // No triangulation: a quad stays a quad. PreTransformVertices applies
        // the node transforms and leaves every mesh in world coordinates.
        // Identical vertices are joined by Mesh::Check on positions alone,
        // which the library's own joining (normals and texture coordinates
        // compared too) would leave apart.
        const aiScene* scene = importer.ReadFile(path, aiProcess_PreTransformVertices);
        if (scene == nullptr) {
            const std::string error = importer.GetErrorString();
            // The library's texts that name the whole path or a C++ type say
            // it shorter.
            if (error.rfind("No suitable reader", 0) == 0) {
                return EncodeError("not a model format the importer reads");
            }
            if (error.find("bad_alloc") != std::string::npos) {
                return EncodeError("cannot read it: out of memory");
            }
            return EncodeError(error.empty() ? "cannot read it" : error);
        }
        Mesh mesh;
        uint64_t vertexCount = 0, faceCount = 0;
        for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
            vertexCount += scene->mMeshes[m]->mNumVertices;
            faceCount += scene->mMeshes[m]->mNumFaces;
        }
        if (vertexCount > kMaxModelVertices || faceCount > kMaxModelFaces) {
            return EncodeError("too large (more than 5 million faces)");
        }
        mesh.vertices.reserve(vertexCount);
        mesh.faceStarts.reserve(faceCount + 1);
        mesh.corners.reserve(faceCount * 3);
        std::vector<uint32_t> face;
        for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
            const aiMesh* part = scene->mMeshes[m];
            const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
            if (uint64_t(base) + part->mNumVertices > kMaxModelVertices) {
                return EncodeError("too large (more than 5 million faces)");
            }
            for (unsigned v = 0; v < part->mNumVertices; ++v) {
                const aiVector3D& p = part->mVertices[v];
                mesh.vertices.push_back({p.x, p.y, p.z});
            }
            for (unsigned f = 0; f < part->mNumFaces; ++f) {
                const aiFace& given = part->mFaces[f];
                if (given.mNumIndices < 3) {
                    continue;
                }
                if (mesh.FaceCount() >= kMaxModelFaces) {
                    return EncodeError("too large (more than 5 million faces)");
                }
                face.clear();
                for (unsigned i = 0; i < given.mNumIndices; ++i) {
                    // Out of range stays out of range for the program's check.
                    face.push_back(given.mIndices[i] < part->mNumVertices ? base + given.mIndices[i]
                                                                          : UINT32_MAX);
                }
                mesh.AddFace(face.data(), face.size());
            }
        }
        // Checked here as well, so that the list is joined and small before it
        // crosses to the program, which checks it again.
        std::string reason;
        if (!mesh.Check(&reason)) {
            return EncodeError(reason);
        }
        return EncodeMesh(mesh);
    } catch (const std::exception& e) {
        return EncodeError(std::string("cannot read it: ") + e.what());
    }
}
