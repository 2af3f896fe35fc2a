#include "figures.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>

namespace levelmaker {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// How finely a row or curve is searched for the next free place, and how finely that place is refined.
constexpr float kStep = 0.04F;
constexpr int kRefine = 5;

glm::vec2 rotate(glm::vec2 v, float degrees) {
    const float a = degrees * kPi / 180.0F;
    return {std::cos(a) * v.x - std::sin(a) * v.y, std::sin(a) * v.x + std::cos(a) * v.y};
}

std::vector<glm::vec2> cornersOf(const Placed& p) {
    std::vector<glm::vec2> out;
    for (glm::vec2 q : *p.outline)
        out.push_back(p.at + rotate(q * p.scale, p.turn));
    return out;
}

// The axis whose cars lie along the direction at `degrees` from x.
int axisAlong(float degrees) {
    const int n = static_cast<int>(std::lround((degrees - 90.0F) / 45.0F));
    return ((n % 4) + 4) % 4;
}

// Where a figure may put cars: a shape in the area's frame, grown by `grow` (1 fills the area).
using Shape = std::function<bool(glm::vec2 normalised)>;

class Packer {
  public:
    Packer(float scale, float spread, const CarTables& tables, const SceneLayout& scene, const PackArea& area,
           Shape shape, float grow, std::array<float, 3> mix, std::mt19937_64 random)
        : scale_(scale), spread_(spread), tables_(tables), scene_(scene), area_(area), shape_(std::move(shape)),
          grow_(grow), mix_(mix), random_(random) {
        centre_ = (area.min + area.max) / 2.0F;
        half_ = (area.max - area.min) / 2.0F;
    }
    Packer(const Packer&) = delete;
    Packer& operator=(const Packer&) = delete;
    ~Packer() {
        for (std::size_t i = 0; i < placed_.size(); ++i)
            area_.keepOut->remove(static_cast<int>(i));
    }

    [[nodiscard]] glm::vec2 centre() const { return centre_; }
    [[nodiscard]] glm::vec2 half() const { return half_ * grow_; }
    [[nodiscard]] const std::vector<Slot>& placed() const { return placed_; }
    // What cars keep between them: the gap, and the figure's spread on top.
    [[nodiscard]] float gap() const { return scene_.gap + spread_; }
    // Rows keep a little more than that apart, since their cars are not slid together.
    [[nodiscard]] float rowGap() const { return gap() + 0.008F; }

    CarSize drawSize() {
        std::discrete_distribution<int> pick({mix_[0], mix_[1], mix_[2]});
        return static_cast<CarSize>(pick(random_));
    }
    bool coin(double p) { return std::bernoulli_distribution(p)(random_); }

    // How far the car reaches from its centre along `dir`.
    [[nodiscard]] float extent(const Slot& slot, glm::vec2 dir) const {
        float most = 0;
        for (glm::vec2 c : cornersOf(footprint(slot, scale_, tables_)))
            most = std::max(most, glm::dot(c - slot.at, dir));
        return most;
    }

    [[nodiscard]] bool inside(const Slot& slot) const {
        for (glm::vec2 c : cornersOf(footprint(slot, scale_, tables_))) {
            if (c.x < area_.min.x || c.x > area_.max.x || c.y < area_.min.y || c.y > area_.max.y)
                return false;
            if (!shape_((c - centre_) / (half_ * grow_))) return false;
        }
        return true;
    }
    [[nodiscard]] bool free(const Slot& slot) const {
        return !area_.keepOut->touching(footprint(slot, scale_, tables_), gap()).any();
    }
    void place(const Slot& slot) {
        area_.keepOut->add(static_cast<int>(placed_.size()), footprint(slot, scale_, tables_));
        placed_.push_back(slot);
    }

    // Walks a path from parameter `from` to `to` and puts a car at each first free place; `make` gives
    // the car for a parameter (its axis may depend on where it is), `along` the path's direction there.
    void walk(float from, float to, const std::function<Slot(float t, CarSize size)>& make,
              const std::function<glm::vec2(float t)>& along, float unit) {
        CarSize size = drawSize();
        float t = from;
        bool blockedBefore = false;
        while (t <= to) {
            Slot s = make(t, size);
            if (!inside(s) || !free(s)) {
                blockedBefore = true;
                t += kStep / unit;
                continue;
            }
            if (blockedBefore) {
                // Slide back towards the last blocked place as far as the gap allows.
                float lo = t - kStep / unit;
                float hi = t;
                for (int k = 0; k < kRefine; ++k) {
                    const float mid = (lo + hi) / 2;
                    const Slot m = make(mid, size);
                    if (inside(m) && free(m))
                        hi = mid;
                    else
                        lo = mid;
                }
                t = hi;
                s = make(t, size);
            }
            place(s);
            // Two cars of one axis side by side stand at least a car's width apart; along the path they
            // need both footprints' reach. The search steps on from the nearer of the two.
            const glm::vec2 d = along(t);
            const CarSize next = drawSize();
            const Slot probe = make(t, next);
            const float reach = extent(s, d) + extent(probe, -d) + gap();
            const float width = tables_.width(CarSize::Small4Slots) * scale_ * 0.98F + spread_;
            t += std::max(std::min(reach, width), kStep) / unit;
            size = next;
            blockedBefore = true;
        }
    }

  private:
    float scale_;
    float spread_;
    const CarTables& tables_;
    const SceneLayout& scene_;
    const PackArea& area_;
    Shape shape_;
    float grow_;
    std::array<float, 3> mix_;
    std::mt19937_64 random_;
    glm::vec2 centre_{0.0F};
    glm::vec2 half_{0.0F};
    std::vector<Slot> placed_;
};

// Rows along `rowDir`, stacked along `stackDir` outwards from the centre; `axisOf` gives each row's axis.
// Cars across a row share the row's size; cars along it mix sizes.
void packRows(Packer& p, glm::vec2 rowDir, glm::vec2 stackDir, const std::function<int(int row)>& axisOf) {
    const float span = glm::length(p.half()) + 1.0F;
    const auto across = [&](int axis) {
        return std::abs(glm::dot(upVector(45.0F * static_cast<float>(axis)), rowDir)) < 0.5F;
    };
    const auto rowExtent = [&](int row, CarSize size) {
        const int axis = axisOf(row);
        return p.extent({{0, 0}, axis, across(axis) ? size : CarSize::Small4Slots}, stackDir);
    };
    const auto placeRow = [&](int row, float offset, CarSize rowSize) {
        const glm::vec2 origin = p.centre() + stackDir * offset;
        const int axis = axisOf(row);
        p.walk(
            -span, span,
            [&](float t, CarSize size) {
                return Slot{origin + rowDir * t, axis, across(axis) ? rowSize : size};
            },
            [&](float) { return rowDir; }, 1.0F);
    };
    const CarSize firstSize = p.drawSize();
    const float firstExtent = rowExtent(0, firstSize);
    placeRow(0, 0, firstSize);
    for (int side : {1, -1}) {
        float offset = 0;
        float previous = firstExtent;
        for (int row = side;; row += side) {
            const CarSize size = p.drawSize();
            const float h = rowExtent(row, size);
            offset += static_cast<float>(side) * (previous + h + p.rowGap());
            if (std::abs(offset) - h > span) break;
            placeRow(row, offset, size);
            previous = h;
        }
    }
}

// Cars along a curve r(θ) about the centre, lying along the curve (`radial` false) or across it.
void packCurve(Packer& p, const std::function<float(float theta)>& radius, float thetaEnd, bool radial) {
    const auto at = [&](float th) { return p.centre() + radius(th) * glm::vec2(std::cos(th), std::sin(th)); };
    const auto along = [&](float th) {
        const glm::vec2 d = at(th + 0.01F) - at(th);
        return d / glm::length(d);
    };
    const auto make = [&](float th, CarSize size) {
        const glm::vec2 d = along(th);
        const float deg = std::atan2(d.y, d.x) * 180.0F / kPi + (radial ? 90.0F : 0.0F);
        return Slot{at(th), axisAlong(deg), size};
    };
    // Walk θ in short pieces so that the parameter step stays near kStep along the curve.
    const float piece = 0.5F;
    for (float th = 0; th < thetaEnd; th += piece) {
        const float unit = std::max(radius(th), 0.3F);
        p.walk(th, std::min(th + piece, thetaEnd) - 1e-4F, make, along, unit);
    }
}

bool heart(glm::vec2 q) {
    const float x = q.x * 1.15F;
    const float y = q.y * 1.2F + 0.2F;
    const float a = x * x + y * y - 1;
    return a * a * a - x * x * y * y * y <= 0;
}

void pack(std::string_view figure, Packer& p) {
    const glm::vec2 x{1, 0};
    const glm::vec2 y{0, 1};
    const float ringPitch = 1.0F;
    if (figure == "grid" || figure == "heart") {
        packRows(p, x, y, [](int row) { return ((row % 3) + 3) % 3 == 2 ? 2 : 0; });
    } else if (figure == "herringbone") {
        packRows(p, x, y, [](int row) { return (row % 2 + 2) % 2 == 0 ? 1 : 3; });
    } else if (figure == "diamond") {
        const glm::vec2 u = glm::normalize(glm::vec2(1, 1));
        const glm::vec2 v = glm::normalize(glm::vec2(-1, 1));
        packRows(p, u, v, [](int row) { return ((row % 3) + 3) % 3 == 2 ? 3 : 1; });
    } else if (figure == "ring") {
        const float outer = std::min(p.half().x, p.half().y);
        for (float r = outer - 0.5F; r > 0.6F; r -= ringPitch * 1.05F)
            packCurve(
                p, [r](float) { return r; }, 2 * kPi, false);
    } else if (figure == "spiral") {
        const float outer = std::min(p.half().x, p.half().y);
        const float pitch = 1.5F;
        packCurve(
            p, [pitch](float th) { return 0.5F + pitch * th / (2 * kPi); }, (outer - 0.5F) / pitch * 2 * kPi,
            true);
    } else {
        throw std::invalid_argument("no figure named " + std::string(figure));
    }
}

Shape shapeOf(std::string_view figure) {
    if (figure == "diamond") return [](glm::vec2 q) { return std::abs(q.x) + std::abs(q.y) <= 1.0F; };
    if (figure == "heart") return heart;
    if (figure == "ring" || figure == "spiral") return [](glm::vec2 q) { return glm::length(q) <= 1.0F; };
    return [](glm::vec2 q) { return std::abs(q.x) <= 1.0F && std::abs(q.y) <= 1.0F; };
}

} // namespace

Placed footprint(const Slot& slot, float scale, const CarTables& tables) {
    const auto heading = static_cast<Directions>(slot.axis);
    return {&tables.outline(heading, slot.size), slot.at, tables.turn(heading), scale};
}

std::vector<Slot> packFigure(std::string_view figure, int count, std::array<float, 3> sizeMix, float scale,
                             float spread, const CarTables& tables, const SceneLayout& scene, const PackArea& area,
                             std::mt19937_64& random) {
    if (std::ranges::find(kFigures, figure) == kFigures.end())
        throw std::invalid_argument("no figure named " + std::string(figure));
    const std::mt19937_64 seed = random;
    random.discard(1);
    const auto attempt = [&](float grow) {
        Packer p(scale, spread, tables, scene, area, shapeOf(figure), grow, sizeMix, seed);
        pack(figure, p);
        return p.placed();
    };
    // The smallest figure that holds the cars; the ones farthest out go when it holds more.
    float lo = 0.1F;
    // Shapes narrower than the area may grow past it, its edges then cutting their points off.
    float hi = figure == "grid" || figure == "herringbone" ? 1.0F : 1.6F;
    std::vector<Slot> best = attempt(hi);
    if (static_cast<int>(best.size()) > count) {
        for (int k = 0; k < 7; ++k) {
            const float mid = (lo + hi) / 2;
            std::vector<Slot> got = attempt(mid);
            if (static_cast<int>(got.size()) >= count) {
                hi = mid;
                best = std::move(got);
            } else {
                lo = mid;
            }
        }
    }
    const glm::vec2 centre = (area.min + area.max) / 2.0F;
    const glm::vec2 half = (area.max - area.min) / 2.0F;
    std::ranges::stable_sort(best, {}, [&](const Slot& s) {
        const glm::vec2 q = (s.at - centre) / half;
        return figure == "diamond" ? std::abs(q.x) + std::abs(q.y) : glm::length(q);
    });
    if (static_cast<int>(best.size()) > count) best.resize(static_cast<std::size_t>(count));
    return best;
}

} // namespace levelmaker
