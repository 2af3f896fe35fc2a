// The loading screen. Its routine asks for server time, loads "Gameplay" in
// the background with its activation held, fills the bar over about 1.8 s
// with three short random pauses, then waits for the advertisement service,
// the player's data, the key-value file and the end of the remote fetch,
// and lets "Gameplay" activate once its load reaches 90 %.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/scene.hpp"
#include "engine/routine/routine.hpp"
#include "framework/singleton_component.hpp"

#include <memory>
#include <string_view>

namespace kerb::engine {
class Image;
}

namespace kerb::services {

class Home final : public TovanCore::Base::SingletonComponent<Home> {
  public:
    static constexpr std::string_view ClassName = "Home";
    static constexpr std::string_view SceneName = "Gameplay";
    static constexpr std::string_view TryLoginKey = "_trylogin_social";

    engine::Handle<engine::Image> fillLoadingImage;

    void awake() override;
    void start() override;

    // Starts the sign-in without waiting for it, then loads the local data.
    void LoginAndSyncData();
    static void LoginResult(bool success);

    [[nodiscard]] static bool tryManually();
    static void tryManually(bool value);

    // The loading routine's state, for tests.
    [[nodiscard]] const std::shared_ptr<engine::SceneLoad>& operation() const { return operation_; }
    [[nodiscard]] float t() const { return t_; }
    [[nodiscard]] int i() const { return i_; }

  private:
    engine::Routine LoadingRoutine();
    void setFill(float amount);

    std::shared_ptr<engine::SceneLoad> operation_;
    float t_ = 0;
    int i_ = 0;
};

} // namespace kerb::services
