/*
 * Computes rectangles on demand: a size asks the parent for its rectangle, and so on up the tree.
 * The place is stored only in the transform's local position, and the anchored position is that
 * minus the cached reference synced_. Accessors of the anchored position call sync() first, so
 * that both are measured from the current reference.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/core/object.hpp"

namespace kerb::engine {

draw::Rect rectOf(const Object& object) {
    if (const auto* rt = object.get<RectTransform>()) return rt->rect();
    return {};
}

glm::vec2 RectTransform::parentSize() const {
    const Object* parent = object().parent();
    if (!parent) return glm::vec2(0.0F);
    const draw::Rect r = rectOf(*parent);
    return {r.width, r.height};
}

glm::vec2 RectTransform::parentPivot() const {
    const Object* parent = object().parent();
    const auto* rt = parent ? parent->get<RectTransform>() : nullptr;
    return rt ? rt->pivot_ : glm::vec2(0.5F);
}

// With anchors at 0 and 1 in a parent 1080 wide, a sizeDelta of -40 gives a width of 1040. Equal
// anchors leave sizeDelta as the size.
glm::vec2 RectTransform::size() const {
    return sizeDelta_ + (anchorMax_ - anchorMin_) * parentSize();
}

draw::Rect RectTransform::rect() const {
    const glm::vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// For a parent 1000 wide with pivot 0.5, the left edge is at -500; anchors 0 and 1 with an own
// pivot of 0.25 give -250.
glm::vec2 RectTransform::reference() const {
    const glm::vec2 ps = parentSize();
    const glm::vec2 parentMin = -parentPivot() * ps;
    return parentMin + ps * glm::mix(anchorMin_, anchorMax_, pivot_);
}

// Adds the reference's change instead of overwriting, so a direct move of the transform survives:
// when the reference goes from 0 to 100, a local x of 30 becomes 130 and the anchored x stays 30.
void RectTransform::sync() const {
    const glm::vec2 now = reference();
    if (now == synced_) return;
    glm::vec3& local = transform().localPosition;
    local.x += now.x - synced_.x;
    local.y += now.y - synced_.y;
    synced_ = now;
}

glm::vec2 RectTransform::anchoredPosition() const {
    sync();
    return glm::vec2(transform().localPosition) - synced_;
}

void RectTransform::setAnchoredPosition(glm::vec2 p) {
    sync();
    transform().localPosition.x = synced_.x + p.x;
    transform().localPosition.y = synced_.y + p.y;
}

glm::vec3 RectTransform::anchoredPosition3D() const {
    return {anchoredPosition(), transform().localPosition.z};
}

void RectTransform::setAnchoredPosition3D(glm::vec3 p) {
    setAnchoredPosition(glm::vec2(p));
    transform().localPosition.z = p.z;
}

// The position must be read before the change, since anchors and pivot move the reference;
// setAnchoredPosition then syncs to the new one.
template <class F> void RectTransform::keepingPosition(F&& change) {
    const glm::vec2 kept = anchoredPosition();
    change();
    setAnchoredPosition(kept);
}

void RectTransform::setAnchorMin(glm::vec2 v) {
    keepingPosition([&] { anchorMin_ = v; });
}
void RectTransform::setAnchorMax(glm::vec2 v) {
    keepingPosition([&] { anchorMax_ = v; });
}
void RectTransform::setPivot(glm::vec2 v) {
    keepingPosition([&] { pivot_ = v; });
}
void RectTransform::setSizeDelta(glm::vec2 v) {
    keepingPosition([&] { sizeDelta_ = v; });
}

glm::vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - sizeDelta_ * pivot_;
}
glm::vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0F) - pivot_);
}

// Moves the lower left corner while the upper right stays. With pivot 0.5, raising x by 20 shrinks
// the size by 20 and moves the position by 10. Both are computed before sizeDelta_ changes,
// because offsetMin() reads it.
void RectTransform::setOffsetMin(glm::vec2 v) {
    const glm::vec2 shift = v - offsetMin();
    const glm::vec2 position = anchoredPosition() + shift * (glm::vec2(1.0F) - pivot_);
    sizeDelta_ -= shift;
    setAnchoredPosition(position);
}

void RectTransform::setOffsetMax(glm::vec2 v) {
    const glm::vec2 shift = v - offsetMax();
    const glm::vec2 position = anchoredPosition() + shift * pivot_;
    sizeDelta_ += shift;
    setAnchoredPosition(position);
}

} // namespace kerb::engine
