// The plain list of a scene as the importer library gives it: parts (the
// library's meshes, in world coordinates), each with its own vertices and the
// faces that number them from 0. The desktop's importer and the page's reader
// both build their list here, so that the same scene gives the same list.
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
    // Starts the next part with vertexCount vertices to come; false with
    // *reason set when the mesh would hold too many.
    bool BeginPart(uint64_t vertexCount, std::string* reason);
    void AddVertex(double x, double y, double z) { mesh_.vertices.push_back({x, y, z}); }
    // A face of the current part. Points and lines are left out; an index
    // outside the part stays outside for the check. False with *reason set
    // past the face limit.
    bool AddFace(const uint32_t* indices, size_t count, std::string* reason);

    // The list of mesh_wire.h: the mesh, checked here as well so that it is
    // joined and small before it crosses to the program (which checks it
    // again), or why it is not a model.
    std::string List();

  private:
    Mesh mesh_;
    uint32_t base_ = 0;      // the current part's first vertex
    uint32_t partSize_ = 0;  // and its vertex count
    std::vector<uint32_t> face_;
};
