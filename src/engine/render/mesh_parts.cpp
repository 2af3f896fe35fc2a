/*
 * Computes the world box from the object's current transform on each call.
 */
#include "engine/render/mesh_parts.hpp"

#include "engine/core/transform.hpp"

namespace kerb::engine {

Bounds MeshRenderer::worldBounds() const {
    return localBounds.transformed(transform().localToWorld());
}

} // namespace kerb::engine
