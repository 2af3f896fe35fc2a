// A seeded mutator that damages save files the way disks, crashes and hand edits do: bits flipped, the
// file cut short, bytes put in or taken out, megabytes appended, a value of the wrong type or of an
// absurd size somewhere in a JSON document, an empty file, and a folder or a symlink loop where the file
// should be. The same seed always does the same damage, and `note` says what it did.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kerb::playtest {

enum class Damage {
    FlipBits,
    Truncate,
    InsertBytes,
    DeleteBytes,
    HugeFile,
    WrongType,
    HugeValue,
    Empty,
    Directory,
    SymlinkLoop,
};

inline std::string_view nameOf(Damage d) {
    static constexpr std::array<std::string_view, 10> names = {
        "bits flipped", "cut short",  "bytes put in", "bytes taken out", "megabytes appended",
        "wrong type",   "huge value", "empty",        "a folder",        "a symlink loop"};
    return names[static_cast<std::size_t>(d)];
}

// Damage that works on the bytes, and damage that works on a JSON document.
inline bool isByteDamage(Damage d) {
    return d == Damage::FlipBits || d == Damage::Truncate || d == Damage::InsertBytes ||
           d == Damage::DeleteBytes || d == Damage::HugeFile;
}
inline bool isJsonDamage(Damage d) {
    return d == Damage::WrongType || d == Damage::HugeValue;
}

class Mutator {
  public:
    using Json = nlohmann::ordered_json;

    explicit Mutator(std::uint64_t seed) : random_(seed) {}

    std::string bytes(Damage d, std::string text) {
        switch (d) {
        case Damage::FlipBits: {
            const int flips = pick(1, 8);
            note = std::to_string(flips) + " bits flipped at";
            for (int i = 0; i < flips && !text.empty(); ++i) {
                const std::size_t at = index(text.size());
                text[at] = static_cast<char>(static_cast<unsigned char>(text[at]) ^ (1U << pick(0, 7)));
                note += " " + std::to_string(at);
            }
            return text;
        }
        case Damage::Truncate: {
            const std::size_t keep = text.empty() ? 0 : index(text.size());
            note = "cut to " + std::to_string(keep) + " of " + std::to_string(text.size()) + " bytes";
            text.resize(keep);
            return text;
        }
        case Damage::InsertBytes: {
            const std::size_t at = index(text.size() + 1);
            std::string extra(static_cast<std::size_t>(pick(1, 16)), '\0');
            for (char& c : extra)
                c = static_cast<char>(pick(0, 255));
            note = std::to_string(extra.size()) + " bytes put in at " + std::to_string(at);
            text.insert(at, extra);
            return text;
        }
        case Damage::DeleteBytes: {
            if (text.empty()) return text;
            const std::size_t at = index(text.size());
            const std::size_t count =
                std::min<std::size_t>(static_cast<std::size_t>(pick(1, 16)), text.size() - at);
            note = std::to_string(count) + " bytes taken out at " + std::to_string(at);
            text.erase(at, count);
            return text;
        }
        case Damage::HugeFile: {
            const std::size_t at = index(text.size() + 1);
            std::string extra(4U << 20U, '\0');
            for (char& c : extra)
                c = static_cast<char>(pick(32, 126));
            note = "4 MB of text put in at " + std::to_string(at);
            text.insert(at, extra);
            return text;
        }
        default:
            return text;
        }
    }

    // What a reader with a fixed layout makes of damaged JSON: every value still has a type it takes, or
    // one it must refuse, or (a huge whole number where either an integer or a float may stand) either.
    enum class Layout { Kept, Broken, Unknown };

    // Damages one value of the document.
    Layout json(Damage d, Json& doc) {
        std::vector<std::pair<std::string, Json*>> values;
        collect(doc, "", values);
        if (d == Damage::WrongType) {
            auto& [place, value] = values[index(values.size())];
            // A number is never swapped for another number: readers of floats take integers too.
            const std::array<Json, 8> others = {
                Json(nullptr), Json(true),    Json(7),        Json(0.5),
                Json("seven"), Json::array(), Json::object(), Json::array({1, "a", Json::object()})};
            std::vector<const Json*> fits;
            for (const Json& o : others)
                if (o.type() != value->type() && !(o.is_number() && value->is_number()) &&
                    !(o.is_array() && value->is_array()) && !(o.is_object() && value->is_object()))
                    fits.push_back(&o);
            *value = *fits[index(fits.size())];
            note = "wrong type at " + (place.empty() ? std::string("the top") : place) + ": " + value->dump();
            // A reader may take null for a missing key, and a missing key for its default.
            return value->is_null() && !place.empty() ? Layout::Unknown : Layout::Broken;
        }
        // A huge value: numbers at the limits, long texts, long lists of scalars.
        std::erase_if(values, [](const auto& v) {
            const Json& j = *v.second;
            return !(j.is_number() || j.is_string() ||
                     (j.is_array() && (j.empty() || !j[0].is_structured())));
        });
        if (values.empty()) return json(Damage::WrongType, doc);
        auto& [place, value] = values[index(values.size())];
        note = "huge value at " + place + ": ";
        if (value->is_number()) {
            const std::array<Json, 6> limits = {Json(std::numeric_limits<std::int32_t>::max()),
                                                Json(std::numeric_limits<std::int32_t>::min()),
                                                Json(std::numeric_limits<std::int64_t>::max()),
                                                Json(std::numeric_limits<std::uint64_t>::max()),
                                                Json(1e308),
                                                Json(-3.4e39)};
            const bool wasInteger = value->is_number_integer();
            const Json chosen = limits[index(limits.size())];
            *value = chosen;
            note += chosen.dump();
            if (chosen.is_number_float()) return Layout::Broken; // beyond every float
            const bool fits32 = !chosen.is_number_unsigned() &&
                                chosen.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                chosen.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
            if (!wasInteger || fits32) return Layout::Kept;
            return Layout::Unknown;
        }
        if (value->is_string()) {
            *value = std::string(1U << 20U, 'x');
            note += "a text of 1 MB";
            return Layout::Kept;
        }
        const Json element = value->empty() ? Json(0) : value->back();
        while (value->size() < 100000)
            value->push_back(element);
        note += "a list of 100000 " + element.dump();
        return Layout::Kept;
    }

    std::mt19937_64& random() { return random_; }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    std::size_t index(std::size_t size) {
        return std::uniform_int_distribution<std::size_t>(0, size - 1)(random_);
    }

    // What the last damage did.
    std::string note;

  private:
    static void collect(Json& j, const std::string& place, std::vector<std::pair<std::string, Json*>>& out) {
        out.emplace_back(place, &j);
        if (j.is_object())
            for (auto& [key, value] : j.items())
                collect(value, place.empty() ? key : place + "." + key, out);
        else if (j.is_array())
            for (std::size_t i = 0; i < j.size(); ++i)
                collect(j[i], place + "[" + std::to_string(i) + "]", out);
    }

    std::mt19937_64 random_;
};

// A folder, or a symlink that points at itself, in place of the file.
inline void putFolderAt(const std::filesystem::path& file) {
    std::filesystem::remove_all(file);
    std::filesystem::create_directories(file / "inside");
}
inline void putSymlinkLoopAt(const std::filesystem::path& file) {
    std::filesystem::remove_all(file);
    std::filesystem::create_symlink(file.filename(), file);
}

} // namespace kerb::playtest
