// Scenes are recipes: a name, optional preparation work that can run over
// several frames in the background (reading layouts, rasterising art), and a
// build step that creates the scene's objects. The world runs them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kerb::engine {

class World;
class Scene;

struct SceneRecipe {
    // Work that may be spread over frames before the scene can activate.
    std::function<std::vector<std::function<void()>>(World&)> prepare;
    // Creates the scene's objects. Creation steps run after it returns.
    std::function<void(World&, Scene&)> build;
};

class Scene {
  public:
    explicit Scene(std::string name, bool persistent = false)
        : name_(std::move(name)), persistent_(persistent) {}
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] bool persistent() const { return persistent_; }
    [[nodiscard]] bool loaded() const { return loaded_; }

  private:
    friend class World;
    std::string name_;
    bool persistent_;
    bool loaded_ = false;
};

// A background load. Progress climbs to 0.9 while the preparation runs and
// stays there until activation is allowed; it is 1 once the scene is live.
class SceneLoad {
  public:
    [[nodiscard]] float progress() const { return progress_; }
    [[nodiscard]] bool isDone() const { return done_; }
    [[nodiscard]] const std::string& sceneName() const { return name_; }
    bool allowSceneActivation = true;

  private:
    friend class World;
    std::string name_;
    std::vector<std::function<void()>> steps_;
    std::size_t next_ = 0;
    float progress_ = 0;
    bool done_ = false;
};

} // namespace kerb::engine
