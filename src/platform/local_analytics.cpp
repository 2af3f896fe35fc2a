/*
 * Turns analytics calls into JSON lines: a method starts a line with record, adds its own fields
 * and passes it to the AnalyticsLog it was given. Attribution and social also answer their
 * callers, through callbacks posted to a CompletionQueue instead of called in place. The device id
 * is kept in the preferences, while whether attribution or social has started is held in the
 * object and begins anew with it.
 */
#include "platform/local_analytics.hpp"

#include "platform/secure_random.hpp"

#include <array>
#include <fmt/format.h>

namespace kerb::platform {

namespace {

// Json is the ordered form, so sdk and kind stay at the front of the line and later fields follow
// in the order they are set.
Json record(std::string_view sdk, std::string_view kind) {
    return Json{{"sdk", sdk}, {"kind", kind}};
}

Json valueJson(const AnalyticsValue& value) {
    return std::visit([](const auto& v) { return Json(v); }, value);
}

// What the local attribution finds for an install that no campaign brought.
const Json& organicAttribution() {
    static const Json organic{{"network", "Organic"}, {"campaign", ""}, {"trackerName", "Organic"}};
    return organic;
}

} // namespace

std::string_view typeName(const AnalyticsValue& value) {
    // Indexed by the variant's active alternative, so the names must follow the order of the types
    // in AnalyticsValue.
    constexpr std::array<std::string_view, 3> names = {"text", "int", "float"};
    return names[value.index()];
}

std::string randomUuid() {
    std::array<std::uint8_t, 16> b{};
    secureRandomFill(b);
    // The top four bits of byte 6 become the version and the top two of byte 8 the variant; the
    // other bits stay random. A byte of 0xFF turns into 0x4F here and into 0xBF below.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0FU) | 0x40U);
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3FU) | 0x80U);
    std::string out;
    for (std::size_t i = 0; i < b.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits. Two digits per byte
        // keep leading zeros, so 0x0A is written as "0a".
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += fmt::format("{:02x}", b[i]);
    }
    return out;
}

// --- parameter events ---------------------------------------------------------------------------------

void LocalEventAnalytics::logEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    // Saves building the parameter list when the record is off.
    if (!log_.enabled()) return;
    Json list = Json::array();
    for (const AnalyticsParameter& p : parameters)
        list.push_back(Json{{"name", p.name}, {"type", typeName(p.value)}, {"value", valueJson(p.value)}});
    Json line = record("events", "event");
    line["name"] = name;
    line["parameters"] = std::move(list);
    log_.write(line);
}

void LocalEventAnalytics::setUserProperty(std::string_view name, std::string_view value) {
    Json line = record("events", "userProperty");
    line["name"] = name;
    line["value"] = value;
    log_.write(line);
}

// --- JSON events --------------------------------------------------------------------------------------

void LocalJsonEventAnalytics::activate(std::string_view apiKey, bool firstActivationIsUpdate) {
    Json line = record("json", "activate");
    // The key identifies the game to a real service; the record keeps only whether there was one.
    line["hasApiKey"] = !apiKey.empty();
    line["firstActivationIsUpdate"] = firstActivationIsUpdate;
    log_.write(line);
}

void LocalJsonEventAnalytics::reportEvent(std::string_view name, std::string_view json) {
    if (!log_.enabled()) return;
    Json line = record("json", "event");
    line["name"] = name;
    // Text nested deeper than the default 64 levels counts as unparsed too and is kept under
    // "text", so "body" holds real JSON whenever it is present.
    if (auto body = parseJsonBounded(json))
        line["body"] = std::move(*body);
    else
        line["text"] = json;
    log_.write(line);
}

void LocalJsonEventAnalytics::reportProfile(std::span<const ProfileAttribute> attributes) {
    if (!log_.enabled()) return;
    Json list = Json::array();
    for (const ProfileAttribute& a : attributes)
        list.push_back(Json{{"name", a.name}, {"value", a.value}});
    Json line = record("json", "profile");
    line["attributes"] = std::move(list);
    log_.write(line);
}

void LocalJsonEventAnalytics::sendBufferedEvents() {
    log_.write(record("json", "send"));
}

void LocalJsonEventAnalytics::reportExternalAttribution(std::string_view source, const Json& attribution) {
    Json line = record("json", "externalAttribution");
    line["source"] = source;
    line["attribution"] = attribution;
    log_.write(line);
}

// --- attribution --------------------------------------------------------------------------------------

void LocalAttribution::start(AttributionStart start) {
    Json line = record("attribution", "start");
    line["sandbox"] = start.sandbox;
    log_.write(line);
    // A repeated start is still recorded, but its callback is dropped.
    if (started_) return;
    started_ = true;
    if (start.attributionChanged)
        completions_.post([changed = std::move(start.attributionChanged)] { changed(organicAttribution()); });
}

void LocalAttribution::requestDeviceId(std::function<void(std::string id)> done) {
    std::string id = preferences_.getString(deviceIdKey);
    // The new id is stored before it is handed out, so later calls find the same one. This happens
    // even when done is empty.
    if (id.empty()) {
        id = randomUuid();
        preferences_.setString(deviceIdKey, id);
    }
    if (done) completions_.post([done = std::move(done), id] { done(id); });
}

void LocalAttribution::trackAdRevenue(const AdRevenue& revenue) {
    Json line = record("attribution", "adRevenue");
    line["source"] = revenue.source;
    line["revenue"] = revenue.revenue;
    line["currency"] = revenue.currency;
    line["network"] = revenue.network;
    line["adUnit"] = revenue.adUnit;
    line["placement"] = revenue.placement;
    log_.write(line);
}

// --- social and behaviour -----------------------------------------------------------------------------

void LocalSocial::initialize(std::function<void()> done, std::function<void(bool gameShown)> /*hideGame*/) {
    log_.write(record("social", "initialize"));
    // The local form never covers the game, so it never asks to hide it.
    completions_.post([this, done = std::move(done)] {
        // Set just before done, so isInitialized stays false until the completion runs and is
        // already true inside the callback.
        initialized_ = true;
        if (done) done();
    });
}

void LocalSocial::activateApp() {
    log_.write(record("social", "activateApp"));
}

void LocalBehaviourAnalytics::initialize() {
    log_.write(record("behaviour", "initialize"));
}

} // namespace kerb::platform
