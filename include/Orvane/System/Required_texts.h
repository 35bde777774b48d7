#pragma once

#include <span>
#include <string_view>

namespace Orvane::System {

/// An entry of the init file's list "text" that the interface, the logic or the menus ask for
/// by its id: its text <id>:text and, in some games, its picture <id>_icon:image.
struct Required_text {
    /// In which games the engine asks for the text, or for the icon.
    enum class When {
        never,             ///< in none (an entry whose icon is never shown)
        always,            ///< in every game
        with_achievements, ///< when the init file lists an achievement
        with_menus,        ///< unless the init file says no_menu: true
    };

    std::string_view id;
    When text;
    When icon = When::never;

    /// Whether a game with or without menus and achievements needs what is asked for `when`.
    static constexpr bool needed(When when, bool menus, bool achievements) {
        return when == When::always || (when == When::with_menus && menus) ||
               (when == When::with_achievements && achievements);
    }
};

/// Every fixed text and icon that the interface, the logic and the menus ask for, at start or
/// later in play, one entry per id: what File_IO checks the init file against at start, so that
/// a game lacking any of them stops once, naming them all, instead of when the player first
/// meets each one.
std::span<const Required_text> required_texts();

} // namespace Orvane::System
