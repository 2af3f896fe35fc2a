/*
 * Runs the loading screen as one routine that start launches. The bar moves while the scene loads
 * behind it, then a chain of waits makes sure that each service is ready before the next step
 * relies on it. The load operation and the bar's counters live in members, and the held scene is
 * released only at the end of the chain.
 */
#include "services/home.hpp"

#include "data/my_game_save.hpp"
#include "engine/core/world.hpp"
#include "engine/routine/routine_runner.hpp"
#include "engine/ui/image.hpp"
#include "platform/game_services.hpp"
#include "platform/local_stores.hpp"
#include "services/advertisements.hpp"
#include "services/cloud_data_controller.hpp"
#include "services/get_time_server.hpp"
#include "services/network_providers.hpp"
#include "services/remote_config_manager.hpp"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace kerb::services {

using namespace kerb::engine;

void Home::awake() {
    SingletonComponent<Home>::awake();
    world().time().targetFrameRate = 60;
}

void Home::start() {
    startRoutine(*this, LoadingRoutine());
}

void Home::setFill(float amount) {
    if (auto* image = fillLoadingImage.get()) image->setFillAmount(amount);
}

bool Home::tryManually() {
    auto* prefs = platform::LocalStores::Of(*World::current()).preferences;
    return prefs && prefs->getInt(TryLoginKey, 0) == 1;
}

void Home::tryManually(bool value) {
    auto* prefs = platform::LocalStores::Of(*World::current()).preferences;
    if (!prefs) return;
    prefs->setInt(TryLoginKey, value ? 1 : 0);
    prefs->save();
}

void Home::LoginResult(bool success) {
    spdlog::info("Login success: {}", success ? "True" : "False");
}

void Home::LoginAndSyncData() {
    // The result of the sign-in only reaches the log, so a refused or slow sign-in does not hold
    // up the local data.
    if (auto* games = NetworkProviders::Of(world()).gameServices) games->signIn(&Home::LoginResult);
    CloudDataController::UseLocalData();
}

Routine Home::LoadingRoutine() {
    co_await endOfFrame();
    if (auto* time = GetTimeServer::Instance()) time->TryGetInternetTime();
    co_await endOfFrame();
    spdlog::info("load scene");
    operation_ = world().loadSceneAsync(std::string(SceneName));
    operation_->allowSceneActivation = false;
    co_await endOfFrame();

    t_ = 0;
    i_ = 0;
    do {
        ++i_;
        // The bar shows t_ at half scale: the loop ends from 1.8 on, a fill of 0.9, and the cap of
        // 2 keeps one long frame from overfilling the bar.
        t_ = std::min(t_ + world().time().deltaTime, 2.0F);
        setFill(t_ * 0.5F);
        // The pauses are tied to passes, not to time: with frames of 0.125 s the loop ends after
        // 15 passes and no pause happens.
        if (i_ == 30 || i_ == 40 || i_ == 60) {
            co_await seconds(world().random().rangeFloat(0.2F, 0.8F));
            co_await nextFrame();
        } else {
            co_await nextFrame();
        }
    } while (t_ < 1.8F);

    co_await until([] { return Advertisements::IsStartSettled(); });
    spdlog::info("advertisement service ready");
    LoginAndSyncData();
    co_await until([] { return CloudDataController::isSyncDataComplete(); });
    spdlog::info("sync complete");
    co_await endOfFrame();
    // Must follow the sync: UseLocalData may finish an interrupted restore, which replaces the
    // key-value save file.
    data::MyGameSave::LoadData();
    co_await until([] { return RemoteConfigManager::isFetched(); });
    for (int k = 0; k < 3; ++k)
        co_await endOfFrame();
    spdlog::info("fetched");
    for (int k = 0; k < 3; ++k)
        co_await endOfFrame();
    while (!operation_->isDone()) {
        if (operation_->progress() >= 0.9F) {
            setFill(1);
            operation_->allowSceneActivation = true;
        }
        co_await nextFrame();
    }
}

} // namespace kerb::services
