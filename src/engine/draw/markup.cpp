/*
 * Translates a small tag language (size, color, b and br) into Pango markup, or drops the tags to
 * leave plain text. tokenise() cuts the input into text, opening, closing and break tokens, and
 * both public functions work from that list, so they agree on what counts as a tag. Whatever
 * parseTag() rejects stays in the text and is escaped on its way to Pango. Tokens hold views into
 * the input, which must outlive them.
 */
#include "engine/draw/markup.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <optional>
#include <vector>

namespace kerb::engine::draw {

namespace {

enum class Tag { Size, Color, Bold };

struct Token {
    enum class Type { Text, Open, Close, Break };
    Type type = Type::Text;
    std::string_view text;  // Text
    Tag tag = Tag::Bold;    // Open, Close
    float size = 0;         // Open Size, in layout pixels
    std::string_view color; // Open Color, "#RRGGBB"
};

// Folds only the letters A to Z, so the result does not depend on the locale.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

std::string_view unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<float> parseSize(std::string_view value) {
    value = unquoted(value);
    // Quotes are already gone, so "12px" and 12PX both give 12. A bare px keeps its letters and
    // then fails to parse as a number.
    if (value.size() > 2 && equalsIgnoringCase(value.substr(value.size() - 2), "px")) value.remove_suffix(2);
    float size = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The whole value must be consumed, so 12pt is refused. from_chars also accepts inf and nan,
    // hence the isfinite() test.
    if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(size) || size <= 0)
        return std::nullopt;
    return size;
}

// Accepts exactly # and six hex digits. openSpan() writes the view into an attribute without
// escaping it and relies on this check.
std::optional<std::string_view> parseColor(std::string_view value) {
    value = unquoted(value);
    const bool hex =
        value.size() == 7 && value[0] == '#' && std::all_of(value.begin() + 1, value.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        });
    if (!hex) return std::nullopt;
    return value;
}

// A tag from what lies between "<" and ">", if it is one of ours.
std::optional<Token> parseTag(std::string_view inside) {
    using Type = Token::Type;
    if (equalsIgnoringCase(inside, "br") || equalsIgnoringCase(inside, "br/"))
        return Token{.type = Type::Break};
    if (equalsIgnoringCase(inside, "b")) return Token{.type = Type::Open, .tag = Tag::Bold};
    if (equalsIgnoringCase(inside, "/b")) return Token{.type = Type::Close, .tag = Tag::Bold};
    if (equalsIgnoringCase(inside, "/size")) return Token{.type = Type::Close, .tag = Tag::Size};
    if (equalsIgnoringCase(inside, "/color")) return Token{.type = Type::Close, .tag = Tag::Color};
    const std::size_t equals = inside.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view name = inside.substr(0, equals);
    const std::string_view value = inside.substr(equals + 1);
    if (equalsIgnoringCase(name, "size")) {
        if (const auto size = parseSize(value))
            return Token{.type = Type::Open, .tag = Tag::Size, .size = *size};
    } else if (equalsIgnoringCase(name, "color")) {
        if (const auto color = parseColor(value))
            return Token{.type = Type::Open, .tag = Tag::Color, .color = *color};
    }
    return std::nullopt;
}

std::vector<Token> tokenise(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t plainStart = 0;
    const auto flushPlain = [&](std::size_t end) {
        if (end > plainStart) tokens.push_back({.text = text.substr(plainStart, end - plainStart)});
    };
    // A < that starts no known tag stays in the pending text, and the search goes on just after
    // it. With a stray < ahead of a bold tag, the first try runs up to the > of that tag and
    // fails, and the second starts at the tag itself.
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        const std::size_t close = text.find('>', at + 1);
        // With no > after this point no later tag can be complete either, so the rest is plain
        // text.
        if (close == std::string_view::npos) break;
        const auto tag = parseTag(text.substr(at + 1, close - at - 1));
        if (!tag) continue;
        flushPlain(at);
        tokens.push_back(*tag);
        plainStart = close + 1;
        at = close;
    }
    flushPlain(text.size());
    return tokens;
}

// An entity already in the input has its & escaped again, so it is shown as typed.
void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
}

std::string openSpan(const Token& token, float scale) {
    switch (token.tag) {
    // A size of 12 at scale 1.5 gives 18432. The lower bound of 1 keeps a tiny size from rounding
    // to 0.
    case Tag::Size: {
        // Pango sizes are in 1024ths of a point.
        const long size = std::max(1L, std::lround(token.size * scale * 1024.0F));
        return fmt::format("<span size=\"{}\">", size);
    }
    case Tag::Color:
        return fmt::format("<span foreground=\"{}\">", token.color);
    case Tag::Bold:
        break;
    }
    // The text is heavy already; bold takes the heaviest face there is.
    return "<span weight=\"heavy\">";
}

} // namespace

std::string toPangoMarkup(std::string_view text, float scale) {
    std::string out;
    out.reserve(text.size() + 16);
    std::vector<Token> open;
    for (const Token& token : tokenise(text)) {
        switch (token.type) {
        case Token::Type::Text:
            appendEscaped(out, token.text);
            break;
        case Token::Type::Break:
            out += '\n';
            break;
        case Token::Type::Open:
            out += openSpan(token, scale);
            open.push_back(token);
            break;
        // Searches from the innermost open tag outwards. With bold and then color open, closing
        // bold gives index 0: both spans are closed, bold leaves the list, and color is opened
        // again for the text that follows.
        case Token::Type::Close: {
            const auto match =
                std::find_if(open.rbegin(), open.rend(), [&](const Token& o) { return o.tag == token.tag; });
            // A closing tag that matches nothing open is dropped without output.
            if (match == open.rend()) break;
            // Pango wants proper nesting: close down to the match, then reopen those above it.
            const auto index = static_cast<std::size_t>(std::distance(match, open.rend()) - 1);
            for (std::size_t i = open.size(); i > index; --i)
                out += "</span>";
            open.erase(open.begin() + static_cast<std::ptrdiff_t>(index));
            for (std::size_t i = index; i < open.size(); ++i)
                out += openSpan(open[i], scale);
            break;
        }
        }
    }
    // Tags the input never closed are closed here, so the spans balance.
    for (std::size_t i = 0; i < open.size(); ++i)
        out += "</span>";
    return out;
}

// Text is copied without escaping, since the result is not markup, and anything parseTag() refuses
// is kept as written.
std::string stripMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const Token& token : tokenise(text)) {
        if (token.type == Token::Type::Text) out += token.text;
        if (token.type == Token::Type::Break) out += '\n';
    }
    return out;
}

} // namespace kerb::engine::draw
