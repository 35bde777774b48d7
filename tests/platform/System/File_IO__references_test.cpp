// What a step names as an action is checked where its script is read, against every action the
// game's files declare: an action item, and the verb entries of every object and character,
// global or of any room, written in a file of their own or inline, whether read yet or not.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/System/Step_keywords.h>
#include <Orvane/Utils/helpers.h>

#include "support/File_IO__readers_fixture.h"
#include "support/Forked_death_tests.h"
#include "support/Text.h"
#include "support/Throw_on_fatal.h"

namespace Orvane::Test {
namespace {

// The quay's crate (with a verb of one state that has no steps), grapnel and purse (which can be
// carried) and Ferran, with his own verbs and a reaction on the purse; the tower's hatch (a verb
// by state), lamp (a verb of one state), an inline exit, its ending, its radio (an action with a
// label, which may be a phone number) and a dialog; Pip, whom no room lists (a global item of
// the init file); a ghost, which no room lists nor the init file; an action item no room lists.
const Files verb_owners = {
    {"init", "characters: [pip]\n"},
    {"rooms/quay", "name: Quay\nobjects: [crate, grapnel, purse]\ncharacters: [ferran]\n"},
    {"rooms/tower", R"(name: Tower
actions: [tower_end, tower_radio]
dialogs: [tower_talk]
objects:
  - hatch
  - lamp
  - id: tower_exit
    name: Quay
    coordinates: [150, 790, 1500]
    box_collision: true
    view: [230, 830]
    states: [{id: door, size: [170, 330]}]
    goto:
      right: false
      effect:
        - goto: []
)"},
    {"objects/crate", R"(name: Crate
coordinates: [820, 830, 2250]
box_collision: true
view: [1030, 850]
states: [{id: floating}, {id: ashore}]
look:
  effect:
    - wait: []
take:
  state: floating
  label: Grab
inventory:
  - object: grapnel
    effect:
      - set: [crate, ashore]
)"},
    {"objects/grapnel", "name: Grapnel\ncoordinates: [0, 0, 0]\nbox_collision: true\n"
                        "view: [0, 0]\nstates: [{id: unmade}]\n"},
    {"objects/purse", "name: Purse\ncoordinates: [0, 0, 0]\nbox_collision: true\n"
                      "view: [0, 0]\nstates: [{id: inventory_purse}]\n"
                      "look:\n  effect:\n    - wait: []\n"},
    {"objects/ghost", "name: Ghost\ncoordinates: [0, 0, 0]\nbox_collision: true\n"
                      "view: [0, 0]\nstates: [{id: here}]\nlook:\n  effect:\n    - wait: []\n"},
    {"objects/hatch", R"(name: Hatch
coordinates: [1700, 262, 1000]
box_collision: true
view: [1700, 290]
states: [{id: closed}, {id: open}]
goto:
  - state: open
    label: Climb
    effect:
      - goto: []
)"},
    {"objects/lamp", R"(name: Lamp
coordinates: [1700, 220, 900]
box_collision: true
view: [1700, 290]
states: [{id: "off"}, {id: "on"}]
move:
  state: "off"
  label: Light
  effect:
    - set: [lamp, "on"]
)"},
    {"characters/ferran", R"(name: Ferran
color: 9EC9FF
coordinates: [2000, 790]
look:
  effect:
    - wait: []
move:
  label: Talk
inventory:
  - object: purse
    effect:
      - wait: []
)"},
    {"characters/pip", "name: Pip\ncolor: E0B080\ncoordinates: [1260, 930]\n"
                       "move:\n  label: Pat\n  effect:\n    - wait: []\n"},
    {"actions/ferran_pays", "effect:\n  - wait: []\n"},
    {"actions/tower_end", "effect:\n  - wait: []\n"},
    {"actions/tower_radio", "label: Tower radio 9\neffect:\n  - wait: []\n"},
    {"dialogs/tower_talk", "lines:\n  - line: [ferran, Evening]\n"},
};

class Verb_actions : public Room_reader {};

// Each step read from a script of its own, before anything else of the game is: by a data
// system that has learnt nothing yet, so each is found from what the step names alone.
TEST_F(Verb_actions, AStepPlaysAnyActionTheGameDeclaresWhereverItIsRead) {
    struct Case {
        const char* what;
        const char* step;
    };
    const Case cases[] = {
        {"a character's verb", "trigger: [ferran_look]"},
        {"a verb of an object of a room not read", "trigger: [hatch_goto]"},
        {"a verb of one state", "trigger: [lamp_move]"},
        {"a verb of a global character", "trigger: [pip_move]"},
        {"an item's reaction on an object", "trigger: [crate_inventory_grapnel]"},
        {"a character's reaction on an object", "trigger: [ferran_inventory_purse]"},
        {"a verb of an object a room writes inline", "trigger: [tower_exit_goto]"},
        {"an action item", "trigger: [ferran_pays]"},
        {"a function's step", "func: [cue_verbs, lamp_move]"},
        {"the actions a signal chooses between",
         "receive: [paid, crate_inventory_grapnel, tower_exit_goto]"},
    };
    Files files = verb_owners;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        files["actions/cue_" + std::to_string(i)] =
            std::string("effect:\n  - ") + cases[i].step + "\n";
    pack(files);
    content.set<Component::Action>("Cue_verbs", "function")
        ->add(System::make_step("trigger", {"ARG0"}));

    const Throwing_fatal_checks throwing;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        System::File_IO fresh(content);
        ::testing::internal::CaptureStderr();
        EXPECT_NO_THROW(fresh.read_item_file("actions", "cue_" + std::to_string(i)));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(content.request<Component::Action>("cue_" + std::to_string(i), "action"));
    }
}

// The room's objects are read before its characters: the crate's look plays Ferran's, whom the
// room reads after it, and Pip's, a global item, and the tower's radio, which may be a phone
// number learnt before. The purse can be carried: its look plays in any room it is carried to,
// so it may play the tower's lamp and ending. A function is read before any room and called
// from any: the lamp in its own steps is left for play to find where it plays.
TEST_F(Verb_actions, ARoomsScriptPlaysTheVerbsOfItsRoomAndTheGlobalItems) {
    Files files = verb_owners;
    files["objects/crate"] =
        replaced(files["objects/crate"], "    - wait: []\n",
                 "    - trigger: [ferran_look]\n    - trigger: [pip_move]\n"
                 "    - trigger: [crate_inventory_grapnel]\n    - trigger: [tower_radio]\n"
                 "    - func: [climb]\n");
    files["objects/purse"] = replaced(files["objects/purse"], "    - wait: []\n",
                                      "    - trigger: [lamp_move]\n    - trigger: [tower_end]\n");
    pack(files);
    content.set<Component::Action>("Climb", "function")
        ->add(System::make_step("trigger", {"lamp_move"}));
    const Throwing_fatal_checks throwing;
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(file_io.read_room("quay"));
    // Ferran, written without a skin, is warned about for his verbs; no step is
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(warnings.find("in script"), std::string::npos) << warnings;
    EXPECT_EQ(steps_of(*content.get<Component::Action>("crate_look", "action")),
              (std::vector<std::string>{"trigger:[ferran_look]", "trigger:[pip_move]",
                                        "trigger:[crate_inventory_grapnel]",
                                        "trigger:[tower_radio]", "trigger:[lamp_move]"}));
    EXPECT_TRUE(content.request<Component::Action>("ferran_look", "action"));
    EXPECT_EQ(steps_of(*content.get<Component::Action>("purse_look", "action")),
              (std::vector<std::string>{"trigger:[lamp_move]", "trigger:[tower_end]"}));
}

// Whether a verb entry gives its action steps, and the names a list by state files its entries'
// actions under, are read by one walk that the object reader and the reference index share: a
// step may name exactly the actions that the reader files with steps to play, in some state of
// the object, whatever shape the entry has.
TEST_F(Verb_actions, AStepNamesExactlyTheActionsTheReaderFilesWithSteps) {
    struct Case {
        const char* what;
        const char* entries; ///< the verb entries of an object "thing" in states a and b
    };
    const Case cases[] = {
        {"an entry with steps", "look:\n  effect:\n    - wait: []\n"},
        {"an entry with a label only", "look:\n  label: Peer\n"},
        {"an entry of one state with steps", "look:\n  state: a\n  effect:\n    - wait: []\n"},
        {"an entry of one state without steps", "take:\n  state: a\n  label: Grab\n"},
        {"a list by state, one entry with steps",
         "look:\n  - state: a\n    effect:\n      - wait: []\n  - state: b\n    label: Peer\n"},
        {"a list by state without steps", "look:\n  - state: b\n    label: Peer\n"},
        {"a reaction on an object",
         "inventory:\n  - object: crate\n    effect:\n      - wait: []\n"},
        {"a reaction on an object without steps",
         "inventory:\n  - object: crate\n    label: Use\n"},
        {"a list by state of reactions on an object",
         "use:\n  - state: a\n    object: crate\n    effect:\n      - wait: []\n"},
        {"an entry with nothing after it", "move:\n"},
    };
    const std::vector<std::string> names = {
        "thing_look",      "thing_take",      "thing_move",           "thing_use",
        "thing_use_crate", "thing_inventory", "thing_inventory_crate"};
    const Throwing_fatal_checks throwing;
    for (const Case& c : cases) {
        Files files = verb_owners;
        files["rooms/quay"] = replaced(files["rooms/quay"], "purse]", "purse, thing]");
        files["objects/thing"] = std::string("name: Thing\ncoordinates: [0, 0, 0]\n"
                                             "box_collision: true\nview: [0, 0]\n"
                                             "states: [{id: a}, {id: b}]\n") +
                                 c.entries;
        for (const std::string& name : names)
            files["actions/cue_" + name] = "effect:\n  - trigger: [" + name + "]\n";
        pack(files);
        for (const std::string& name : names) {
            SCOPED_TRACE(std::string(c.what) + ", " + name);
            content.clear([](const Content::Component_ptr& component) {
                return startswith(component->entity(), "thing") ||
                       startswith(component->entity(), "cue_");
            });
            // named: read before the object, by a data system that knows it from its file only
            System::File_IO fresh(content);
            bool named = true;
            ::testing::internal::CaptureStderr();
            try {
                fresh.read_item_file("actions", "cue_" + name);
            } catch (const Fatal_check&) {
                named = false;
            }
            ::testing::internal::GetCapturedStderr();
            // filed: an action with steps under the name, in some state
            fresh.read_item_file("objects", "thing");
            bool filed = false;
            for (const char* state : {"a", "b"}) {
                content.get<Component::Simple<std::string>>("thing", "state")->set(state);
                auto action = content.request<Component::Action>(name, "action");
                filed = filed || (action && action->size() > 0);
            }
            EXPECT_EQ(named, filed);
        }
    }
}

using Verb_actions_DeathTest = Verb_actions;

// A name that no file declares still stops the game where it is written, with the nearest
// action the game declares, read or not.
TEST_F(Verb_actions_DeathTest, AnActionNoFileDeclaresStopsWithTheNearestDeclaredOne) {
    mixer.reset();
    const Orvane::Test::Forked_death_tests forked;
    struct Case {
        const char* step;
        const char* message; ///< after "data/actions/cue.yaml:2: in script cue:action, "
    };
    const Case cases[] = {
        {"trigger: [ferran_lok]",
         "trigger: ferran_lok is no action, dialog or menu page of the game \\(did you mean "
         "ferran_look\\?\\)"},
        {"trigger: [hatch_got]",
         "trigger: hatch_got is no action, dialog or menu page of the game \\(did you mean "
         "hatch_goto\\?\\)"},
        {"trigger: [tower_exit_got]",
         "trigger: tower_exit_got is no action, dialog or menu page of the game \\(did you mean "
         "tower_exit_goto\\?\\)"},
        {"receive: [paid, ferran_look, crate_inventory_grapnell]",
         "receive: crate_inventory_grapnell is no action of the game \\(did you mean "
         "crate_inventory_grapnel\\?\\)"},
        // a verb with a label and no steps declares no action: the default reaction plays
        {"trigger: [ferran_move]",
         "trigger: ferran_move is no action, dialog or menu page of the game: the verb entry "
         "that names it \\(data/characters/ferran\\.yaml:7\\) has no effect, so it gives no "
         "steps to play\n"},
        // nor does an entry of one state without steps
        {"trigger: [crate_take]",
         "trigger: crate_take is no action, dialog or menu page of the game: the verb entry "
         "that names it \\(data/objects/crate\\.yaml:9\\) has no effect, so it gives no "
         "steps to play\n"},
        // Pip is patted, not looked at
        {"trigger: [pip_look]",
         "trigger: pip_look is no action, dialog or menu page of the game\n"},
        // an item that is no script
        {"trigger: [crate]",
         "trigger: crate is no action, dialog or menu page of the game: crate is an object\n"},
        // an object that is never loaded: no room lists it, nor the init file
        {"trigger: [ghost_look]",
         "trigger: ghost_look is a verb of ghost, an object that no room lists, nor the init "
         "file: it is never loaded, so its verbs never play; list ghost in the room where it "
         "is, or among the init file's objects\n"},
        // what a trigger cannot run with
        {"trigger: []",
         "trigger takes 1 or more arguments, has 0: write it as \\[action, dialog or menu "
         "page\\] or \\[action, dialog or menu page, option\\.\\.\\.\\]\n"},
        {"trigger: [\"\"]",
         "trigger: an empty name \\(\"\"\\) names no action, dialog or menu page: write the id "
         "of the one meant\n"},
        {"receive: [paid, \"\"]",
         "receive: an empty name \\(\"\"\\) \\(argument 2\\) names no action: write the id "
         "of the one meant\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EXIT(
            {
                mixer.emplace();
                Files files = verb_owners;
                files["actions/cue"] = std::string("effect:\n  - ") + c.step + "\n";
                pack(files);
                file_io.read_item_file("actions", "cue");
            },
            ::testing::ExitedWithCode(1),
            std::string("(^|\n)data/actions/cue\\.yaml:2: in script cue:action, ") + c.message);
    }
}

// A script of the quay's crate plays where the quay is loaded: a verb of an item of the tower,
// or an action or a dialog of the tower, none of which is, stops the game where the step is
// read, saying where it is and what to do (also when a call of a function names it); a verb of
// an item that no room lists, from any script.
TEST_F(Verb_actions_DeathTest, ARoomsScriptStopsOnAVerbItsRoomDoesNotLoad) {
    mixer.reset();
    const Orvane::Test::Forked_death_tests forked;
    struct Case {
        const char* step;
        const char*
            message; ///< after "data/objects/crate.yaml:LINE: in script crate_look:action, "
    };
    const char* tower =
        "the room tower \\(data/rooms/tower\\.yaml\\), not of quay nor a global one: "
        "this script plays in quay, where ";
    const Case cases[] = {
        {"trigger: [lamp_move]", "trigger: lamp_move is a verb of lamp, an object of "},
        {"trigger: [tower_exit_goto]",
         "trigger: tower_exit_goto is a verb of tower_exit, an object of "},
        {"receive: [paid, ferran_look, hatch_goto]",
         "receive: hatch_goto is a verb of hatch, an object of "},
        {"func: [cue_verbs, hatch_goto]",
         "func cue_verbs, trigger: hatch_goto is a verb of hatch, an object of "},
        {"trigger: [tower_end]", "trigger: tower_end is an action of "},
        {"receive: [paid, tower_end]", "receive: tower_end is an action of "},
        {"trigger: [tower_talk]", "trigger: tower_talk is a dialog of "},
        {"trigger: [ghost_look]",
         "trigger: ghost_look is a verb of ghost, an object that no room lists, nor the init file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const std::string verb = c.step;
        const bool elsewhere = verb.find("ghost") == std::string::npos;
        EXPECT_EXIT(
            {
                mixer.emplace();
                Files files = verb_owners;
                files["objects/crate"] = replaced(files["objects/crate"], "    - wait: []\n",
                                                  std::string("    - ") + c.step + "\n");
                pack(files);
                content.set<Component::Action>("Cue_verbs", "function")
                    ->add(System::make_step("trigger", {"ARG0"}));
                file_io.read_room("quay");
            },
            ::testing::ExitedWithCode(1),
            std::string("(^|\n)data/objects/crate\\.yaml:8: in script crate_look:action, ") +
                c.message + (elsewhere ? tower : ""));
    }
}

} // namespace
} // namespace Orvane::Test
