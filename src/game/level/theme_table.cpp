/*
 * Looks up themes and their themed-object entries by type, the first match winning. A missing
 * object entry is an ordinary null result, while a missing theme is an error that names the type.
 */
#include "game/level/theme_table.hpp"

#include "game/level/table_rows.hpp"

namespace Game::Gameplay::Scripts {

const EnvironmentObjectData* ThemeData::GetEnvironmentObjectData(Scripts::EnvironmentObjectType type) const {
    return firstRow(EnvironmentObjectDatas,
                    [&](const EnvironmentObjectData& e) { return e.EnvironmentObjectType == type; });
}

const ThemeData& ThemeTable::GetThemeDataByType(ThemeType type) const {
    return requireRow(firstRow(ThemeDatas, [&](const ThemeData& t) { return t.ThemeType == type; }),
                      "theme table: no theme " + std::string(memberName(type)));
}

} // namespace Game::Gameplay::Scripts
