// The 2D collision system of a world: layer names, queries against every 2D
// collider, and the trigger step.
//
// Every query sees the colliders as they are at the moment it is asked: moved
// transforms and switched colliders count at once. Disabled colliders and
// colliders on inactive objects are passed over. Shapes touch when they come
// within a hair (a thousandth of a unit) of each other, and a shape that
// already touches a collider where a cast or ray starts meets it at distance
// 0. Hits come nearest first; equal distances keep the colliders' creation
// order. A query with a caster passes over the caster's own colliders (see
// Collider2D::owner).
//
// The trigger step runs on each fixed step, after that step's tweens: every
// collider that raises triggers is swept from its pose at the previous step
// to its pose now, so a collider that crosses a thin one within a step still
// reports it. Each entry is reported once; a pair that stays in touch reports
// again only after it has come apart. Events are gathered first and then
// delivered, and one whose colliders have since been switched off or
// destroyed is dropped, so callbacks may move, switch or destroy anything.
#pragma once

#include "engine/collision/collider2d.hpp"
#include "engine/collision/layers.hpp"
#include "engine/collision/narrow2d.hpp"
#include "engine/collision/registry.hpp"
#include "engine/core/world.hpp"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace kerb::engine {

struct RaycastHit2D {
    Collider2D* collider = nullptr; // valid for the frame: destruction waits for its end
    glm::vec2 point{0.0F};
    glm::vec2 normal{0.0F}; // of the surface met, facing back along the query
    float distance = 0;
    float fraction = 0; // distance over the query's length; 0 for an unlimited one

    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D final : public System {
  public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    explicit Physics2D(World& world);

    [[nodiscard]] Layers& layers() { return layers_; }
    [[nodiscard]] const Layers& layers() const { return layers_; }
    template <class... Names> [[nodiscard]] LayerMask layerMask(const Names&... names) const {
        return layers_.mask(names...);
    }

    // --- rays ---------------------------------------------------------------
    std::optional<RaycastHit2D> raycast(glm::vec2 origin, glm::vec2 direction, float distance = kUnlimited,
                                        LayerMask mask = kAllLayers);
    std::vector<RaycastHit2D> raycastAll(glm::vec2 origin, glm::vec2 direction, float distance = kUnlimited,
                                         LayerMask mask = kAllLayers);
    // Every collider under a point of the screen. The camera looks straight
    // down z, so a ray through a pixel is a point: hits come nearest the
    // camera first (lowest world z), then in creation order. Each hit's point
    // is `point` and its distance the collider's world z.
    std::vector<RaycastHit2D> rayIntersectionAll(glm::vec2 point, LayerMask mask = kAllLayers);

    // --- overlaps, in creation order ----------------------------------------
    std::vector<Collider2D*> overlapPoint(glm::vec2 point, LayerMask mask = kAllLayers);
    // A box of `size` centred on `centre`, turned by `angle` degrees.
    std::vector<Collider2D*> overlapBox(glm::vec2 centre, glm::vec2 size, float angle = 0,
                                        LayerMask mask = kAllLayers);
    std::vector<Collider2D*> overlapCircle(glm::vec2 centre, float radius, LayerMask mask = kAllLayers);
    // What `collider` touches where it stands, its own colliders aside.
    std::vector<Collider2D*> overlapCollider(const Collider2D& collider, LayerMask mask = kAllLayers);

    // --- shape casts, nearest first -------------------------------------------
    // Casts `caster`'s shape from where it stands; its own switch does not matter.
    std::vector<RaycastHit2D> shapeCast(const Collider2D& caster, glm::vec2 direction,
                                        float distance = kUnlimited, LayerMask mask = kAllLayers);
    // The same into `out`: the nearest out.size() hits, and how many there were room for.
    std::size_t shapeCast(const Collider2D& caster, glm::vec2 direction, float distance, LayerMask mask,
                          std::span<RaycastHit2D> out);
    // Casts a free shape from `pose`, passing over the colliders on `ignore` and below it.
    std::vector<RaycastHit2D> shapeCast(const Shape2D& shape, Pose2D pose, glm::vec2 direction,
                                        float distance = kUnlimited, LayerMask mask = kAllLayers,
                                        const Object* ignore = nullptr);

  private:
    friend class Collider2D;
    // What the trigger step remembers of a collider that raises triggers.
    struct Trace {
        std::uint64_t step = 0; // the trigger step that last swept it; 0 for none
        glm::vec2 position{0.0F};
        glm::vec2 rotation{1.0F, 0.0F}; // cosine, sine
        std::vector<std::uint64_t> touching;
    };
    using Registry = collision::Registry<Collider2D, Trace>;
    using Entry = Registry::Entry;
    struct Ranked {
        RaycastHit2D hit;
        float key; // distance, or depth for screen rays
        std::uint64_t serial;
    };
    // A live collider as the trigger step found it.
    struct Staged {
        Entry* entry;
        collision::Placement2D now;
        b2Transform from; // its pose at the previous step; `now` for all but raisers
        glm::vec2 low{0.0F};
        glm::vec2 high{0.0F}; // a box around its whole move
    };
    struct Pending {
        Handle<Collider2D> raiser;
        Handle<Collider2D> other;
        float when; // part of the step
        std::uint64_t serial;
    };

    struct Candidate {
        Entry* entry;
        collision::Placement2D at;
        float before; // no contact can come sooner along the query
    };

    // Called by colliders: on waking, on being switched off, on destruction.
    void enroll(Collider2D& c);
    void forget(const Collider2D& c);
    void withdraw(const Collider2D& c);

    // Casts query_ from `xf`, filling ranked_ nearest first with at least the `keep` nearest hits.
    void cast(const b2Transform& xf, float reach, glm::vec2 direction, float distance, LayerMask mask,
              const Object* ignore, std::size_t keep = SIZE_MAX);
    template <class F>
    void eachTouching(const b2Transform& xf, float reach, LayerMask mask, const Object* ignore, F&& f);
    std::vector<Collider2D*> overlap(const b2Transform& xf, float reach, LayerMask mask,
                                     const Object* ignore);
    std::vector<RaycastHit2D> hits() const;
    // Fills near_ with the live colliders on `mask` whose bounds the query may reach.
    void gather(glm::vec2 start, glm::vec2 direction, float distance, float reach, LayerMask mask,
                const Object* ignore);
    // Scales a candidate's shape into target_.
    void aim(const Candidate& c);
    void castCollider(const Collider2D& caster, glm::vec2 direction, float distance, LayerMask mask,
                      std::size_t keep = SIZE_MAX);
    void castRay(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask mask);

    void triggerStep();
    void sweepRaiser(Staged& raiser, std::vector<Pending>& events);
    static void deliver(const std::vector<Pending>& events);

    Layers layers_;
    Registry registry_;
    std::uint64_t steps_ = 0;
    // Scratch kept between calls, so that a buffered cast allocates nothing once warm.
    collision::ScaledShape query_;
    collision::ScaledShape target_;
    std::vector<Candidate> near_;
    std::vector<Ranked> ranked_;
    std::vector<Staged> staged_;
    std::vector<std::uint64_t> touchingNow_;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> raisedPairs_;
};

} // namespace kerb::engine
