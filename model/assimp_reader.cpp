#include "model/assimp_reader.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>
#include <exception>

#include "model/contained_io_system.h"
#include "model/mesh.h"
#include "model/mesh_wire.h"
#include "model/model_format.h"
#include "model/scene_mesh.h"

namespace {

// The library's texts that are its own jargon, or name the whole path or a
// C++ type, said as a user would understand them; matched at their start.
struct Plain {
    const char* start;
    const char* said;
    bool detail;  // the text after the first ": " follows
};

constexpr Plain kPlainTexts[] = {
    {"Failed to determine STL storage representation",
     "not an STL file: neither its text nor its binary form", false},
    {"No output meshes: all meshes are orphaned",
     "none of its meshes is part of its scene, so there is nothing to show", false},
    {"Validation failed", "its data does not hold together", true},
};

std::string PlainReason(const std::string& error, const std::string& path) {
    if (error.empty()) {
        return "cannot read it";
    }
    // No reader of the library took the file's bytes for a file of its kind.
    if (error.rfind("No suitable reader", 0) == 0) {
        const ModelFormat* format = FormatOfPath(path);
        return format != nullptr ? std::string("not a readable ") + format->name + " file"
                                 : "not a model format the importer reads";
    }
    if (error.find("bad_alloc") != std::string::npos) {
        return "cannot read it: out of memory";
    }
    for (const Plain& p : kPlainTexts) {
        if (error.rfind(p.start, 0) == 0) {
            const size_t detail = error.find(": ");
            return p.detail && detail != std::string::npos ? p.said + error.substr(detail)
                                                           : std::string(p.said);
        }
    }
    return error;
}

// The material's diffuse colour; none for the library's own default
// material, which stands for "no material in the file".
uint32_t MaterialColour(const aiScene& scene, unsigned index) {
    if (index >= scene.mNumMaterials) {
        return kNoColour;
    }
    const aiMaterial* m = scene.mMaterials[index];
    aiString name;
    if (m->Get(AI_MATKEY_NAME, name) == AI_SUCCESS && name == aiString(AI_DEFAULT_MATERIAL_NAME)) {
        return kNoColour;
    }
    aiColor4D c;
    if (m->Get(AI_MATKEY_COLOR_DIFFUSE, c) != AI_SUCCESS &&
        m->Get(AI_MATKEY_BASE_COLOR, c) != AI_SUCCESS) {
        return kNoColour;
    }
    return SceneMesh::Colour(c.r, c.g, c.b);
}

}  // namespace

std::string ReadWithAssimp(const std::string& path, ImportClock& clock) {
    try {
        Assimp::Importer importer;
        // The importer owns the file system it is given.
        auto* files = new ContainedIOSystem(path, clock);
        importer.SetIOHandler(files);
        // No triangulation: a quad stays a quad. PreTransformVertices applies
        // the node transforms and leaves every mesh in world coordinates; the
        // library's own validation runs first, so that a damaged scene is
        // named as such instead of failing in the steps after it. Identical
        // vertices are joined by Mesh::Check on positions alone, which the
        // library's own joining (normals and texture coordinates compared
        // too) would leave apart.
        const aiScene* scene = importer.ReadFile(
            path, aiProcess_ValidateDataStructure | aiProcess_PreTransformVertices);
        if (scene == nullptr) {
            // A refused companion is the reason the read failed on it.
            return EncodeError(!files->refusal().empty()
                                   ? files->refusal()
                                   : PlainReason(importer.GetErrorString(), path));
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
            if (!mesh.BeginPart(part->mNumVertices, MaterialColour(*scene, part->mMaterialIndex),
                                &reason)) {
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
        int32_t axis = 0, sign = 1;
        const bool saysAxis = scene->mMetaData != nullptr && scene->mMetaData->Get("UpAxis", axis);
        if (saysAxis) {
            scene->mMetaData->Get("UpAxisSign", sign);
        }
        mesh.SetUp(SceneMesh::FileUp(path, saysAxis, axis, sign));
        return mesh.List();
    } catch (const std::bad_alloc&) {
        return EncodeError("cannot read it: out of memory");
    } catch (const std::exception& e) {
        return EncodeError(std::string("cannot read it: ") + e.what());
    }
}
