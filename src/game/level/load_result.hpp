// What reading a level or a table gives: the record, or an error that names the file and what is wrong
// with it. A reader never throws for a bad file; the caller logs the error's message and goes on without
// the file.
#pragma once

#include "platform/file_system.hpp"
#include "platform/json_io.hpp"

#include <filesystem>
#include <string>
#include <utility>
#include <variant>

namespace Game::Gameplay::Scripts {

struct LoadError {
    std::string file;
    std::string fault;

    [[nodiscard]] std::string message() const { return file + ": " + fault; }
    friend bool operator==(const LoadError&, const LoadError&) = default;
};

// A value or a LoadError, read as std::expected reads.
template <class T> class Result {
  public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(LoadError error) : state_(std::in_place_index<1>, std::move(error)) {}

    [[nodiscard]] bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    // Throws std::bad_variant_access on an error.
    [[nodiscard]] T& value() & { return std::get<0>(state_); }
    [[nodiscard]] const T& value() const& { return std::get<0>(state_); }
    [[nodiscard]] T&& value() && { return std::get<0>(std::move(state_)); }
    [[nodiscard]] T& operator*() & { return value(); }
    [[nodiscard]] const T& operator*() const& { return value(); }
    [[nodiscard]] T* operator->() { return &value(); }
    [[nodiscard]] const T* operator->() const { return &value(); }

    // Throws std::bad_variant_access on a value.
    [[nodiscard]] const LoadError& error() const { return std::get<1>(state_); }

  private:
    std::variant<T, LoadError> state_;
};

// The whole file; a missing or unreadable one is an error naming it.
[[nodiscard]] Result<std::string> readTextFile(kerb::platform::FileSystem& fs,
                                               const std::filesystem::path& file);

// The JSON object the file holds. A file that is missing, unreadable, not JSON or not an object is an error
// naming it `name`, as the caller knows it (its place under the assets, say).
[[nodiscard]] Result<kerb::platform::Json> readJsonObject(kerb::platform::FileSystem& fs,
                                                          const std::filesystem::path& file,
                                                          std::string_view name);

} // namespace Game::Gameplay::Scripts
