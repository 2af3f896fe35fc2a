// The game's rich-text tags, and their translation to Pango markup.
//
// Texts may carry <size=45> or <size='50'> (a size in the pixels of the
// 1080 x 1920 reference layout), <color=#RRGGBB>, <b> and <br>, each closed by
// its </...> but <br>. Everything else is text: a "<" or "&" that starts no
// such tag shows as written and cannot reach Pango as markup. Tags may close
// out of order; a closing tag with nothing open is dropped and open tags close
// at the end.
#pragma once

#include <string>
#include <string_view>

namespace kerb::engine::draw {

// Pango markup for a rich text, sizes multiplied by `scale` (pixels per layout
// pixel). Sizes come out in Pango's points, which are pixels at the 72 dots per
// inch that text drawing uses.
std::string toPangoMarkup(std::string_view text, float scale);

// The visible text: tags removed, <br> as a line break.
std::string stripMarkup(std::string_view text);

} // namespace kerb::engine::draw
