#include "model/assimp_reader.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cctype>
#include <cmath>
#include <exception>
#include <vector>

#include "model/mesh.h"
#include "model/mesh_wire.h"

namespace {

// Formats whose world stands on its z axis as the library hands them over:
// Blender, trueSpace, Valve's SMD, AutoCAD's DXF, 3MF and AMF. The library
// itself turns Collada, IFC and 3DS to y up; FBX says its axis in the
// scene's metadata.
constexpr const char* kZUpFormats[] = {"blend", "cob", "scn", "smd", "vta", "dxf", "3mf", "amf"};

UpAxis SignedAxis(int32_t axis, int32_t sign) {
    if (axis < 0 || axis > 2) {
        return UpAxis::kNone;
    }
    return static_cast<UpAxis>(1 + 2 * axis + (sign < 0 ? 1 : 0));
}

// The file's up axis, where its format or the file says it.
UpAxis FileUp(const std::string& path, const aiScene& scene) {
    int32_t axis = 0, sign = 1;
    if (scene.mMetaData != nullptr && scene.mMetaData->Get("UpAxis", axis)) {
        scene.mMetaData->Get("UpAxisSign", sign);
        return SignedAxis(axis, sign);
    }
    const size_t dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
    for (char& c : ext) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const char* z : kZUpFormats) {
        if (ext == z) {
            return UpAxis::kPlusZ;
        }
    }
    return UpAxis::kNone;
}

uint8_t Channel(float c) {
    return static_cast<uint8_t>(
        std::lround(std::clamp(std::isfinite(c) ? c : 0.0f, 0.0f, 1.0f) * 255));
}

// The material's diffuse colour as 0xRRGGBB; none for the library's own
// default material, which stands for "no material in the file".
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
    return uint32_t(Channel(c.r)) << 16 | uint32_t(Channel(c.g)) << 8 | Channel(c.b);
}

}  // namespace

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
            const uint32_t colour = MaterialColour(*scene, part->mMaterialIndex);
            const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
            if (uint64_t(base) + part->mNumVertices > kMaxModelVertices) {
                return EncodeError("too large (more than 5 million faces)");
            }
            for (unsigned v = 0; v < part->mNumVertices; ++v) {
                const aiVector3D& p = part->mVertices[v];
                mesh.vertices.push_back({p.x, p.y, p.z});
            }
            // Out of range stays out of range for the program's check.
            auto vertex = [&](unsigned i) {
                return i < part->mNumVertices ? base + i : UINT32_MAX;
            };
            for (unsigned f = 0; f < part->mNumFaces; ++f) {
                const aiFace& given = part->mFaces[f];
                // Lines come as faces of two indices; points are left out.
                if (given.mNumIndices == 2) {
                    if (mesh.lines.size() >= kMaxModelLines) {
                        return EncodeError("too large (more than 5 million faces)");
                    }
                    mesh.AddLine(vertex(given.mIndices[0]), vertex(given.mIndices[1]), colour);
                    continue;
                }
                if (given.mNumIndices < 3) {
                    continue;
                }
                if (mesh.FaceCount() >= kMaxModelFaces) {
                    return EncodeError("too large (more than 5 million faces)");
                }
                face.clear();
                for (unsigned i = 0; i < given.mNumIndices; ++i) {
                    face.push_back(vertex(given.mIndices[i]));
                }
                mesh.AddFace(face.data(), face.size(), colour);
            }
        }
        mesh.up = FileUp(path, *scene);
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
