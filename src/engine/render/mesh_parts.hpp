// The parts of 3D drawing that objects carry but the game never draws: it is
// drawn in 2D from sprites and texts. They hold what code writes to them
// (materials, meshes, flags) so that it reads back the same, and a mesh
// renderer reports its box in the world.
#pragma once

#include "engine/core/component.hpp"
#include "engine/render/bounds.hpp"
#include "engine/render/color.hpp"
#include "engine/render/material.hpp"

#include <string>

namespace kerb::engine {

class MeshRenderer : public Component {
  public:
    MaterialSlot material;
    bool castShadows = true;
    // The mesh's box in the object's own units.
    Bounds localBounds;

    // The local box carried into the world by the object's transform.
    [[nodiscard]] Bounds worldBounds() const;
};

class SkinnedMeshRenderer : public Component {
  public:
    MaterialSlot material;
};

// Meshes are named by id; empty: none.
class MeshFilter : public Component {
  public:
    std::string mesh;
};

class MeshCollider : public Component {
  public:
    std::string mesh;
};

// A trail behind a moving object; switching it (setEnabled) and clearing it is all code does.
class TrailRenderer : public Component {
  public:
    void clear() { ++clears_; }
    // How many times it was cleared.
    [[nodiscard]] int clearCount() const { return clears_; }

  private:
    int clears_ = 0;
};

class LineRenderer : public Component {
  public:
    Color startColor;
    Color endColor;
};

} // namespace kerb::engine
