// How the configuration tables are looked up: the first row that matches, in table order. Lookups that
// give a row give none when nothing matches; lookups that give a field of the row cannot, and throw a
// TableError that names the table and the missing row, since a table without it is broken content.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace Game::Gameplay::Scripts {

class TableError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

template <class Row, class Match>
[[nodiscard]] const Row* firstRow(const std::vector<Row>& rows, Match match) {
    const auto it = std::ranges::find_if(rows, match);
    return it == rows.end() ? nullptr : &*it;
}

template <class Row> [[nodiscard]] const Row& requireRow(const Row* row, const std::string& missing) {
    if (!row) throw TableError(missing);
    return *row;
}

} // namespace Game::Gameplay::Scripts
