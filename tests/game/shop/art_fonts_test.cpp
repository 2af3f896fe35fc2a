// The lettering of the art: librsvg reads an SVG's font-family as a CSS list of families, so a list with an
// empty item (a trailing comma) is dropped whole and the text falls back to a serif face, and a family
// name with a digit in it ("M PLUS 2") is a family only when quoted. Every font-family in the art must be
// a list that librsvg keeps, naming the game's face first.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path artFolder = KERB_SOURCE_DIR "/assets/art";

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// What is wrong with a font-family value, or nothing.
std::string fault(const std::string& value) {
    std::vector<std::string> families;
    for (std::size_t from = 0;;) {
        const std::size_t comma = value.find(',', from);
        families.push_back(trimmed(value.substr(from, comma - from)));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    for (const std::string& family : families) {
        if (family.empty()) return "an empty family (a stray comma)";
        const bool quoted = family.front() == '\'' || family.front() == '"';
        if (!quoted && family.find_first_of("0123456789") != std::string::npos)
            return "the family " + family + " has a digit and no quotes";
    }
    if (families.empty() || families.front() != "'M PLUS 2'") return "the first family is not 'M PLUS 2'";
    return {};
}

TEST(ArtFontsTest, EveryFontFamilyIsAListThatTheSvgReaderKeeps) {
    EXPECT_EQ(fault("'M PLUS 2', sans-serif"), "");
    EXPECT_NE(fault("'M PLUS 2',"), "");
    EXPECT_NE(fault("M PLUS 2"), "");

    const std::regex attribute(R"(font-family\s*=\s*"([^"]*)\"|font-family\s*:\s*([^;"]*))");
    int seen = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(artFolder)) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string svg = text.str();
        for (auto m = std::sregex_iterator(svg.begin(), svg.end(), attribute); m != std::sregex_iterator();
             ++m) {
            const std::string value = (*m)[1].matched ? (*m)[1].str() : trimmed((*m)[2].str());
            ++seen;
            EXPECT_EQ(fault(value), "")
                << entry.path().lexically_relative(artFolder) << ": font-family=\"" << value << "\"";
        }
    }
    EXPECT_GT(seen, 0) << "no lettering found under " << artFolder;
}

} // namespace
