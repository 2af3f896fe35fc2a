/*
 * Reads the cars' art from disk into state held by the world, and hands out ids of coloured SVG
 * pictures built from it. Load runs Read, which parses the stack, collects the slice files it
 * names, reads their texts and then takes the tones from the palette. Inside Read a fault travels
 * as a thrown LoadError and leaves as a Result. From then on artId fills a slice's text once per
 * tone and remembers the id. Animation controllers are cached in the same state but don't depend
 * on the art, so a new Load keeps them.
 */
#include "game/puzzle/car_art.hpp"

#include "engine/anim/controller.hpp"
#include "engine/core/world.hpp"
#include "engine/render/graphics.hpp"
#include "platform/json_io.hpp"

#include <algorithm>
#include <set>
#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts {

using kerb::platform::Json;

namespace {

// The run's art and the ids already handed to the art cache.
struct CarArtState {
    // Of hands out a bare pointer to this, which holds only until the next successful Load
    // replaces it.
    std::shared_ptr<const CarArt> art;
    std::set<std::string, std::less<>> registered;
    std::map<std::string, std::shared_ptr<const kerb::engine::anim::Controller>, std::less<>> controllers;
};

// The position in the name list is cast straight to the enum, so the members must be listed in the
// order of their values, starting at 0 without gaps: the third name gives value 2.
template <class E> E memberNamed(const Json& j, std::string_view key, const std::string& file) {
    const std::string name = j.is_object() ? j.value(std::string(key), std::string()) : std::string();
    const auto& members = EnumNames<E>::members;
    const auto it = std::ranges::find(members, name);
    if (it == members.end())
        throw LoadError{file, "\"" + std::string(key) + "\" must name a " + std::string(EnumNames<E>::type)};
    return static_cast<E>(it - members.begin());
}

glm::vec2 vec2At(const Json& j, std::string_view key, const std::string& file) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        throw LoadError{file, "\"" + std::string(key) + "\" must be [x, y]"};
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

CarSlice sliceOf(const Json& j, const std::string& file) {
    if (!j.is_object() || !j.contains("file") || !j["file"].is_string())
        throw LoadError{file, "a slice must be an object with a \"file\""};
    CarSlice s;
    s.file = j["file"].get<std::string>();
    // The height may be left out and is then 0; the size is required.
    s.height = j.value("height", 0.0F);
    s.size = vec2At(j, "size", file);
    return s;
}

std::vector<CarSlice> slicesOf(const Json& body, std::string_view key, const std::string& file) {
    const auto it = body.find(key);
    // The list must be there, but it may be empty.
    if (it == body.end() || !it->is_array())
        throw LoadError{file, "a body needs the list \"" + std::string(key) + "\""};
    std::vector<CarSlice> out;
    for (const Json& s : *it)
        out.push_back(sliceOf(s, file));
    return out;
}

ArtTones tonesOf(const Json& j, const std::string& file) {
    if (!j.is_object()) throw LoadError{file, "a colour's tones must be an object"};
    // A tone left out becomes an empty text, and its placeholder is then replaced by nothing.
    return {j.value("base", std::string()), j.value("light", std::string()), j.value("shade", std::string()),
            j.value("dark", std::string())};
}

Json readJson(kerb::platform::FileSystem& fs, const std::filesystem::path& file, const std::string& name) {
    Result<Json> json = readJsonObject(fs, file, name);
    // Rethrown so that Read can handle every fault in one place.
    if (!json) throw json.error();
    return std::move(*json);
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that contains `from` can't
    // loop forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

std::string CarSlice::role() const {
    const std::filesystem::path p(file);
    // Folder and extension fall away: "Small4Slots/roof.svg" gives "roof".
    return p.stem().string();
}

std::string CarArt::filled(const CarSlice& slice, const ArtTones& with) const {
    const auto it = svgs.find(slice.file);
    // A slice whose file was not read gives an empty text.
    if (it == svgs.end()) return {};
    std::string text = it->second;
    replaceAll(text, "{{base}}", with.base);
    replaceAll(text, "{{light}}", with.light);
    replaceAll(text, "{{shade}}", with.shade);
    replaceAll(text, "{{dark}}", with.dark);
    return text;
}

std::string CarArt::artId(kerb::engine::World& world, const CarSlice& slice,
                          std::optional<ObjectColor> color) const {
    const std::string tone = color ? std::string(memberName(*color)) : std::string("Mystery");
    // The tone is part of the id, so one slice has a separate picture per colour; the mystery one
    // is "cars/Small4Slots/roof.svg#Mystery".
    std::string id = "cars/" + slice.file + "#" + tone;
    auto& state = world.statics<CarArtState>();
    if (state.registered.contains(id)) return id;
    if (auto* graphics = world.findSystem<kerb::engine::Graphics>()) {
        const auto found = color ? tones.find(*color) : tones.end();
        // A colour that the palette lacks is drawn in the mystery tones, though its id still
        // carries the colour's name.
        const ArtTones& with = color ? (found != tones.end() ? found->second : mysteryTones) : mysteryTones;
        graphics->art().addSvg(id, filled(slice, with));
    }
    state.registered.insert(id);
    return id;
}

const CarLookArt* CarArt::Controller(std::string_view name) const {
    // The pointer returned leads into this map, so it must not outlive the art.
    const auto it = controllers.find(name);
    return it == controllers.end() ? nullptr : &it->second;
}

std::shared_ptr<const kerb::engine::anim::Controller> CarArt::AnimatorController(kerb::engine::World& world,
                                                                                 std::string_view name) {
    namespace anim = kerb::engine::anim;
    // Cars that ask for the same name share one controller; it is const, so none can change it for
    // the others.
    auto& made = world.statics<CarArtState>().controllers;
    if (const auto it = made.find(name); it != made.end()) return it->second;
    // The heading for the picture, and the second phase: the open roof of a car on its way into its
    // space, or parked.
    auto controller = std::make_shared<const anim::Controller>(
        std::string(name),
        std::vector<anim::Parameter>{{"Horizontal", anim::ParameterType::Float, 0},
                                     {"Vertical", anim::ParameterType::Float, 1},
                                     {"Phase2", anim::ParameterType::Bool, 0}},
        std::vector<anim::State>{{"Drive", nullptr, 1}, {"Parked", nullptr, 1}}, "Drive",
        std::vector<anim::Transition>{
            {"Drive", "Parked", {{"Phase2", anim::ConditionMode::True, 0}}, std::nullopt, 0.15F},
            {"Parked", "Drive", {{"Phase2", anim::ConditionMode::False, 0}}, std::nullopt, 0.15F}});
    made.emplace(std::string(name), controller);
    return controller;
}

Result<CarArt> CarArt::Read(kerb::platform::FileSystem& fs, const std::filesystem::path& assets) {
    try {
        CarArt art;
        const std::string stackName(StackFile);
        const Json stack = readJson(fs, assets / StackFile, stackName);
        const auto bodies = stack.find("bodies");
        if (bodies == stack.end() || !bodies->is_object())
            throw LoadError{stackName, "needs the object \"bodies\""};
        // The index is the CarSize value, the same one that `body` looks up with. The loop follows
        // the array's length, so a further size needs a longer array, or `at` throws for it. Each
        // of the names must have a body in the stack.
        for (std::size_t i = 0; i < art.bodies.size(); ++i) {
            const std::string name(EnumNames<CarSize>::members[i]);
            const auto b = bodies->find(name);
            if (b == bodies->end() || !b->is_object()) throw LoadError{stackName, "no body \"" + name + "\""};
            CarBodyArt& body = art.bodies[i];
            body.footprint = vec2At(*b, "footprint", stackName);
            body.closed = slicesOf(*b, "closed", stackName);
            body.open = slicesOf(*b, "open", stackName);
            body.mystery = slicesOf(*b, "mystery", stackName);
            body.coverHeight = b->value("coverHeight", 0.0F);
            // Only the file names are entered here, with empty texts. A file used by several lists
            // or bodies gets one entry and is read once below.
            for (const auto* list : {&body.closed, &body.open, &body.mystery})
                for (const CarSlice& s : *list)
                    art.svgs.emplace(s.file, std::string());
        }
        const auto controllers = stack.find("controllers");
        if (controllers == stack.end() || !controllers->is_object())
            throw LoadError{stackName, "needs the object \"controllers\""};
        // A controller that names an unknown body or colour fails the whole read, not just its own
        // entry.
        for (const auto& [name, look] : controllers->items())
            art.controllers.emplace(name, CarLookArt{memberNamed<CarSize>(look, "body", stackName),
                                                     memberNamed<ObjectColor>(look, "tones", stackName)});
        for (auto& [file, text] : art.svgs) {
            const std::filesystem::path path = assets / "art" / "cars" / file;
            Result<std::string> read = readTextFile(fs, path);
            // The fault is passed on under the path within the assets instead of the full one.
            if (!read) throw LoadError{"art/cars/" + file, read.error().fault};
            text = std::move(*read);
        }
        const std::string paletteName(PaletteFile);
        const Json palette = readJson(fs, assets / PaletteFile, paletteName);
        const auto colors = palette.find("colors");
        if (colors == palette.end() || !colors->is_object())
            throw LoadError{paletteName, "needs the object \"colors\""};
        // Member 0 is skipped, so it never gets tones of its own. A colour absent from the palette
        // is no fault here, since artId has a fallback for it.
        for (std::size_t i = 1; i < EnumNames<ObjectColor>::members.size(); ++i) {
            const auto it = colors->find(EnumNames<ObjectColor>::members[i]);
            if (it != colors->end()) art.tones[static_cast<ObjectColor>(i)] = tonesOf(*it, paletteName);
        }
        // Without a "mystery" entry the four tones are empty and the read still succeeds.
        art.mysteryTones = tonesOf(palette.value("mystery", Json::object()), paletteName);
        return art;
    } catch (const LoadError& fault) {
        return fault;
    } catch (const Json::exception& e) {
        // The JSON library throws when a value has the wrong type, such as a text for "height";
        // that too becomes a returned fault.
        return LoadError{std::string(StackFile), e.what()};
    }
}

const CarArt* CarArt::Of(kerb::engine::World& world) {
    // Null until a Load has succeeded.
    return world.statics<CarArtState>().art.get();
}

void CarArt::Load(kerb::engine::World& world, kerb::platform::FileSystem& fs,
                  const std::filesystem::path& assets) {
    Result<CarArt> art = Read(fs, assets);
    if (!art) {
        spdlog::error("{}", art.error().message());
        // The state has not been touched yet, so art from an earlier Load stays in use.
        return;
    }
    auto& state = world.statics<CarArtState>();
    state.art = std::make_shared<const CarArt>(std::move(*art));
    // The ids are the same for new art, so they must be forgotten here; otherwise artId would
    // return early and never fill the new texts.
    state.registered.clear();
}

} // namespace Game::Gameplay::Scripts
