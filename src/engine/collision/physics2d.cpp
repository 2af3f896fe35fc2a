/*
 * Answers rays, overlaps and shape casts against the registered 2D colliders. A query loads its
 * own shape into query_, gather lists in near_ the colliders whose bounding circles it may reach,
 * and each of those is scaled into target_ for the exact test. Casts and screen rays collect their
 * hits in ranked_, which is then copied out. These buffers are shared, so a query started inside
 * another would overwrite its work. The constructor also hooks the trigger step into the fixed
 * phase.
 */
#include "engine/collision/physics2d.hpp"

#include "engine/core/object.hpp"

#include <algorithm>
#include <glm/geometric.hpp>

namespace kerb::engine {

using collision::Placement2D;

namespace {

constexpr int kTriggerOrder = 100; // after the fixed-step routines (-100) and tweens (0)

// A unit direction, or zero for one too short to have a direction.
glm::vec2 unit(glm::vec2 v) {
    const float length = glm::length(v);
    return length > 1e-12F ? v / length : glm::vec2(0.0F);
}

// Negative and NaN distances both fail the comparison and become 0, which leaves a touch test at
// the start; infinity passes through.
float limit(float distance) {
    return distance > 0 ? distance : 0.0F;
}

// Nearest first; equal keys in creation order.
constexpr auto nearer = [](const auto& a, const auto& b) {
    // The serial settles ties, so the result does not depend on the order in which candidates were
    // tested.
    return a.key != b.key ? a.key < b.key : a.serial < b.serial;
};

} // namespace

Physics2D::Physics2D(World& world) {
    // Colliders that woke before the system existed.
    for (Collider2D* c : world.findAll<Collider2D>(true))
        enroll(*c);
    world.onPhase(
        Phase::Fixed, [this] { triggerStep(); }, kTriggerOrder);
}

void Physics2D::enroll(Collider2D& c) {
    registry_.add(c);
}

// Clears what the trigger step remembers of this collider and takes its serial out of every other
// collider's touching list, so no pair with it still counts as in touch. A collider that is not
// registered is left alone.
void Physics2D::forget(const Collider2D& c) {
    Entry* e = registry_.find(c);
    if (!e) return;
    e->notes = {};
    for (Entry& other : registry_.entries())
        std::erase(other.notes.touching, e->serial);
}

// The notes must go first: forget finds the serial through the registry entry that remove takes
// away.
void Physics2D::withdraw(const Collider2D& c) {
    forget(c);
    registry_.remove(c);
}

void Physics2D::gather(glm::vec2 start, glm::vec2 direction, float distance, float reach, LayerMask mask,
                       const Object* ignore) {
    near_.clear();
    for (Entry& e : registry_.entries()) {
        const Collider2D& c = *e.collider;
        // These checks come before the world pose is worked out, so colliders that cannot count
        // cost little.
        if (!layerInMask(c.layer(), mask) || !c.isActiveAndEnabled() || c.shape().empty()) continue;
        // Only a collider whose bounding circle lies near the query is turned.
        const collision::WorldPose pose = collision::worldPose(c.object());
        // The larger scale stretches the reach, so the circle holds the shape however it is turned
        // or unevenly scaled.
        const auto before = collision::mayMeet(start, direction, distance, reach, glm::vec2(pose.position),
                                               c.reach_ * collision::largest(glm::vec2(pose.scale)));
        // Ownership is asked only of colliders that are near enough, and not at all when there is
        // nothing to ignore.
        if (!before || (ignore && c.isOwnedBy(*ignore))) continue;
        near_.push_back({&e, collision::placementOf(pose), *before});
    }
}

// There is one target_ for all candidates, so this must run before each exact test.
void Physics2D::aim(const Candidate& c) {
    target_.assign(c.entry->collider->shape(), c.at.scale);
}

// The caller must have loaded query_, and reach must cover it, or gather could drop colliders that
// the shape would meet.
void Physics2D::cast(const b2Transform& xf, float reach, glm::vec2 direction, float distance, LayerMask mask,
                     const Object* ignore, std::size_t keep) {
    ranked_.clear();
    gather(collision::toGlm(xf.p), direction, distance, reach, mask, ignore);
    // Taken by the least distance at which each could be met, a cast that
    // keeps a few hits can stop once no candidate left could beat them.
    const bool bounded = keep < near_.size();
    // When every candidate may be kept there is nothing to cut short, so the sort is skipped.
    if (bounded)
        std::sort(near_.begin(), near_.end(),
                  [](const Candidate& a, const Candidate& b) { return a.before < b.before; });
    for (const Candidate& c : near_) {
        // Later candidates have an equal or larger before, so none of them can do better and the
        // loop ends. With keep 2 and hits at 3 and 5, a candidate at 6 stops it; one at exactly 5
        // is still tested, since an older collider wins a tie.
        if (bounded && ranked_.size() >= keep && c.before > ranked_[keep - 1].key) break;
        aim(c);
        // Passing before lets the search start there instead of at 0.
        const auto contact = collision::cast(query_, xf, direction, distance, target_, c.at.xf, c.before);
        if (!contact) continue;
        // Dividing by an infinite or zero length would give no useful fraction. A hit at 10 on a
        // cast of 40 gives 0.25.
        const float fraction = std::isfinite(distance) && distance > 0 ? contact->distance / distance : 0.0F;
        const Ranked hit{{c.entry->collider, contact->point, contact->normal, contact->distance, fraction},
                         contact->distance,
                         c.entry->serial};
        // Inserting in place keeps ranked_ sorted throughout, which the early stop above relies
        // on. It may end up with more than keep hits.
        ranked_.insert(std::upper_bound(ranked_.begin(), ranked_.end(), hit, nearer), hit);
    }
}

// With no direction and no distance, gather only compares bounding circles. The callback runs
// while near_ is being walked, so it must not start another query; matches arrive in registry
// order.
template <class F>
void Physics2D::eachTouching(const b2Transform& xf, float reach, LayerMask mask, const Object* ignore,
                             F&& f) {
    gather(collision::toGlm(xf.p), {}, 0, reach, mask, ignore);
    for (const Candidate& c : near_) {
        aim(c);
        if (collision::touching(query_, xf, target_, c.at.xf)) f(c);
    }
}

std::vector<Collider2D*> Physics2D::overlap(const b2Transform& xf, float reach, LayerMask mask,
                                            const Object* ignore) {
    std::vector<Collider2D*> out;
    eachTouching(xf, reach, mask, ignore, [&](const Candidate& c) { out.push_back(c.entry->collider); });
    return out;
}

// Copies the hits, so the caller's list survives the next query.
std::vector<RaycastHit2D> Physics2D::hits() const {
    std::vector<RaycastHit2D> out;
    out.reserve(ranked_.size());
    for (const Ranked& r : ranked_)
        out.push_back(r.hit);
    return out;
}

// A ray is the cast of a single point, with reach 0. A direction too short to normalise tests only
// the origin.
void Physics2D::castRay(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask mask) {
    query_.assignPoint();
    cast(collision::toTransform({origin}), 0, unit(direction), limit(distance), mask, nullptr);
}

// Since no keep is passed, every candidate is cast against even though only the first hit is
// returned.
std::optional<RaycastHit2D> Physics2D::raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                               LayerMask mask) {
    castRay(origin, direction, distance, mask);
    if (ranked_.empty()) return std::nullopt;
    return ranked_.front().hit;
}

std::vector<RaycastHit2D> Physics2D::raycastAll(glm::vec2 origin, glm::vec2 direction, float distance,
                                                LayerMask mask) {
    castRay(origin, direction, distance, mask);
    return hits();
}

std::vector<RaycastHit2D> Physics2D::rayIntersectionAll(glm::vec2 point, LayerMask mask) {
    query_.assignPoint();
    ranked_.clear();
    // Depth serves as both distance and sort key, while the normal and fraction stay zero because
    // nothing moves.
    eachTouching(collision::toTransform({point}), 0, mask, nullptr, [&](const Candidate& c) {
        ranked_.push_back({{c.entry->collider, point, {}, c.at.z, 0}, c.at.z, c.entry->serial});
    });
    // The stable sort leaves equal depths in the order they were found: depths 2, -1, 2 come out
    // as the second, the first, then the third.
    std::stable_sort(ranked_.begin(), ranked_.end(),
                     [](const Ranked& a, const Ranked& b) { return a.key < b.key; });
    return hits();
}

std::vector<Collider2D*> Physics2D::overlapPoint(glm::vec2 point, LayerMask mask) {
    query_.assignPoint();
    return overlap(collision::toTransform({point}), 0, mask, nullptr);
}

std::vector<Collider2D*> Physics2D::overlapBox(glm::vec2 centre, glm::vec2 size, float angle,
                                               LayerMask mask) {
    const Shape2D box = Shape2D::box(size);
    // The size is already in world units, so the scale is one; the angle is applied by the
    // transform.
    query_.assign(box, glm::vec2(1.0F));
    return overlap(collision::toTransform({centre, angle}), box.reach(), mask, nullptr);
}

std::vector<Collider2D*> Physics2D::overlapCircle(glm::vec2 centre, float radius, LayerMask mask) {
    const Shape2D circle = Shape2D::circle(radius);
    query_.assign(circle, glm::vec2(1.0F));
    return overlap(collision::toTransform({centre}), circle.reach(), mask, nullptr);
}

std::vector<Collider2D*> Physics2D::overlapCollider(const Collider2D& collider, LayerMask mask) {
    if (collider.shape().empty()) return {};
    const Placement2D at = collision::placementOf(collider.object());
    query_.assign(collider.shape(), at.scale);
    // Passing the owner as the object to ignore keeps the collider from finding itself or others
    // with the same owner.
    return overlap(at.xf, collider.reach_ * collision::largest(at.scale), mask, &collider.owner());
}

void Physics2D::castCollider(const Collider2D& caster, glm::vec2 direction, float distance, LayerMask mask,
                             std::size_t keep) {
    // Clearing before the early return matters: both callers read ranked_ afterwards and would
    // otherwise report an earlier query's hits for an empty shape.
    ranked_.clear();
    if (caster.shape().empty()) return;
    const Placement2D at = collision::placementOf(caster.object());
    query_.assign(caster.shape(), at.scale);
    cast(at.xf, caster.reach_ * collision::largest(at.scale), unit(direction), limit(distance), mask,
         &caster.owner(), keep);
}

std::vector<RaycastHit2D> Physics2D::shapeCast(const Collider2D& caster, glm::vec2 direction, float distance,
                                               LayerMask mask) {
    castCollider(caster, direction, distance, mask);
    return hits();
}

std::size_t Physics2D::shapeCast(const Collider2D& caster, glm::vec2 direction, float distance,
                                 LayerMask mask, std::span<RaycastHit2D> out) {
    castCollider(caster, direction, distance, mask, out.size());
    // There can be fewer hits than room, or more than were asked for, so the smaller count is
    // copied. Elements of out past it keep their old values.
    const std::size_t n = std::min(out.size(), ranked_.size());
    for (std::size_t i = 0; i < n; ++i)
        out[i] = ranked_[i].hit;
    return n;
}

std::vector<RaycastHit2D> Physics2D::shapeCast(const Shape2D& shape, Pose2D pose, glm::vec2 direction,
                                               float distance, LayerMask mask, const Object* ignore) {
    ranked_.clear();
    if (shape.empty()) return {};
    // A free shape has no object to scale it, so its points and reach are used as given.
    query_.assign(shape, glm::vec2(1.0F));
    cast(collision::toTransform(pose), shape.reach(), unit(direction), limit(distance), mask, ignore);
    return hits();
}

} // namespace kerb::engine
