// An author's ordinary mistakes, each made in a copy of the sample game, packed with
// orvane-pack and run: what the packer and the engine say, and whether the game goes on.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Keys.h>

#include "support/Changed_sample.h"
#include "support/Fixed_step_engine.h"
#include "support/Temp_pref_folder.h"
#include "support/Translations.h"
#include "support/Undrawn_frames.h"

namespace {

namespace fs = std::filesystem;
using namespace Orvane;

enum class Outcome {
    refused_by_packer, ///< the packer fails with the messages
    stops,             ///< the game stops with status 1 and the messages
    runs,              ///< the game runs on through the opening, with the messages as warnings
};

/// What a row plays once the opening is over, on the engine that played it; it says on standard
/// error what it saw, for the row's messages to match.
using Play = void (*)(Orvane::Test::Fixed_step_engine& engine);

/// One mistake: in `file` of the game's source folder, the text `from` becomes `to`; without
/// `from`, the file is renamed `to`.
struct Mistake {
    const char* what;
    const char* file;
    const char* from;
    const char* to;
    Outcome outcome;
    /// Regular expressions that must appear in this order on standard error.
    std::vector<std::string> messages;
    /// Changes to other files that the mistake goes with (a function's call beside it).
    std::vector<Orvane::Test::Sample_change> with = {};
    /// Played after the opening, in place of two more seconds of idle play.
    Play then = nullptr;
};

// The player's look at the crate, handed to the logic as the action selector hands over a verb
// chosen, played until what it starts has ended (a minute of game time at most); then one line
// on standard error of what the store showed: the verbs' scripts that played, what they
// changed, and whether a menu page was asked for.
void look_at_the_crate(Orvane::Test::Fixed_step_engine& engine) {
    Content& c = engine.content();
    c.set<Component::Variable>(Key::character_triggered_action,
                               c.get<Component::Action>("crate_look", "action"));
    const std::vector<std::string> scripts = {"ferran_look", "pip_move", "tower_door_inventory_key",
                                              "crate_inventory_grapnel"};
    std::vector<std::string> played;
    bool page = false;
    auto state = [&c](const char* id) {
        return c.value<Component::Simple<std::string>>(id, "state", std::string("<none>"));
    };
    // a script that took its last step has stopped, and may still wait for what it started
    auto playing = [&c](const std::string& id) {
        auto script = c.request<Component::Action>(id, "action");
        return script && (script->on() || !script->scheduled().empty());
    };
    for (int frame = 0; frame < 3600; ++frame) {
        if (!engine.run())
            break;
        for (const std::string& id : scripts)
            if (playing(id) && std::find(played.begin(), played.end(), id) == played.end())
                played.push_back(id);
        page = page || c.request<Component::Base>(Key::game_triggered_menu) ||
               c.request<Component::Status>(Fast_access_component::GAME_STATUS)->value() ==
                   Status::IN_MENU;
        const bool running = std::any_of(scripts.begin(), scripts.end(), playing);
        if (played.size() == scripts.size() && !running)
            break;
    }
    std::string seen = "after the crate's look: played";
    for (const std::string& id : played)
        seen += " " + id;
    seen += "; crate " + state("crate") + ", tower_door " + state("tower_door") + ", good_dog " +
            (c.request<Component::Base>("good_dog", "done") ? "earned" : "not earned") + ", " +
            (page ? "a page asked for" : "no page asked for");
    std::fprintf(stderr, "%s\n", seen.c_str());
}

// A function of the init file that walks to the point whose x its call gives, and the opening's
// call of it once the cutscene's lines are said.
constexpr const char* functions = "functions:\n";
constexpr const char* walk_x = "functions:\n  - id: walk_x\n    effect:\n"
                               "      - goto: [ARG0, \"900\"]\n";
constexpr const char* opening_end = "      - set: [coins, \"0\"]\n";

// the table keeps one case to a few lines, as the packed layout reads best
// clang-format off
const Mistake mistakes[] = {
    {"a misspelled optional key", "data/rooms/quay.yaml", "\nbackground: quay\n",
     "\nbackgrond: quay\n", Outcome::runs,
     {"Warning: data/rooms/quay\\.yaml:4: unknown key backgrond is ignored \\(did you mean "
      "background\\?\\)"}},
    {"a misspelled required key", "data/rooms/quay.yaml", "\nfront_z: 3240\n",
     "\nfornt_z: 3240\n", Outcome::stops,
     {"data/rooms/quay\\.yaml:[0-9]+: required key front_z \\(the depth of the room's front\\) is "
      "missing: fornt_z at line 7 looks like a misspelling of it"}},
    {"a missing ]", "data/rooms/quay.yaml", "ground_map: [quay_map, quay_map]\n",
     "ground_map: [quay_map, quay_map\n", Outcome::refused_by_packer,
     {"orvane-pack: data/rooms/quay\\.yaml:[0-9]+: Failed parsing Yaml file: .*flow sequence at "
      "line 6"}},
    {"a misspelled step", "data/rooms/quay.yaml", "      - wait: []\n      - set: [coins, \"0\"]",
     "      - wiat: []\n      - set: [coins, \"0\"]", Outcome::stops,
     {"Warning: data/rooms/quay\\.yaml:[0-9]+: in script start:action, wiat is not a valid "
      "function \\(did you mean wait\\?\\)",
      "data/rooms/quay\\.yaml:[0-9]+: in script start:action, step wiat: wiat is not a valid "
      "function\n"}},
    {"an object file that does not exist", "data/rooms/quay.yaml", "\n  - rope\n",
     "\n  - ropes\n", Outcome::stops,
     {"data/rooms/quay\\.yaml:17: Can't open data/objects/ropes\\.yaml\n"}},
    {"an empty text of the object switcher's hint", "data/init.yaml",
     "{id: Switch_target, value: Switch target}", "{id: Switch_target, value: \"\"}",
     Outcome::runs, {}},
    {"a per-user folder reaching outside its place", "data/init.yaml",
     "\nname: The Lamp at Gull Point\n",
     "\nname: The Lamp at Gull Point\nuser_folder: {organisation: tidewater, game: ../lamp}\n",
     Outcome::stops,
     {"data/init\\.yaml:[0-9]+: user_folder/game \"\\.\\./lamp\" holds a path separator: it must "
      "be the name of one folder"}},
    {"a per-user folder named ..", "data/init.yaml", "\nname: The Lamp at Gull Point\n",
     "\nname: The Lamp at Gull Point\nuser_folder:\n  organisation: \"..\"\n  game: lamp\n",
     Outcome::stops, {"data/init\\.yaml:10: user_folder/organisation \"\\.\\.\" is \\. or \\.\\."}},
    {"an empty per-user folder name", "data/init.yaml", "\nname: The Lamp at Gull Point\n",
     "\nname: The Lamp at Gull Point\nuser_folder: {organisation: tidewater, game: \"\"}\n",
     Outcome::stops, {"data/init\\.yaml:[0-9]+: user_folder/game \"\" is empty"}},
    {"a per-user folder given as one name", "data/init.yaml", "\nname: The Lamp at Gull Point\n",
     "\nname: The Lamp at Gull Point\nuser_folder: lamp\n", Outcome::stops,
     {"data/init\\.yaml:9: user_folder must be a mapping of organisation and game"}},
    {"a misspelled per-user folder key", "data/init.yaml", "\nname: The Lamp at Gull Point\n",
     "\nname: The Lamp at Gull Point\nuser_folder: {organization: tidewater, game: lamp}\n",
     Outcome::stops,
     {"data/init\\.yaml:9: required key organisation \\(the folder of the game's maker in the "
      "per-user folder\\) is missing from user_folder: organization at line 9 looks like a "
      "misspelling of it"}},
    {"an unknown key beside the per-user folder's names", "data/init.yaml",
     "\nname: The Lamp at Gull Point\n",
     "\nname: The Lamp at Gull Point\nuser_folder: {organisation: tidewater, game: lamp, "
     "gmae: lamp}\n",
     Outcome::runs,
     {"Warning: data/init\\.yaml:9: unknown key gmae is ignored \\(did you mean game\\?\\)"}},
    {"an extra indentation", "data/objects/lamp.yaml", "\nreach_factor: 1.5\n",
     "\n  reach_factor: 1.5\n", Outcome::refused_by_packer,
     {"orvane-pack: data/objects/lamp\\.yaml:[0-9]+: Failed parsing Yaml file"}},
    {"a word where a number belongs", "data/objects/tower_door.yaml",
     "coordinates: [2720, 646, 1650]", "coordinates: [2720, high, 1650]", Outcome::runs,
     {"Warning: data/objects/tower_door\\.yaml:3: coordinates/1 is not a whole number: "
      "\"high\" is read as 0\n"}},
    // a word where a step reads a number, and a look at a number: each named, and played
    {"a word where a step's duration belongs", "data/rooms/quay.yaml", "      - wait: [\"2\"]\n",
     "      - wait: [soon]\n", Outcome::runs,
     {"Warning: data/rooms/quay\\.yaml:92: in script start:action, wait: \"soon\" is not a "
      "number of seconds: the step plays as wait: \\[0\\]\n"}},
    {"a word where a step's coordinate belongs", "data/rooms/quay.yaml",
     "camera: [\"480\", \"0\", \"3\"]", "camera: [\"480\", top, \"3\"]", Outcome::runs,
     {"Warning: data/rooms/quay\\.yaml:90: in script start:action, camera: \"top\" is not a "
      "whole number: the step plays as camera: \\[480, 0, 3\\]\n"}},
    {"a word where an integer's value belongs", "data/rooms/quay.yaml", "set: [coins, \"0\"]",
     "set: [coins, none]", Outcome::runs,
     {"Warning: data/rooms/quay\\.yaml:96: in script start:action, set: \"none\" is not a "
      "whole number: the step plays as set: \\[coins, 0\\]\n"}},
    {"a look at a number", "data/rooms/quay.yaml", "      - wait: [\"2\"]\n",
     "      - look: [\"100\"]\n      - wait: [\"2\"]\n", Outcome::runs,
     {"Warning: data/rooms/quay\\.yaml:92: in script start:action, look: 100 is no item of the "
      "game: the player turns toward the object clicked last, else toward the pointer\n"}},
    {"a ground map of another size than its background", "data/rooms/quay.yaml",
     "ground_map: [quay_map, quay_map]", "ground_map: [tower_map, tower_map]", Outcome::runs,
     {"Warning: data/rooms/quay\\.yaml:6: the ground map images/backgrounds/tower_map\\.png is "
      "1920 x 1080 pixels but the background images/backgrounds/quay\\.png is 2880 x 1080"}},
    {"an inline object with the id of a listed one", "data/rooms/quay.yaml", "\n  - tower_door\n",
     "\n  - id: tower_door\n    name: Door\n    coordinates: [2720, 646, 1650]\n"
     "    box_collision: true\n    view: [2720, 700]\n    states: []\n  - tower_door\n",
     Outcome::stops,
     {"data/rooms/quay\\.yaml:29: objects: tower_door is listed twice in the room, at lines 23 "
      "and 29; each item needs an id of its own"}},
    {"a misspelled speaker", "data/dialogs/ferran.yaml", "  - line: [ferran, \"Evening",
     "  - line: [fernan, \"Evening", Outcome::stops,
     {"data/dialogs/ferran\\.yaml:5: dialog ferran: the speaker fernan is no character of the "
      "room or a global one \\(did you mean ferran\\?\\)"}},
    {"achievement pictures in a game without achievements", "data/init.yaml",
     "achievements:\n  - [lamp_lit, Light the lamp]\n  - [good_dog, Good dog!, 1]\n", "",
     Outcome::runs,
     {"Warning: data/init\\.yaml:17: achievement_notif is ignored without achievements: its "
      "pictures show an achievement being unlocked, and this game lists none\n"}},
    // fixed texts the game shows only later in play (an item taken, an achievement) are
    // missed at start, all of them in one message
    {"fixed texts left out", "data/init.yaml",
     "  - {id: Switch_target, value: Switch target}\n"
     "  - {id: Skip_cutscene, value: Press again to skip the scene.}\n"
     "  - {id: Saving, value: Saving...}\n  - {id: You_got, value: You got}\n"
     "  - {id: Achievement, value: \"Achievement:\"}\n",
     "", Outcome::stops,
     {"data/init\\.yaml: the list text lacks entries the game shows: Switch_target, "
      "Skip_cutscene, Saving, You_got, Achievement\n"}},
    {"a menu icon and a menu text left out", "data/init.yaml",
     "  - {id: Phone, value: Phone, icon: phone}\n  - {id: Settings, value: Settings, icon: "
     "settings}\n",
     "  - {id: Phone, value: Phone}\n", Outcome::stops,
     {"data/init\\.yaml: the list text lacks entries the game shows: Settings \\(with an "
      "icon\\); these entries of the list text need an icon: Phone\n"}},
    // What a file names is checked when the file is read, not when the player reaches it.
    {"a door to a room that does not exist", "data/rooms/quay.yaml", "load: [tower, from_quay]",
     "load: [basement, from_quay]", Outcome::stops,
     {"data/rooms/quay\\.yaml:41: in script tower_entrance_goto:action, load: there is no room "
      "basement: data/rooms/basement\\.yaml is not in the packages\n"}},
    {"a misspelled origin of a door", "data/rooms/quay.yaml", "load: [tower, from_quay]",
     "load: [tower, from_quayy]", Outcome::stops,
     {"data/rooms/quay\\.yaml:41: in script tower_entrance_goto:action, load: from_quayy is no "
      "action of the room tower nor a global one: entering the room from there would stop the "
      "game \\(did you mean from_quay\\?\\)"}},
    {"a call of a function that does not exist", "data/objects/rope.yaml",
     "func: [remark, A good", "func: [remarkk, A good", Outcome::stops,
     {"data/objects/rope\\.yaml:18: in script rope_look:action, func: remarkk is no function of "
      "data/init\\.yaml \\(did you mean remark\\?\\)"}},
    {"a picture missing from the packages", "data/objects/crate.yaml", "skin: crate_open",
     "skin: crate_opened", Outcome::stops,
     {"data/objects/crate\\.yaml:14: states/2/skin: images/objects/crate_opened\\.png is not in "
      "the packages \\(did you mean crate_open\\?\\)"}},
    {"a sound given as a WAV file", "sounds/effects/gull.ogg", nullptr, "sounds/effects/gull.wav",
     Outcome::stops,
     {"data/sounds/gull\\.yaml:1: sound: sounds/effects/gull\\.ogg is not in the packages: the "
      "packages hold sounds/effects/gull\\.wav, but sounds are read from \\.ogg files \\(OGG "
      "Vorbis\\)"}},
    {"a line lacking one language", "data/locale.yaml",
     "ferry's due tonight.\", fr_FR: \"Trois nuits sans lumière, et le ferry arrive ce soir.\"}",
     "ferry's due tonight.\"}", Outcome::runs,
     {"Warning: data/locale\\.yaml:136: lines/[0-9]+: the line \"Three nights dark, and the "
      "ferry's due tonight\\.\" has no fr_FR translation; it is shown untranslated\n"}},
    {"a step naming an item that exists nowhere", "data/objects/crate.yaml",
     "set: [key, inventory_key]", "set: [kye, inventory_key]", Outcome::runs,
     {"Warning: data/objects/crate\\.yaml:24: in script crate_move:action, set: kye is no item "
      "of the game \\(did you mean key\\?\\): the step does nothing\n"}},
    {"a step showing an item that exists nowhere", "data/rooms/quay.yaml", "show: [title]",
     "show: [titel]", Outcome::stops,
     {"data/rooms/quay\\.yaml:91: in script start:action, show: titel is no item of the game "
      "\\(did you mean title\\?\\)"}},
    {"a state the object does not have", "data/objects/tower_door.yaml",
     "set: [tower_door, open]", "set: [tower_door, opne]", Outcome::runs,
     {"Warning: data/objects/tower_door\\.yaml:28: in script tower_door_inventory_key:action, "
      "set: tower_door has no state opne \\(did you mean open\\?\\)\n"}},
    {"a verb entry for a state the object does not have", "data/objects/tower_door.yaml",
     "  - state: closed", "  - state: closd", Outcome::runs,
     {"Warning: data/objects/tower_door\\.yaml:13: look/0/state: tower_door has no state closd "
      "\\(did you mean closed\\?\\): this entry is never used\n"}},
    {"a choice leading to a label that names nothing", "data/dialogs/ferran.yaml",
     "        goto: goodbye", "        goto: goodby", Outcome::stops,
     {"data/dialogs/ferran\\.yaml:21: ferran: label \"goodby\" names no line or choice \\(did "
      "you mean goodbye\\?\\)"}},
    // messages that name the place in the game's data, not only an entry or an engine line
    {"a required key left out", "data/characters/ferran.yaml", "color: 9EC9FF\n", "",
     Outcome::stops,
     {"data/characters/ferran\\.yaml:2: required key color \\(the colour of the character's "
      "lines\\) is missing\n"}},
    {"a tab that indents a line", "data/rooms/quay.yaml", "\n  - tower_door\n",
     "\n\t- tower_door\n", Outcome::refused_by_packer,
     {"orvane-pack: data/rooms/quay\\.yaml:23: Failed parsing Yaml file: .*a tab indents this "
      "line; YAML indents with spaces only"}},
    {"a file saved in Latin-1", "data/locale.yaml", "sans lumi\u00e8re", "sans lumi\xe8re",
     Outcome::refused_by_packer,
     {"orvane-pack: data/locale\\.yaml:136: Failed parsing Yaml file: .*the file is not UTF-8 "
      "text; save it as UTF-8"}},
    {"a minimum version of two numbers", "data/init.yaml", "min_orvane_version: 1.6.0",
     "min_orvane_version: 1.6", Outcome::stops,
     {"data/init\\.yaml:7: min_orvane_version 1\\.6 is not a version number: write three "
      "numbers joined by points, such as 1\\.6\\.0"}},
    {"an action written inline in the init file", "data/init.yaml", "integers: [coins]\n",
     "integers: [coins]\nactions:\n  - id: hello\n    effect: []\n", Outcome::stops,
     {"data/init\\.yaml:40: actions/0: the item hello is written inline, but the init file "
      "lists its items by name only: give it its own file data/actions/hello\\.yaml and list it "
      "here as hello\n"}},
    {"a minimum version newer than the engine", "data/init.yaml", "min_orvane_version: 1.6.0",
     "min_orvane_version: 9.0.0", Outcome::stops,
     {"data/init\\.yaml:7: min_orvane_version 9\\.0\\.0 is incompatible with Orvane "
      "1\\.6\\.0-mit: the game needs Orvane 9\\.0\\.0 or newer\n"}},
    {"a music track that is not OGG", "images/backgrounds/tower.png", nullptr,
     "sounds/musics/theme.ogg", Outcome::stops,
     {"data/musics/quay_music\\.yaml:2: tracks/1: cannot load the music "
      "sounds/musics/theme\\.ogg"}},
    {"a font file that is not a font", "sounds/musics/tower.ogg", nullptr,
     "fonts/DejaVuSans.ttf", Outcome::stops,
     {"data/init\\.yaml:14: interface_light_font: cannot load the font fonts/DejaVuSans\\.ttf"}},
    // what runs wrong in silence is said when its file is read
    // a small picture put in place of the quay's background: its objects are seen and used
    // in the view, and not said to lie far outside
    {"a background smaller than the view", "images/interface/support_button.fr_FR.png", nullptr,
     "images/backgrounds/quay.png", Outcome::runs,
     {"Warning: data/rooms/quay\\.yaml:4: background: images/backgrounds/quay\\.png is 200 x "
      "80 pixels, smaller than the view \\(1920 x 1080\\): it is drawn at its own size from the "
      "top-left corner, and the rest of the screen stays black\n"}},
    {"a character without skin that has verbs", "data/characters/ferran.yaml",
     "skin:\n  head_move_radius: 4\n  mouth: {skin: ferran_mouth, dx_right: -18, dx_left: 18, "
     "dy: 44}\n  head: {skin: ferran_head, positions: [default, down], dx_right: 6, dx_left: -6, "
     "dy: 354}\n  idle: {skin: ferran_idle, positions: [sitting]}\n",
     "", Outcome::runs,
     {"Warning: data/characters/ferran\\.yaml:8: look: ferran has no skin: it is never drawn, "
      "and no click, touch or controller reaches it; scripts can still walk to it and play its "
      "verbs \\(look, move\\)\n"}},
    {"a line translated twice", "data/locale.yaml",
     "  - {en_US: \"Continue\", fr_FR: \"Continuer\"}\n",
     "  - {en_US: \"Continue\", fr_FR: \"Continuer\"}\n  - {en_US: \"Quit\", fr_FR: \"Partir\"}\n",
     Outcome::runs,
     {"Warning: data/locale\\.yaml:26: lines/[0-9]+/fr_FR: the line \"Quit\" is translated into "
      "fr_FR at lines 21 and 26: the first, \"Quitter\", is shown; this one, \"Partir\", never "
      "is\n"}},
    {"a fixed text listed twice", "data/init.yaml",
     "  - {id: Cancel, value: Cancel, icon: cancel}\n",
     "  - {id: Ok, value: Cancel, icon: cancel}\n  - {id: Cancel, value: Cancel, icon: cancel}\n",
     Outcome::runs,
     {"Warning: data/init\\.yaml:50: text/8/id: Ok is listed twice in text, at lines 49 and 50: "
      "the entry of line 50 replaces the one of line 49\n"}},
    {"an empty translation", "data/locale.yaml",
     "fr_FR: \"Trois nuits sans lumi\u00e8re, et le ferry arrive ce soir.\"", "fr_FR: \"\"",
     Outcome::runs,
     {"Warning: data/locale\\.yaml:136: lines/[0-9]+/fr_FR: the fr_FR translation of \"Three "
      "nights dark, and the ferry's due tonight\\.\" is empty: the line shows nothing in "
      "fr_FR\n"}},
    {"a translation the fonts cannot show", "data/locale.yaml",
     "Trois nuits sans lumi\u00e8re, et le ferry arrive ce soir.", "\u706f\u53f0",
     Outcome::runs,
     {"Warning: data/locale\\.yaml:136: lines/[0-9]+/fr_FR: no glyph in the game's fonts for "
      "characters of \"\u706f\u53f0\": dialog_font \\(fonts/DejaVuSans\\.ttf\\) has none for "
      "\u706f \u53f0; interface_font \\(fonts/DejaVuSans-Bold\\.ttf\\) has none for \u706f "
      "\u53f0; interface_light_font \\(fonts/DejaVuSans\\.ttf\\) has none for \u706f \u53f0; "
      "they show as empty boxes\n"}},
    {"an object behind the background", "data/objects/tower_door.yaml",
     "coordinates: [2720, 646, 1650]", "coordinates: [2720, 646, -5]", Outcome::runs,
     {"Warning: data/objects/tower_door\\.yaml:3: coordinates: tower_door at depth -5 lies "
      "behind the background \\(depth 0\\): it is never seen, yet its verbs open where it "
      "stands\n"}},
    {"an object far outside its room", "data/objects/tower_door.yaml",
     "coordinates: [2720, 646, 1650]", "coordinates: [99999, -99999, 1650]", Outcome::runs,
     {"Warning: data/objects/tower_door\\.yaml:3: coordinates: tower_door at \\(99999, "
      "-99999\\) lies far outside the room's background \\(2880 x 1080 pixels\\): it is never "
      "seen nor reached\n"}},
    // a single value or a mapping where a list belongs: refused where it is written, before
    // anything is read from it (not as a room without items, or at a step that names one)
    {"a room's objects given as one name", "data/rooms/tower.yaml",
     "\nobjects:\n  - id: tower_exit\n", "\nobjects: note\nold_objects:\n  - id: tower_exit\n",
     Outcome::stops,
     {"data/rooms/tower\\.yaml:14: objects takes a list: write it as - note\n"}},
    {"a room's objects given as a number", "data/rooms/quay.yaml", "\nobjects:\n  - rope\n",
     "\nobjects: 5\nold_objects:\n  - rope\n", Outcome::stops,
     {"data/rooms/quay\\.yaml:16: objects takes a list: write it as - 5\n"}},
    {"a room's music given as one name", "data/rooms/quay.yaml", "musics:\n  - quay_music\n",
     "musics: quay_music\n", Outcome::stops,
     {"data/rooms/quay\\.yaml:43: musics takes a list: write it as - quay_music\n"}},
    {"a room's characters given as a mapping", "data/rooms/quay.yaml",
     "characters:\n  - ferran\n", "characters: {ferran: here}\n", Outcome::stops,
     {"data/rooms/quay\\.yaml:66: characters takes a list, not a mapping: begin each entry with "
      "a dash, as - ferran: here\n"}},
    {"the init file's integers given as one name", "data/init.yaml", "integers: [coins]",
     "integers: coins", Outcome::stops,
     {"data/init\\.yaml:38: integers takes a list: write it as - coins\n"}},
    // keys written again at the end of a room file: the first of each is read, and said
    {"keys written twice in a room", "data/rooms/quay.yaml", "      - exit: []\n",
     "      - exit: []\nname: The harbour\nbackground: tower\nsounds: [door]\n", Outcome::runs,
     {"Warning: data/rooms/quay\\.yaml:143: name is written twice, at lines 3 and 143: the "
      "first is read, the second is ignored\n",
      "Warning: data/rooms/quay\\.yaml:144: background is written twice, at lines 4 and 144: "
      "the first is read, the second is ignored\n",
      "Warning: data/rooms/quay\\.yaml:145: sounds is written twice, at lines 10 and 145: the "
      "first is read, the second is ignored\n"}},
    // a function's step whose first argument is a call's: what it decides is checked at the
    // call
    {"a function's walk to a point whose x the call gives", "data/init.yaml", functions, walk_x,
     Outcome::runs, {},
     {{"data/rooms/quay.yaml", opening_end,
       "      - set: [coins, \"0\"]\n      - func: [walk_x, \"1800\"]\n"}}},
    {"a function's walk given a walker and no item", "data/init.yaml", functions, walk_x,
     Outcome::stops,
     {"data/rooms/quay\\.yaml:97: in script start:action, func walk_x, goto: 900 is no item of "
      "the game\n"},
     {{"data/rooms/quay.yaml", opening_end,
       "      - set: [coins, \"0\"]\n      - func: [walk_x, mara]\n"}}},
    // no mistake: the quay's crate plays the verbs of items read after it (Ferran, the door,
    // the doorway), of a global one (Pip) and its own; a function of the init file, read before
    // every item, names verbs of the tower's items, which are not loaded where the crate calls
    // it: each of those steps is warned about where it plays, and does nothing
    {"scripts that play verbs of items read after them", "data/objects/crate.yaml",
     "    - func: [remark, A crate with the lighthouse mark on it.]\n",
     "    - trigger: [ferran_look]\n    - trigger: [pip_move]\n"
     "    - trigger: [tower_door_inventory_key]\n"
     "    - receive: [paid_ferran, tower_entrance_goto, crate_inventory_grapnel]\n"
     "    - func: [climb]\n",
     Outcome::runs,
     {"Warning: data/objects/crate\\.yaml:21: in script crate_look:action, func climb, step "
      "trigger: hatch_goto is no action, dialog or menu page in the room quay: the step does "
      "nothing\n",
      "Warning: data/objects/crate\\.yaml:21: in script crate_look:action, func climb, step "
      "trigger: lamp_move is no action, dialog or menu page in the room quay: the step does "
      "nothing\n",
      "after the crate's look: played ferran_look pip_move tower_door_inventory_key "
      "crate_inventory_grapnel; crate ashore, tower_door open, good_dog earned, no page asked "
      "for\n"},
     {{"data/init.yaml", functions,
       "functions:\n  - id: climb\n    effect:\n      - trigger: [hatch_goto]\n"
       "      - trigger: [lamp_move]\n"}},
     look_at_the_crate},
};
// clang-format on

// The messages, in this order; with `stop`, the last at the start of a line: the place in the
// game's files first, no engine source before it.
std::string in_order(const std::vector<std::string>& messages, bool stop = false) {
    std::string pattern;
    for (std::size_t i = 0; i < messages.size(); ++i)
        pattern += (i == 0 ? "" : ".*") +
                   (stop && i + 1 == messages.size() ? "(^|\n)" : std::string()) + messages[i];
    return pattern;
}

// Plays the game of `folder` from its start: through the opening, and two seconds more once
// the player is free (20 seconds of game time at most), or what `then` plays; then ends the
// process with status 0. What the frames show is read nowhere: they are not drawn (see
// Undrawn_frames).
[[noreturn]] void play_opening(const std::string& folder, Play then) {
    Orvane::Test::Fixed_step_engine engine;
    if (!engine.start_up(folder))
        std::_Exit(2);
    const Orvane::Test::Undrawn_frames undrawn;
    int frames_left = 1200;
    bool opening_over = false;
    for (; frames_left > 0; --frames_left) {
        engine.run();
        auto opening = engine.content().request<Component::Action>("start", "action");
        if (!opening_over && opening && !opening->on()) {
            opening_over = true;
            frames_left = std::min(frames_left, 120);
            if (then) {
                then(engine);
                break;
            }
        }
    }
    engine.tear_down();
    std::fflush(nullptr);
    std::_Exit(0);
}

class Authoring_mistakes : public testing::TestWithParam<Mistake> {};

TEST_P(Authoring_mistakes, AreNamedWhereTheyAre) {
    const Mistake& mistake = GetParam();
    const Orvane::Test::Temp_pref_folder pref;
    const fs::path scratch = fs::path(pref.root());
    const fs::path packages = scratch / "data";
    std::vector<Orvane::Test::Sample_change> changes = {{mistake.file, mistake.from, mistake.to}};
    changes.insert(changes.end(), mistake.with.begin(), mistake.with.end());
    const auto [status, errors] = Orvane::Test::pack_changed_sample(scratch, changes);
    ASSERT_NE(status, -1);
    if (mistake.outcome == Outcome::refused_by_packer) {
        EXPECT_NE(status, 0);
        EXPECT_TRUE(std::regex_search(errors, std::regex(in_order(mistake.messages)))) << errors;
        EXPECT_FALSE(fs::exists(packages / "general.data"));
        return;
    }
    ASSERT_EQ(status, 0) << errors;
    const std::string folder = packages.string() + "/";
    // The child forks from here rather than running the test again from its start, which
    // would pack the game once more: this process has started no thread (the packer ran as a
    // process of its own, and the engine starts in the child).
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(play_opening(folder, mistake.then),
                testing::ExitedWithCode(mistake.outcome == Outcome::runs ? 0 : 1),
                in_order(mistake.messages, mistake.outcome == Outcome::stops));
    GTEST_FLAG_SET(death_test_style, "threadsafe");
}

// A line of the opening scene left out of the locale file: a French player reads it as the
// author wrote it, the game goes on past it, and the author reads one warning that names the
// line and the language, though the bubble stays on screen for many frames.
TEST(Authoring_untranslated, ALineLeftOutOfTheLocaleFileShowsAsWrittenAndPlayGoesOn) {
    const Orvane::Test::Temp_pref_folder pref;
    const fs::path scratch = fs::path(pref.root());
    const std::string line = "Three nights dark, and the ferry's due tonight.";
    const auto [status, errors] = Orvane::Test::pack_changed_sample(
        scratch, "data/locale.yaml",
        "  - {en_US: \"Three nights dark, and the ferry's due tonight.\", fr_FR: \"Trois nuits "
        "sans lumière, et le ferry arrive ce soir.\"}\n",
        "");
    ASSERT_EQ(status, 0) << errors;
    pref.write("config.yaml", "locale: fr_FR\nfullscreen: false\n");

    Orvane::Test::Fixed_step_engine engine;
    testing::internal::CaptureStderr();
    const bool started = engine.start_up(scratch.string() + "/data/");
    Content& content = engine.content();
    int spoken_width = -1;
    int written_width = -1;
    for (int frame = 0; started && frame < 1200; ++frame) {
        engine.run();
        if (!content.get<Component::Action>("start", "action")->on())
            break; // the opening is over
        auto bubble = content.request<Component::Image>("Comment_0", "image");
        if (bubble == nullptr || spoken_width >= 0)
            continue;
        EXPECT_FALSE(content.request<Component::Image>("Comment_1", "image")) << "one line";
        spoken_width = bubble->width();
        // the bubble as the source text makes it: the same font, colour and outline
        const std::string color =
            content.get<Component::Simple<std::string>>("ferran", "color")->value();
        written_width = Component::Image("Probe", "image",
                                         content.get<Component::Font>("Dialog", "font"), color,
                                         line, true)
                            .width();
    }
    const bool opening_over = started && !content.get<Component::Action>("start", "action")->on();
    if (started)
        engine.tear_down();
    const std::string warnings = testing::internal::GetCapturedStderr();

    ASSERT_TRUE(started);
    EXPECT_EQ(spoken_width, written_width) << "the line is not shown as written";
    EXPECT_GT(spoken_width, 0) << "the line was never spoken";
    EXPECT_TRUE(opening_over) << "the opening did not end";
    EXPECT_EQ(Orvane::Test::occurrences(warnings, "Warning: data/locale.yaml: the line \"" + line +
                                                      "\" has no fr_FR translation"),
              1u)
        << warnings;
}

// A fault of the game's files that the game goes on with, met by two runs of the engine in one
// process (a test program, a soak of several plays): each run warns about it once, the second
// as the first.
TEST(Authoring_warnings, EachRunOfTheEngineWarnsAboutTheGamesFilesAnew) {
    const Orvane::Test::Temp_pref_folder pref;
    const fs::path scratch = fs::path(pref.root());
    const auto [status, errors] = Orvane::Test::pack_changed_sample(
        scratch, "data/rooms/quay.yaml", "\nbackground: quay\n", "\nbackgrond: quay\n");
    ASSERT_EQ(status, 0) << errors;
    pref.write("config.yaml", "locale: en_US\nfullscreen: false\n");
    const std::string warned = "Warning: data/rooms/quay.yaml:4: unknown key backgrond is ignored";
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        Orvane::Test::Fixed_step_engine engine;
        testing::internal::CaptureStderr();
        const bool started = engine.start_up(scratch.string() + "/data/");
        bool in_quay = false;
        if (started) {
            const Orvane::Test::Undrawn_frames undrawn;
            for (int frame = 0; frame < 300 && !in_quay; ++frame) {
                engine.run();
                auto room = engine.content().request<Component::Simple<std::string>>(
                    Key::game_current_room);
                in_quay = room && room->value() == "quay";
            }
        }
        if (started)
            engine.tear_down();
        const std::string warnings = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(started);
        EXPECT_TRUE(in_quay) << "the quay was not read";
        EXPECT_EQ(Orvane::Test::occurrences(warnings, warned), 1u) << warnings;
    }
}

INSTANTIATE_TEST_SUITE_P(Sample, Authoring_mistakes, testing::ValuesIn(mistakes),
                         [](const testing::TestParamInfo<Mistake>& param) {
                             std::string name;
                             for (const char* c = param.param.what; *c != '\0'; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

} // namespace
