// A display node that shows a text on whichever text parts its object carries
// (UI text, rich UI text, rich world text) and fills a template whose
// placeholders "{0}", "{1}", ... take the values given to `SetData`.
#pragma once

#include "framework/node.hpp"

#include <string>
#include <vector>

namespace Vandrel {

class Text : public Node {
  public:
    // The template, set as data or by SetText.
    std::string parameter;

    // On every text part present.
    virtual void SetValue(const std::string& value);
    // The text of the UI text, else of the rich UI text; "" without either.
    [[nodiscard]] virtual std::string GetValue();
    // Makes `value` the template and shows it.
    virtual void SetText(const std::string& value);
    // The text shown, not the template.
    [[nodiscard]] virtual std::string GetText();

    // Replaces "{i}" by value i, for i from 0 up, each over the result so far,
    // and shows the outcome; the template is kept.
    void SetData(const std::vector<int>& values);
    void SetData(const std::vector<std::string>& values);
};

} // namespace Vandrel
