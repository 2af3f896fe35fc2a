/*
 * Writes one string to the text parts an object carries and builds that string from a stored
 * template. SetText replaces the template and shows it raw; SetData fills a copy.
 */
#include "framework/text.hpp"

#include "engine/render/text_renderer.hpp"
#include "engine/ui/text.hpp"

#include <fmt/format.h>

namespace Vandrel {

namespace engine = kerb::engine;

namespace {

// Every occurrence, left to right; what was put in is not searched again in this pass.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a value holding its own placeholder cannot
    // loop forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

template <class T> std::string filled(std::string text, const std::vector<T>& values) {
    // With "{0}/{1}" and the values 3 and 10, the passes give "3/{1}", then "3/10". Placeholders
    // without a value stay as written.
    for (std::size_t i = 0; i < values.size(); ++i)
        replaceAll(text, fmt::format("{{{}}}", i), fmt::format("{}", values[i]));
    return text;
}

} // namespace

void Text::SetValue(const std::string& value) {
    if (auto* p = part<engine::Text>()) p->text = value;
    if (auto* p = part<engine::RichText>()) p->text = value;
    if (auto* p = part<engine::WorldText>()) p->text = value;
}

std::string Text::GetValue() {
    // World text is written by SetValue but not read here.
    if (auto* p = part<engine::Text>()) return p->text;
    if (auto* p = part<engine::RichText>()) return p->text;
    return "";
}

void Text::SetText(const std::string& value) {
    parameter = value;
    SetValue(value);
}

std::string Text::GetText() {
    return GetValue();
}

void Text::SetData(const std::vector<int>& values) {
    SetValue(filled(parameter, values));
}
void Text::SetData(const std::vector<std::string>& values) {
    SetValue(filled(parameter, values));
}

} // namespace Vandrel
