// The plain list of a scene as the importer library gives it: parts (the
// library's meshes, in world coordinates), each with its own vertices, the
// faces and lines that number them from 0 and its material's colour, and the
// file's up axis. The desktop's importer and the page's reader both build
// their list here, so that the same scene gives the same list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/mesh.h"

class SceneMesh {
  public:
    // Room for the whole scene, when its sizes are known up front and within
    // the limits; false with *reason set when they are not.
    bool Reserve(uint64_t vertexCount, uint64_t faceCount, std::string* reason);
    // Starts the next part with vertexCount vertices to come, its faces and
    // lines of colour (0xRRGGBB, or kNoColour); false with *reason set when
    // the mesh would hold too many.
    bool BeginPart(uint64_t vertexCount, uint32_t colour, std::string* reason);
    void AddVertex(double x, double y, double z) { mesh_.vertices.push_back({x, y, z}); }
    // A face of the current part; two indices are a line, and points are
    // left out. An index outside the part stays outside for the check. False
    // with *reason set past the face or line limit.
    bool AddFace(const uint32_t* indices, size_t count, std::string* reason);
    void SetUp(UpAxis up) { mesh_.up = up; }

    // The up axis of a file of this name: where the scene says it (FBX's
    // UpAxis, 0 to 2, and UpAxisSign), that axis; else its format's
    // (model_format.h); else none.
    static UpAxis FileUp(const std::string& name, bool saysAxis, int32_t axis, int32_t sign);
    // A material's colour channels, 0 to 1, as 0xRRGGBB.
    static uint32_t Colour(double red, double green, double blue);

    // The list of mesh_wire.h: the mesh, checked here as well so that it is
    // joined and small before it crosses to the program (which checks it
    // again), or why it is not a model.
    std::string List();

  private:
    Mesh mesh_;
    uint32_t base_ = 0;      // the current part's first vertex
    uint32_t partSize_ = 0;  // and its vertex count
    uint32_t colour_ = kNoColour;
    std::vector<uint32_t> face_;
};
