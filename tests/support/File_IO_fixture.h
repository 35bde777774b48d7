/*
 * Builds a small test game in memory and a data system that records which items it is asked to
 * read instead of building them. Recording_file_io overrides five item readers so that each
 * appends "kind:id" to calls and consumes its node; the window reader also loads the window's
 * picture. interface_pictures, init_yaml and locale_yaml feed game_entries, which turns them into
 * packer entries. File_IO_test opens SDL and creates the fixed components in SetUp; a test then
 * calls load() with those entries before calling a reader on file_io.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Inventory.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Content.h>
#include <Orvane/Engine.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/Third_party/SDL.h>
#include <Orvane/Third_party/SDL_mixer_ext.h>

#include "Packages.h"
#include "Sdl_fixture.h"
#include "Temp_pref_folder.h"

namespace Orvane::Test {

/// A data system whose item readers only note what they are given, skipping the rest of the
/// item on purpose (no key of it is unknown); a global window reads its picture through the
/// locale-dependent builder, as the real window reader does.
class Recording_file_io : public System::File_IO {
  public:
    using File_IO::File_IO;
    using File_IO::fast_forward_choice;
    using File_IO::read_init_global_items;

    // One entry per item read, in the order the readers ran, for tests to compare against an
    // expected list.
    std::vector<std::string> calls;

    void note(const std::string& kind, const std::string& id, const Third_party::Yaml::Node& node) {
        // When signal(id, "is_global") holds, the entry gets a " global" suffix, so a global
        // window map reads "windows:map global".
        calls.push_back(kind + ":" + id + (signal(id, "is_global") ? " global" : ""));
        node.consume();
    }
    void read_action(const std::string& id, const Third_party::Yaml::Node& node) override {
        note("actions", id, node);
    }
    void read_object(const std::string& id, const Third_party::Yaml::Node& node) override {
        note("objects", id, node);
    }
    void read_sound(const std::string& id, const Third_party::Yaml::Node& node) override {
        note("sounds", id, node);
    }
    void read_integer(const std::string& id, const Third_party::Yaml::Node& node) override {
        note("integers", id, node);
    }
    void read_window(const std::string& id, const Third_party::Yaml::Node& node) override {
        note("windows", id, node);
        // The file name is the item's "image" value placed under images/windows with a png
        // extension, so "map" becomes images/windows/map.png; game_entries also packs
        // map.fr_FR.png for the French locale. The lambda captures id by value, so every image it
        // builds is named after this window.
        load_locale_dependent_image(
            id, "image", node["image"].string("images", "windows", "png"),
            [id](const std::string& file) {
                return std::make_shared<Component::Image>(id, "image", file, 1000000);
            },
            true);
    }
};

/// The pictures of the test game's interface: name → (width, height).
inline const std::map<std::string, std::pair<unsigned, unsigned>>& interface_pictures() {
    // A function-local static, built once on first call and shared by every test. Each name
    // becomes images/interface/<name>.png with a blank image of that width and height;
    // "support_text.fr_FR" gives the French variant of support_text, 10 px wider.
    static const std::map<std::string, std::pair<unsigned, unsigned>> pictures = {
        {"icon", {32, 32}},     {"spinner", {400, 100}},  {"ok", {60, 40}},
        {"ko", {60, 40}},       {"left", {30, 30}},       {"right", {30, 30}},
        {"star", {30, 30}},     {"c0", {40, 40}},         {"c1", {40, 20}},
        {"c2", {20, 40}},       {"c3", {20, 40}},         {"hand", {50, 50}},
        {"aleft", {30, 60}},    {"aright", {30, 60}},     {"chamfer", {200, 20}},
        {"quit", {24, 24}},     {"c_l", {80, 80}},        {"c_r", {80, 80}},
        {"c_sel", {60, 60}},    {"w_l", {80, 80}},        {"w_r", {80, 80}},
        {"p0", {16, 16}},       {"p1", {16, 16}},         {"p2", {16, 16}},
        {"p3", {16, 16}},       {"ff0", {64, 32}},        {"ff1", {64, 32}},
        {"bg", {800, 600}},     {"logo", {300, 100}},     {"ml", {40, 80}},
        {"mr", {40, 80}},       {"cancel", {50, 50}},     {"main", {200, 80}},
        {"settings", {200, 80}}, {"support_text", {300, 60}}, {"support_button", {100, 40}},
        {"support_text.fr_FR", {310, 60}},
    };
    // Returned by reference; callers iterate it in key order and must not rely on any other order.
    return pictures;
}

// Names each interface picture listed above by its bare name. The windows, actions and objects
// lists name items whose files game_entries packs (map, intro, lamp, key); sounds is empty, so no
// sound item is read. The achievements rows have two, three and four fields.
inline const std::string init_yaml = R"(data_version: "3"
data_variant: demo
min_orvane_version: 1.6.0
name: Velmoor
icon: icon
loading_spin: [spinner, 4]
code_results: [ok, ko]
debug_font: DejaVuSans
interface_font: DejaVuSans
interface_light_font: DejaVuSans
dialog_font: DejaVuSans
achievements:
  - [first, First step]
  - [second, Second, 20]
  - [third, Third, 30, extra]
achievement_notif: [left, right, star]
cursor: [c0, c1, c2, c3]
hand: hand
inventory_arrows: [aleft, aright]
inventory_chamfer: chamfer
functions:
  - id: say
    effect:
      - talk: [Player, ARG0]
  - id: greet
    effect:
      - func: [say, ARG0]
      - look: []
windows: [map]
actions: [intro]
objects: [lamp, key]
sounds: []
text:
  - id: quit
    value: Quit
    icon: quit
  - id: back
    value: Back
  # the fixed texts and icons every game with menus and achievements needs
  - {id: switch_target, value: Switch}
  - {id: action, value: Action}
  - {id: ok, value: Ok, icon: ok}
  - {id: cancel, value: Cancel, icon: cancel}
  - {id: continue, value: Continue}
  - {id: skip_cutscene, value: Skip}
  - {id: saving, value: Saving}
  - {id: you_got, value: You got}
  - {id: achievement, value: Achievement}
  - {id: phone, value: Phone, icon: quit}
  - {id: settings, value: Settings, icon: quit}
  - {id: controls, value: Controls, icon: quit}
  - {id: new_game, value: New game, icon: quit}
  - {id: load, value: Load, icon: quit}
  - {id: save, value: Save, icon: quit}
  - {id: support_url, value: "https://example.org"}
  - {id: wanna_restart, value: Restart?}
  - {id: wanna_save, value: Save over?}
  - {id: wanna_load, value: Load?}
  - {id: saved, value: Saved.}
  - {id: no_number_text, value: No number.}
  - {id: no_phone_allowed, value: No call.}
  - {id: no_savegame, value: No save.}
  - {id: free_slot, value: Free}
  - {id: game_time, value: time}
  - {id: controls_mouse, value: Click.}
  - {id: controls_touchscreen, value: Tap.}
  - {id: controls_gamepad, value: Press.}
  - {id: gamepad_style, value: Labels}
  - {id: gamepad_orient, value: Confirm}
  - {id: language, value: Language}
  - {id: fullscreen, value: Fullscreen}
  - {id: interface_scale, value: Size}
  - {id: text_speed, value: Speed}
  - {id: music_volume, value: Music}
  - {id: sound_volume, value: Sounds}
  - {id: end, value: The end}
  - {id: end_message, value: Thanks.}
  - {id: end_new_game, value: Again, icon: quit}
  - {id: end_quit, value: Quit, icon: quit}
default:
  look:
    label: Look
    effect:
      - func: [greet, Hi]
      - talk: [Player, Nothing]
  move: {label: Move}
  take: {label: Take}
  inventory: {label: Inventory}
  use: {label: Use}
  combine: {label: Combine}
  goto: {label: Go}
load: [quay, start]
click_sound: click
step_sound: step
circle: [c_l, c_r, c_sel, w_l, w_r]
playstation: [p0, p1, p2, p3]
fast_forward: [ff0, ff1]
menu_background: bg
menu_logo: logo
menu_arrows: [ml, mr]
menu_oknotok: [ok, cancel]
menu_buttons: [main, settings]
menu_support: [support_text, support_button]
)";

// Two locales; each row of lines pairs the English and French text for the same line, here Quit
// and Back.
inline const std::string locale_yaml = R"(locales:
  - {id: en_US, description: English}
  - {id: fr_FR, description: Français}
lines:
  - {en_US: Quit, fr_FR: Quitter}
  - {en_US: Back, fr_FR: Retour}
)";

/// The packages of the test game, with init.yaml and locale.yaml replaced when given.
inline std::vector<Packer::Entry> game_entries(const std::string& init = init_yaml,
                                               const std::string& locale = locale_yaml) {
    // Both statics are made once for the process; the same OGG bytes serve as the click and the
    // step sounds that init_yaml names.
    static const std::string font = file_bytes(font_path);
    static const std::string click = ogg_bytes();
    std::vector<Packer::Entry> entries;
    // Pictures come first, then fonts, sounds and data files; the packer decides the package for
    // each key, so this order only matters within a package.
    for (const auto& [name, size] : interface_pictures())
        entries.push_back(image_entry("images/interface/" + name + ".png",
                                      test_image(size.first, size.second)));
    entries.push_back(image_entry("images/windows/map.png", test_image(100, 50)));
    entries.push_back(image_entry("images/windows/map.fr_FR.png", test_image(100, 50)));
    entries.push_back(raw_entry("fonts/DejaVuSans.ttf", font));
    entries.push_back(raw_entry("sounds/effects/click.ogg", click));
    entries.push_back(raw_entry("sounds/effects/step.ogg", click));
    // An empty init leaves data/init.yaml out entirely, so a test can check a game without one;
    // locale.yaml is always packed.
    if (!init.empty())
        entries.push_back(raw_entry("data/init.yaml", init));
    entries.push_back(raw_entry("data/locale.yaml", locale));
    // The data files of the items named in init_yaml, each as short as the reader accepts, plus
    // the quay room and the start action that its load entry names.
    entries.push_back(raw_entry("data/windows/map.yaml", "image: map\n"));
    entries.push_back(raw_entry("data/actions/intro.yaml", "effect: []\n"));
    entries.push_back(raw_entry("data/objects/lamp.yaml", "label: Lamp\n"));
    entries.push_back(raw_entry("data/objects/key.yaml", "label: Key\n"));
    // the start room that init.yaml names, with the action it starts with
    entries.push_back(
        raw_entry("data/rooms/quay.yaml", "name: Quay\nactions:\n  - {id: start, effect: []}\n"));
    return entries;
}

/// A dummy window and audio device, a fresh per-user folder and the store's fixed components,
/// as the engine has them when it reads the init file.
class File_IO_test : public ::testing::Test {
  protected:
    // The window is 1920 x 1080 like the real game's view; fixed components are made after SDL is
    // up, in the same order the engine uses.
    void SetUp() override {
        int width = 1920;
        int height = 1080;
        sdl.init(width, height, false);
        fixed_components();
    }

    /// The components that the engine creates before any system runs, and the logic
    /// system's action.
    void fixed_components() {
        Engine::create_fixed_components(content);
        // The logic system's action must exist before file_io reads anything that holds effects,
        // as init_yaml's functions and default verbs do.
        content.set<Component::Action>("Logic", "action");
    }

    /// Loads the packages and reads the settings (none: the defaults).
    void load(const std::vector<Packer::Entry>& entries) {
        // Packages are loaded before read_config so it reads from them; its stderr output is
        // captured and dropped so it does not clutter the test log.
        load_packages(entries);
        ::testing::internal::CaptureStderr();
        file_io.read_config();
        ::testing::internal::GetCapturedStderr();
    }

    // Members are destroyed in reverse order: file_io, then content, then mixer, then sdl, then
    // pref. The audio device is therefore closed before SDL shuts down, and the per-user folder is
    // removed last.
    Temp_pref_folder pref;
    Third_party::SDL sdl;
    /// Open from the start; a table of death tests closes it, whose audio thread would keep
    /// its rows from forking (Forked_death_tests), and opens one in each row.
    std::optional<Third_party::SDL_mixer_ext> mixer{std::in_place};
    Content content;
    // Declared after content, which it holds by reference, so content is built before it and
    // outlives it.
    Recording_file_io file_io{content};
};

} // namespace Orvane::Test
