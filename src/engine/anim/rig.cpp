/*
 * Turns a rig's part list into objects below a root and looks up its clips by name. Parts are
 * handled in list order, so a parent exists before its children look for it. Building again reuses
 * the objects found by name and sets them back to their rest places.
 */
#include "engine/anim/rig.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace kerb::engine::anim {

std::shared_ptr<const Clip> Rig::animation(std::string_view wanted) const {
    for (const auto& clip : animations)
        if (clip->name == wanted) return clip;
    return nullptr;
}

void buildRig(Object& root, const Rig& rig, const PartAccess& access) {
    for (const RigPart& part : rig.parts) {
        Object* parent = part.parent.empty() ? &root : root.findDescendant(part.parent);
        if (parent == nullptr)
            parent = &root; // the loader checks the order; a part renamed since hangs from the root
        // An existing part keeps the parent it has now; `parent` is used only when the part is
        // created.
        Object* o = root.findDescendant(part.name);
        if (o == nullptr) o = &root.world().createObject(part.name, parent);
        Transform& t = o->transform();
        t.localPosition = part.position;
        t.setLocalEulerAngles({0, 0, part.rotation});
        t.localScale = part.scale;
        if (!part.sprite.empty() && access.setSprite) access.setSprite(*o, part.sprite);
        if (access.setOrder) access.setOrder(*o, part.order);
    }
}

} // namespace kerb::engine::anim
