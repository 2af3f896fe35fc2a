// The world of one run: every object and component, the scenes, the clocks,
// the random generator, and the engine systems (tweens, routines, collision,
// drawing...) that plug into the frame. One frame runs in a fixed order:
//   service completions, start steps, fixed steps (each: components, then the
//   Fixed hooks: fixed-step routines, tweens on that step, then triggers),
//   input, per-frame steps, routines, tweens, late steps, drawing,
//   end-of-frame routines, destruction and scene loads.
#pragma once

#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace kerb::engine {

enum class Phase { Services, Fixed, Input, Routines, Tweens, Draw, EndOfFrame };

// Base of the engine systems a world holds, one of each type.
class System {
  public:
    System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;
    virtual ~System() = default;
};

class World {
  public:
    // Without a wall clock, the system's. Without an uptime clock, `uptimeSeconds` follows the frames.
    explicit World(std::uint64_t seed = 1, std::unique_ptr<WallClock> clock = nullptr,
                   std::unique_ptr<UptimeClock> uptime = nullptr);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // The world of the running game. Code that the rules reach without a
    // component in hand (the singletons' static lookups) goes through it. The
    // first world made becomes current; a test may make another current.
    [[nodiscard]] static World* current();
    void makeCurrent();

    // State that the game treats as "static" or "once per run" lives here, one
    // value of each type, made on first use and gone with the world.
    template <class T> [[nodiscard]] T& statics() {
        auto key = std::type_index(typeid(T));
        auto it = statics_.find(key);
        if (it == statics_.end())
            it = statics_.emplace(key, std::shared_ptr<void>(std::make_shared<T>())).first;
        return *static_cast<T*>(it->second.get());
    }

    // --- frame -------------------------------------------------------------
    // Runs one frame in which `realSeconds` of real time passed.
    void frame(float realSeconds);
    [[nodiscard]] Time& time() { return time_; }
    [[nodiscard]] const Time& time() const { return time_; }
    [[nodiscard]] Random& random() { return random_; }
    [[nodiscard]] WallClock& wallClock() { return *clock_; }
    // Real seconds since the world was made, counted on the uptime clock, so
    // they go on while the app is away or the machine sleeps; the frames' real
    // time (`time().unscaledTime`) when the world has no uptime clock.
    [[nodiscard]] double uptimeSeconds() const;

    // Adds a step to a phase; lower `order` runs first. Lives as long as the world.
    void onPhase(Phase phase, std::function<void()> step, int order = 0);
    // A switched-off phase runs none of its steps: a headless run skips Draw.
    void setPhaseEnabled(Phase phase, bool enabled) { disabledPhases_[static_cast<int>(phase)] = !enabled; }
    [[nodiscard]] bool phaseEnabled(Phase phase) const { return !disabledPhases_[static_cast<int>(phase)]; }
    // Runs one phase's steps now, whether or not it is switched on (a screenshot draws).
    void runPhaseNow(Phase phase);

    template <class S, class... Args> S& addSystem(Args&&... args) {
        auto s = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *s;
        systemIndex_[std::type_index(typeid(S))] = &ref;
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class S> [[nodiscard]] S* findSystem() const {
        auto it = systemIndex_.find(std::type_index(typeid(S)));
        return it == systemIndex_.end() ? nullptr : static_cast<S*>(it->second);
    }
    template <class S> [[nodiscard]] S& system() const {
        S* s = findSystem<S>();
        if (!s) throw std::logic_error(std::string("engine system missing: ") + typeid(S).name());
        return *s;
    }

    // --- objects -----------------------------------------------------------
    // Creates an object in the active scene (or under `parent`, in its scene).
    Object& createObject(std::string name, Object* parent = nullptr);
    // Every live object, roots and children, in creation order.
    [[nodiscard]] std::vector<Object*> objects() const;
    [[nodiscard]] std::vector<Object*> rootObjects() const;
    [[nodiscard]] Object* findObject(std::string_view name) const;

    // The first live component of type T on an active object, in creation order.
    template <class T> [[nodiscard]] T* findFirst() const {
        for (const Found& f : ofType<T>())
            if (!f.component->destroyPending_ && f.component->object().activeInHierarchy())
                return static_cast<T*>(f.cast);
        return nullptr;
    }
    template <class T> [[nodiscard]] std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const Found& f : ofType<T>())
            if (!f.component->destroyPending_ &&
                (includeInactive || f.component->object().activeInHierarchy()))
                out.push_back(static_cast<T*>(f.cast));
        return out;
    }

    // --- scenes ------------------------------------------------------------
    void registerScene(std::string name, SceneRecipe recipe);
    [[nodiscard]] bool hasScene(std::string_view name) const { return recipes_.contains(std::string(name)); }
    // Loads a scene in place of the loaded ones at the end of this frame.
    void loadScene(const std::string& name);
    // Prepares a scene over the coming frames; it activates at the end of the
    // frame in which it is prepared and `allowSceneActivation` is set.
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
    [[nodiscard]] Scene* activeScene() const { return active_; }
    [[nodiscard]] Scene& persistentScene() { return persistent_; }
    // True while a scene's build step runs: creation steps wait until it ends.
    [[nodiscard]] bool building() const { return buildDepth_ > 0; }

    // --- application -------------------------------------------------------
    void setApplicationPaused(bool paused);
    void setApplicationFocus(bool focused);
    [[nodiscard]] bool applicationPaused() const { return paused_; }

    // Destroys every object, scenes and persistent ones alike (the run ends).
    void shutdown();

  private:
    friend class Object;
    friend class Component;

    void registerComponent(Component& c);
    void queueStart(Component& c);
    void queueDestroy(Object& o);
    void queueDestroy(Component& c);
    void runPhase(Phase p);
    void runStarts();
    void runFixedSteps();
    void processDestroys();
    void processSceneLoads();
    void advanceAsyncLoads();
    void activate(const std::string& name);
    void unloadScenes();
    // Every component of type T, in creation order. The lookups above run many
    // times a frame, and a walk over every component with a cast each made
    // them cost as much as the rest of the frame on a full car park; so each
    // type asked for keeps its list, found once and then kept up to date as
    // components come and go.
    struct Found {
        Component* component;
        void* cast; // the same component as a T*
    };
    struct TypeIndex {
        void* (*cast)(Component*) = nullptr;
        std::vector<Found> found;
    };
    template <class T> const std::vector<Found>& ofType() const {
        auto [it, added] = byType_.try_emplace(std::type_index(typeid(T)));
        TypeIndex& index = it->second;
        if (added) {
            index.cast = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
            for (Component* c : components_)
                if (void* t = index.cast(c)) index.found.push_back({c, t});
            indexesByClass_.clear(); // each class's list lacks the new type
        }
        return index.found;
    }
    // Keeps the lists by type in step with components_.
    void indexAdded(Component& c);
    template <class Gone> void indexRemoved(Gone gone) {
        for (auto& [type, index] : byType_)
            std::erase_if(index.found, [&](const Found& f) { return gone(f.component); });
    }

    template <class F> void eachLive(F&& f) {
        // Components added during the walk wait for the next frame.
        const std::size_t n = components_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            if (c && c->live_ && c->started_ && !c->destroyPending_) f(*c);
        }
    }

    Time time_;
    Random random_;
    std::unique_ptr<WallClock> clock_;
    std::unique_ptr<UptimeClock> uptime_;
    double uptimeStart_ = 0;
    double fixedAccumulator_ = 0;
    bool paused_ = false;

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Component*> components_;
    mutable std::unordered_map<std::type_index, TypeIndex> byType_;
    // For each class of component made, the lists above it belongs in: a new
    // component is cast only for those, not for every type looked up (the
    // casts that fail walk the whole class tree, and a level makes thousands).
    mutable std::unordered_map<std::type_index, std::vector<TypeIndex*>> indexesByClass_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> pendingAwake_;
    std::vector<Object*> destroyObjects_;
    std::vector<Component*> destroyComponents_;

    struct Hook {
        int order;
        std::function<void()> step;
    };
    std::map<Phase, std::vector<Hook>> hooks_;
    std::array<bool, 7> disabledPhases_{};
    // Systems go after every object, newest first.
    std::vector<std::unique_ptr<System>> systems_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> statics_;
    std::unordered_map<std::type_index, System*> systemIndex_;

    std::unordered_map<std::string, SceneRecipe> recipes_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene persistent_{"DontDestroyOnLoad", true};
    Scene* active_ = nullptr;
    std::string pendingLoad_;
    std::vector<std::shared_ptr<SceneLoad>> asyncLoads_;
    int buildDepth_ = 0;
    bool shuttingDown_ = false;
};

} // namespace kerb::engine
