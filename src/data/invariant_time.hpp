// Date and time as text in the form the saves use: "MM/dd/yyyy HH:mm:ss", 24-hour time, read at face value
// with no time-zone conversion. Reading also takes one-digit month, day and hour, as older texts may have.
#pragma once

#include "framework/date_time.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kerb::data {

[[nodiscard]] std::string InvariantText(const Vandrel::Scripts::DateTime& dateTime);
// No value for text of another form or a date that does not exist.
[[nodiscard]] std::optional<Vandrel::Scripts::DateTime> ParseInvariant(std::string_view text,
                                                                       Vandrel::Scripts::DateTimeKind kind);

} // namespace kerb::data
