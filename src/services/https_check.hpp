// The one request that the server-time and connectivity checks make: a GET of the https address that a
// setting names, awaited by a routine. An unset address means that the device answers by itself; an
// address of any other kind is refused, since a time or a verdict that anyone on the way could forge is no
// check at all.
#pragma once

#include "engine/routine/routine.hpp"
#include "platform/http.hpp"
#include "platform/settings.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kerb::services {

// The address in the setting: empty when it is unset; none (logged) when it is not an https address.
[[nodiscard]] std::optional<std::string> HttpsAddress(const platform::Settings* settings,
                                                      std::string_view key);

// Sends a GET of `url` with the timeouts of the settings and waits frame by frame until it ends; `out`
// then holds the response (a connection error when there is no HTTP client). A routine that ends first
// cancels the request.
engine::Routine GetAndWait(platform::HttpClient* http, const platform::Settings* settings, std::string url,
                           std::optional<platform::HttpResponse>& out);

} // namespace kerb::services
