/*
 * Gives game code one set of getters and setters for colour, opacity, position, progress,
 * rotation, scale and flips, whatever parts the object has. Calls that depend on a part look it up
 * by type; the colour and opacity setters then mostly pass it to the overload for that type.
 * Single-axis setters fill in the other axes from the present value and go through a broader
 * setter, so the vector forms are where positions, rotations and scales are stored.
 */
#include "framework/base.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/mesh_parts.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "framework/material_color.hpp"
#include "framework/single.hpp"

#include <spdlog/spdlog.h>

namespace Vandrel {

namespace engine = kerb::engine;

namespace {
using detail::replaced;
using detail::single;
using detail::vec;
Color withAlpha(Color c, double alpha) {
    return c.withAlpha(single(alpha));
}
} // namespace

void Base::reportMissing(std::string_view operation, std::string_view partName) const {
    // This only logs; the caller has to stop by itself, as RawBackground does by returning right
    // after.
    spdlog::error("node {}: {} needs a {}", object().name(), operation, partName);
}

// --- colour ------------------------------------------------------------------

Color Base::GetColor() {
    // The first part found answers, so the order matters: an object with both a text and an image
    // reports the text's colour. With none of these parts the answer is opaque black.
    if (auto* p = part<engine::Text>()) return p->color;
    if (auto* p = part<engine::Camera>()) return p->backgroundColor;
    if (auto* p = part<engine::Image>()) return p->color;
    if (auto* p = part<engine::SpriteRenderer>()) return p->color;
    if (auto* p = part<engine::MeshRenderer>()) return p->material.material().color();
    return {0, 0, 0, 1};
}

void Base::SetColor(Color color) {
    // Unlike GetColor, this does not stop at the first match: an object with a sprite and a camera
    // has both coloured.
    if (auto* p = part<engine::SpriteRenderer>()) SetColor(*p, color);
    if (auto* p = part<engine::Image>()) SetColor(*p, color);
    if (auto* p = part<engine::MeshRenderer>()) SetColor(*p, color);
    if (auto* p = part<engine::Text>()) SetColor(*p, color);
    if (auto* p = part<engine::TextMesh>()) SetColor(*p, color);
    if (auto* p = part<engine::Camera>()) SetColor(*p, color);
    // Rich text is a type of its own, not a kind of Text, so it needs its own lookup and is set
    // directly.
    if (auto* p = part<engine::RichText>()) p->color = color;
}

void Base::SetColor(engine::Camera& camera, Color color) {
    camera.backgroundColor = color;
}
void Base::SetColor(engine::SpriteRenderer& renderer, Color color) {
    renderer.color = color;
}
void Base::SetColor(engine::Image& image, Color color) {
    image.color = color;
}
void Base::SetColor(engine::MeshRenderer& renderer, Color color) {
    Material_Color::SetColor(renderer.material.material(), color);
}
void Base::SetColor(engine::Text& text, Color color) {
    text.color = color;
}
void Base::SetColor(engine::TextMesh& text, Color color) {
    text.color = color;
}

void Base::SetEmissionColor(Color color) {
    if (auto* p = part<engine::MeshRenderer>())
        Material_Color::SetEmissionColor(p->material.material(), color);
}

// --- opacity -------------------------------------------------------------------

float Base::GetFade() {
    // The first match answers, with sprites, images and meshes asked before a canvas group. The
    // closing 0 means that no part was found, which a caller cannot tell from a fully transparent
    // one.
    if (auto* p = part<engine::SpriteRenderer>()) return GetFade(*p);
    if (auto* p = part<engine::Image>()) return GetFade(*p);
    if (auto* p = part<engine::MeshRenderer>()) return GetFade(*p);
    if (auto* p = part<engine::CanvasGroup>()) return GetFade(*p);
    if (auto* p = part<engine::Text>()) return GetFade(*p);
    if (auto* p = part<engine::TextMesh>()) return GetFade(*p);
    return 0;
}

float Base::GetFade(engine::SpriteRenderer& renderer) {
    return renderer.color.a;
}
float Base::GetFade(engine::Image& image) {
    return image.color.a;
}
float Base::GetFade(engine::TextMesh& text) {
    return text.color.a;
}
float Base::GetFade(engine::Text& text) {
    return text.color.a;
}
float Base::GetFade(engine::MeshRenderer& renderer) {
    return renderer.material.material().color().a;
}
float Base::GetFade(engine::CanvasGroup& group) {
    return group.alpha;
}

void Base::SetFade(double fade) {
    // Each return ends the search, so just one part fades. The canvas group is asked first: with a
    // group and an image on the object, the group's alpha changes and the image's colour is left
    // alone.
    if (auto* p = part<engine::CanvasGroup>()) return SetFade(*p, fade);
    if (auto* p = part<engine::SpriteRenderer>()) return SetFade(*p, fade);
    if (auto* p = part<engine::Image>()) return SetFade(*p, fade);
    if (auto* p = part<engine::MeshRenderer>()) return SetFade(*p, fade);
    if (auto* p = part<engine::Text>()) return SetFade(*p, fade);
    if (auto* p = part<engine::TextMesh>()) return SetFade(*p, fade);
}

void Base::SetFade(engine::SpriteRenderer& renderer, double fade) {
    renderer.color = withAlpha(renderer.color, fade);
}
void Base::SetFade(engine::Image& image, double fade) {
    image.color = withAlpha(image.color, fade);
}
void Base::SetFade(engine::TextMesh& text, double fade) {
    text.color = withAlpha(text.color, fade);
}
void Base::SetFade(engine::Text& text, double fade) {
    text.color = withAlpha(text.color, fade);
}
void Base::SetFade(engine::MeshRenderer& renderer, double fade) {
    // Starts from the material's current colour and changes only its alpha, so the tint survives a
    // fade.
    engine::Material& material = renderer.material.material();
    material.setColor(withAlpha(material.color(), fade));
}
void Base::SetFade(engine::CanvasGroup& group, double fade) {
    group.alpha = single(fade);
}

// --- position --------------------------------------------------------------------

glm::vec3 Base::GetPosition() {
    // Interface objects report their anchored position, with 0 for depth; GetPositionZ reads the
    // depth from the transform instead.
    if (auto* rect = part<engine::RectTransform>()) return {rect->anchoredPosition(), 0.0F};
    return transform().localPosition;
}
float Base::GetPositionX() {
    return GetPosition().x;
}
float Base::GetPositionY() {
    return GetPosition().y;
}
float Base::GetPositionZ() {
    return transform().localPosition.z;
}

void Base::SetPosition(glm::vec3 position) {
    // The position setters all end here, so this one test decides between the anchored position
    // and the local one.
    if (auto* rect = part<engine::RectTransform>())
        rect->setAnchoredPosition3D(position);
    else
        transform().localPosition = position;
}
void Base::SetPosition(double x, double y, double z) {
    SetPosition(vec(x, y, z));
}
void Base::SetPosition(double x, double y) {
    SetPosition(glm::vec2(single(x), single(y)));
}
void Base::SetPosition(glm::vec2 position) {
    // A flat position keeps the present depth: for a plain object at (1, 2, 5), SetPositionX(3)
    // calls SetPosition(3, 2), which arrives here and stores (3, 2, 5).
    SetPosition(glm::vec3(position, GetPositionZ()));
}
void Base::SetPositionX(double x) {
    SetPosition(x, GetPositionY());
}
void Base::SetPositionY(double y) {
    SetPosition(GetPositionX(), y);
}
void Base::SetPositionZ(double z) {
    // Needs the three-number form, as the two-number one would put the old depth back.
    SetPosition(GetPositionX(), GetPositionY(), z);
}

// --- progress ----------------------------------------------------------------------

float Base::GetProgress() {
    auto* image = part<engine::Image>();
    // An object without an image reads as 0, the same as an empty fill.
    return image ? image->fillAmount() : 0;
}
void Base::SetProgress(double value) {
    if (auto* image = part<engine::Image>()) image->setFillAmount(single(value));
}

// --- rotation ------------------------------------------------------------------------

glm::vec3 Base::GetRotation() {
    return transform().localEulerAngles();
}
float Base::GetRotationX() {
    return GetRotation().x;
}
float Base::GetRotationY() {
    return GetRotation().y;
}
float Base::GetRotationZ() {
    return GetRotation().z;
}

void Base::SetRotation(glm::vec3 rotation, bool isWorld) {
    // The getters read local angles, so a rotation set with isWorld can read back differently
    // under a turned parent.
    if (isWorld)
        transform().setEulerAngles(rotation);
    else
        transform().setLocalEulerAngles(rotation);
}
void Base::SetRotation(double x, double y, double z) {
    SetRotation(vec(x, y, z));
}
void Base::SetRotation(double rotation) {
    // A single number turns about z and clears the other axes: from (10, 20, 0), SetRotation(30)
    // asks for (0, 0, 30), while SetRotationZ(30) asks for (10, 20, 30).
    SetRotation(0, 0, rotation);
}
void Base::SetRotationX(double rotation) {
    // The setter takes a full triple, so the other two angles are read first; index 0, 1 or 2
    // picks the axis.
    SetRotation(replaced(GetRotation(), 0, rotation));
}
void Base::SetRotationY(double rotation) {
    SetRotation(replaced(GetRotation(), 1, rotation));
}
void Base::SetRotationZ(double rotation) {
    SetRotation(replaced(GetRotation(), 2, rotation));
}

// --- scale -----------------------------------------------------------------------------

float Base::GetScale() {
    // Stands for the whole scale only while that is uniform: (2, 3, 1) reads as 2.
    return GetScaleX();
}
float Base::GetScaleX() {
    return transform().localScale.x;
}
float Base::GetScaleY() {
    return transform().localScale.y;
}
float Base::GetScaleZ() {
    return transform().localScale.z;
}
void Base::SetScale(double scale) {
    SetScale(scale, scale, scale);
}
void Base::SetScale(double x, double y, double z) {
    SetScale(vec(x, y, z));
}
void Base::SetScale(glm::vec3 scale) {
    transform().localScale = scale;
}
void Base::SetScaleX(double scale) {
    SetScale(replaced(transform().localScale, 0, scale));
}
void Base::SetScaleY(double scale) {
    SetScale(replaced(transform().localScale, 1, scale));
}
void Base::SetScaleZ(double scale) {
    SetScale(replaced(transform().localScale, 2, scale));
}

// --- flips -------------------------------------------------------------------------------

namespace {
constexpr std::string_view spriteRenderer = "sprite renderer";
}

bool Base::GetFlipX() {
    // The lookup can give null, so the pointer is tested before the flag; without a sprite
    // renderer the answer is false, and the setters below change nothing.
    auto* r = needed<engine::SpriteRenderer>("GetFlipX", spriteRenderer);
    return r && r->flipX;
}
bool Base::GetFlipY() {
    auto* r = needed<engine::SpriteRenderer>("GetFlipY", spriteRenderer);
    return r && r->flipY;
}
void Base::SetFlipX(bool state) {
    if (auto* r = needed<engine::SpriteRenderer>("SetFlipX", spriteRenderer)) r->flipX = state;
}
void Base::SetFlipY(bool state) {
    if (auto* r = needed<engine::SpriteRenderer>("SetFlipY", spriteRenderer)) r->flipY = state;
}

} // namespace Vandrel
