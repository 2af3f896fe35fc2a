/*
 * Binds tracks to slots, one for each pair of part name and property, and moves values between
 * clips, poses and objects through them. Pose entries and bindings_ share the slot index, so a
 * pose belongs to the binder that filled it and is stale after a reset. Its sprite pointers lead
 * into the clips' keys, which the clip cache keeps alive until then. apply and writeRest both go
 * through write, which skips a part whose handle yields no object.
 */
#include "engine/anim/pose.hpp"

#include "engine/core/object.hpp"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace kerb::engine::anim {

void Pose::blend(const Pose& to, float weight) {
    if (entries.size() < to.entries.size()) entries.resize(to.entries.size());
    for (std::size_t i = 0; i < to.entries.size(); ++i) {
        const Entry& b = to.entries[i];
        Entry& a = entries[i];
        if (!b.set) continue;
        // With nothing to mix from, the other pose's entry is taken whole, whatever the weight.
        if (!a.set) {
            a = b;
            continue;
        }
        a.value += (b.value - a.value) * weight;
        if (weight >= 0.5F) a.sprite = b.sprite;
    }
}

void PoseBinder::reset(Object& root, const PartAccess& access) {
    root_ = &root;
    rootLife_ = root.lifeWatch();
    access_ = access;
    bindings_.clear();
    clips_.clear();
}

const std::vector<int>& PoseBinder::slotsOf(const std::shared_ptr<const Clip>& clip) {
    // The key is a bare address; the shared pointer in ClipSlots keeps the clip alive, so that
    // address cannot come to mean another clip while the entry exists.
    auto it = clips_.find(clip.get());
    if (it == clips_.end()) {
        ClipSlots slots{clip, {}};
        // A missing part is stored as -1 too, which keeps the slots parallel to the clip's tracks
        // and logs the error when the clip is first bound, not every frame.
        for (const Track& track : clip->tracks)
            slots.slots.push_back(slot(track));
        it = clips_.emplace(clip.get(), std::move(slots)).first;
    }
    return it->second.slots;
}

int PoseBinder::slot(const Track& track) {
    // Tracks of different clips that move the same property of the same part share one binding, so
    // the rest value is read once, before the first of them writes.
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].part == track.part && bindings_[i].property == track.property)
            return static_cast<int>(i);
    // root_ is a plain pointer, so the watch on its life has to be checked before it is used.
    if (!rootLife_) return -1;
    Object* target = track.part.empty() ? root_ : root_->findDescendant(track.part);
    if (target == nullptr) {
        spdlog::error("animation on \"{}\": no part named \"{}\"", root_->name(), track.part);
        return -1;
    }
    Binding b{track.part, track.property, target->handle(), glm::vec4(0.0F), {}, {}};
    const Transform& t = target->transform();
    switch (track.property) {
    case Property::Position:
        b.rest = glm::vec4(t.localPosition, 0);
        break;
    case Property::RotationZ:
        b.rest.x = t.localEulerAngles().z;
        break;
    case Property::Scale:
        b.rest = glm::vec4(t.localScale, 0);
        break;
    case Property::Color:
    case Property::Alpha: {
        const auto c = access_.color ? access_.color(*target) : std::nullopt;
        b.rest = c ? *c : glm::vec4(1.0F);
        // Alpha tracks carry their number in x, so the rest alpha moves there; a part without a
        // picture gets 1, from the white fallback.
        if (track.property == Property::Alpha) b.rest = glm::vec4(b.rest.a, 0, 0, 0);
        break;
    }
    case Property::Sprite:
        if (access_.sprite)
            if (auto s = access_.sprite(*target)) b.restSprite = *s;
        b.shownSprite = b.restSprite;
        break;
    case Property::Active:
        b.rest.x = target->activeSelf() ? 1 : 0;
        break;
    }
    bindings_.push_back(std::move(b));
    return static_cast<int>(bindings_.size() - 1);
}

void PoseBinder::sample(const std::shared_ptr<const Clip>& clip, double time, Pose& pose) {
    if (!clip) return;
    const std::vector<int>& slots = slotsOf(clip);
    // slotsOf may just have added bindings, so the pose can be sized only after that call; entries
    // already set are kept.
    if (pose.entries.size() < bindings_.size()) pose.entries.resize(bindings_.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] < 0) continue;
        const Sample s = clip->tracks[i].sample(time);
        pose.entries[static_cast<std::size_t>(slots[i])] = {true, s.value, s.sprite};
    }
}

void PoseBinder::write(Binding& b, glm::vec4 value, const std::string* sprite) {
    Object* o = b.target.get();
    if (o == nullptr) return;
    Transform& t = o->transform();
    switch (b.property) {
    case Property::Position:
        t.localPosition = glm::vec3(value);
        break;
    case Property::RotationZ: {
        // The x and y angles are read back and passed on, so only the turn about z changes.
        const glm::vec3 e = t.localEulerAngles();
        t.setLocalEulerAngles({e.x, e.y, value.x});
        break;
    }
    case Property::Scale:
        t.localScale = glm::vec3(value);
        break;
    case Property::Color:
        if (access_.setColor) access_.setColor(*o, value);
        break;
    case Property::Alpha:
        if (access_.setColor && access_.color)
            if (auto c = access_.color(*o)) access_.setColor(*o, {c->r, c->g, c->b, value.x});
        break;
    case Property::Sprite:
        // Swapped only when it changes: a sprite is a picture to look up, not a number.
        if (sprite != nullptr && *sprite != b.shownSprite && access_.setSprite) {
            b.shownSprite = *sprite;
            access_.setSprite(*o, *sprite);
        }
        break;
    case Property::Active:
        o->setActive(value.x > 0.5F);
        break;
    }
}

void PoseBinder::apply(const Pose& pose) {
    // The two sizes can differ: sampling into another pose may have added bindings that this one
    // has not grown to cover.
    const std::size_t n = std::min(pose.entries.size(), bindings_.size());
    // Alpha goes last, so that it lands on whatever colour the same pose gave.
    for (const bool alpha : {false, true})
        for (std::size_t i = 0; i < n; ++i)
            if (pose.entries[i].set && (bindings_[i].property == Property::Alpha) == alpha)
                write(bindings_[i], pose.entries[i].value, pose.entries[i].sprite);
}

void PoseBinder::writeRest() {
    for (Binding& b : bindings_) {
        const std::string rest = b.restSprite;
        write(b, b.rest, &rest);
    }
}

} // namespace kerb::engine::anim
