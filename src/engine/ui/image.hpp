// The interface's picture: a sprite drawn into the object's rectangle in the
// image's colour. Simple stretches it; sliced keeps the sprite's borders at
// their native size and stretches the middle; tiled repeats it at its native
// size from the lower left; filled shows part of it, a fill amount from 0 to 1
// wiped horizontally, vertically or round a corner, an edge or the centre.
// Without a sprite (or with one that names no art) it is a solid rectangle.
#pragma once

#include "engine/render/material.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"

#include <optional>
#include <vector>

namespace kerb::engine {

// Sprite pixels that make one canvas unit at a sprite's own pixels-per-unit of 100.
inline constexpr float kReferencePixelsPerUnit = 100;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Where a fill starts, by method: horizontal Left 0, Right 1; vertical Bottom 0,
// Top 1; radial 90 BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; radial
// 180 Bottom 0, Left 1, Top 2, Right 3; radial 360 Bottom 0, Right 1, Top 2, Left 3.
using FillOrigin = int;

class Image : public Graphic {
  public:
    std::optional<Sprite> sprite;
    // Shown in place of `sprite` while set.
    std::optional<Sprite> overrideSprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = 0;
    bool fillClockwise = true;
    // Simple and filled images keep the sprite's proportions inside the rectangle.
    bool preserveAspect = false;
    // Kept for code that sets it; the interface draws with the colour alone.
    MaterialSlot material;

    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

    [[nodiscard]] const Sprite* activeSprite() const;
    // The active sprite's size in canvas units (zero without one).
    [[nodiscard]] glm::vec2 nativeSize() const;
    // Makes the rectangle the active sprite's native size.
    void setNativeSize();

    void draw(UIPainter& painter) const override;

  private:
    void drawSimple(UIPainter& painter, const Sprite* s, const draw::Rect& rect) const;
    void drawSliced(UIPainter& painter, const Sprite& s, const draw::Rect& rect) const;
    void drawTiled(UIPainter& painter, const Sprite& s, const draw::Rect& rect) const;
    void drawFilled(UIPainter& painter, const Sprite* s, const draw::Rect& rect) const;

    float fillAmount_ = 1;
};

// The rectangle that keeps `aspect` (width / height) inside `rect`, centred.
[[nodiscard]] draw::Rect fitAspect(const draw::Rect& rect, float aspect);

// The part of the unit square that a fill of `amount` shows, as convex
// polygons (points from 0 to 1, y up).
[[nodiscard]] std::vector<std::vector<glm::vec2>> radialFill(FillMethod method, FillOrigin origin,
                                                             bool clockwise, float amount);

} // namespace kerb::engine
