#pragma once

// The current language and its translation tables, as the locale reader leaves them in the
// store, for tests that play in another language without a locale file.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Locale.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Content.h>
#include <Orvane/Keys.h>

namespace Orvane::Test {

/// One language: its id and its lines (source text, translation).
using Language_lines = std::pair<std::string, std::vector<std::pair<std::string, std::string>>>;

/// Stores Game:current_locale (its fast-access slot) holding `current`, and Game:locale (its
/// slot) choosing by it: nothing for `source`, the language's table for each of `languages`.
/// Returns Game:current_locale, whose value switches the language.
inline std::shared_ptr<Component::Simple<std::string>>
set_translations(Content& content, const std::string& current, const std::string& source,
                 const std::vector<Language_lines>& languages) {
    auto locale = content.set_fac<Component::Simple<std::string>>(
        Fast_access_component::GAME_CURRENT_LOCALE, Key::game_current_locale, current);
    auto tables = content.set_fac<Component::Simple_conditional<std::string>>(
        Fast_access_component::GAME_LOCALE, Key::game_locale, locale);
    tables->add(source, nullptr);
    for (const auto& [id, lines] : languages) {
        auto table = std::make_shared<Component::Locale>("Game", "locale");
        for (const auto& [line, translation] : lines)
            table->add(line, translation);
        tables->add(id, table);
    }
    return locale;
}

/// How many times `part` occurs in `text` (overlapping occurrences count).
inline std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace Orvane::Test
