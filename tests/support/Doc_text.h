#pragma once

// The project's documents (docs/authoring.md, README.md) read as the tests that hold them
// against the engine read them: a paragraph, a list item, the rows of a table.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace Orvane::Test {

/// A file of the source tree by its path from the root (found from ORVANE_TEST_DATA, the
/// tests/data folder, which ctest sets); empty when unset.
inline std::string source_tree_file(const std::string& path) {
    const char* test_data = std::getenv("ORVANE_TEST_DATA");
    return test_data ? std::string(test_data) + "/../../" + path : std::string();
}

/// The paragraph of `file` that begins with `lead`, up to the next empty line, its lines
/// joined by one space each (the indent of a list item's lines left out); empty when there is
/// none.
inline std::string doc_paragraph(const std::string& file, const std::string& lead) {
    std::ifstream in(file);
    std::string text;
    for (std::string line; std::getline(in, line);) {
        if (text.empty()) {
            if (line.starts_with(lead))
                text = line;
        } else if (line.empty()) {
            break;
        } else {
            text += " " + line.substr(std::min(line.find_first_not_of(' '), line.size()));
        }
    }
    return text;
}

/// The text of the list item of `file` that begins with "- <lead>", its wrapped lines joined
/// as they stand; empty when there is none.
inline std::string doc_list_item(const std::string& file, const std::string& lead) {
    std::ifstream in(file);
    std::string item;
    for (std::string line; std::getline(in, line);) {
        if (item.empty()) {
            if (line.starts_with("- " + lead))
                item = line;
        } else if (line.starts_with("  ")) {
            item += line;
        } else {
            break;
        }
    }
    return item;
}

/// The rows of the table under the heading "## <title>" of `file`: by the text in backticks
/// of the first column, every column's text.
inline std::map<std::string, std::vector<std::string>> doc_table_rows(const std::string& file,
                                                                      const std::string& title) {
    std::map<std::string, std::vector<std::string>> rows;
    std::ifstream in(file);
    bool inside = false;
    const std::regex row("^\\| `([^`|]+)` \\|.*");
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("## ")) {
            inside = line == "## " + title;
            continue;
        }
        std::smatch m;
        if (!inside || !std::regex_match(line, m, row))
            continue;
        std::vector<std::string> cells;
        std::stringstream columns(line.substr(1));
        for (std::string cell; std::getline(columns, cell, '|');) {
            const auto first = cell.find_first_not_of(' ');
            const auto last = cell.find_last_not_of(' ');
            cells.push_back(first == std::string::npos ? std::string()
                                                       : cell.substr(first, last - first + 1));
        }
        rows[m[1]] = cells;
    }
    return rows;
}

} // namespace Orvane::Test
