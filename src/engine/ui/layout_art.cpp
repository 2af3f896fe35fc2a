/*
 * Walks a built tree for its images and passes each non-empty sprite art path to the graphics
 * system's art cache, as both arguments of addFile.
 */
#include "engine/ui/layout_art.hpp"

#include "engine/render/graphics.hpp"
#include "engine/ui/image.hpp"

#include <vector>

namespace kerb::engine {

void registerLayoutArt(World& world, const Object& root) {
    auto* graphics = world.findSystem<Graphics>();
    if (!graphics) return;
    std::vector<Image*> images;
    root.collectInChildren(images, true);
    for (const Image* image : images)
        if (image->sprite && !image->sprite->art.empty())
            graphics->art().addFile(image->sprite->art, image->sprite->art);
}

} // namespace kerb::engine
