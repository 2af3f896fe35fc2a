// The profile record in and out of JSON, field by field in declared order.
#include "data/profile.hpp"

#include <cmath>
#include <limits>
#include <type_traits>

namespace kerb::data {
namespace {

using UserData = Profile::UserData;

// Calls visit(key, field) for every field of the record, in the order the file keeps them.
template <class Data, class Visit>
requires std::same_as<std::remove_const_t<Data>, UserData>
void eachField(Data& d, Visit&& visit) {
    visit("nCoins", d.nCoins);
    visit("maxLevel", d.maxLevel);
    visit("maxOldLevel", d.maxOldLevel);
    visit("level", d.level);
    visit("levelDisplay", d.levelDisplay);
    visit("highestPassLevel", d.highestPassLevel);
    visit("playCount", d.playCount);
    visit("gameCompleted", d.gameCompleted);
    visit("firstTime", d.firstTime);
    visit("latestVersion", d.latestVersion);
    visit("tutorialCompleted", d.tutorialCompleted);
    visit("musicSetting", d.musicSetting);
    visit("vibrationSetting", d.vibrationSetting);
    visit("totalPayment", d.totalPayment);
    visit("totalInterstitialVideo", d.totalInterstitialVideo);
    visit("totalRewardVideo", d.totalRewardVideo);
}

template <class T> std::optional<T> readMember(const platform::Json& object, std::string_view key) {
    if constexpr (std::is_floating_point_v<T>) {
        // A float field takes any number, written with a fraction or not, that a float can hold.
        const auto it = object.find(key);
        if (it == object.end() || !it->is_number()) return std::nullopt;
        const double value = it->template get<double>();
        if (std::abs(value) > std::numeric_limits<T>::max()) return std::nullopt;
        return static_cast<T>(value);
    } else {
        return platform::memberAs<T>(object, key);
    }
}

} // namespace

platform::Json UserData::ToJson() const {
    platform::Json out = platform::Json::object();
    eachField(*this, [&](const char* key, const auto& value) { out[key] = value; });
    return out;
}

UserData UserData::FromJson(const platform::Json& object, std::vector<std::string>* unreadable) {
    UserData d;
    eachField(d, [&](const char* key, auto& value) {
        if (auto read = readMember<std::remove_reference_t<decltype(value)>>(object, key))
            value = std::move(*read);
        else if (unreadable && object.contains(key))
            unreadable->emplace_back(key);
    });
    return d;
}

} // namespace kerb::data
