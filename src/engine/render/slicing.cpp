/*
 * Cuts a local rectangle into quads, pairing each piece with the texture pixels it shows. Local
 * rectangles run y up while texture rows run top down, so both functions convert between the two.
 * Sizes that cannot be divided by give an empty list.
 */
#include "engine/render/slicing.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace kerb::engine {

namespace {

int rounded(float v) {
    return static_cast<int>(std::lround(v));
}

// Scales the two borders of one axis down together when they overrun `length`.
std::array<float, 2> fitBorders(float first, float second, float length) {
    const float sum = first + second;
    // Borders of 3 and 1 in a length of 2 give k = 0.5, so they become 1.5 and 0.5 and just meet.
    // The test for a sum of zero also keeps the division below defined.
    if (sum <= length || sum <= 0) return {first, second};
    const float k = length / sum;
    return {first * k, second * k};
}

} // namespace

std::vector<Quad> nineSlice(draw::Size texture, const Sprite& sprite, const LocalRect& rect) {
    std::vector<Quad> out;
    if (sprite.pixelSize.x <= 0 || sprite.pixelSize.y <= 0 || sprite.pixelsPerUnit <= 0) return out;
    const SliceBorder& b = sprite.border;
    // Texture pixels per art pixel, for the source cuts.
    const float ux = static_cast<float>(texture.width) / sprite.pixelSize.x;
    const float uy = static_cast<float>(texture.height) / sprite.pixelSize.y;
    const int left = std::clamp(rounded(b.left * ux), 0, texture.width);
    // Clamping to no less than the left cut keeps the middle column from going negative. With a
    // 200 pixel texture for 100 pixel art and borders of 10, the cuts fall at 20 and 180.
    const int right = std::clamp(texture.width - rounded(b.right * ux), left, texture.width);
    const int top = std::clamp(rounded(b.top * uy), 0, texture.height);
    const int bottom = std::clamp(texture.height - rounded(b.bottom * uy), top, texture.height);
    const std::array<int, 4> columns{0, left, right, texture.width};
    const std::array<int, 4> rows{0, top, bottom, texture.height}; // top down

    const float ppu = sprite.pixelsPerUnit;
    // Only the drawn borders shrink to fit; the source cuts above stay as they are, so a corner's
    // art is squeezed, not cropped.
    const auto [l, r] = fitBorders(b.left / ppu, b.right / ppu, rect.width());
    const auto [bt, tp] = fitBorders(b.bottom / ppu, b.top / ppu, rect.height());
    const std::array<float, 4> xs{rect.left, rect.left + l, rect.right - r, rect.right};
    const std::array<float, 4> ys{rect.top, rect.top - tp, rect.bottom + bt, rect.bottom}; // top down

    for (std::size_t j = 0; j < 3; ++j)
        for (std::size_t i = 0; i < 3; ++i) {
            const draw::PixelRect source{columns[i], rows[j], columns[i + 1] - columns[i],
                                         rows[j + 1] - rows[j]};
            const LocalRect part{xs[i], ys[j + 1], xs[i + 1], ys[j]};
            // A zero border leaves empty strips, which are dropped here; with no borders at all
            // just the middle quad remains.
            if (source.empty() || part.width() <= 0 || part.height() <= 0) continue;
            out.push_back({part, source});
        }
    return out;
}

std::vector<Quad> tiles(draw::Size texture, glm::vec2 tile, const LocalRect& rect) {
    std::vector<Quad> out;
    if (tile.x <= 0 || tile.y <= 0 || texture.width <= 0 || texture.height <= 0) return out;
    for (float y = rect.bottom; y < rect.top; y += tile.y) {
        const float top = std::min(y + tile.y, rect.top);
        // A short last row shows the bottom of the picture.
        const int rowsShown =
            std::clamp(rounded((top - y) / tile.y * static_cast<float>(texture.height)), 0, texture.height);
        for (float x = rect.left; x < rect.right; x += tile.x) {
            const float right = std::min(x + tile.x, rect.right);
            const int columnsShown = std::clamp(
                rounded((right - x) / tile.x * static_cast<float>(texture.width)), 0, texture.width);
            if (rowsShown == 0 || columnsShown == 0) continue;
            // Source rows count from the top, so a short row starts lower in the texture: a
            // quarter-height row of a 100 pixel texture takes 25 rows from row 75. Slivers that
            // round to zero pixels were skipped above.
            out.push_back({{x, y, right, top},
                           draw::PixelRect{0, texture.height - rowsShown, columnsShown, rowsShown}});
        }
    }
    return out;
}

} // namespace kerb::engine
