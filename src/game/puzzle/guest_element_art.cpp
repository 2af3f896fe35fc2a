/*
 * Reads the JSON descriptions of guests, cones, garages and belts into one ElementArt and turns
 * its pieces into sprites on request. The readers enter each picture's path in `svgs` with an
 * empty text; Read then fills every entry in one pass, so a file named by several looks is read
 * once. Faults travel as exceptions inside the readers and become a Result in Read. Load keeps the
 * finished art in the world's statics, where Of finds it. Picture fills in colours later, from the
 * untouched texts and the tones, and shares with Load the set of ids already registered.
 */
#include "game/puzzle/guest_element_art.hpp"

#include "engine/core/world.hpp"
#include "engine/render/graphics.hpp"
#include "platform/json_io.hpp"

#include <set>
#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts {

namespace {

using kerb::platform::Json;

// Pictures are drawn at this many of their pixels a world unit.
constexpr float designPixelsPerUnit = 100;

// Kept per world. The ids belong to the art beside them, so whoever replaces `art` must also empty
// `registered`.
struct ElementArtState {
    std::shared_ptr<const ElementArt> art;
    std::set<std::string, std::less<>> registered;
};

// Reads the JSON object of a file under the assets folder, by its name there.
Json objectOf(kerb::platform::FileSystem& fs, const std::filesystem::path& assets, std::string_view name) {
    // Throws instead of returning the fault, so the readers can nest calls without checking each
    // one; Read catches it.
    Result<Json> json = readJsonObject(fs, assets / name, name);
    if (!json) throw json.error();
    return std::move(*json);
}

// The reference points into `j`, so `j` must outlive it. Read's temporaries do, as they last until
// the reader they are passed to returns.
const Json& member(const Json& j, std::string_view key, std::string_view file) {
    const auto it = j.find(key);
    if (it == j.end()) throw LoadError{std::string(file), "needs \"" + std::string(key) + "\""};
    return *it;
}

// Takes exactly two numbers; a longer array is refused, not cut short.
glm::vec2 pair(const Json& j, std::string_view key, std::string_view file) {
    const Json& v = member(j, key, file);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw LoadError{std::string(file), "\"" + std::string(key) + "\" must be two numbers"};
    return {v[0].get<float>(), v[1].get<float>()};
}

std::string text(const Json& j, std::string_view key, std::string_view file) {
    const Json& v = member(j, key, file);
    if (!v.is_string()) throw LoadError{std::string(file), "\"" + std::string(key) + "\" must be text"};
    return v.get<std::string>();
}

// A pivot given from the picture's top left, as the art files give it, turned to one from its bottom left.
glm::vec2 fromTopLeft(glm::vec2 pivot) {
    // Only y turns: a pivot of (0.5, 0.9) from the top left becomes (0.5, 0.1) from the bottom
    // left.
    return {pivot.x, 1 - pivot.y};
}

// Keeps a closing slash so that a picture's name can be appended directly: "art/guests/anim.json"
// gives "art/guests/".
std::string folderOf(std::string_view file) {
    return std::filesystem::path(file).parent_path().string() + "/";
}

void replaceAll(std::string& svg, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty, since an empty text is found at every position.
    for (std::size_t at = svg.find(from); at != std::string::npos; at = svg.find(from, at + to.size()))
        svg.replace(at, from.size(), to);
}

std::map<ObjectColor, ArtTones> readTones(const Json& palette) {
    const std::string file(ElementArt::PaletteFile);
    const Json& colors = member(palette, "colors", file);
    std::map<ObjectColor, ArtTones> tones;
    // The index is also the enum's value, so the member names must stand in value order from 0.
    // Member 0 is passed over here and in guestAnimations, and so has neither tones nor a
    // controller.
    for (std::size_t i = 1; i < EnumNames<ObjectColor>::members.size(); ++i) {
        const auto it = colors.find(EnumNames<ObjectColor>::members[i]);
        // A colour may be absent from the palette, and Picture then leaves its placeholders
        // unfilled. A colour that is present needs all four tones, or the load fails.
        if (it == colors.end()) continue;
        tones[static_cast<ObjectColor>(i)] = {text(*it, "base", file), text(*it, "light", file),
                                              text(*it, "shade", file), text(*it, "dark", file)};
    }
    return tones;
}

// The guests' clips and one controller per colour: idle and walk loop through their frames; a guest walks
// while "Move" is set and sits while "Sit" is, from whatever it does.
Json guestAnimations(const Json& anim, ElementArt::GuestLook& look) {
    // Builds the library's JSON in memory and fills `look.frames` on the way. The sizes and pivots
    // of `look.standing` and `look.sitting` must be set before, because each frame starts as a
    // copy of one of them.
    const std::string file(ElementArt::GuestFile);
    const std::string folder = folderOf(file);
    const Json& animations = member(anim, "animations", file);
    Json clips = Json::array();
    Json controllers = Json::array();
    for (std::size_t c = 1; c < EnumNames<ObjectColor>::members.size(); ++c) {
        const auto color = static_cast<ObjectColor>(c);
        const std::string name = "Guest" + std::string(memberName(color));
        Json states = Json::array();
        for (const auto& [state, key] : {std::pair{"Idle", "idle"}, {"Walk", "walk"}, {"Sit", "sit"}}) {
            const Json& a = member(animations, key, file);
            const Json& frames = member(a, "frames", file);
            if (!frames.is_array() || frames.empty()) throw LoadError{file, std::string(key) + " needs frames"};
            const float frameTime = a.value("frameTime", 0.0F);
            const bool sitting = std::string_view(key) == "sit";
            Json keys = Json::array();
            for (std::size_t f = 0; f < frames.size(); ++f) {
                const std::string frame = frames[f].get<std::string>();
                // This name links the two results: the clip's keys carry it as their value, and
                // GuestFrame looks it up in `look.frames`. Idle and walk may share a frame, which
                // then has one entry. A frame that "sit" shares with them ends with the sitting
                // size, as "sit" comes last.
                const std::string sprite = name + "/" + frame;
                keys.push_back({{"t", frameTime * static_cast<float>(f)}, {"v", sprite}});
                ElementArt::Piece piece = sitting ? look.sitting : look.standing;
                piece.file = folder + frame;
                look.frames[sprite] = {piece, color};
            }
            // The length runs one frame time past the last key, so the last frame shows as long as
            // the others: 6 frames of 0.1 seconds have keys from 0 to 0.5 and a length of 0.6.
            // Without a frame time all keys lie at 0, and 0.1 keeps the clip from having no
            // length.
            const float length = frameTime > 0 ? frameTime * static_cast<float>(frames.size()) : 0.1F;
            const std::string clip = name + "." + key;
            clips.push_back(
                {{"name", clip},
                 {"length", length},
                 {"loop", a.value("loop", false)},
                 {"tracks", Json::array({{{"part", "Display"}, {"property", "sprite"}, {"keys", keys}}})}});
            states.push_back({{"name", state}, {"clip", clip}});
        }
        auto condition = [](std::string_view parameter, bool on) {
            return Json{{"parameter", parameter}, {"mode", on ? "true" : "false"}};
        };
        // The "*" transition takes a guest to "Sit" from any state. Idle to Walk also asks for
        // "Sit" to be off, so a guest with both flags set does not start walking.
        controllers.push_back(
            {{"name", name},
             {"default", "Idle"},
             {"parameters", Json::array({{{"name", "Move"}, {"type", "bool"}},
                                         {{"name", "Sit"}, {"type", "bool"}},
                                         {{"name", "Horizontal"}, {"type", "float"}},
                                         {{"name", "Vertical"}, {"type", "float"}}})},
             {"states", states},
             {"transitions",
              Json::array(
                  {{{"from", "*"}, {"to", "Sit"}, {"conditions", {condition("Sit", true)}}},
                   {{"from", "Sit"}, {"to", "Idle"}, {"conditions", {condition("Sit", false)}}},
                   {{"from", "Idle"},
                    {"to", "Walk"},
                    {"conditions", {condition("Move", true), condition("Sit", false)}}},
                   {{"from", "Walk"}, {"to", "Idle"}, {"conditions", {condition("Move", false)}}}})}});
    }
    return {{"clips", clips}, {"controllers", controllers}};
}

void readGuests(const Json& anim, ElementArt& art) {
    const std::string file(ElementArt::GuestFile);
    ElementArt::GuestLook& look = art.guest;
    // Dividing by the scale cancels the scale the picture is shown at: a design width of 1.3 is
    // stored as 2 units and shows at 2 * 0.65 = 1.3 again.
    look.standing.size = pair(anim, "size", file) / GuestStandingScale;
    look.standing.pivot = fromTopLeft(pair(anim, "pivot", file));
    look.sitting.size = pair(anim, "sitSize", file) / GuestSeatedScale;
    look.sitting.pivot = {0.5F, 0.5F};
    // Must follow the sizes and pivots above, which it copies into the frames.
    const Json library = guestAnimations(anim, look);
    try {
        // The built JSON goes through the library's own parser as text, and whatever that throws
        // is reported under the guest file's name.
        look.animations = std::make_shared<const kerb::engine::anim::AnimationLibrary>(
            kerb::engine::anim::AnimationLibrary::parse(library.dump(), file));
    } catch (const std::exception& e) {
        throw LoadError{file, e.what()};
    }
    // All colours of a frame name the same file, and emplace keeps the first entry, so the text is
    // stored once and coloured per id in Picture.
    for (const auto& [name, frame] : look.frames)
        art.svgs.emplace(frame.piece.file, std::string());
}

void readCones(const Json& cones, ElementArt& art) {
    const std::string file(ElementArt::ConeFile);
    // Starts at 0, unlike the colours: every cone type must be in the file, or the load fails.
    for (std::size_t t = 0; t < EnumNames<ConeType>::members.size(); ++t) {
        const Json& c = member(cones, EnumNames<ConeType>::members[t], file);
        ElementArt::ConeLook look;
        look.picture = {folderOf(file) + text(c, "file", file), pair(c, "size", file), {0.5F, 0.5F}};
        const Json& label = member(c, "label", file);
        look.labelCentre = pair(label, "centre", file);
        look.labelSize = pair(label, "size", file);
        art.svgs.emplace(look.picture.file, std::string());
        art.cones[static_cast<ConeType>(t)] = std::move(look);
    }
}

void readGarages(const Json& garages, ElementArt& art) {
    const std::string file(ElementArt::GarageFile);
    const std::string folder = folderOf(file);
    // One size and one pivot serve all headings; a heading gives only its picture and where its
    // lamp and plate lie.
    const glm::vec2 size = pair(garages, "size", file);
    const glm::vec2 pivot = fromTopLeft(pair(garages, "pivot", file));
    art.lamp = {folder + text(garages, "lampFile", file), pair(garages, "lampSize", file), {0.5F, 0.5F}};
    art.plateSize = pair(garages, "plateSize", file);
    art.svgs.emplace(art.lamp.file, std::string());
    const Json& headings = member(garages, "headings", file);
    for (std::size_t d = 0; d < EnumNames<Directions>::members.size(); ++d) {
        const auto heading = static_cast<Directions>(d);
        // Headings without a look are passed over before the lookup, so the file need not mention
        // them and `garages` has no entry for them.
        if (!hasGarageLook(heading)) continue;
        const Json& h = member(headings, memberName(heading), file);
        ElementArt::GarageLook look{
            {folder + text(h, "file", file), size, pivot}, pair(h, "lamp", file), pair(h, "plate", file)};
        art.svgs.emplace(look.picture.file, std::string());
        art.garages[heading] = std::move(look);
    }
}

void readBelt(const Json& belts, ElementArt& art) {
    const std::string file(ElementArt::BeltFile);
    const std::string folder = folderOf(file);
    auto piece = [&](std::string_view key) {
        const Json& p = member(belts, key, file);
        ElementArt::Piece made{folder + text(p, "file", file), pair(p, "size", file), {0.5F, 0.5F}};
        art.svgs.emplace(made.file, std::string());
        return made;
    };
    art.belt.segment = piece("segment");
    art.belt.end = piece("end");
    art.belt.roller = piece("roller");
    // The period is optional and keeps the default of BeltLook when the file leaves it out.
    art.belt.period = member(belts, "segment", file).value("period", art.belt.period);
}

} // namespace

// The first call with an id settles its picture. A later call with the same id but another piece
// or colour changes the sprite's size and pivot, not the registered text, so each pairing of
// picture and colour needs its own id.
kerb::engine::Sprite ElementArt::Picture(kerb::engine::World& world, const std::string& id,
                                         const Piece& piece, std::optional<ObjectColor> color) const {
    auto& state = world.statics<ElementArtState>();
    if (!state.registered.contains(id)) {
        if (auto* graphics = world.findSystem<kerb::engine::Graphics>()) {
            const auto source = svgs.find(piece.file);
            // A copy, so that the stored text keeps its placeholders for the next colour. A file
            // that `svgs` does not know gives an empty text.
            std::string svg = source == svgs.end() ? std::string() : source->second;
            if (const auto t = color ? tones.find(*color) : tones.end(); t != tones.end()) {
                replaceAll(svg, "{{base}}", t->second.base);
                replaceAll(svg, "{{light}}", t->second.light);
                replaceAll(svg, "{{shade}}", t->second.shade);
                replaceAll(svg, "{{dark}}", t->second.dark);
            }
            graphics->art().addSvg(id, std::move(svg));
        }
        // Noted with or without Graphics; a world that does not draw still gets a sprite with its
        // right size.
        state.registered.insert(id);
    }
    kerb::engine::Sprite sprite;
    sprite.name = id;
    sprite.art = id;
    // A piece of 0.36 by 0.22 units becomes 36 by 22 pixels, and at 100 pixels a unit it shows at
    // 0.36 by 0.22 again.
    sprite.pixelSize = piece.size * designPixelsPerUnit;
    sprite.pixelsPerUnit = designPixelsPerUnit;
    sprite.pivot = piece.pivot;
    return sprite;
}

std::optional<kerb::engine::Sprite> ElementArt::GuestFrame(kerb::engine::World& world,
                                                           std::string_view name) const {
    const auto it = guest.frames.find(name);
    if (it == guest.frames.end()) return std::nullopt;
    // The prefix keeps guest ids apart from other ids in the art cache. The colour comes from the
    // frame's entry, so the caller needs only the name.
    return Picture(world, "guests/" + it->first, it->second.piece, it->second.color);
}

Result<ElementArt> ElementArt::Read(kerb::platform::FileSystem& fs, const std::filesystem::path& assets) {
    try {
        ElementArt art;
        readGuests(objectOf(fs, assets, GuestFile), art);
        readCones(objectOf(fs, assets, ConeFile), art);
        readGarages(objectOf(fs, assets, GarageFile), art);
        readBelt(objectOf(fs, assets, BeltFile), art);
        art.tones = readTones(objectOf(fs, assets, PaletteFile));
        // Runs after all the readers, when every path is known. One unreadable picture fails the
        // whole read, so art that is returned has all its texts.
        for (auto& [file, svg] : art.svgs) {
            Result<std::string> read = readTextFile(fs, assets / file);
            if (!read) throw LoadError{file, read.error().fault};
            svg = std::move(*read);
        }
        return art;
    } catch (const LoadError& fault) {
        return fault;
    } catch (const Json::exception& e) {
        return LoadError{std::string(GuestFile), e.what()};
    }
}

// Null until a Load has succeeded. A later successful Load replaces the art, so fetch the pointer
// anew instead of keeping it.
const ElementArt* ElementArt::Of(kerb::engine::World& world) {
    return world.statics<ElementArtState>().art.get();
}

void ElementArt::Load(kerb::engine::World& world, kerb::platform::FileSystem& fs,
                      const std::filesystem::path& assets) {
    Result<ElementArt> art = Read(fs, assets);
    // Returns before the state is touched, so art from an earlier load stays in use together with
    // its registered ids.
    if (!art) {
        spdlog::error("{}", art.error().message());
        return;
    }
    auto& state = world.statics<ElementArtState>();
    state.art = std::make_shared<const ElementArt>(std::move(*art));
    // The same ids may now stand for other texts, so each is registered again when next shown.
    state.registered.clear();
}

} // namespace Game::Gameplay::Scripts
