#pragma once

// The settings file that the whole-engine tests start the game with.

#include <string>

namespace Orvane::Test {

/// The text of the settings file (config.yaml) of a whole-engine test: a 1920 x 1080 window
/// rather than the dummy display's full screen, so that window pixels are scene pixels, and
/// the language `locale` (empty: none set, as on a first start).
inline std::string scene_window_settings(const std::string& locale) {
    return (locale.empty() ? std::string() : "locale: " + locale + "\n") +
           "fullscreen: false\nwindow: [1920, 1080]\n";
}

} // namespace Orvane::Test
