// Typed accessors of the run's preferences store under enumeration keys, each
// written as the decimal text of its number. Values reach the disk with the
// store's own flushing.
#pragma once

#include <string>

namespace TovanCore::Base {

// Has no members of its own: a game names its keys as values of it.
enum class LocalStorageKey : int {};

namespace LocalStorage {

void SetInt(LocalStorageKey key, int value);
void SetFloat(LocalStorageKey key, float value);
void SetString(LocalStorageKey key, const std::string& value);
// 0, 0 and "" when absent.
[[nodiscard]] int GetInt(LocalStorageKey key);
[[nodiscard]] float GetFloat(LocalStorageKey key);
[[nodiscard]] std::string GetString(LocalStorageKey key);

} // namespace LocalStorage
} // namespace TovanCore::Base
