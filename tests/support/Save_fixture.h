#pragma once

// The small game that the save tests write, read and load saves of: its rooms, characters,
// objects and actions, a save of it written by hand, and a data system over it; shared by the
// save tests of the data system.

#include <string>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Content.h>
#include <Orvane/System/File_IO.h>

#include "File_IO__readers_fixture.h"
#include "Save_store.h"

namespace Orvane::Test {

/// The data system with the start-up scan reachable.
class Save_file_io : public System::File_IO {
  public:
    using File_IO::File_IO;
    using File_IO::read_savefiles;
};

/// What the engine files before any system runs, and the clock of the time system.
inline void fixed_save_components(Content& c) {
    save_components(c);
    c.set_fac<Component::Simple<Input_mode>>(Fast_access_component::INTERFACE_INPUT_MODE,
                                             "Interface", "input_mode", Input_mode::MOUSE);
    c.set<Component::Action>("Logic", "action");
}

/// A game in progress in the quay, played 75.5 s (10 saved + 70.5 now - 5 in menus).
inline void playing(Content& c) {
    c.get<Component::Simple<double>>("Clock", "saved_time")->set(10);
    c.get<Component::Simple<double>>("Clock", "time")->set(70.5);
    c.get<Component::Simple<double>>("Clock", "discounted_time")->set(5);
    c.set<Component::Simple<std::string>>("Game", "current_room", "quay");
    c.set<Component::Simple<std::string>>("Game", "current_room_name", "The quay");
    c.set<Component::Simple<std::string>>("Player", "name", "mara");
}

/// An object id that a save must quote and escape.
inline const std::string odd_text = "say \"hi\", then\nleave }";

inline const std::string object_file =
    "name: Thing\ncoordinates: [1, 2, 3]\nbox_collision: true\nview: [0, 0]\nstates: []\n";

/// The players the slot-scan cases tell their saves apart by.
inline const char* const scan_players[] = {"pauto", "p1", "p2", "p3", "p4", "p5"};

/// The rooms, objects, characters, actions and pictures that saves in these tests name. The
/// global characters walk; Ferran, in the tower, does not, and Gull there has no skin.
inline const Files save_files = [] {
    Files files = {
        {"rooms/quay", "name: The quay\nbackground: quay\nground_map: quay_map\nfront_z: 1000\n"
                       "back_z: 100\n"},
        {"rooms/tower", "name: The tower\nbackground: quay\nground_map: quay_map\n"
                        "front_z: 1000\nback_z: 100\ncharacters: [ferran, gull]\n"},
        {"init", "characters: [mara, pip, pauto, p1, p2, p3, p4, p5]\n"},
        {"characters/mara", character_file(true, "[default, wave, hands_on_hips]")},
        {"characters/pip", character_file()},
        {"characters/ferran", character_file(false, "[sitting]")},
        {"characters/gull", "name: Gull\ncolor: FFFFFF\ncoordinates: [300, 400]\n"},
        {"actions/0612345678", "effect: []\n"},
        {"actions/555", "effect: []\n"},
        {"objects/rope", object_file},
        {"objects/key", object_file},
        {"objects/tin_label", object_file},
        {"objects/buoy", "name: Buoy\ncoordinates: [1, 2, 3]\nbox_collision: true\nview: [0, 0]\n"
                         "states:\n  - {id: afloat}\n  - {id: ashore}\n"},
        {"objects/" + odd_text, object_file},
    };
    for (const char* player : scan_players)
        files["characters/" + std::string(player)] = character_file();
    return files;
}();

/// A usable save of the quay, played by mara, dated 50.
inline const std::string good_save = save_text("50", "quay", "mara");

/// `text` with `entries` (whole lines) put at the start of the section `section`.
inline std::string with(std::string text, const std::string& section,
                        const std::string& entries) {
    const std::size_t at = text.find("\n" + section + ":\n");
    text.insert(at + section.size() + 3, entries);
    return text;
}

/// A data system over the save tests' game, with its fixed components filed.
class Save_fixture : public Room_reader {
  protected:
    void SetUp() override {
        Room_reader::SetUp();
        fixed_save_components(content);
        pack(save_files);
    }
};

} // namespace Orvane::Test
