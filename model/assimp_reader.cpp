#include "model/assimp_reader.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>
#include <exception>

#include "model/mesh.h"
#include "model/mesh_wire.h"
#include "model/scene_mesh.h"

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
        uint64_t vertexCount = 0, faceCount = 0;
        for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
            vertexCount += scene->mMeshes[m]->mNumVertices;
            faceCount += scene->mMeshes[m]->mNumFaces;
        }
        SceneMesh mesh;
        std::string reason;
        if (!mesh.Reserve(vertexCount, faceCount, &reason)) {
            return EncodeError(reason);
        }
        for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
            const aiMesh* part = scene->mMeshes[m];
            if (!mesh.BeginPart(part->mNumVertices, &reason)) {
                return EncodeError(reason);
            }
            for (unsigned v = 0; v < part->mNumVertices; ++v) {
                const aiVector3D& p = part->mVertices[v];
                mesh.AddVertex(p.x, p.y, p.z);
            }
            for (unsigned f = 0; f < part->mNumFaces; ++f) {
                const aiFace& given = part->mFaces[f];
                if (!mesh.AddFace(given.mIndices, given.mNumIndices, &reason)) {
                    return EncodeError(reason);
                }
            }
        }
        return mesh.List();
    } catch (const std::exception& e) {
        return EncodeError(std::string("cannot read it: ") + e.what());
    }
}
