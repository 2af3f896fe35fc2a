// The trigger step of Physics2D: sweeps, then delivery.
#include "engine/collision/advance.hpp"
#include "engine/collision/physics2d.hpp"
#include "engine/core/object.hpp"

#include <algorithm>

namespace kerb::engine {

namespace {

bool live(const Handle<Collider2D>& h) {
    const Collider2D* c = h.get();
    return c && c->isActiveAndEnabled();
}

// Every component on `listener`'s object hears that it met `met`.
void tell(const Handle<Collider2D>& listener, const Handle<Collider2D>& met) {
    // Checked anew for each delivery, since an earlier callback may have disabled or destroyed
    // either side.
    if (!live(listener) || !live(met)) return;
    // Handles are gathered first because a callback may add components and so move the list being
    // walked.
    std::vector<Handle<Component>> hearers;
    for (const auto& c : listener->object().components())
        if (!c->destroyed()) hearers.push_back(c->handle());
    for (const Handle<Component>& h : hearers)
        if (Component* c = h.get(); c && !c->destroyed()) c->onTriggerEnter(*met);
}

} // namespace

void Physics2D::triggerStep() {
    // Counting from 1 leaves 0 in a collider's notes to mean that it has never been swept.
    ++steps_;
    staged_.clear();
    for (Entry& e : registry_.entries()) {
        const Collider2D& c = *e.collider;
        if (!c.isActiveAndEnabled() || c.shape().empty()) continue;
        Staged s{&e, collision::placementOf(c.object()), {}};
        s.from = s.now.xf;
        if (c.raisesTriggers) {
            // The stored pose starts the motion only if it dates from the step just before: notes
            // at 6 count in step 7, but not in step 8. After a gap the collider is swept from
            // where it stands now.
            if (e.notes.step != 0 && e.notes.step + 1 == steps_) {
                s.from.p.Set(e.notes.position.x, e.notes.position.y);
                s.from.q.c = e.notes.rotation.x;
                s.from.q.s = e.notes.rotation.y;
            } else {
                e.notes.touching.clear(); // not swept last step: it starts afresh here
            }
        }
        // A radius about the position holds at any rotation, so the bounds need only the two end
        // positions. Moving from x 0 to 4 with a reach of 1 gives -1 to 5.
        const float reach = c.reach_ * collision::largest(s.now.scale) + collision::kContactSkin;
        s.low = glm::min(collision::toGlm(s.from.p), collision::toGlm(s.now.xf.p)) - reach;
        s.high = glm::max(collision::toGlm(s.from.p), collision::toGlm(s.now.xf.p)) + reach;
        staged_.push_back(s);
    }

    std::vector<Pending> events;
    raisedPairs_.clear();
    for (Staged& s : staged_)
        if (s.entry->collider->raisesTriggers) sweepRaiser(s, events);
    for (Staged& s : staged_) {
        if (!s.entry->collider->raisesTriggers) continue;
        Trace& t = s.entry->notes;
        t.step = steps_;
        t.position = collision::toGlm(s.now.xf.p);
        t.rotation = {s.now.xf.q.c, s.now.xf.q.s};
    }
    // Nothing staged is touched from here on: callbacks may add and remove colliders.
    deliver(events);
}

void Physics2D::sweepRaiser(Staged& r, std::vector<Pending>& events) {
    const Collider2D& rc = *r.entry->collider;
    const Object& owner = rc.owner();
    query_.assign(rc.shape(), r.now.scale);
    const collision::Motion2D motion{r.from, r.now.xf};
    touchingNow_.clear();
    // Marks where this raiser's events begin, so that the sort below leaves those of earlier
    // raisers alone.
    const auto first = static_cast<std::ptrdiff_t>(events.size());
    for (Staged& o : staged_) {
        const Collider2D& oc = *o.entry->collider;
        if (&o == &r || oc.isOwnedBy(owner)) continue;
        if (r.low.x > o.high.x || o.low.x > r.high.x || r.low.y > o.high.y || o.low.y > r.high.y) continue;
        target_.assign(oc.shape(), o.now.scale);
        const auto when = collision::sweep(query_, motion, target_, {o.from, o.now.xf});
        if (!when) continue;
        const std::uint64_t serial = o.entry->serial;
        // Noted before the trigger test, so a collider made a trigger while touching raises
        // nothing until the two part and meet again. A pair that met and parted within the step is
        // not noted and can be reported again next step.
        if (collision::touching(query_, r.now.xf, target_, o.now.xf)) touchingNow_.push_back(serial);
        if (std::ranges::find(r.entry->notes.touching, serial) != r.entry->notes.touching.end()) continue;
        if (!rc.isTrigger && !oc.isTrigger) continue;
        // Two raisers find each other twice; the pair is reported once.
        const std::pair<std::uint64_t, std::uint64_t> pair = std::minmax(r.entry->serial, serial);
        // Serials 3 and 7 give the pair (3, 7) from either side.
        if (std::ranges::find(raisedPairs_, pair) != raisedPairs_.end()) continue;
        raisedPairs_.push_back(pair);
        events.push_back({r.entry->collider->handle<Collider2D>(), o.entry->collider->handle<Collider2D>(),
                          *when, serial});
    }
    std::swap(r.entry->notes.touching, touchingNow_); // both lists keep their room
    // Earliest contact first, then the older collider: times 0.5, 0.2 and 0.5 for serials 4, 9 and
    // 2 come out as 9, 2, 4.
    std::stable_sort(events.begin() + first, events.end(), [](const Pending& a, const Pending& b) {
        return a.when != b.when ? a.when < b.when : a.serial < b.serial;
    });
}

void Physics2D::deliver(const std::vector<Pending>& events) {
    for (const Pending& e : events) {
        tell(e.raiser, e.other);
        tell(e.other, e.raiser);
    }
}

} // namespace kerb::engine
