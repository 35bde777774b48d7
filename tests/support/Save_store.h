#pragma once

// What writing and reading a save need of the components the engine files before any system
// runs, and of the game's characters, and a save written by hand; shared by the save tests,
// the menu tests, the save benchmark and the save fuzz target.

#include <string>
#include <utility>

#include <Orvane/Component/Simple.h>
#include <Orvane/Content.h>
#include <Orvane/Engine.h>
#include <Orvane/Keys.h>

namespace Orvane::Test {

/// Files the engine's fixed components (the camera's place, the inventory...) and the three
/// clocks, each at `clock`.
inline void save_components(Content& c, double clock = 0.0) {
    Engine::create_fixed_components(c);
    for (auto [slot, name] :
         {std::pair{Fast_access_component::CLOCK_SAVED_TIME, "saved_time"},
          std::pair{Fast_access_component::CLOCK_TIME, "time"},
          std::pair{Fast_access_component::CLOCK_DISCOUNTED_TIME, "discounted_time"}})
        c.set_fac<Component::Simple<double>>(slot, "Clock", name, clock);
}

/// A character file with a skin drawn from the test pictures images/characters/mara_*.png:
/// with a walk sheet when `walks`, and the idle poses `poses` (a YAML list). The save check
/// takes a player, a follower or a pose only from characters such as this one that the saved
/// room or the global items create.
inline std::string character_file(bool walks = true,
                                  const std::string& poses = "[default, hands_on_hips]") {
    return "name: Someone\ncolor: FFD23F\ncoordinates: [100, 200]\nlooking_right: true\n"
           "skin:\n"
           "  mouth: {skin: mara_mouth, dx_right: 1, dx_left: 1, dy: 1}\n"
           "  head: {skin: mara_head, positions: [default], dx_right: 1, dx_left: 1, dy: 10}\n" +
           std::string(walks ? "  walk: {skin: mara_walk, steps: 4}\n" : "") +
           "  idle: {skin: mara_idle, positions: " + poses + "}\n";
}

/// A save written by hand: every required key (no "date" when `date` is empty, a play time of
/// 12.5 s), and `extra` lines at the end.
inline std::string save_text(const std::string& date, const std::string& room,
                             const std::string& player, const std::string& extra = "") {
    return (date.empty() ? "" : "date: " + date + "\n") + "time: 12.500000\nroom: \"" + room +
           "\"\nplayer: \"" + player +
           "\"\ncamera: 0.000000\ninventory:\nmusic_positions:\ncharacters:\nstates:\n"
           "signals:\npositions:\nintegers:\nhidden:\nactive_animations:\n" +
           extra;
}

/// A load of the save in `slot` asked for as the Wanna_load page asks for it: the slot named and
/// the load signalled, for the data system's next run.
inline void ask_load(Content& c, const std::string& slot) {
    c.set<Component::Simple<std::string>>(Key::savegame_id, slot);
    c.emit(Key::game_load);
}

} // namespace Orvane::Test
