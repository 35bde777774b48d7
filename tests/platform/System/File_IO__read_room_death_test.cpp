/*
 * Death tests that read broken game data, or read with a broken store, in a forked child that must
 * exit with code 1 and print a given message on stderr. Each case packs its files through the
 * fixture, then reads either a room or a single item file. literal_with_line turns the expected
 * text into a regular expression that may stand anywhere a line begins, with LINE standing for any
 * line number. The cases cover malformed files, engine checks that fail during a read, and names
 * in the game's state that the packages lack.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/System/Step_keywords.h>
#include <Orvane/Utils/error.h>

#include "support/File_IO__readers_fixture.h"
#include "support/Forked_death_tests.h"
#include "support/Text.h"

namespace Orvane::Test {
namespace {

using Room_reader_DeathTest = Room_reader;

// The smallest room the reader accepts. name is its one required key, as the second malformed case
// shows.
const std::string quay_room = "name: Quay\n";
// A valid object that ends with an empty states key, so cases can append state entries to it or
// replace one of its values.
const std::string door_object = "name: Door\ncoordinates: [1, 2, 3]\nbox_collision: true\n"
                                "view: [0, 0]\nstates:\n";
const std::string mara = R"(coordinates: [500, 600]
name: Mara
color: ff8800
looking_right: true
skin:
  mouth: {skin: mara_mouth, dx_right: 1, dx_left: 2, dy: 3}
  head: {skin: mara_head, positions: [front], dx_right: 10, dx_left: -10, dy: 100}
  idle: {skin: mara_idle, positions: [a, b, c]}
)";

/// One malformed file: the file under data/ (without ".yaml") and its text, the item read
/// (kind and name; kind "rooms" reads the room), the message, matched literally but for
/// "LINE", the line of the file, at the start of a line (the place in the game's files first,
/// no engine source before it), and other files the packages hold beside it, not read.
struct Broken_room {
    const char* file;
    std::string text;
    const char* kind;
    const char* name;
    std::string message;
    // Empty by default, so only the broken file is packed.
    Files beside = {};
};

// A character written without a skin: no pictures.
const std::string ferran = "coordinates: [900, 600]\nname: Ferran\ncolor: 3366ff\n";

// The message matched literally, but for "LINE", which stands for the line of the file.
std::string literal_with_line(const std::string& text) {
    // Escapes regular-expression metacharacters and replaces LINE with [0-9]+. For example,
    // data/x.yaml:LINE: a.b becomes data/x\.yaml:[0-9]+: a\.b.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // compare stops at the end of the text, so three trailing letters LIN never match.
        if (text.compare(i, 4, "LINE") == 0) {
            out += "[0-9]+";
            // Skips the rest of LINE; the loop's own increment then passes its last letter.
            i += 3;
            continue;
        }
        // Any other character, such as a quote, a slash, a colon or a dash, is copied as it is.
        if (std::string("\\^$.|?*+()[]{}").find(text[i]) != std::string::npos)
            out += '\\';
        out += text[i];
    }
    return out;
}

// Every case must end its child with exit code 1 and print its message where a line begins. A
// message that ends in a newline must end its line there, while one without only has to match the
// start of that line.
TEST_F(Room_reader_DeathTest, MalformedFilesStopNamingFileAndKey) {
    // A valid lock. Cases replace one of its keys with replaced to break it.
    const std::string lock = "button_sound: bell\nsuccess_sound: bell\nfailure_sound: bell\n"
                             "states: [{id: a, skin: [map, pad]}]\nbuttons: []\nanswer: []\n"
                             "on_success: []\n";
    std::vector<Broken_room> cases = {
        {"rooms/other", quay_room, "rooms", "quay",
         "data/rooms/quay.yaml: Can't open data/rooms/quay.yaml\n"},
        {"rooms/quay", "background: quay\n", "rooms", "quay",
         "data/rooms/quay.yaml:1: required key name (the room's name shown in the save pages) is "
         "missing\n"},
        // a file of another shape is no missing file
        {"rooms/quay", "quay\n", "rooms", "quay",
         "data/rooms/quay.yaml:1: the top level of the file must be a mapping of keys (one \"key: "
         "value\" per line), but it is the single value \"quay\""},
        {"objects/door", "- name: Door\n", "objects", "door",
         "data/objects/door.yaml:1: the top level of the file must be a mapping of keys (one "
         "\"key: value\" per line), but it is a list"},
        // a required key says what it gives
        {"characters/mara", replaced(mara, "color: ff8800\n", ""), "characters", "mara",
         "data/characters/mara.yaml:1: required key color (the colour of the character's lines) "
         "is missing\n"},
        {"characters/mara", replaced(mara, ", positions: [front]", ""), "characters", "mara",
         "data/characters/mara.yaml:7: required key positions (the head's frames) is missing "
         "from skin/head\n"},
        // a file the packages hold that cannot be read as what its key names
        {"musics/tick", "tracks: [ticking]\nsources: []\n", "musics", "tick",
         "data/musics/tick.yaml:1: tracks/0: cannot load the music sounds/musics/ticking.ogg"},
        // a floor's picture that the packer gave no walkable graph: not named as a map
        {"rooms/quay", quay_room + "background: quay\nground_map: [quay_map, quay]\nfront_z: 1\n"
                                   "back_z: 2\n", "rooms", "quay",
         "data/rooms/quay.yaml:3: ground_map/1: images/backgrounds/quay.png has no walkable graph "
         "beside it in the packages: orvane-pack makes one for a picture whose name ends with "
         "_map\n"},
        {"rooms/quay", quay_room + "ground_map: [quay_map]\nfront_z: 1\nback_z: 2\n", "rooms",
         "quay", "data/rooms/quay.yaml:LINE: quay: \"ground_map\" needs 2 items, has 1"},
        // a missing item file, at the line that lists it
        {"rooms/quay", quay_room + "objects: [lamp, ghost]\n", "rooms", "quay",
         "data/rooms/quay.yaml:2: Can't open data/objects/ghost.yaml\n",
         {{"objects/lamp", door_object}}},
        {"rooms/quay", quay_room + "objects:\n  - lamp\n  - ghost\n", "rooms", "quay",
         "data/rooms/quay.yaml:4: Can't open data/objects/ghost.yaml\n",
         {{"objects/lamp", door_object}}},
        // a file that does not parse (packed by hand, past the packer's check), at its line
        {"rooms/quay", quay_room + "objects:\n  - door\n\t- lamp\n", "rooms", "quay",
         "data/rooms/quay.yaml:4: Failed parsing Yaml file: "},
        {"rooms/quay", quay_room + "objects: [door]\n", "rooms", "quay",
         "data/objects/door.yaml:3: Failed parsing Yaml file: ",
         {{"objects/door", "name: Door\ncoordinates: [1, 2, 3\nview: [0, 0]\n"}}},
        {"rooms/quay", quay_room + "objects:\n  - {name: Door}\n", "rooms", "quay",
         "data/rooms/quay.yaml:3: required key id (the inline item's name) is missing from "
         "objects/0\n"},
        {"objects/door", replaced(door_object, "[1, 2, 3]", "[1, 2]"), "objects", "door",
         "data/objects/door.yaml:LINE: door: \"coordinates\" needs 3 items, has 2"},
        {"rooms/quay",
         quay_room + "objects:\n  - {id: door, name: D, coordinates: [1], box_collision: true}\n",
         "rooms", "quay", "data/rooms/quay.yaml:LINE: door: \"coordinates\" needs 3 items, has 1"},
        {"objects/door", replaced(door_object, "view: [0, 0]", "view: [5]"), "objects", "door",
         "data/objects/door.yaml:LINE: door: \"view\" needs 2 items, has 1"},
        {"objects/crate",
         replaced(door_object, "box_collision: true\n", "box_collision: false\n") +
             "  - {id: here, size: [20, 30]}\n",
         "objects", "crate",
         "data/objects/crate.yaml:LINE: crate: state here: \"size\" needs \"box_collision\" true"},
        {"objects/crate", door_object + "  - {id: here, size: [20]}\n", "objects", "crate",
         "data/objects/crate.yaml:LINE: crate: \"size\" needs 2 items, has 1"},
        {"objects/lamp", door_object + "  - {id: lit, skin: lamp, frames: 0, duration: 2}\n",
         "objects", "lamp", "data/objects/lamp.yaml:LINE: lamp: state lit: \"frames\" is 0"},
        {"objects/lamp", door_object + "  - {id: lit, skin: lamp, frames: 4, duration: 0}\n",
         "objects", "lamp", "data/objects/lamp.yaml:LINE: lamp: state lit: \"duration\" is 0"},
        {"objects/lamp", door_object + "  - {id: lit, frames: 4, duration: 1}\n", "objects", "lamp",
         "data/objects/lamp.yaml:LINE: lamp: state lit: \"frames\" needs a \"skin\" or \"mask\""},
        {"animations/gull", "coordinates: [1, 2, 3]\nskin: gull\nloop: true\nlength: [0, 2]\n",
         "animations", "gull",
         "data/animations/gull.yaml:LINE: gull: \"length\" gives 0 x 2 cells"},
        {"animations/gull",
         "coordinates: [1, 2, 3]\nskin: gull\nloop: true\nlength: [4, 2]\nframes: [\"8\"]\n",
         "animations", "gull",
         "data/animations/gull.yaml:LINE: gull: \"frames\" entry 8 is outside the 4 x 2 grid"},
        {"animations/gull",
         "coordinates: [1, 2, 3]\nskin: gull\nloop: true\nlength: 4\nframes: [\"0x1\"]\n",
         "animations", "gull", "data/animations/gull.yaml:LINE: gull: \"frames\" gives no frame"},
        {"animations/gull",
         "coordinates: [1, 2, 3]\nskin: gull\nloop: true\nlength: 4\n"
         "frames: [\"2000000000x1\"]\n",
         "animations", "gull",
         "data/animations/gull.yaml:LINE: gull: \"frames\" entry 2000000000x1 repeats a cell more "
         "than 10000 times"},
        {"objects/crate", door_object + "  - {id: here, size: [0, 30]}\n", "objects", "crate",
         "data/objects/crate.yaml:LINE: crate: state here: \"size\" is 0 x 30"},
        {"animations/gull",
         "coordinates: [1, 2, 3]\nskin: gull\nloop: true\nlength: 4\nduration: 0\n", "animations",
         "gull", "data/animations/gull.yaml:LINE: gull: \"duration\" is 0"},
        {"characters/mara", replaced(mara, "positions: [front]", "positions: []"), "characters",
         "mara", "data/characters/mara.yaml:LINE: mara: \"head\" has no \"positions\""},
        {"characters/mara", replaced(mara, "mara_mouth,", "mara_mouth, size: 0,"), "characters",
         "mara", "data/characters/mara.yaml:LINE: mara: \"mouth\" has a \"size\" of 0"},
        {"dialogs/talk", "lines:\n  - line: [mara, Hi]\n    goto: nowhere\n", "dialogs", "talk",
         "data/dialogs/talk.yaml:LINE: talk: label \"nowhere\" names no line or choice"},
        {"dialogs/talk", "lines:\n  - line: [mara, Hi]\n    goto: later\n  - target: later\n",
         "dialogs", "talk",
         "data/dialogs/talk.yaml:LINE: talk: label \"later\" names no line or choice"},
        {"dialogs/talk", "lines:\n  - choices: [{line: Go, goto: end}]\n    goto: end\n", "dialogs",
         "talk", "data/dialogs/talk.yaml:LINE: talk: goto \"end\" (line 0) has no line"},
        {"dialogs/talk", "lines:\n  - line: [mara]\n", "dialogs", "talk",
         "data/dialogs/talk.yaml:LINE: talk: \"line\" needs 2 items, has 1"},
        // a speaker the room does not have: the line would stop the game when played
        {"dialogs/talk", "lines:\n  - line: [mara, Hi]\n  - line: [odlie, Hello]\n", "dialogs",
         "talk",
         "data/dialogs/talk.yaml:3: dialog talk: the speaker odlie is no character of the room or "
         "a global one (did you mean odile?)"},
        {"dialogs/talk",
         "lines:\n  - choices: [{line: Go, goto: next}]\n  - target: next\n"
         "  - line: [pip, Woof]\n    goto: end\n",
         "dialogs", "talk",
         "data/dialogs/talk.yaml:4: dialog talk: the speaker pip is no character of the room or a "
         "global one\n"},
        // two items of one id: the second would be read into the first one's components
        {"rooms/quay",
         quay_room + "objects:\n  - id: door\n    name: D\n    coordinates: [1, 2, 3]\n"
                     "    box_collision: true\n    view: [0, 0]\n    states: []\n  - door\n",
         "rooms", "quay",
         "data/rooms/quay.yaml:9: objects: door is listed twice in the room, at lines 3 and 9; "
         "each item needs an id of its own"},
        {"rooms/quay", quay_room + "sounds: [bell, gull, bell]\n", "rooms", "quay",
         "data/rooms/quay.yaml:2: sounds: bell is listed twice in the room, at line 2"},
        {"codes/lock",
         "button_sound: bell\nsuccess_sound: bell\nfailure_sound: bell\n"
         "states: [{id: a, skin: [map]}]\nbuttons: []\nanswer: []\non_success: []\n",
         "codes", "lock", "data/codes/lock.yaml:LINE: lock: \"skin\" needs 2 items, has 1"},
        {"codes/lock",
         "button_sound: bell\nsuccess_sound: bell\nfailure_sound: bell\nstates: []\n"
         "buttons: [{value: \"1\", coordinates: [1, 2, 3]}]\nanswer: []\non_success: []\n",
         "codes", "lock", "data/codes/lock.yaml:LINE: lock: \"coordinates\" needs 4 items, has 3"},
        {"musics/sea", "tracks: [sea, gulls]\nsources: [{id: all, mix: [1]}]\n", "musics", "sea",
         "data/musics/sea.yaml:LINE: sea: \"mix\" needs 2 items, has 1"},
        {"texts/sign", "text: Hi\ncoordinates: [1, 2]\n", "texts", "sign",
         "data/texts/sign.yaml:LINE: sign: \"coordinates\" needs 3 items, has 2"},
        {"actions/hello", "effect:\n  - {talk: [a], wait: [1]}\n", "actions", "hello",
         "data/actions/hello.yaml:2: Checking for nstring in non-singular input (effect/0)\n"},
        {"actions/hello", "effect:\n  - func: [say]\n", "actions", "hello",
         "data/actions/hello.yaml:2: Function calls itself while reading hello:action: Say -> "
         "Greet -> Say\n"},
        {"actions/hello", "effect:\n  - func: [two, Hi]\n", "actions", "hello",
         "data/actions/hello.yaml:2: Function Two uses ARG1"},
        {"actions/hello", "modes:\n  - {id: Keyboard, effect: []}\n", "actions", "hello",
         "data/actions/hello.yaml:2: Invalid mode Keyboard\n"},
        // a goto is reported where it is, with the labels near it
        {"dialogs/talk",
         "lines:\n  - target: hello\n  - line: [mara, Hi]\n  - choices: [{line: Again, goto: "
         "helo}]\n",
         "dialogs", "talk",
         "data/dialogs/talk.yaml:4: talk: label \"helo\" names no line or choice (did you mean "
         "hello?)"},
        // package files named by the data: each where it is named
        {"rooms/quay", quay_room + "background: quai\n", "rooms", "quay",
         "data/rooms/quay.yaml:2: background: images/backgrounds/quai.png is not in the packages "
         "(did you mean quay?)"},
        {"codes/lock",
         "button_sound: bell\nsuccess_sound: bell\nfailure_sound: bell\n"
         "states: [{id: a, skin: [map, pads]}]\nbuttons: []\nanswer: []\non_success: []\n",
         "codes", "lock",
         "data/codes/lock.yaml:4: states/0/skin/1: images/windows/pads.png is not in the packages "
         "(did you mean pad?)"},
        {"sounds/horn", "sound: bell.ogg\n", "sounds", "horn",
         "data/sounds/horn.yaml:1: sound: sounds/effects/bell.ogg.ogg is not in the packages: name "
         "it without its extension"},
        {"musics/sea", "tracks: [sea, gull]\nsources: []\n", "musics", "sea",
         "data/musics/sea.yaml:1: tracks/1: sounds/musics/gull.ogg is not in the packages (did you "
         "mean gulls?)"},
        {"characters/mara", replaced(mara, "skin: mara_head", "skin: mara_haed"), "characters",
         "mara",
         "data/characters/mara.yaml:LINE: skin/head/skin: images/characters/mara_haed.png is not "
         "in the packages (did you mean mara_head?)"},
        // a lock whose answer no press can enter
        {"codes/lock",
         "button_sound: bell\nsuccess_sound: bell\nfailure_sound: bell\nstates: []\n"
         "buttons:\n  - {value: \"1\", coordinates: [1, 2, 3, 4]}\n"
         "  - {value: up, coordinates: [5, 2, 3, 4]}\nanswer: [\"1\", upp, \"1\"]\n"
         "on_success: []\n",
         "codes", "lock",
         "data/codes/lock.yaml:8: answer/1: no button of lock has the value upp: the lock could "
         "never open (did you mean up?)"},
        // what a step names: a room, the action the room starts with, an item it would stop on
        {"actions/hello", "effect:\n  - load: [cellar, start]\n", "actions", "hello",
         "data/actions/hello.yaml:2: in script hello:action, load: there is no room cellar: "
         "data/rooms/cellar.yaml is not in the packages\n"},
        {"rooms/quay",
         quay_room + "actions:\n  - id: start\n    effect:\n      - load: [quay, strat]\n", "rooms",
         "quay",
         "data/rooms/quay.yaml:5: in script start:action, load: strat is no action of the room "
         "quay nor a global one: entering the room from there would stop the game (did you mean "
         "start?)"},
        {"actions/hello", "effect:\n  - wait: []\n  - hide: [lamb]\n", "actions", "hello",
         "data/actions/hello.yaml:3: in script hello:action, hide: lamb is no item of the game\n"},
        // a walk to a name that is no item, unlike a look at one
        {"actions/hello", "effect:\n  - goto: [\"100\"]\n", "actions", "hello",
         "data/actions/hello.yaml:2: in script hello:action, goto: 100 is no item of the game\n"},
        {"actions/hello", "effect:\n  - goto: [mara, \"200\"]\n", "actions", "hello",
         "data/actions/hello.yaml:2: in script hello:action, goto: 200 is no item of the game\n"},
        // a verb the item does not declare has no script to run
        {"actions/hello", "effect:\n  - trigger: [door_take]\n", "actions", "hello",
         "data/actions/hello.yaml:2: in script hello:action, trigger: door_take is no action, "
         "dialog or menu page of the game\n",
         {{"objects/door", door_object + "look:\n  effect: []\n"}}},
        // a count of arguments the keyword cannot run with, wherever the script is
        {"actions/hello", "effect:\n  - wait: []\n  - set: [door]\n", "actions", "hello",
         "data/actions/hello.yaml:3: in script hello:action, set takes 2 or 3 arguments, has 1: "
         "write it as [item, state or whole number] or [item, state, state]\n"},
        {"rooms/quay",
         quay_room + "actions:\n  - id: start\n    effect:\n"
                     "      - goto: [mara, \"1\", \"2\", \"3\", \"4\"]\n",
         "rooms", "quay",
         "data/rooms/quay.yaml:5: in script start:action, goto takes 0 to 3 arguments, has 5: "
         "write it as [], [item or character], [character or coordinate, item or coordinate] or "
         "[character, coordinate, coordinate]\n"},
        {"objects/door", door_object + "look:\n  effect:\n    - show: []\n", "objects", "door",
         "data/objects/door.yaml:8: in script door_look:action, show takes 1 argument, has 0: "
         "write it as [item]\n"},
        // an empty name names nothing
        {"actions/hello", "effect:\n  - show: [\"\"]\n", "actions", "hello",
         "data/actions/hello.yaml:2: in script hello:action, show: an empty name (\"\") names no "
         "item: write the id of the one meant\n"},
        // a player without a skin, known from its file whatever is read first, or from the
        // room that writes it
        {"actions/hello", "effect:\n  - wait: []\n  - control: [ferran, mara]\n", "actions",
         "hello",
         "data/actions/hello.yaml:3: in script hello:action, control: ferran has no skin "
         "(data/characters/ferran.yaml): the player is drawn and walks, so a character made the "
         "player needs one",
         {{"characters/ferran", ferran}}},
        {"rooms/quay",
         quay_room + "characters:\n  - id: ferran\n    coordinates: [900, 600]\n"
                     "    name: Ferran\n    color: 3366ff\nactions:\n  - id: start\n"
                     "    effect:\n      - control: [ferran]\n",
         "rooms", "quay",
         "data/rooms/quay.yaml:10: in script start:action, control: ferran has no skin "
         "(data/rooms/quay.yaml:3)"},
        // the player and the follower are characters: an object in either place stops where
        // the step is read (as the follower, every save made would be refused)
        {"actions/hello", "effect:\n  - wait: []\n  - control: [mara, door]\n", "actions",
         "hello",
         "data/actions/hello.yaml:3: in script hello:action, control: door is no character of "
         "the game, and the follower must be one",
         {{"objects/door", door_object}}},
        {"rooms/quay",
         quay_room + "actions:\n  - id: start\n    effect:\n      - control: [door]\n",
         "rooms", "quay",
         "data/rooms/quay.yaml:5: in script start:action, control: door is no character of the "
         "game, and the player must be one",
         {{"objects/door", door_object}}},
        {"objects/door", door_object + "look:\n  effect:\n    - set: [door, inventory_door]\n",
         "objects", "door",
         "data/objects/door.yaml:8: in script door_look:action, set: door has no state "
         "inventory_door: the item would enter the inventory without a picture"},
        // the player following itself is steered back to where it stands
        {"actions/hello", "effect:\n  - wait: []\n  - control: [mara, mara]\n", "actions",
         "hello",
         "data/actions/hello.yaml:3: in script hello:action, control: mara is made the player and "
         "its own follower, and a character cannot follow itself: write control: [mara] for no "
         "follower, or name another character second\n"},
        // a walk goes to an object's or a character's view point: a sound has none
        {"actions/hello", "effect:\n  - goto: [mara, bell]\n", "actions", "hello",
         "data/actions/hello.yaml:2: in script hello:action, goto: bell is a sound, with no "
         "place to walk to: a walk goes to the view point of an object or a character; name "
         "one, or write the point as x, y\n",
         {{"sounds/bell", "sound: bell\n"}}},
        {"actions/hello", "effect:\n  - goto: [sea]\n", "actions", "hello",
         "data/actions/hello.yaml:2: in script hello:action, goto: sea is a music, with no place "
         "to walk to",
         {{"musics/sea", "tracks: [sea]\nsources: []\n"}}},
        // the menu pages are a fixed list
        {"actions/hello", "effect:\n  - trigger: [Setings]\n", "actions", "hello",
         "data/actions/hello.yaml:2: in script hello:action, trigger: Setings is no action, "
         "dialog or menu page of the game (did you mean Settings?): the menu pages a script "
         "opens are Exit, Phone, Settings, Controls, New_game, Load, Save and End\n"},
        // a room's script plays what its room loads: an action or a dialog of another room is
        // not there, nor an object it would put in the inventory
        {"rooms/vault",
         "name: Vault\nactions:\n  - id: start\n    effect:\n      - trigger: [wind_it]\n",
         "rooms", "vault",
         "data/rooms/vault.yaml:5: in script start:action, trigger: wind_it is an action of the "
         "room workshop (data/rooms/workshop.yaml), not of vault nor a global one: this script "
         "plays in vault, where wind_it is not loaded; play it from a script of workshop, or list "
         "wind_it in vault too, or among the init file's actions\n",
         {{"rooms/workshop", "name: Workshop\nactions: [wind_it]\n"},
          {"actions/wind_it", "effect:\n  - wait: []\n"}}},
        {"rooms/vault",
         "name: Vault\nactions:\n  - id: start\n    effect:\n      - trigger: [talk]\n",
         "rooms", "vault",
         "data/rooms/vault.yaml:5: in script start:action, trigger: talk is a dialog of the room "
         "workshop (data/rooms/workshop.yaml), not of vault nor a global one",
         {{"rooms/workshop", "name: Workshop\ndialogs: [talk]\n"},
          {"dialogs/talk", "lines:\n  - line: [mara, Hi]\n"}}},
        {"rooms/vault",
         "name: Vault\nactions:\n  - id: start\n    effect:\n"
         "      - set: [watch, inventory_watch]\n",
         "rooms", "vault",
         "data/rooms/vault.yaml:5: in script start:action, set: watch is an object of the room "
         "workshop (data/rooms/workshop.yaml), not of vault nor a global one: its name and "
         "picture are read only with a room that lists it, so putting it in the inventory here "
         "would stop the game; list watch in vault too, or among the init file's objects, or "
         "change it only while it is carried: set: [watch, inventory_watch_wound, "
         "inventory_watch]\n",
         {{"rooms/workshop", "name: Workshop\nobjects: [watch]\n"},
          {"objects/watch", replaced(door_object, "Door", "Watch") +
                                "  - {id: on_table, skin: lamp}\n  - {id: inventory_watch}\n"
                                "  - {id: inventory_watch_wound}\n"}}},
        // a phone number an add learns: an action file whose label parts name and digits
        {"actions/hello", "effect:\n  - add: [phone_numbers, radio]\n", "actions", "hello",
         "data/actions/radio.yaml:1: label: \"Radio16\" has no space (radio, a phone number that "
         "data/actions/hello.yaml:2 adds to phone_numbers): the Phone page shows a number's "
         "name, then its digits after the label's last space: write the name, a space and the "
         "digits, such as Harbour radio 16\n",
         {{"actions/radio", "label: Radio16\neffect: []\n"}}},
        {"actions/hello", "effect:\n  - func: [learn, radio]\n", "actions", "hello",
         "data/actions/radio.yaml:1: label: \"Radio16\" has no space (radio, a phone number that "
         "data/actions/hello.yaml:2 adds to phone_numbers)",
         {{"actions/radio", "label: Radio16\neffect: []\n"}}},
        {"actions/hello", "effect:\n  - add: [phone_numbers, radio]\n", "actions", "hello",
         "data/actions/radio.yaml: radio, a phone number that data/actions/hello.yaml:2 adds to "
         "phone_numbers, has no label: the Phone page shows",
         {{"actions/radio", "effect: []\n"}}},
        {"actions/hello", "effect:\n  - add: [phone_numbers, radoi]\n", "actions", "hello",
         "data/actions/hello.yaml:2: in script hello:action, add: radoi is no phone number of "
         "the game: a phone number is the action of a file of its own, and "
         "data/actions/radoi.yaml is not in the packages (did you mean radio?)\n",
         {{"actions/radio", "label: Radio 16\neffect: []\n"}}},
        // a single value or a mapping where a list belongs would be read as no entries: each
        // list of each kind of item, named with the list it should be
        {"objects/door", replaced(door_object, "states:\n", "states: open\n"), "objects", "door",
         "data/objects/door.yaml:5: states takes a list: write it as - open\n"},
        {"objects/door", door_object + "  id: open\n", "objects", "door",
         "data/objects/door.yaml:5: states takes a list, not a mapping: begin each entry with a "
         "dash, as - id: open\n"},
        {"objects/door", replaced(door_object, "[1, 2, 3]", "1, 2, 3"), "objects", "door",
         "data/objects/door.yaml:2: coordinates takes a list: write it as [1, 2, 3]\n"},
        {"objects/door", replaced(door_object, "view: [0, 0]", "view: {x: 0, y: 0}"), "objects",
         "door",
         "data/objects/door.yaml:4: view takes a list, not a mapping: begin each entry with a "
         "dash, as - x: 0\n"},
        {"objects/door", door_object + "label: top\n", "objects", "door",
         "data/objects/door.yaml:6: label takes a list: write it as - top\n"},
        {"objects/door", door_object + "  - {id: here, size: 20}\n", "objects", "door",
         "data/objects/door.yaml:6: states/0/size takes a list: write it as [20]\n"},
        {"objects/door", door_object + "inventory:\n  object: key\n  effect: []\n", "objects",
         "door",
         "data/objects/door.yaml:6: inventory takes a list, not a mapping: begin each entry with "
         "a dash, as - object: key\n"},
        {"objects/door", door_object + "look:\n  effect: hello\n", "objects", "door",
         "data/objects/door.yaml:7: look/effect takes a list: write it as [hello]\n"},
        // a verb entry is a mapping of its keys: a single value would give the verb nothing
        {"objects/door", door_object + "look: hello\n", "objects", "door",
         "data/objects/door.yaml:6: look takes a mapping of the entry's keys, not the single "
         "value \"hello\": write it as look: {label: hello, effect: [...]}, its steps under "
         "effect\n"},
        {"objects/door", door_object + "inventory: [key]\n", "objects", "door",
         "data/objects/door.yaml:6: inventory/0 takes a mapping of the entry's keys, not the "
         "single value \"key\": write it as - {object: key, effect: [...]}, its steps under "
         "effect\n"},
        {"objects/door", door_object + "take:\n  - open\n", "objects", "door",
         "data/objects/door.yaml:7: take/0 takes a mapping of the entry's keys, not the single "
         "value \"open\": write it as - {state: open, effect: [...]}, its steps under effect\n"},
        {"characters/mara", mara + "move: hello\n", "characters", "mara",
         "data/characters/mara.yaml:9: move takes a mapping of the entry's keys, not the single "
         "value \"hello\""},
        {"rooms/quay",
         quay_room + "objects:\n  - id: door\n    name: D\n    coordinates: [1, 2, 3]\n"
                     "    box_collision: true\n    view: [0, 0]\n    states: []\n    look: hi\n",
         "rooms", "quay", "data/rooms/quay.yaml:9: objects/0/look takes a mapping"},
        {"actions/hello", "effect:\n  - talk: Hello there\n", "actions", "hello",
         "data/actions/hello.yaml:2: effect/0/talk takes a list: write it as [Hello there]\n"},
        {"actions/hello", "effect:\n  talk: [Hi]\n", "actions", "hello",
         "data/actions/hello.yaml:1: effect takes a list, not a mapping: begin each entry with a "
         "dash, as - talk: ...\n"},
        {"actions/hello", "modes: Mouse\n", "actions", "hello",
         "data/actions/hello.yaml:1: modes takes a list: write it as - Mouse\n"},
        {"actions/hello", "states:\n  id: dark\n  effect: []\n", "actions", "hello",
         "data/actions/hello.yaml:1: states takes a list, not a mapping: begin each entry with a "
         "dash, as - id: dark\n"},
        {"characters/mara", replaced(mara, "positions: [front]", "positions: front"), "characters",
         "mara", "data/characters/mara.yaml:7: skin/head/positions takes a list: write it as "
                 "[front]\n"},
        {"characters/mara", mara + "states: sitting\n", "characters", "mara",
         "data/characters/mara.yaml:9: states takes a list: write it as - sitting\n"},
        {"codes/lock", replaced(lock, "skin: [map, pad]", "skin: map"), "codes", "lock",
         "data/codes/lock.yaml:4: states/0/skin takes a list: write it as [map]\n"},
        {"codes/lock",
         replaced(lock, "buttons: []", "buttons: {value: \"1\", coordinates: [1, 2, 3, 4]}"),
         "codes", "lock",
         "data/codes/lock.yaml:5: buttons takes a list, not a mapping: begin each entry with a "
         "dash, as - coordinates: ...\n"},
        {"codes/lock", replaced(lock, "buttons: []", "buttons: [{value: \"1\", coordinates: 1}]"),
         "codes", "lock",
         "data/codes/lock.yaml:5: buttons/0/coordinates takes a list: write it as [1]\n"},
        {"codes/lock", replaced(lock, "answer: []", "answer: 1, 2"), "codes", "lock",
         "data/codes/lock.yaml:6: answer takes a list: write it as [1, 2]\n"},
        {"codes/lock", replaced(lock, "on_success: []", "on_success: {set: [door, open]}"), "codes",
         "lock",
         "data/codes/lock.yaml:7: on_success takes a list, not a mapping: begin each entry with a "
         "dash, as - set: ...\n"},
        {"dialogs/talk", "lines:\n  line: [mara, Hi]\n", "dialogs", "talk",
         "data/dialogs/talk.yaml:1: lines takes a list, not a mapping: begin each entry with a "
         "dash, as - line: ...\n"},
        {"dialogs/talk", "lines:\n  - line: mara\n", "dialogs", "talk",
         "data/dialogs/talk.yaml:2: lines/0/line takes a list: write it as [mara]\n"},
        {"dialogs/talk", "lines:\n  - choices: Go\n", "dialogs", "talk",
         "data/dialogs/talk.yaml:2: lines/0/choices takes a list: write it as [Go]\n"},
        {"integers/coins", "value: 0\ntriggers:\n  value: \"1\"\n  effect: []\n", "integers",
         "coins",
         "data/integers/coins.yaml:2: triggers takes a list, not a mapping: begin each entry "
         "with a dash, as - value: 1\n"},
        {"musics/sea", "tracks: sea\nsources: []\n", "musics", "sea",
         "data/musics/sea.yaml:1: tracks takes a list: write it as - sea\n"},
        {"musics/sea", "tracks: [sea]\nsources: {id: all, mix: [1]}\n", "musics", "sea",
         "data/musics/sea.yaml:2: sources takes a list, not a mapping: begin each entry with a "
         "dash, as - id: all\n"},
        {"musics/sea", "tracks: [sea]\nsources: [{id: all, mix: 1}]\n", "musics", "sea",
         "data/musics/sea.yaml:2: sources/0/mix takes a list: write it as [1]\n"},
        {"musics/sea",
         "tracks: [sea]\nsources: [{id: all, mix: [1], coordinates: [1, 2], radius: 5}]\n",
         "musics", "sea",
         "data/musics/sea.yaml:2: sources/0/radius takes a list: write it as [5]\n"},
        {"animations/gull", "coordinates: 1\nskin: gull\nloop: true\nlength: 4\n", "animations",
         "gull", "data/animations/gull.yaml:1: coordinates takes a list: write it as - 1\n"},
        {"animations/gull",
         "coordinates: [1, 2, 3]\nskin: gull\nloop: true\nlength: 4\nframes: 2\n", "animations",
         "gull", "data/animations/gull.yaml:5: frames takes a list: write it as - 2\n"},
        {"scenery/crane", "coordinates: [1, 2, 3]\nstates: up\n", "scenery", "crane",
         "data/scenery/crane.yaml:2: states takes a list: write it as - up\n"},
        {"texts/sign", "text: Hi\ncoordinates: {x: 1}\n", "texts", "sign",
         "data/texts/sign.yaml:2: coordinates takes a list, not a mapping: begin each entry with "
         "a dash, as - x: 1\n"},
        // a room that a step names: its lists are read then, before the player enters it
        {"rooms/quay",
         quay_room + "actions:\n  - id: start\n    effect:\n      - load: [tower, start]\n",
         "rooms", "quay", "data/rooms/tower.yaml:2: actions takes a list: write it as - start\n",
         {{"rooms/tower", "name: Tower\nactions: start\n"}}},
    };
    // every list of items of a room
    for (const char* kind : System::File_IO::walk_order) {
        // Adds two cases for every kind of list a room may hold, in the reader's walk order.
        const std::string list = kind;
        // A single value. For the kind objects, this expects data/rooms/quay.yaml:2: objects takes
        // a list: write it as - note.
        cases.push_back(
            {"rooms/quay", quay_room + list + ": note\n", "rooms", "quay",
             "data/rooms/quay.yaml:2: " + list + " takes a list: write it as - note\n"});
        // A mapping, whose first key and value are echoed back in the suggested entry.
        cases.push_back({"rooms/quay", quay_room + list + ": {note: here}\n", "rooms", "quay",
                         "data/rooms/quay.yaml:2: " + list +
                             " takes a list, not a mapping: begin each entry with a dash, as - "
                             "note: here\n"});
    }
    // The parent drops its mixer before any child is forked. Each child builds its own at the
    // start of its statement.
    mixer.reset();
    // Kept in scope for the whole loop, so it spans every EXPECT_EXIT below.
    const Orvane::Test::Forked_death_tests forked;
    // Each case runs in its own child, so whatever one child adds to content or packs never
    // reaches the next case.
    for (const Broken_room& c : cases) {
        // Shows the expected message with any failure, telling apart cases that share a file.
        SCOPED_TRACE(c.message);
        // In the child, Say calls greet and Greet calls say: the loop the calls-itself case
        // expects to see as Say -> Greet -> Say. Two reads ARG0 and ARG1, so calling it with one
        // argument fails on ARG1. Learn adds ARG0 to phone_numbers, so func learn radio reaches
        // the phone-number checks. mara and odile get colours so dialogs can name them, which lets
        // odlie draw the suggestion odile, while pip, given no colour, draws none. The broken file
        // is written over c.beside, so it wins if both name the same path.
        EXPECT_EXIT(
            {
                mixer.emplace();
                content.set<Component::Action>("Say", "function")
                    ->add(System::make_step("func", {"greet"}));
                auto greet = content.set<Component::Action>("Greet", "function");
                greet->add(System::make_step("talk", {"x"}));
                greet->add(System::make_step("func", {"say"}));
                content.set<Component::Action>("Two", "function")
                    ->add(System::make_step("set", {"ARG0", "ARG1"}));
                content.set<Component::Action>("Learn", "function")
                    ->add(System::make_step("add", {"phone_numbers", "ARG0"}));
                // the characters the dialogs may name
                for (const char* character : {"mara", "odile"})
                    content.set<Component::Simple<std::string>>(character, "color", "ff8800");
                Files files = c.beside;
                files[c.file] = c.text;
                pack(files);
                if (std::string(c.kind) == "rooms")
                    file_io.read_room(c.name);
                else
                    file_io.read_item_file(c.kind, c.name);
            },
            ::testing::ExitedWithCode(1), "(^|\n)" + literal_with_line(c.message));
    }
}

// A check of the engine's own that fails while one of the game's files is read is no fault of
// that file: it keeps its engine source and line, and says which file was being read (the one
// read last, when an item's file is read for a room). The loading screen drawn between a room's
// steps is the engine's own work, whose faults name no file of the game.
TEST_F(Room_reader_DeathTest, EngineFaultsDuringAReadKeepTheirSource) {
    struct Case {
        const char* what;
        // Runs on content after packing and just before the read, removing or replacing something
        // the engine needs.
        std::function<void(Content&)> break_store;
        const char* kind; // "rooms" reads the room quay
        const char* name;
        std::string message; // a regular expression, from the start of a line to its end
    };
    // The room lists one text, so reading quay also reads data/texts/sign.yaml.
    const Files files = {
        {"rooms/quay", quay_room + "texts: [sign]\n"},
        {"texts/sign", "text: Hi\ncoordinates: [1, 2, 3]\n"},
    };
    // The engine's own source and line come first, then the entity:component it could not find.
    const std::string store_miss = "include/Orvane/Content\\.h:[0-9]+: Cannot find ";
    // The file named is the one being read when the lookup fails: data/texts/sign.yaml, even when
    // the read began with the room. The loading-screen case expects this test's own source.
    // Because its expression must end at the newline, a while reading suffix would fail it.
    const Case cases[] = {
        {"the inventory gone, as a room is read",
         [](Content& c) { c.remove("Game", "inventory"); }, "rooms", "quay",
         store_miss + "Game:inventory \\(while reading data/rooms/quay\\.yaml\\)"},
        {"the dialog font gone, as an item's file is read",
         [](Content& c) { c.remove("Dialog", "font"); }, "texts", "sign",
         store_miss + "Dialog:font \\(while reading data/texts/sign\\.yaml\\)"},
        {"the dialog font gone, as a room reads an item's file",
         [](Content& c) { c.remove("Dialog", "font"); }, "rooms", "quay",
         store_miss + "Dialog:font \\(while reading data/texts/sign\\.yaml\\)"},
        {"the loading screen failing as a room is read",
         [](Content& c) {
             // Replaces the callback that the reader calls between a room's steps with one that
             // fails at once.
             c.set<Component::Simple<std::function<void()>>>(
                 "Game", "loading_callback",
                 std::function<void()>([] { ORVANE_FAIL("the spinner has no picture"); }));
         },
         "rooms", "quay",
         "tests/platform/System/File_IO__read_room_death_test\\.cpp:[0-9]+: the spinner has no "
         "picture"},
    };
    // Each case forks on its own, so one case's broken store never affects the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Unlike the malformed-file cases, the expression is anchored at both ends: it must begin
        // a line and end with a newline.
        EXPECT_EXIT(
            {
                pack(files);
                c.break_store(content);
                if (std::string(c.kind) == "rooms")
                    file_io.read_room(c.name);
                else
                    file_io.read_item_file(c.kind, c.name);
            },
            ::testing::ExitedWithCode(1), "(^|\n)" + c.message + "\n");
    }
}

// A name held in the game's state with no file behind it is reported with the path tried and with
// what asked for it. The message has no line number, since no file of the game named it.
TEST_F(Room_reader_DeathTest, ReloadsNameWhoAskedForAMissingFile) {
    // The inventory holds ghost, whose object file is not packed, so reading quay fails when it
    // tries to load it.
    EXPECT_EXIT(
        {
            pack({{"rooms/quay", quay_room}});
            content.get<Component::Inventory>("Game", "inventory")->add("ghost");
            file_io.read_room("quay");
        },
        ::testing::ExitedWithCode(1),
        "(^|\n)data/objects/ghost\\.yaml: Can't open data/objects/ghost\\.yaml, asked for by the "
        "inventory\n");
    // The phone list holds 0600, so reading the room looks for data/actions/0600.yaml, which is
    // not packed.
    EXPECT_EXIT(
        {
            pack({{"rooms/quay", quay_room}});
            content.set<Component::Vector<std::string>>("phone_numbers", "list",
                                                        std::vector<std::string>{"0600"});
            file_io.read_room("quay");
        },
        ::testing::ExitedWithCode(1),
        "(^|\n)data/actions/0600\\.yaml: Can't open data/actions/0600\\.yaml, asked for by the "
        "phone list\n");
}

} // namespace
} // namespace Orvane::Test
