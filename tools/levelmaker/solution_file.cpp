/*
 * Turns a list of taps into ordered JSON and back. Writing adds each car's colour, size and place,
 * looked up through the rules and the level data. Reading keeps only what identifies the tap, and
 * x for a belt car, so those extras never flow back into the moves.
 */
#include "solution_file.hpp"

namespace levelmaker {

nlohmann::ordered_json solutionJson(const std::string& level, const Rules& rules,
                                    const std::vector<Move>& taps) {
    nlohmann::ordered_json out;
    out["level"] = level;
    // No key may be added to `out` while this reference is in use: ordered_json keeps its members
    // in a vector, which may move them as it grows.
    auto& list = out["taps"] = nlohmann::ordered_json::array();
    const LevelSaveDataItem& data = rules.level();
    for (const Move& m : taps) {
        nlohmann::ordered_json tap;
        glm::vec2 at{0.0F};
        switch (m.kind) {
        case Move::Kind::Lot: {
            tap["car"] = m.index;
            const auto& p = data.CarList[static_cast<std::size_t>(m.index)].carPosition;
            at = {p.x, p.y};
            break;
        }
        case Move::Kind::Garage:
            tap["garage"] = m.index;
            tap["queue"] = m.queue;
            at = rules.geometry().exitPlace(m.index, rules.sizeOf(m));
            break;
        case Move::Kind::Belt:
            tap["belt"] = m.index;
            tap["queue"] = m.queue;
            // A belt car moves, so x comes from the tap itself and only y from the belt.
            at = {m.x, data.ConveyorBeltList[static_cast<std::size_t>(m.index)].conveyorBeltPosition.y};
            break;
        }
        tap["color"] = static_cast<int>(rules.colorOf(m));
        tap["size"] = static_cast<int>(rules.sizeOf(m));
        tap["x"] = at.x;
        tap["y"] = at.y;
        list.push_back(std::move(tap));
    }
    return out;
}

std::vector<Move> solutionTaps(const nlohmann::ordered_json& solution) {
    std::vector<Move> out;
    for (const auto& tap : solution.at("taps")) {
        Move m;
        // The key present decides the kind; an entry with neither is a lot car and keeps the
        // default kind.
        if (tap.contains("garage")) {
            m.kind = Move::Kind::Garage;
            m.index = tap.at("garage").get<int>();
            m.queue = tap.at("queue").get<int>();
        } else if (tap.contains("belt")) {
            m.kind = Move::Kind::Belt;
            m.index = tap.at("belt").get<int>();
            m.queue = tap.at("queue").get<int>();
            m.x = tap.at("x").get<float>();
        } else {
            m.index = tap.at("car").get<int>();
        }
        out.push_back(m);
    }
    return out;
}

} // namespace levelmaker
