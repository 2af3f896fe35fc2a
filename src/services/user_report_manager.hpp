// Numeric attributes of the player's profile, as the JSON-event service keeps them: each named by a member
// of `CustomAttributesKey`, set whenever the figure changes and sent at once together with whatever events
// the service still buffers. The manager is a singleton that survives scene loads.
#pragma once

#include "framework/singleton_component.hpp"
#include "platform/analytics.hpp"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kerb::services {

enum class CustomAttributesKey : std::int32_t {
    CurrentLevel,
    TotalPayment,
    TotalInterstitialVideo,
    TotalRewardVideo,
    RaceLiveOpsStarted,
    RaceLiveOpsCompleted,
    ConfigLevelType,
    EnableLose,
};
[[nodiscard]] std::string_view memberName(CustomAttributesKey key);
// The member of that name; none for another text.
[[nodiscard]] std::optional<CustomAttributesKey> customAttributesKeyNamed(std::string_view name);

// An update of the profile: the attributes it sets.
using UserProfileUpdate = std::vector<platform::ProfileAttribute>;

class UserReportManager final : public TovanCore::Base::SingletonComponent<UserReportManager> {
  public:
    static constexpr std::string_view ClassName = "UserReportManager";

    void awake() override;

    void UpdateCustomAttributes(std::int32_t value, CustomAttributesKey key);
    void SendData(const UserProfileUpdate& update);
};

} // namespace kerb::services
