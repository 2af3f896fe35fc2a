/*
 * Carries objects and components through their lives: creation, the steps of each frame, and
 * removal. Game code only queues destruction; processDestroys frees the memory, so pointers
 * gathered earlier in a frame hold until it runs. Scene changes come last in a frame, replace the
 * objects outside the persistent scene, and hold back component activation until the build step
 * returns. The lists by type behind the lookups mirror components_, so code that adds to or
 * removes from one must update the other.
 */
#include "engine/core/world.hpp"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace kerb::engine {

namespace {
// Does not own the world. A world clears it on destruction only if it is still the one named here.
World* currentWorld = nullptr;
}

World::World(std::uint64_t seed, std::unique_ptr<WallClock> clock, std::unique_ptr<UptimeClock> uptime)
    : random_(seed), clock_(clock ? std::move(clock) : std::make_unique<SystemWallClock>()),
      uptime_(std::move(uptime)), uptimeStart_(uptime_ ? uptime_->nowSeconds() : 0) {
    if (!currentWorld) currentWorld = this;
}

double World::uptimeSeconds() const {
    return uptime_ ? uptime_->nowSeconds() - uptimeStart_ : time_.unscaledTime;
}

World::~World() {
    // onDestroy steps run in here, so the systems, the statics and the current-world pointer must
    // still be in place.
    shutdown();
    // Popped one by one because a vector's own destruction promises no order.
    while (!systems_.empty())
        systems_.pop_back();
    statics_.clear();
    if (currentWorld == this) currentWorld = nullptr;
}

World* World::current() {
    return currentWorld;
}
void World::makeCurrent() {
    currentWorld = this;
}

void World::shutdown() {
    // Stops an onDestroy step from re-entering while the destroys are being processed. The flag is
    // cleared at the end, so the destructor may call this again after an explicit shutdown.
    if (shuttingDown_) return;
    shuttingDown_ = true;
    for (auto& o : objects_)
        if (!o->parent_) queueDestroy(*o);
    processDestroys();
    shuttingDown_ = false;
}

void World::onPhase(Phase phase, std::function<void()> step, int order) {
    auto& list = hooks_[phase];
    // upper_bound lands after equal orders, so steps of the same order run as they were added: a
    // new 0 put into 0, 5 goes between them.
    auto at =
        std::upper_bound(list.begin(), list.end(), order, [](int o, const Hook& h) { return o < h.order; });
    list.insert(at, Hook{order, std::move(step)});
}

void World::runPhase(Phase p) {
    if (disabledPhases_[static_cast<int>(p)]) return;
    runPhaseNow(p);
}

void World::runPhaseNow(Phase p) {
    auto it = hooks_.find(p);
    if (it == hooks_.end()) return;
    for (std::size_t i = 0; i < it->second.size(); ++i)
        it->second[i].step();
}

void World::frame(float realSeconds) {
    realSeconds = std::max(realSeconds, 0.0F);
    ++time_.frameCount;
    time_.unscaledDeltaTime = realSeconds;
    time_.unscaledTime += realSeconds;
    // The cap applies before the scale: with the default cap, a 2 second stall at timeScale 0.5
    // adds about 0.167 to game time, while unscaledTime gains the full 2.
    time_.deltaTime = std::min(realSeconds, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;

    runPhase(Phase::Services);
    // eachLive skips components that have not started, so starts come before the steps. A
    // component queued later in the frame gets its first step in the next one.
    runStarts();
    runFixedSteps();
    runPhase(Phase::Input);
    eachLive([](Component& c) { c.update(); });
    runPhase(Phase::Routines);
    runPhase(Phase::Tweens);
    eachLive([](Component& c) { c.lateUpdate(); });
    runPhase(Phase::Draw);
    runPhase(Phase::EndOfFrame);
    processDestroys();
    // Preparation advances before readiness is checked, so a load whose last step runs now can
    // activate in this same frame.
    advanceAsyncLoads();
    processSceneLoads();
}

void World::runStarts() {
    // Starts queued by starts run in the same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        // Cleared before the checks, so a component skipped below is not left marked as queued
        // once the queue is emptied.
        c->startQueued_ = false;
        if (c->started_ || c->destroyPending_ || !c->live_) continue;
        // Set before the call, so a second queue entry for the same component is skipped.
        c->started_ = true;
        c->start();
    }
    startQueue_.clear();
}

void World::runFixedSteps() {
    const double step = time_.fixedDeltaTime;
    fixedAccumulator_ += time_.deltaTime;
    const float frameDelta = time_.deltaTime;
    int guard = 0;
    // The epsilon keeps a virtual 60 Hz frame to exactly one 60 Hz step.
    while (fixedAccumulator_ + 1e-7 >= step && guard++ < 8) {
        fixedAccumulator_ -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        // Fixed steps read the step length as deltaTime; the frame's own value is put back before
        // the per-frame steps need it.
        time_.deltaTime = time_.fixedDeltaTime;
        eachLive([](Component& c) { c.fixedUpdate(); });
        runPhase(Phase::Fixed);
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
    // Eight steps are the most a frame runs. A 0.25 second frame is due about 15 at 60 Hz, runs 8
    // and drops the rest, so a slow frame leaves no backlog for the next.
    if (guard >= 8) fixedAccumulator_ = 0;
    // The epsilon can let a step run slightly early and leave a tiny negative remainder, which is
    // dropped here.
    fixedAccumulator_ = std::max(fixedAccumulator_, 0.0);
}

Object& World::createObject(std::string name, Object* parent) {
    // With no active scene, a root object lands in the persistent scene, and scene changes then
    // leave it alone.
    Scene* scene = parent ? parent->scene_ : (active_ ? active_ : &persistent_);
    objects_.push_back(std::make_unique<Object>(*this, scene, std::move(name)));
    Object& o = *objects_.back();
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    o.refreshHierarchy();
    return o;
}

std::vector<Object*> World::objects() const {
    std::vector<Object*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_)
        if (!o->destroyPending_) out.push_back(o.get());
    return out;
}

std::vector<Object*> World::rootObjects() const {
    std::vector<Object*> out;
    for (const auto& o : objects_)
        if (!o->destroyPending_ && !o->parent_) out.push_back(o.get());
    return out;
}

Object* World::findObject(std::string_view name) const {
    // When names repeat, the oldest active object wins.
    for (const auto& o : objects_)
        if (!o->destroyPending_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
    return nullptr;
}

void World::registerComponent(Component& c) {
    components_.push_back(&c);
    indexAdded(c);
    // Filled only during a build; activate goes through the list once the build is over.
    if (buildDepth_ > 0) pendingAwake_.push_back(&c);
}

void World::indexAdded(Component& c) {
    // Keyed by the component's dynamic type, so it must be fully constructed by now. The first of
    // a class is cast against every type looked up so far; later ones reuse that result. The
    // stored pointers survive growth of byType_, as unordered_map does not move its elements.
    auto [it, added] = indexesByClass_.try_emplace(std::type_index(typeid(c)));
    if (added)
        for (auto& [type, index] : byType_)
            if (index.cast(&c)) it->second.push_back(&index);
    for (TypeIndex* index : it->second)
        index->found.push_back({&c, index->cast(&c)});
}

void World::queueStart(Component& c) {
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

void World::queueDestroy(Object& o) {
    if (o.destroyPending_) return;
    o.markDestroyed();
    destroyObjects_.push_back(&o);
}

void World::queueDestroy(Component& c) {
    if (c.destroyPending_) return;
    // From here on the lookups and eachLive pass the component over, though it stays allocated
    // until processDestroys.
    c.destroyPending_ = true;
    destroyComponents_.push_back(&c);
}

void World::processDestroys() {
    // Destruction steps may destroy more; loop until nothing is pending.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // The batch is moved out, so anything an onDestroy step queues goes into a fresh list and
        // waits for the next pass of the loop.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (Component* c : comps) {
            c->refreshActivity();
            c->onDestroy();
        }
        if (!comps.empty())
            indexRemoved([&](Component* c) { return std::ranges::find(comps, c) != comps.end(); });
        for (Component* c : comps) {
            // The non-owning lists let go first; the erase on the owner's list below is what frees
            // the component.
            std::erase(components_, c);
            std::erase(startQueue_, c);
            auto& owned = c->object_->components_;
            std::erase_if(owned, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }

        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        std::vector<Object*> doomed;
        for (Object* o : objs) {
            // Detach the subtree's root, switch it off, then collect it.
            if (o->parent_ && !o->parent_->destroyPending_) std::erase(o->parent_->children_, o);
            if (o->parent_ && !o->parent_->destroyPending_) o->parent_ = nullptr;
            o->refreshHierarchy();
            std::vector<Object*> stack{o};
            while (!stack.empty()) {
                Object* x = stack.back();
                stack.pop_back();
                doomed.push_back(x);
                for (Object* ch : x->children_)
                    stack.push_back(ch);
            }
        }
        // The steps run while every object of the batch is still allocated, so one component can
        // still reach another that is going with it.
        for (Object* o : doomed)
            for (auto& c : o->components_)
                c->onDestroy();
        std::vector<Component*> gone;
        for (Object* o : doomed)
            for (auto& c : o->components_)
                gone.push_back(c.get());
        // Sorted for binary search: with 5000 components going, each membership test takes about
        // 13 comparisons instead of up to 5000.
        std::sort(gone.begin(), gone.end());
        if (!gone.empty())
            indexRemoved([&](Component* c) { return std::binary_search(gone.begin(), gone.end(), c); });
        std::erase_if(components_,
                      [&](Component* c) { return std::binary_search(gone.begin(), gone.end(), c); });
        std::erase_if(startQueue_,
                      [&](Component* c) { return std::binary_search(gone.begin(), gone.end(), c); });
        std::sort(doomed.begin(), doomed.end());
        // Must come last, since it frees the objects and the components they own, which the lists
        // above pointed to.
        std::erase_if(objects_, [&](const std::unique_ptr<Object>& p) {
            return std::binary_search(doomed.begin(), doomed.end(), p.get());
        });
    }
}

void World::registerScene(std::string name, SceneRecipe recipe) {
    // Registering a name again replaces its recipe. A load already under way finds its build step
    // by name at activation, so it gets the new one.
    recipes_[std::move(name)] = std::move(recipe);
}

void World::loadScene(const std::string& name) {
    if (!recipes_.contains(name)) {
        spdlog::error("scene not registered: {}", name);
        return;
    }
    // Holds one request: a later call in the same frame replaces it, while an unknown name leaves
    // it as it was.
    pendingLoad_ = name;
}

std::shared_ptr<SceneLoad> World::loadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name_ = name;
    auto it = recipes_.find(name);
    if (it == recipes_.end()) {
        spdlog::error("scene not registered: {}", name);
        // This load is never queued, so its progress stays 0 and isDone stays false.
        return load;
    }
    // prepare itself runs at once; only the steps it returns are spread over frames.
    if (it->second.prepare) load->steps_ = it->second.prepare(*this);
    asyncLoads_.push_back(load);
    return load;
}

void World::advanceAsyncLoads() {
    for (auto& load : asyncLoads_) {
        // One preparation step a frame keeps each frame short.
        if (load->next_ < load->steps_.size()) {
            load->steps_[load->next_++]();
        }
        const float total = static_cast<float>(std::max<std::size_t>(load->steps_.size(), 1));
        // After two of four steps this gives 0.45; a load without steps goes straight to 0.9.
        load->progress_ = load->steps_.empty() ? 0.9F : 0.9F * static_cast<float>(load->next_) / total;
    }
}

void World::processSceneLoads() {
    for (std::size_t i = 0; i < asyncLoads_.size(); ++i) {
        auto load = asyncLoads_[i];
        if (load->next_ >= load->steps_.size() && load->allowSceneActivation) {
            // Removed before activating, so a build step may start another load without disturbing
            // this entry; the local shared_ptr keeps the load alive.
            asyncLoads_.erase(asyncLoads_.begin() + static_cast<std::ptrdiff_t>(i));
            activate(load->name_);
            load->progress_ = 1;
            load->done_ = true;
            return; // one activation a frame
        }
    }
    if (!pendingLoad_.empty()) {
        // Emptied before activating, so a loadScene call made by the build step is kept for the
        // next frame.
        const std::string name = std::exchange(pendingLoad_, {});
        activate(name);
    }
}

void World::unloadScenes() {
    for (auto& o : objects_)
        if (!o->parent_ && o->scene_ != &persistent_) queueDestroy(*o);
    // Objects hold plain pointers to their scene, so they must be gone before the scenes are
    // freed.
    processDestroys();
    scenes_.clear();
    active_ = nullptr;
}

void World::activate(const std::string& name) {
    auto it = recipes_.find(name);
    if (it == recipes_.end()) return;
    SceneRecipe recipe = it->second; // the build may register scenes
    unloadScenes();
    scenes_.push_back(std::make_unique<Scene>(name));
    active_ = scenes_.back().get();
    active_->loaded_ = true;
    ++buildDepth_;
    if (recipe.build) recipe.build(*this, *active_);
    --buildDepth_;
    if (buildDepth_ == 0) {
        // Every object exists now: creation steps, then enables, in creation order.
        auto pending = std::move(pendingAwake_);
        pendingAwake_.clear();
        // A component destroyed during the build is only flagged at this point, so its pointer is
        // still good to test.
        for (Component* c : pending)
            if (!c->destroyPending_) c->refreshActivity();
    }
}

void World::setApplicationPaused(bool paused) {
    paused_ = paused;
    // The count is taken first, so components added by a handler are not called, and indexing
    // stays valid if the vector grows. Unlike eachLive, this also reaches live components that
    // have not started.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (components_[i]->live_) components_[i]->onApplicationPause(paused);
}

void World::setApplicationFocus(bool focused) {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (components_[i]->live_) components_[i]->onApplicationFocus(focused);
}

} // namespace kerb::engine
