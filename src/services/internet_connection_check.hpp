// Whether the game can reach the network: one GET of the https address of the setting
// `connectivityCheckUrl`, with no retry. With no address set, the device answers yes, on the next frame.
// The object survives scene loads.
#pragma once

#include "engine/routine/routine.hpp"
#include "framework/singleton_component.hpp"

#include <functional>
#include <string_view>

namespace kerb::services {

class InternetConnectionCheck final : public TovanCore::Base::SingletonComponent<InternetConnectionCheck> {
  public:
    static constexpr std::string_view ClassName = "InternetConnectionCheck";
    static constexpr std::string_view AddressSetting = "connectivityCheckUrl";

    using Callback = std::function<void(bool connected)>;

    // Starts the check; `callback` hears the verdict on a later frame.
    void CheckInternet(Callback callback);
    engine::Routine CheckInternetConnection(Callback callback);

    void awake() override;
};

} // namespace kerb::services
