/*
 * Builds the layered sprites of a car and redraws them from a look. Build creates the children
 * once, and the other methods find them again by name, so the names in Parts hold the class
 * together. Show picks one stack of slices, matches each slice's role to a child's name and poses
 * it, and it remembers the last look so that sprites are remade only when the controller or the
 * mode changes. SetOrder works on whatever hangs under the seats when it is called, so guests
 * seated later need another call.
 */
#include "game/puzzle/car_stack_view.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/puzzle/car_art.hpp"

#include <spdlog/spdlog.h>
#include <stdexcept>

namespace Game::Gameplay::Scripts {

using kerb::engine::Object;
using kerb::engine::SpriteRenderer;

namespace {

// Slices are drawn at 100 of their design pixels per world unit, as the art is made.
constexpr float kArtPixelsPerUnit = 100;

const std::vector<CarSlice>& stackOf(const CarBodyArt& body, CarStackView::Mode mode) {
    switch (mode) {
    case CarStackView::Mode::Open:
        return body.open;
    case CarStackView::Mode::Mystery:
        return body.mystery;
    case CarStackView::Mode::Closed:
        break;
    }
    return body.closed;
}

// The slice's size is scaled up to pixels and the same scale goes along with it: a slice of size
// 0.8 becomes 80 pixels at 100 per unit, and so still covers 0.8 world units.
kerb::engine::Sprite spriteOf(const std::string& art, const CarSlice& slice) {
    kerb::engine::Sprite s;
    s.name = art;
    s.art = art;
    s.pixelSize = slice.size * kArtPixelsPerUnit;
    s.pixelsPerUnit = kArtPixelsPerUnit;
    return s;
}

void pose(Object& part, const CarSlice& slice, float heading) {
    auto& t = part.transform();
    t.localPosition = {0, slice.height, 0};
    t.setLocalEulerAngles({0, 0, heading});
}

} // namespace

CarStackView& CarStackView::Build(Object& picture) {
    kerb::engine::World& world = picture.world();
    for (std::string_view name : Parts)
        world.createObject(std::string(name), &picture).add<SpriteRenderer>();
    world.createObject(std::string(Seats), &picture);
    return picture.add<CarStackView>();
}

SpriteRenderer& CarStackView::Part(std::string_view name) const {
    Object* o = object().findChild(name);
    SpriteRenderer* r = o ? o->get<SpriteRenderer>() : nullptr;
    if (!r) throw std::logic_error("car picture without its part " + std::string(name));
    return *r;
}

Object& CarStackView::SeatParent() const {
    Object* o = object().findChild(Seats);
    if (!o) throw std::logic_error("car picture without its seats");
    return *o;
}

void CarStackView::Show(const Look& look) {
    const CarArt* art = CarArt::Of(world());
    if (!art) return;
    // Heading and mirroring are left out of this test because they are applied at every call
    // below. A car that merely turns keeps its sprites, and an unknown controller is logged once
    // per change, not at every call.
    const bool restyle = !drawn_ || look.controller != shown_.controller || look.mode != shown_.mode;
    shown_ = look;
    drawn_ = true;
    const CarLookArt* drawn = art->Controller(look.controller);
    if (!drawn && restyle) spdlog::error("car art has no controller \"{}\"", look.controller);
    // An unknown controller still needs some body, because the cover's and the seats' heights are
    // read from it. None of that body's slices show, since each one also asks for `drawn`.
    const CarBodyArt& body = art->body(drawn ? drawn->body : CarSize::Small4Slots);
    const std::vector<CarSlice>& stack = stackOf(body, look.mode);
    // A mystery car passes no tones, so its own colour does not reach the art lookup.
    const std::optional<ObjectColor> tone =
        look.mode == Mode::Mystery || !drawn ? std::nullopt : std::optional<ObjectColor>(drawn->tones);
    for (std::string_view name : Parts) {
        if (name == Arrow) continue;
        Object* part = object().findChild(name);
        if (!part) continue;
        auto* r = part->get<SpriteRenderer>();
        if (name == Cover) {
            part->setActive(drawn && look.mode == Mode::Mystery);
            if (r) r->flipX = look.mirrored;
            part->transform().localPosition = {0, body.coverHeight, 0};
            part->transform().setLocalEulerAngles({0, 0, look.heading});
            continue;
        }
        const auto slice = std::ranges::find_if(stack, [&](const CarSlice& s) { return s.role() == name; });
        const bool shows = drawn && slice != stack.end();
        part->setActive(shows);
        // A hidden part keeps its old sprite. It can show again only after a change of controller
        // or mode, and that change counts as a restyle and gives it a new one.
        if (!shows) continue;
        if (restyle && r) r->sprite = spriteOf(art->artId(world(), *slice, tone), *slice);
        if (r && name == Body) r->flipX = look.mirrored;
        pose(*part, *slice, look.heading);
    }
    if (Object* arrow = object().findChild(Arrow))
        arrow->transform().setLocalEulerAngles({0, 0, look.mode == Mode::Mystery ? 0 : look.heading});
    // The roof is looked up in the open stack whatever the mode, so the seats are already at the
    // right height when the car opens. A body without that slice puts them at height 0.
    const auto roof =
        std::ranges::find_if(body.open, [](const CarSlice& s) { return s.role() == "roof_open"; });
    Object& seats = SeatParent();
    seats.transform().localPosition = {0, roof != body.open.end() ? roof->height : 0.0F, 0};
    seats.transform().setLocalEulerAngles({0, 0, look.heading});
}

void CarStackView::SetOrder(int order, float nearness) {
    for (std::string_view name : Parts)
        if (Object* part = object().findChild(name))
            if (auto* r = part->get<SpriteRenderer>()) {
                r->sortingOrder = order;
                r->sortingNearness = nearness;
            }
    std::vector<kerb::engine::Drawable*> seated;
    SeatParent().collectInChildren(seated, true);
    for (kerb::engine::Drawable* d : seated) {
        d->sortingOrder = order + 1;
        d->sortingNearness = nearness;
    }
}

} // namespace Game::Gameplay::Scripts
