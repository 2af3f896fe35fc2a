/*
 * Turns the stored JSON tables into the car, guest and theme tables used in play. Each record has
 * a `fields` overload pairing its stored keys with its members, and json::readDocument works from
 * these. Loading the themes first reads records that name their tables by file, then replaces each
 * name with a loaded table and each background name with a prefab. Loading stops at the first
 * error and returns it in place of a partial table.
 */
#include "game/level/config_tables.hpp"

#include "engine/ui/layout.hpp"
#include "game/level/json_fields.hpp"

#include <map>
#include <memory>

namespace Game::Gameplay::Scripts {

using json::RecordOf;

// The quoted keys are the names written in the data files. A member can be renamed freely, but a
// changed key no longer matches existing files.
template <class V, RecordOf<CarInfoConfig> S> void fields(V& v, S& row) {
    v("carColor", row.carColor);
    v("carSize", row.carSize);
    v("carAnimation", row.carAnimation);
}

template <class V, RecordOf<CarSizeConfig> S> void fields(V& v, S& row) {
    v("carSize", row.carSize);
    v("slot", row.slot);
    v("slotPosition", row.slotPosition);
}

template <class V, RecordOf<ColliderConfig> S> void fields(V& v, S& row) {
    v("carSize", row.carSize);
    v("colliderPoint", row.colliderPoint);
    v("touchAreaPoints", row.touchAreaPoints);
    v("arrowPosition", row.arrowPosition);
    v("mysteryCarDisplay", row.mysteryCarDisplay);
}

// The rows in colliderConfigs are records themselves, described by the ColliderConfig overload.
template <class V, RecordOf<CarDirection> S> void fields(V& v, S& row) {
    v("directions", row.directions);
    v("angle", row.angle);
    v("arrow", row.arrow);
    v("question", row.question);
    v("colliderConfigs", row.colliderConfigs);
}

template <class V, RecordOf<GarageLight> S> void fields(V& v, S& row) {
    v("lightColor", row.lightColor);
    v("lightSprite", row.lightSprite);
}

template <class V, RecordOf<ConeTypeConfig> S> void fields(V& v, S& row) {
    v("coneColor", row.coneColor);
    v("coneSprite", row.coneSprite);
}

template <class V, RecordOf<ConeConfig> S> void fields(V& v, S& row) {
    v("coneType", row.coneType);
    v("coneTypeConfigs", row.coneTypeConfigs);
    v("coneColliderPoints", row.coneColliderPoints);
}

template <class V, RecordOf<CarConfig> S> void fields(V& v, S& table) {
    v("CarConfigs", table.CarConfigs);
    v("CarSlots", table.CarSlots);
    v("CarDirections", table.CarDirections);
    v("GarageLights", table.GarageLights);
    v("ConeConfigs", table.ConeConfigs);
    v("ShowDirection", table.ShowDirection);
}

template <class V, RecordOf<GuestInfoConfig> S> void fields(V& v, S& row) {
    v("guestColor", row.guestColor);
    v("guestAnimation", row.guestAnimation);
}

template <class V, RecordOf<GuestConfig> S> void fields(V& v, S& table) {
    v("GuestConfigs", table.GuestConfigs);
}

template <class V, RecordOf<EnvironmentObjectData> S> void fields(V& v, S& entry) {
    v("EnvironmentObjectType", entry.EnvironmentObjectType);
    v("ComponentType", entry.ComponentType);
    v("Sprite", entry.Sprite);
    v("color", entry.color);
}

namespace {

// A theme record as stored: its tables and background named by file.
struct StoredTheme {
    // Holds what can be read straight from the record. Its car table, guest table and background
    // are filled in later by loadThemeTable from the three names below.
    ThemeData data;
    std::string GuestConfig;
    std::string CarConfig;
    std::string BackgroundObject;
};

struct StoredThemeTable {
    std::vector<StoredTheme> ThemeDatas;
};

// Three keys go to the strings beside `data`, not to the members of the same name inside it,
// because the file stores names there and not the tables themselves.
template <class V, RecordOf<StoredTheme> S> void fields(V& v, S& theme) {
    v("ThemeType", theme.data.ThemeType);
    v("DisplayName", theme.data.DisplayName);
    v("ThumbnailSprite", theme.data.ThumbnailSprite);
    v("GuestConfig", theme.GuestConfig);
    v("CarConfig", theme.CarConfig);
    v("BackgroundObject", theme.BackgroundObject);
    v("EnvironmentObjectDatas", theme.data.EnvironmentObjectDatas);
}

template <class V, RecordOf<StoredThemeTable> S> void fields(V& v, S& table) {
    v("ThemeDatas", table.ThemeDatas);
}

// Each table file read once, shared by every theme that names it.
template <class Table> class TableFiles {
  public:
    using Reader = Result<Table> (*)(std::string_view, std::string_view);
    // Keeps a reference to the file system, so the cache must not outlive it.
    TableFiles(kerb::platform::FileSystem& fs, std::filesystem::path folder, Reader read)
        : fs_(fs), folder_(std::move(folder)), read_(read) {}

    // The map is keyed by the name exactly as written, so "a.json" and "./a.json" would be read as
    // two tables. If three themes name "a.json", the first call reads it and the other two get the
    // pointer already in the map.
    Result<std::shared_ptr<const Table>> get(const std::string& name) {
        if (const auto it = loaded_.find(name); it != loaded_.end()) return it->second;
        const std::filesystem::path file = folder_ / name;
        const Result<std::string> text = readTextFile(fs_, file);
        if (!text) return text.error();
        // The full path goes along with the text so that a fault in the content can be reported
        // against its file.
        Result<Table> table = read_(*text, file.string());
        if (!table) return table.error();
        // Shared as const because several themes may hold this one object, and a change made
        // through one would show in all of them.
        auto shared = std::make_shared<const Table>(std::move(table).value());
        // Reached only after a successful read, so a failed file leaves no entry behind.
        loaded_.emplace(name, shared);
        return shared;
    }

  private:
    kerb::platform::FileSystem& fs_;
    std::filesystem::path folder_;
    Reader read_;
    std::map<std::string, std::shared_ptr<const Table>> loaded_;
};

// An empty name gives an empty prefab, so a theme may go without a background. Otherwise the
// builder owns its copy of the joined path, since it runs after both reference parameters may be
// gone. A bad layout file therefore shows up when the background is built, not when the themes
// load.
kerb::engine::Prefab layoutPrefab(const std::filesystem::path& assets, const std::string& layout) {
    if (layout.empty()) return {};
    return {layout,
            [file = assets / layout](kerb::engine::World& world,
                                     kerb::engine::Object* parent) -> kerb::engine::Object& {
                return kerb::engine::Layout::load(file, kerb::engine::LayoutRegistry::of(world))
                    .build(world, parent);
            }};
}

} // namespace

// The signature must stay that of TableFiles::Reader, because loadThemeTable passes this function
// by pointer.
Result<CarConfig> readCarConfig(std::string_view text, std::string_view fileName) {
    return json::readDocument<CarConfig>(text, fileName);
}

Result<GuestConfig> readGuestConfig(std::string_view text, std::string_view fileName) {
    return json::readDocument<GuestConfig>(text, fileName);
}

Result<ThemeTable> loadThemeTable(kerb::platform::FileSystem& fs, const std::filesystem::path& assets) {
    const std::filesystem::path folder = assets / tablesFolder;
    const std::filesystem::path file = folder / themeTableFile;
    const Result<std::string> text = readTextFile(fs, file);
    if (!text) return text.error();
    Result<StoredThemeTable> stored = json::readDocument<StoredThemeTable>(*text, file.string());
    if (!stored) return stored.error();

    // Both caches last only for this call. The tables live on through the shared pointers handed
    // to the themes.
    TableFiles<CarConfig> cars(fs, folder, &readCarConfig);
    TableFiles<GuestConfig> guests(fs, folder, &readGuestConfig);
    ThemeTable table;
    for (std::size_t i = 0; i < stored->ThemeDatas.size(); ++i) {
        // Not const, because the record's data is completed in place and then moved out.
        StoredTheme& theme = stored->ThemeDatas[i];
        const std::string place = json::element("ThemeDatas", i);
        // Tested before the lookup, since joining an empty name to the folder would give the
        // folder's own path and a less helpful error. The background has no such test because it
        // is optional.
        if (theme.CarConfig.empty()) return LoadError{file.string(), place + ".CarConfig: names no table"};
        if (theme.GuestConfig.empty())
            return LoadError{file.string(), place + ".GuestConfig: names no table"};
        auto car = cars.get(theme.CarConfig);
        if (!car) return car.error();
        auto guest = guests.get(theme.GuestConfig);
        if (!guest) return guest.error();
        // The tables and the background must be set before the move below, which leaves the stored
        // record spent.
        theme.data.CarConfig = *car;
        theme.data.GuestConfig = *guest;
        theme.data.BackgroundObject = layoutPrefab(assets, theme.BackgroundObject);
        table.ThemeDatas.push_back(std::move(theme.data));
    }
    return table;
}

} // namespace Game::Gameplay::Scripts
