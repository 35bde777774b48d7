// The checks at the end of a play: the per-user files the game wrote, compared with golden files
// or searched for a text, and the achievements whose banners were drawn while it played.

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <utility>

#include <Orvane/Component/Image.h>
#include <Orvane/System/Graphic.h>

#include "Play__player.h"

namespace Orvane::Play {

namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// A golden line as a pattern: "<number>" matches any number and "<any>" any text.
std::regex golden_pattern(const std::string& line) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    std::string pattern = std::regex_replace(line, special, R"(\$&)");
    for (const auto& [mark, form] : std::vector<std::pair<std::string, std::string>>{
             {"<number>", R"(-?[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?)"}, {"<any>", ".*"}}) {
        for (std::size_t at = pattern.find(mark); at != std::string::npos;
             at = pattern.find(mark, at + form.size()))
            pattern.replace(at, mark.size(), form);
    }
    return std::regex(pattern);
}

/// A file cut into sections: a line at the margin, then the indented lines under it.
struct Section {
    std::string head;
    std::vector<std::string> items;
};

std::vector<Section> sections_of(const std::string& text) {
    std::vector<Section> out;
    for (const std::string& line : lines_of(text)) {
        if (!line.empty() && line[0] == ' ' && !out.empty())
            out.back().items.push_back(line);
        else
            out.push_back({line, {}});
    }
    return out;
}

} // namespace

bool matches_golden(const std::string& text, const std::string& golden, std::string& why) {
    const auto got = sections_of(text);
    const auto want = sections_of(golden);
    if (got.size() != want.size()) {
        why = std::to_string(got.size()) + " sections, the golden has " +
              std::to_string(want.size());
        return false;
    }
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (!std::regex_match(got[i].head, golden_pattern(want[i].head))) {
            why = "\"" + got[i].head + "\", the golden has \"" + want[i].head + "\"";
            return false;
        }
        auto items = got[i].items;
        auto wanted = want[i].items;
        // "  * <pattern>": any number of items of that form, beside those the "  - " lines name
        std::vector<std::regex> forms;
        std::vector<std::string> named;
        for (const std::string& line : wanted) {
            if (line.rfind("  * ", 0) == 0)
                forms.push_back(golden_pattern("  - " + line.substr(4)));
            else
                named.push_back(line);
        }
        if (!forms.empty()) {
            // each named line takes the first item it matches
            for (const std::string& line : named) {
                const std::regex pattern = golden_pattern(line);
                auto found = std::find_if(items.begin(), items.end(), [&](const std::string& item) {
                    return std::regex_match(item, pattern);
                });
                if (found == items.end()) {
                    why = "under \"" + got[i].head + "\": no item matches \"" + line + "\"";
                    return false;
                }
                items.erase(found);
            }
            for (const std::string& item : items)
                if (std::none_of(forms.begin(), forms.end(), [&](const std::regex& form) {
                        return std::regex_match(item, form);
                    })) {
                    why = "under \"" + got[i].head + "\": \"" + item +
                          "\" is neither named nor of a \"  * \" form";
                    return false;
                }
            continue;
        }
        // the items of a section come in no set order
        std::sort(items.begin(), items.end());
        std::sort(wanted.begin(), wanted.end());
        if (items.size() != wanted.size()) {
            why = "under \"" + got[i].head + "\": " + std::to_string(items.size()) +
                  " items, the golden has " + std::to_string(wanted.size());
            return false;
        }
        for (std::size_t k = 0; k < items.size(); ++k)
            if (!std::regex_match(items[k], golden_pattern(wanted[k]))) {
                why = "under \"" + got[i].head + "\": \"" + items[k] + "\", the golden has \"" +
                      wanted[k] + "\"";
                return false;
            }
    }
    return true;
}

void Player::Impl::note_banners() {
    Content& c = content();
    // an achievement's banner is a notification that ends with the achievement's name,
    // seen when its text is drawn: switched on, not clear, and bound to what stands now (a
    // page or play)
    const bool page = System::Graphic::page_stands(c);
    for (const auto& [key, component] : c.components("notification")) {
        auto banner = Component::cast<Text>(component);
        auto drawn = c.request<Component::Image>(key.entity(), "image");
        if (!banner || !drawn || !drawn->on() || drawn->alpha() == 0 ||
            !System::Graphic::shown_now(*drawn, page))
            continue;
        const std::string& text = banner->value();
        for (auto& [id, seen] : notified) {
            auto source = c.request<Text>(id, "text");
            if (!source)
                continue;
            const std::string name = translated(c, source->value());
            seen = seen || (text.size() >= name.size() &&
                            text.compare(text.size() - name.size(), name.size(), name) == 0);
        }
    }
}

Outcome Player::check(const std::string& pref) const {
    const Impl& p = *m_impl;
    const std::string folder = std::filesystem::path(p.script.path).parent_path().string();
    for (const Step& c : p.script.checks) {
        const auto& w = c.words;
        const std::string where = p.script.path + ":" + std::to_string(c.line) + ": ";
        if (w[1] == "notified") {
            if (!p.notified.at(w[2]))
                return {3, where + "no banner announced the achievement " + w[2]};
            continue;
        }
        const std::string text = read_file(pref + w[1]);
        if (text.empty())
            return {3, where + "no " + w[1] + " in the per-user folder"};
        if (w[2] == "has") {
            if (text.find(w[3]) == std::string::npos)
                return {3, where + w[1] + " does not hold \"" + w[3] + "\":\n" + text};
            continue;
        }
        const std::string golden_path = (folder.empty() ? "" : folder + "/") + w[3];
        const std::string golden = read_file(golden_path);
        if (golden.empty())
            return {3, where + "no golden file " + golden_path};
        std::string why;
        if (!matches_golden(text, golden, why))
            return {3, where + w[1] + " differs from " + golden_path + ": " + why + "\n" + text};
    }
    return {};
}

} // namespace Orvane::Play
