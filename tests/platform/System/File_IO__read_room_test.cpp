/*
 * Tests how File_IO reads rooms and single item files, using the Room_reader fixture. Each test
 * packs YAML texts under paths written without ".yaml" and calls read_room or read_item_file. It
 * then checks the components filed in content, the signals left raised and, where it captures
 * stderr, the exact warnings written. Some tests use Test_logic to play the steps that were read,
 * and check the result: a state change that holds in another room, a look that turns toward a
 * point, or a verb's script triggered before its item is read. Several tests loop over tables of
 * cases, and each case repacks its own files.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Keys.h>
#include <Orvane/System/Step_keywords.h>

#include "support/File_IO__readers_fixture.h"
#include "support/Test_logic.h"

namespace Orvane::Test {
namespace {

using Component::Collision_type;
using Component::Image;

// ---- Rooms

TEST_F(Room_reader, ReadsTheRoomInWalkOrderWithACallbackBetweenSteps) {
    // actions listed first, and an action item sharing the lamp's id with another first state
    pack({{"rooms/quay", R"(name: The quay
actions:
  - id: lamp
    states:
      - {id: off, effect: []}
objects:
  - lamp
  - id: door
    name: Door
    coordinates: [10, 20, 30]
    box_collision: true
    view: [1, 2]
    states: []
sounds: [bell]
background: quay
ground_map: quay_map
front_z: 1000
back_z: 100
)"},
          {"objects/lamp", R"(name: Lamp
coordinates: [1, 2, 3]
box_collision: true
view: [0, 0]
states:
  - {id: lit, skin: lamp}
)"},
          {"sounds/bell", "sound: bell\n"}});
    content.emit("Player", "not_moved_yet");
    file_io.read_room("quay");

    // The fixture's callback runs between steps and items, so the count is 5 + 4 = 9. The four
    // items are the lamp action, the lamp object file, the inline door and the bell sound.
    EXPECT_EQ(callbacks, 5 + 4) << "five steps and four items";
    EXPECT_EQ(string_of("Game", "current_room"), "quay");
    EXPECT_EQ(string_of("Game", "current_room_name"), "The quay");
    // Reading the room files the background as an item named "background", drawn at depth 0 and
    // hit-tested by its box.
    auto background = content.get<Image>("background", "image");
    EXPECT_EQ(background->z(), 0);
    EXPECT_EQ(background->collision(), Collision_type::BOX);
    auto position = content.get<Component::Position>("background", "position");
    // The background sits at the scene origin, not in interface coordinates, so it scrolls with
    // the camera.
    EXPECT_EQ(position->value(), Point(0, 0));
    EXPECT_FALSE(position->is_interface());
    // A single map name fills only the first of the two map slots; the second stays unrequested.
    EXPECT_TRUE(content.request<Component::Ground_map>("background", "ground_map"));
    EXPECT_FALSE(content.request<Component::Ground_map>("background", "2nd_ground_map"));
    EXPECT_TRUE(content.signal("Player", "not_moved_yet"));
    // Entering a room raises in_new_room and Window/rescaled, so later steps can react to the
    // change.
    EXPECT_TRUE(content.signal("Game", "in_new_room"));
    EXPECT_TRUE(content.signal("Window", "rescaled"));
    EXPECT_TRUE(content.request<Component::Sound>("bell", "sound"));
    // The door is described inline in the room, with its fields under the list entry instead of a
    // file of its own.
    EXPECT_EQ(string_of("door", "name"), "Door") << "an inline object";

    // objects before actions: the object's first state wins, unaltered
    auto state = content.get<Component::Simple<std::string>>("lamp", "state");
    // The lamp has two first states: "off" from the action item and "lit" from the object file.
    // The value "lit" and the unaltered flag show which one the reader keeps.
    EXPECT_EQ(state->value(), "lit");
    EXPECT_FALSE(state->was_altered());
}

// Each row gives a ground_map spelling, which of the two map slots it fills and whether
// Player/not_moved_yet is raised after the read.
TEST_F(Room_reader, GroundMapForms) {
    struct Case {
        const char* ground_map;
        bool first;
        bool second;
        bool not_moved_yet;
    };
    // The rows work as follows. One name fills the first slot only. A list of two fills both, even
    // with the same name twice. A first entry of "null" leaves the first slot empty and fills only
    // the second. No key leaves both slots empty.
    const Case cases[] = {
        {"ground_map: quay_map\n", true, false, true},
        {"ground_map: [quay_map, tower_map]\n", true, true, true},
        {"ground_map: [quay_map, quay_map]\n", true, true, true},
        {"ground_map: [\"null\", tower_map]\n", false, true, false},
        {"", false, false, false},
    };
    // One reader and one content are shared by all rows, so every row reads the same room "tower"
    // and must replace what the previous row left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ground_map);
        // the previous case's maps must not survive the room change
        pack({{"rooms/tower",
               std::string("name: Tower\nfront_z: 900\nback_z: 90\n") + c.ground_map}});
        // a room without ground map clears the signal left by an earlier one
        content.receive("Player", "not_moved_yet");
        // The rows show that not_moved_yet is raised only when the first map slot is filled. In
        // the "null" row the second map exists, yet the signal ends lowered.
        if (std::string(c.ground_map).empty())
            content.emit("Player", "not_moved_yet");
        file_io.read_room("tower");
        // Both slots are looked up with request, which can come back empty, so a missing map is an
        // expectation here and not a failure.
        auto first = content.request<Component::Ground_map>("background", "ground_map");
        auto second = content.request<Component::Ground_map>("background", "2nd_ground_map");
        EXPECT_EQ(static_cast<bool>(first), c.first);
        EXPECT_EQ(static_cast<bool>(second), c.second);
        // The second map takes the room's front_z 900 and back_z 90 and knows its own component
        // name, so it works apart from the first.
        if (second) {
            EXPECT_EQ(second->front_z(), 900);
            EXPECT_EQ(second->back_z(), 90);
            EXPECT_EQ(second->component(), "2nd_ground_map");
        }
        // one picture read once still gives two maps, so a search on one leaves the other be
        if (first && second) {
            // The row that lists quay_map twice still has to give two separate objects.
            EXPECT_NE(first, second);
        }
        EXPECT_EQ(content.signal("Player", "not_moved_yet"), c.not_moved_yet);
    }
}

// The inventory holds key and coin, and phone_numbers lists 0612 and 0699. Reading a room reloads
// only the items that are not global and the phone actions not kept.
TEST_F(Room_reader, InventoryAndPhoneReloads) {
    const std::string object = "name: N\ncoordinates: [1, 2, 3]\nbox_collision: true\n"
                               "view: [0, 0]\nstates: []\n";
    pack({{"rooms/quay", "name: Quay\n"},
          {"objects/key", object},
          {"objects/coin", object},
          {"actions/0612", "effect:\n  - talk: [Player, Hello]\n"},
          {"actions/0699", "effect:\n  - talk: [Player, Bye]\n"}});
    // Both objects are read once beforehand, so their components already exist when the room is
    // entered.
    file_io.read_item_file("objects", "key");
    file_io.read_item_file("objects", "coin");
    content.emit("coin", "is_global");
    content.get<Component::Inventory>("Game", "inventory")->add("key");
    content.get<Component::Inventory>("Game", "inventory")->add("coin");
    // Each entry of phone_numbers names an action file under actions/, read when the room is.
    content.set<Component::Vector<std::string>>("phone_numbers", "list",
                                                std::vector<std::string>{"0612", "0699"});
    // a phone action kept from before is not read again
    auto kept = content.set<Component::Action>("0699", "action");
    // Renaming coin to "Kept" shows whether the room read replaced it, since its file says "N".
    content.get<Component::Simple<std::string>>("coin", "name")->set("Kept");

    file_io.read_room("quay");
    // 5 + 1 + 1 = 7. These are the room's five steps, key read again, and 0612 read for the first
    // time. Coin is skipped as global, and 0699 because its action already exists.
    EXPECT_EQ(callbacks, 5 + 1 + 1) << "one object and one phone action read again";
    EXPECT_EQ(string_of("key", "name"), "N") << "a room-local object is read again";
    EXPECT_EQ(string_of("coin", "name"), "Kept") << "a global object is not";
    // The 0612 action comes from its file, with its single talk step.
    EXPECT_EQ(steps_of(content.get<Component::Action>("0612", "action")),
              std::vector<std::string>{"talk:[Player, Hello]"});
    // The pointer comparison shows that the action set before the read is the same object after
    // it, not a new one read from the file.
    EXPECT_EQ(content.get<Component::Action>("0699", "action"), kept);
}

// A script of the quay changes items of the tower before the player has been there: a door
// with a file of its own, a gate the tower describes inline (changed only from its first
// state), and an integer. Each change holds when the tower is entered.
TEST_F(Room_reader, ChangesToItemsOfARoomNotEnteredYetHoldThere) {
    // The quay's pull_lever sets door to open, sets gate from shut to open and adds 2 to tide. All
    // three belong to the tower, which has not been read yet.
    pack({{"rooms/quay", "name: Quay\nactions: [pull_lever]\n"},
          {"actions/pull_lever", "effect:\n  - set: [door, open]\n  - set: [gate, shut, open]\n"
                                 "  - add: [tide, 2]\n"},
          {"rooms/tower", R"(name: Tower
objects:
  - door
  - id: gate
    name: Gate
    coordinates: [5, 6, 7]
    box_collision: true
    view: [0, 0]
    states: [{id: shut}, {id: open}]
integers: [tide]
)"},
          {"objects/door", "name: Door\ncoordinates: [1, 2, 3]\nbox_collision: true\nview: [0, 0]\n"
                           "states: [{id: closed, skin: lamp}, {id: open, skin: door}]\n"},
          {"integers/tide", "value: 1\n"}});
    // Reading the quay alone has already filed door, gate and tide with their first values, as the
    // checks below show, so pull_lever's steps find items to change.
    file_io.read_room("quay");
    // what the tower's readers would file, unchanged: a save leaves it out
    EXPECT_EQ(string_of("door", "state"), "closed");
    // The door's first state is not marked altered.
    EXPECT_FALSE(content.get<Component::Simple<std::string>>("door", "state")->was_altered());
    // The gate, which the tower describes inline, is already filed at its first state, shut.
    EXPECT_EQ(string_of("gate", "state"), "shut");
    // The tide value comes from integers/tide: 1.
    EXPECT_EQ(content.get<Component::Simple<int>>("tide", "value")->value(), 1);

    // Test_logic applies each step straight to content, outside the running game loop.
    Test_logic logic(content);
    auto lever = content.get<Component::Action>("pull_lever", "action");
    // Every step of pull_lever is applied in its stored order, with its own function name and
    // arguments.
    for (const Component::Action::Step& step : *lever)
        logic.apply(step.function(), step.args(), 1.0, lever);
    // Entering the tower must keep each change made above instead of rereading the files over it.
    file_io.read_room("tower");

    // The door's open state was set before the tower's readers ran and survives them; it is now
    // marked altered.
    EXPECT_EQ(string_of("door", "state"), "open");
    EXPECT_TRUE(content.get<Component::Simple<std::string>>("door", "state")->was_altered());
    // The image follows the kept state: it is drawn with the open state's skin "door", not the
    // closed state's "lamp".
    EXPECT_EQ(content.get<Image>("door", "image")->width(), 40) << "drawn open";
    EXPECT_EQ(string_of("gate", "state"), "open");
    // The tide value is 1 + 2 = 3. The add made before entering holds and is not reset to the
    // file's 1.
    EXPECT_EQ(content.get<Component::Simple<int>>("tide", "value")->value(), 3);
}

// A room's script puts an object in the inventory where the object is loaded: listed by that
// room, or changed from one carried state to another, in the inventory and so loaded in every
// room. Either is read in silence (one of another room stops the game where it is read).
TEST_F(Room_reader, AnObjectPutInTheInventoryWhereItIsLoadedIsReadInSilence) {
    // The watch has a table state and two inventory states.
    const std::string watch = "name: Watch\ncoordinates: [1, 2, 3]\nbox_collision: true\n"
                              "view: [0, 0]\nstates: [{id: on_table, skin: lamp}, "
                              "{id: inventory_watch}, {id: inventory_watch_wound}]\n";
    // The workshop lists the watch and sets it to inventory_watch. The vault does not list it, and
    // its script moves the watch from one inventory state to the other.
    pack({{"rooms/workshop", "name: Workshop\nobjects: [watch]\nactions: [wind_it]\n"},
          {"rooms/vault", "name: Vault\nactions: [open_safe]\n"},
          {"actions/open_safe",
           "effect:\n  - set: [watch, inventory_watch, inventory_watch_wound]\n"},
          {"actions/wind_it", "effect:\n  - set: [watch, inventory_watch]\n"},
          {"objects/watch", watch}});
    // Each room is read with stderr captured, and no warning may mention a script, since both set
    // steps name an object loaded where they play.
    for (const char* room : {"workshop", "vault"}) {
        SCOPED_TRACE(room);
        ::testing::internal::CaptureStderr();
        file_io.read_room(room);
        const std::string warned = ::testing::internal::GetCapturedStderr();
        // The captured text is shown on failure so the offending warning can be seen.
        EXPECT_EQ(warned.find("in script"), std::string::npos) << warned;
    }
}

// ---- Small items

TEST_F(Room_reader, IntegerKeepsItsValueAndRebuildsItsTriggers) {
    // The integer starts at 2, and one trigger fires at value "3" with two steps.
    const std::string text = R"(value: 2
triggers:
  - value: "3"
    effect:
      - set: [door, open]
      - play: [bell]
)";
    // The read helper takes extra files so the trigger's steps name a door and a sound that exist.
    read("integers", "count", text,
         {{"sounds/bell", "sound: bell\n"}, {"objects/door", "states: [{id: open}]\n"}});
    auto value = content.get<Component::Simple<int>>("count", "value");
    EXPECT_EQ(value->value(), 2);
    // The value read from the file is not marked altered.
    EXPECT_FALSE(value->was_altered());
    // A trigger is filed as an action under the count item, in a component named by its value,
    // "3".
    auto first = content.get<Component::Action>("count", "3");
    EXPECT_EQ(steps_of(first), (std::vector<std::string>{"set:[door, open]", "play:[bell]"}));

    // After the value is set to 5, reading the file again keeps 5 instead of the file's 2, yet
    // builds a new trigger action.
    value->set(5);
    file_io.read_item_file("integers", "count");
    EXPECT_EQ(content.get<Component::Simple<int>>("count", "value")->value(), 5);
    EXPECT_NE(content.get<Component::Action>("count", "3"), first) << "a fresh trigger";
}

// Two tracks and two sources: one with no radius and one with coordinates and a radius.
TEST_F(Room_reader, MusicSourcesAndThePlayingMusic) {
    const std::string text = R"(tracks: [sea, gulls]
sources:
  - {id: everywhere, mix: [1, 0.5, 9], coordinates: [5, 5]}
  - {id: harbour, mix: [0.25, 1], coordinates: [100, 200], radius: [10, 50]}
)";
    read("musics", "harbour", text);
    auto music = content.get<Component::Music>("harbour", "music");
    // The tracks are counted from the list: sea and gulls give 2.
    ASSERT_EQ(music->tracks(), 2u);
    const auto& sources = music->sources();
    ASSERT_EQ(sources.size(), 2u);
    // "everywhere" has coordinates [5, 5] but no radius, so its position is left invalid and it is
    // heard everywhere.
    EXPECT_TRUE(sources.at("everywhere").position.is_invalid()) << "no radius: a general source";
    // "harbour" has a radius, so its coordinates become its position.
    EXPECT_EQ(sources.at("harbour").position, Point(100, 200));

    // the music playing is the one kept, with its state
    content.set<Component::Variable>("Game", "music", music);
    // The playing music is the one stored under Game/music. While that is set, reading again
    // returns the same object with on() still set. Once it is removed, reading again gives a new
    // object.
    music->on() = true;
    file_io.read_item_file("musics", "harbour");
    EXPECT_EQ(content.get<Component::Music>("harbour", "music"), music);
    content.remove("Game", "music");
    file_io.read_item_file("musics", "harbour");
    EXPECT_NE(content.get<Component::Music>("harbour", "music"), music);
}

TEST_F(Room_reader, SoundTextAndWindow) {
    // Four small kinds: a sound, a text without coordinates, a text with coordinates and a window.
    pack({{"sounds/bell", "sound: bell\n"},
          {"texts/plain", "text: Hello\n"},
          {"texts/shown", "text: Hello\ncoordinates: [100, 200, 7]\n"},
          {"windows/map", "skin: map\n"}});
    // Each file is read alone with read_item_file, outside any room.
    for (const auto& [kind, name] : std::vector<std::pair<std::string, std::string>>{
             {"sounds", "bell"}, {"texts", "plain"}, {"texts", "shown"}, {"windows", "map"}})
        file_io.read_item_file(kind, name);

    EXPECT_TRUE(content.request<Component::Sound>("bell", "sound"));
    // A text without coordinates is stored as a string only and gets no image, so it is never
    // drawn.
    EXPECT_EQ(string_of("plain", "text"), "Hello");
    EXPECT_FALSE(content.request<Image>("plain", "image"));

    // With coordinates [100, 200, 7], the third number becomes the image's depth and the first two
    // an interface position. The image starts off.
    auto text_image = content.get<Image>("shown", "image");
    EXPECT_EQ(text_image->z(), 7);
    EXPECT_FALSE(text_image->on());
    auto text_position = content.get<Component::Position>("shown", "position");
    EXPECT_EQ(text_position->value(), Point(100, 200));
    EXPECT_TRUE(text_position->is_interface());

    // A window is drawn at INTERFACE_BACK, cannot be clicked and starts off.
    auto window = content.get<Image>("map", "image");
    EXPECT_EQ(window->z(), Config::INTERFACE_BACK);
    EXPECT_EQ(window->collision(), Collision_type::UNCLICKABLE);
    EXPECT_EQ(window->origin(), Point(50, 25));
    EXPECT_FALSE(window->on());
    auto window_position = content.get<Component::Position>("map", "position");
    // The point (960, 540) is half of the 1920 x 1080 view named in the warnings below, in
    // interface coordinates.
    EXPECT_EQ(window_position->value(), Point(960, 540));
    EXPECT_TRUE(window_position->is_interface());
}

// ---- Actions

TEST_F(Room_reader, ActionForms) {
    // The three ways to give an action's script are a plain effect, one effect per state, and one
    // effect per input mode. by_state also has a top-level effect that is not used.
    pack({{"actions/plain", "label: Plain\neffect:\n  - wait: [1]\n"},
          {"actions/by_state", R"(states:
  - {id: shut, effect: [{talk: [a]}]}
  - {id: open, effect: [{talk: [b]}]}
effect: [{talk: [ignored]}]
)"},
          {"actions/by_mode", R"(modes:
  - {id: Mouse, effect: [{click: []}]}
  - {id: Gamepad, effect: [{press: []}]}
)"}});
    for (const char* name : {"plain", "by_state", "by_mode"})
        file_io.read_item_file("actions", name);

    // The label of a plain action is filed as a string beside its action.
    EXPECT_EQ(string_of("plain", "label"), "Plain");
    EXPECT_EQ(steps_of(content.get<Component::Action>("plain", "action")),
              std::vector<std::string>{"wait:[1]"});

    // An action with states files its first state, shut, as a state component.
    auto state = content.get<Component::Simple<std::string>>("by_state", "state");
    EXPECT_EQ(state->value(), "shut");
    // Unlike the first state of an object, the first state of an action is marked altered.
    EXPECT_TRUE(state->was_altered()) << "an action's first state is saved";
    // The action is looked up with request each time because the script depends on the current
    // state: shut gives talk:[a], and after set("open") it gives talk:[b].
    EXPECT_EQ(steps_of(content.request<Component::Action>("by_state", "action")),
              std::vector<std::string>{"talk:[a]"});
    state->set("open");
    EXPECT_EQ(steps_of(content.request<Component::Action>("by_state", "action")),
              std::vector<std::string>{"talk:[b]"});

    // The input mode is read from Interface/input_mode when the action is requested, not when the
    // file is read.
    auto mode = content.get<Component::Simple<Input_mode>>("Interface", "input_mode");
    EXPECT_EQ(steps_of(content.request<Component::Action>("by_mode", "action")),
              std::vector<std::string>{"click:[]"});
    // No entry is given for TOUCHSCREEN, so the request comes back empty instead of falling back
    // to another mode.
    mode->set(Input_mode::TOUCHSCREEN);
    EXPECT_FALSE(content.request<Component::Action>("by_mode", "action"));
    mode->set(Input_mode::GAMEPAD);
    EXPECT_EQ(steps_of(content.request<Component::Action>("by_mode", "action")),
              std::vector<std::string>{"press:[]"});
}

// A function is an action stored under the "function" component. Its ARG0 placeholders take the
// call's arguments.
TEST_F(Room_reader, ActionsExpandFunctionCalls) {
    auto say = content.set<Component::Action>("Say_twice", "function");
    // Both steps use ARG0, so one argument covers the whole function.
    say->add(System::make_step("talk", {"Player", "ARG0"}));
    say->add(System::make_step("talk", {"Player", "ARG0"}));
    // The func step names say_twice in lower case and still expands, in place, into the function's
    // two steps with Hi for ARG0. The steps around it keep their order.
    read("actions", "hello", "effect:\n  - look: []\n  - func: [say_twice, Hi]\n  - wait: [1]\n");
    EXPECT_EQ(steps_of(content.get<Component::Action>("hello", "action")),
              (std::vector<std::string>{"look:[]", "talk:[Player, Hi]", "talk:[Player, Hi]",
                                        "wait:[1]"}));

    // an argument more than the function uses would be dropped without a word
    ::testing::internal::CaptureStderr();
    // The extra argument "there" gives a warning with file, line and script, and the action is
    // built with only the first argument used.
    read("actions", "greet", "effect:\n  - func: [say_twice, Hi, there]\n");
    const std::string warned = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warned.find("data/actions/greet.yaml:2: in script greet:action, func: say_twice uses "
                          "1 argument but the call gives 2: the last 1 would be dropped"),
              std::string::npos)
        << warned;
    EXPECT_EQ(steps_of(content.get<Component::Action>("greet", "action")),
              (std::vector<std::string>{"talk:[Player, Hi]", "talk:[Player, Hi]"}));
}

// ---- What the readers warn about and go on with

// A look at a name that is no item is warned about where it is read, and plays as a look at an
// item without a picture: toward the object clicked last (forgotten then), else the pointer.
TEST_F(Room_reader, ALookAtANameThatIsNoItemTurnsTowardTheClickElseThePointer) {
    // The player is mara, so a look with no looker named turns mara. ferran is given a color so
    // the stare script can name it.
    content.set<Component::Simple<std::string>>("Player", "name", "mara");
    content.set<Component::Simple<std::string>>("ferran", "color", "000000");
    // "100" names no item. glance gives it alone, and stare gives ferran as the looker.
    pack({{"actions/glance", "effect:\n  - look: [\"100\"]\n"},
          {"actions/stare", "effect:\n  - look: [ferran, \"100\"]\n"}});
    ::testing::internal::CaptureStderr();
    file_io.read_item_file("actions", "glance");
    file_io.read_item_file("actions", "stare");
    const std::string warned = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warned.find("data/actions/glance.yaml:2: in script glance:action, look: 100 is no "
                          "item of the game: the player turns toward the object clicked last, "
                          "else toward the pointer"),
              std::string::npos)
        << warned;
    EXPECT_NE(warned.find("data/actions/stare.yaml:2: in script stare:action, look: 100 is no "
                          "item of the game: ferran turns toward"),
              std::string::npos)
        << warned;

    // The camera is at (300, 40) and the cursor at (10, 20) on screen, so a look at the pointer
    // lands at (10 + 300, 20 + 40) = (310, 60) in the scene.
    content.get<Component::Position>("Camera", "position")->set(Point(300, 40));
    content.set_fac<Component::Absolute_position>(Fast_access_component::CURSOR_POSITION, "Cursor",
                                                  "position", Point(10, 20), true);
    // The door stands at (50, 60) and is the object a click may leave as the target.
    content.set<Component::Absolute_position>("door", "position", Point(50, 60), false);
    Test_logic logic(content);
    struct Case {
        const char* script;
        const char* looker;
        bool clicked;
        Point at;
    };
    // Each script is played with and without a click target. With one, the look goes to the door.
    // Without one, it goes to the pointer in scene coordinates.
    const Case cases[] = {
        {"glance", "mara", true, {50, 60}},   // the object clicked last
        {"glance", "mara", false, {310, 60}}, // the pointer, in the scene
        {"stare", "ferran", true, {50, 60}},
        {"stare", "ferran", false, {310, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + (c.clicked ? ", clicked" : ""));
        // The lookat left by the previous case is removed first, so each check sees only this
        // case's result.
        content.remove(c.looker, "lookat", true);
        // The click target is set only in the clicked cases, so the look must fall back to the
        // pointer otherwise.
        if (c.clicked)
            content.set<Component::Simple<std::string>>(Key::click_target, "door");
        content.get<Component::Action>(c.script, "action")->launch();
        // The launched action runs through Test_logic, and the lookat position is checked after
        // it.
        logic.run_actions(false);
        auto lookat = content.request<Component::Position>(c.looker, "lookat");
        ASSERT_TRUE(lookat);
        EXPECT_EQ(lookat->value(), c.at);
        // The click target is gone after every case, including the ones with no click: the look
        // consumes it.
        EXPECT_FALSE(content.request<Component::Base>(Key::click_target));
    }
}

// A verb's script is an action a step may name (<item>_<verb>, <item>_inventory_<object>),
// known from the item's file before the item is read, or from the room that writes it inline;
// the step plays it once the item is there.
TEST_F(Room_reader, AVerbsScriptIsAnActionAStepMayNameBeforeItsItemIsRead) {
    // The door file gives a look script and an inventory script for the key. The crate, inline in
    // the quay, gives a move script for state shut.
    const std::string door_file =
        "name: Door\ncoordinates: [1, 2, 3]\nbox_collision: true\n"
        "view: [0, 0]\nstates: [{id: closed}]\n"
        "look:\n  effect:\n    - emit: [looked]\n"
        "inventory:\n  - object: key\n    effect:\n      - emit: [opened]\n";
    const std::string crate = "  - id: crate\n    name: Crate\n    coordinates: [1, 2, 3]\n"
                              "    box_collision: true\n    view: [0, 0]\n    states: []\n"
                              "    move:\n      - state: shut\n        effect: []\n";
    // knock triggers door_look and door_inventory_key and waits on crate_move and door_look, all
    // before door is read.
    pack({{"objects/door", door_file},
          {"rooms/quay", "name: Quay\nobjects:\n  - door\n" + crate},
          {"actions/knock", "effect:\n  - trigger: [door_look]\n  - trigger: [door_inventory_key]\n"
                            "  - receive: [knocked, crate_move, door_look]\n"}});
    ::testing::internal::CaptureStderr();
    // These names come from the door's file and the quay's inline crate, so reading knock first
    // gives no warning at all.
    file_io.read_item_file("actions", "knock");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    // Reading the door now files the verb scripts the earlier steps named. Playing knock then
    // raises the looked and opened signals.
    file_io.read_item_file("objects", "door");
    Test_logic logic(content);
    content.get<Component::Action>("knock", "action")->launch();
    logic.run_actions(false);
    EXPECT_TRUE(content.signal("looked", "signal"));
    EXPECT_TRUE(content.signal("opened", "signal"));
}

TEST_F(Room_reader, AStateAnItemLacksIsNamedWithTheNearestOneForEveryStepThatGivesStates) {
    // The door has the states closed and open, so the misspelt "opne" is nearest to "open".
    const Files door_files = {{"objects/door", "name: Door\ncoordinates: [1, 2, 3]\nbox_collision: "
                                               "true\nview: [0, 0]\nstates: [{id: closed}, {id: "
                                               "open}]\n"}};
    // The steps are set, randomize and set12fps, and each one is checked for the same hint.
    for (const char* step :
         {"set: [door, opne]", "randomize: [door, closed, opne]", "set12fps: [door, opne]"}) {
        SCOPED_TRACE(step);
        ::testing::internal::CaptureStderr();
        // The read helper repacks the door file for each step, so every case starts from the same
        // door.
        read("actions", "knock", std::string("effect:\n  - ") + step + "\n", door_files);
        const std::string warned = ::testing::internal::GetCapturedStderr();
        // The warning starts with the step's own name, taken up to its colon; for "randomize:
        // [door, closed, opne]" that is "randomize".
        EXPECT_NE(warned.find("data/actions/knock.yaml:2: in script knock:action, " +
                              std::string(step).substr(0, std::string(step).find(':')) +
                              ": door has no state opne (did you mean open?)"),
                  std::string::npos)
            << warned;
    }
}

// Each case packs files, reads one room or item and compares all of stderr with the expected
// "Warning: " lines. An empty list means nothing may be written.
TEST_F(Room_reader, DataTheGameGoesOnWithIsWarnedAboutWithFileLineAndKey) {
    // The object text ends with an open states key, so each case appends the state entries it
    // needs.
    const std::string object = "name: Door\ncoordinates: [1, 2, 3]\nbox_collision: true\n"
                               "view: [0, 0]\nstates:\n";
    // One row of the table; the notes on its fields give their rules.
    struct Case {
        Files files;     ///< under data/, without ".yaml"
        const char* kind; ///< "rooms" reads the room
        const char* name;
        std::vector<std::string> warnings; ///< each after "Warning: ", in this order
        const char* global = nullptr;      ///< an item read as a global one
    };
    // the script cue of the one step, beside the items it may name
    const auto cue = [&object](const std::string& step) -> Files {
        return {{"actions/cue", "effect:\n  - " + step + "\n"},
                {"objects/door", object + "  - {id: closed}\n"},
                {"integers/coins", "value: 3\n"},
                {"musics/sea", "tracks: [sea]\nsources:\n  - {id: all, mix: [1]}\n"}};
    };
    const std::string in_cue = "data/actions/cue.yaml:2: in script cue:action, ";
    // the first warning of a room of the test background, which is smaller than the view
    const std::string small_background =
        "data/rooms/quay.yaml:2: background: images/backgrounds/quay.png is 64 x 32 pixels, "
        "smaller than the view (1920 x 1080): it is drawn at its own size from the top-left "
        "corner, and the rest of the screen stays black";
    // the quay with the one object can, at `coordinates`
    const auto can_on_quay = [](const std::string& coordinates) -> Files {
        // The can is inline in the quay, with coordinates given as text so each case can place it.
        const std::string can = "  - id: can\n    name: Can\n    coordinates: [" + coordinates +
                                "]\n    box_collision: true\n    view: [0, 0]\n    states: []\n";
        // The quay uses the quay background, so each case that uses this room also expects the
        // small-background warning first.
        return {{"rooms/quay", "name: Quay\nbackground: quay\nobjects:\n" + can}};
    };
    // Where a word stands for a number, the leading number is kept, as in these examples. "1,5" as
    // seconds plays as 1 and "20.5" as a whole number plays as 20. "2s" plays as 2 and "1.5" for
    // add plays as 1. "high" has no leading number and plays as 0.
    const std::vector<Case> cases = {
        // a word where a number belongs: read as before, and named
        {{{"objects/can", "name: Can\ncoordinates: [1200, high, 2000]\nbox_collision: true\n"
                          "view: [0, 0]\nstates: []\n"}},
         "objects",
         "can",
         {"data/objects/can.yaml:2: coordinates/1 is not a whole number: \"high\" is read as 0"}},
        {{{"rooms/quay", "name: Quay\nobjects:\n  - id: can\n    name: Can\n"
                         "    coordinates: [1200, 500, 2000]\n    box_collision: true\n"
                         "    view: [0, 0]\n    reach_factor: far\n    states: []\n"}},
         "rooms",
         "quay",
         {"data/rooms/quay.yaml:8: objects/0/reach_factor is not a number: \"far\" is read as 0"}},
        {{{"musics/sea", "tracks: [sea]\nsources:\n  - {id: all, mix: [loud]}\n"}},
         "musics",
         "sea",
         {"data/musics/sea.yaml:3: sources/0/mix/0 is not a number: \"loud\" is read as 0"}},
        {{{"animations/gull", "coordinates: [1, 2, 3]\nskin: gull\nloop: true\nlength: 4\n"
                              "frames: [\"1\", one, \"2x3\", \"2x\"]\n"}},
         "animations",
         "gull",
         {"data/animations/gull.yaml:5: frames/1 is not a cell number or <count>x<cell>: \"one\" "
          "is read as 1x0",
          "data/animations/gull.yaml:5: frames/3 is not a cell number or <count>x<cell>: \"2x\" "
          "is read as 2x0"}},
        // a word where a step reads a number: read as its leading number, 0 when it has none
        {cue("wait: [soon]"),
         "actions",
         "cue",
         {in_cue + "wait: \"soon\" is not a number of seconds: the step plays as wait: [0]"}},
        {cue("wait: [t1, \"1,5\"]"),
         "actions",
         "cue",
         {in_cue + "wait: \"1,5\" is not a number of seconds: the step plays as wait: [t1, 1]"}},
        {cue("camera: [\"480\", top, \"3\"]"),
         "actions",
         "cue",
         {in_cue + "camera: \"top\" is not a whole number: the step plays as camera: [480, 0, 3]"}},
        {cue("camera: [\"480\", \"0\", slowly]"),
         "actions",
         "cue",
         {in_cue + "camera: \"slowly\" is not a number of seconds: the step plays as camera: "
                   "[480, 0, 0]"}},
        {cue("fadein: [slowly]"),
         "actions",
         "cue",
         {in_cue + "fadein: \"slowly\" is not a number of seconds: the step plays as fadein: [0]"}},
        {cue("fadeout: [sea, all, 2s]"),
         "actions",
         "cue",
         {in_cue + "fadeout: \"2s\" is not a number of seconds: the step plays as fadeout: "
                   "[sea, all, 2]"}},
        // a point after no walker; a walker's point
        {cue("goto: [\"100\", high]"),
         "actions",
         "cue",
         {in_cue + "goto: \"high\" is not a whole number: the step plays as goto: [100, 0]"}},
        {cue("goto: [mara, \"100\", \"20.5\"]"),
         "actions",
         "cue",
         {in_cue + "goto: \"20.5\" is not a whole number: the step plays as goto: [mara, 100, "
                   "20]"}},
        // an item's depth and seconds; a character's fixed depth
        {cue("move: [door, \"10\", \"20\", deep]"),
         "actions",
         "cue",
         {in_cue + "move: \"deep\" is not a whole number: the step plays as move: [door, 10, 20, "
                   "0]"}},
        {cue("move: [door, \"10\", \"20\", \"5\", soon]"),
         "actions",
         "cue",
         {in_cue + "move: \"soon\" is not a number of seconds: the step plays as move: [door, 10, "
                   "20, 5, 0]"}},
        {cue("move: [mara, \"10\", \"20\", deep, \"true\"]"),
         "actions",
         "cue",
         {in_cue + "move: \"deep\" is not a whole number: the step plays as move: [mara, 10, 20, "
                   "0, true]"}},
        {cue("move60fps: [door, x, \"20\", \"5\", \"1\"]"),
         "actions",
         "cue",
         {in_cue + "move60fps: \"x\" is not a whole number: the step plays as move60fps: [door, "
                   "0, 20, 5, 1]"}},
        {cue("notify: [Hello, long]"),
         "actions",
         "cue",
         {in_cue + "notify: \"long\" is not a number of seconds: the step plays as notify: "
                   "[Hello, 0]"}},
        // a music's fade-in; a pose's time
        {cue("play: [sea, slowly]"),
         "actions",
         "cue",
         {in_cue +
          "play: \"slowly\" is not a number of seconds: the step plays as play: [sea, 0]"}},
        {cue("play: [mara, wave, long]"),
         "actions",
         "cue",
         {in_cue + "play: \"long\" is not a number of seconds: the step plays as play: [mara, "
                   "wave, 0]"}},
        {cue("rescale: [door, big]"),
         "actions",
         "cue",
         {in_cue + "rescale: \"big\" is not a number: the step plays as rescale: [door, 0], which "
                   "draws door at no size: it vanishes"}},
        {cue("rescale60fps: [door, \"2\", soon]"),
         "actions",
         "cue",
         {in_cue + "rescale60fps: \"soon\" is not a number of seconds: the step plays as "
                   "rescale60fps: [door, 2, 0]"}},
        {cue("shake: [hard, \"1\"]"),
         "actions",
         "cue",
         {in_cue + "shake: \"hard\" is not a number: the step plays as shake: [0, 1]"}},
        {cue("talk: [mara, Hi, long]"),
         "actions",
         "cue",
         {in_cue + "talk: \"long\" is not a number of seconds: the step plays as talk: [mara, Hi, "
                   "0]"}},
        {cue("zoom: [close]"),
         "actions",
         "cue",
         {in_cue + "zoom: \"close\" is not a number: the step plays as zoom: [0]"}},
        // an integer's value; a state, a list's entry
        {cue("set: [coins, lots]"),
         "actions",
         "cue",
         {in_cue + "set: \"lots\" is not a whole number: the step plays as set: [coins, 0]"}},
        {cue("add: [coins, \"1.5\"]"),
         "actions",
         "cue",
         {in_cue + "add: \"1.5\" is not a whole number: the step plays as add: [coins, 1]"}},
        // where a name may stand for the number, a name is no mistake
        {cue("set: [door, closed]"), "actions", "cue", {}},
        // a phone number learnt: an action of its own file, with a name and digits
        {[&cue] {
             // The phone number case adds harbour to phone_numbers. It packs an action file for
             // harbour whose label has both a name and digits, and it expects no warning.
             Files files = cue("add: [phone_numbers, harbour]");
             files["actions/harbour"] = "label: Harbour radio 16\neffect: []\n";
             return files;
         }(),
         "actions", "cue", {}},
        {cue("move: [mara, \"10\", \"20\", \"true\"]"), "actions", "cue", {}},
        {cue("move: [mara, \"10\", \"20\", \"+2000\", \"false\"]"), "actions", "cue", {}},
        {cue("goto: [mara, door]"), "actions", "cue", {}},
        {cue("camera: [\"-40\", \"0\", \".5\"]"), "actions", "cue", {}},
        // a look at a name that is no item turns toward the click
        {cue("look: [\"100\"]"),
         "actions",
         "cue",
         {in_cue + "look: 100 is no item of the game: the player turns toward the object clicked "
                   "last, else toward the pointer"}},
        {cue("look: [mara, \"100\"]"),
         "actions",
         "cue",
         {in_cue + "look: 100 is no item of the game: mara turns toward the object clicked last, "
                   "else toward the pointer"}},
        // an empty name, where a name that is no item is only warned about
        {cue("look: [\"\"]"),
         "actions",
         "cue",
         {in_cue + "look: an empty name (\"\") names no item: the player turns toward the object "
                   "clicked last, else toward the pointer"}},
        {cue("set: [\"\", closed]"),
         "actions",
         "cue",
         {in_cue + "set: an empty name (\"\") (argument 1) names no item: the step does nothing"}},
        // a step that draws its item at no size
        {{{"actions/shrink", "effect:\n  - rescale: [door, 0]\n  - rescale60fps: [door, -1, 2]\n"},
          {"objects/door", object + "  - {id: closed}\n"}},
         "actions",
         "shrink",
         {"data/actions/shrink.yaml:2: in script shrink:action, rescale: a scale of 0 draws door "
          "at no size: it vanishes (1 is its own size)",
          "data/actions/shrink.yaml:3: in script shrink:action, rescale60fps: a scale of -1 draws "
          "door at no size: it vanishes (1 is its own size)"}},
        // a ground map of another size than its background (a background smaller than the
        // view, which is said too)
        {{{"rooms/quay", "name: Quay\nbackground: quay\nground_map: small_map\nfront_z: 1\n"
                         "back_z: 2\n"}},
         "rooms",
         "quay",
         {small_background,
          "data/rooms/quay.yaml:3: the ground map images/backgrounds/small_map.png is 32 x 16 "
          "pixels but the background images/backgrounds/quay.png is 64 x 32: characters walk on "
          "the map as if it covered the background from its top-left corner"}},
        {{{"rooms/quay", "name: Quay\nbackground: quay\nground_map: [quay_map, small_map]\n"
                         "front_z: 1\nback_z: 2\n"}},
         "rooms",
         "quay",
         {small_background,
          "data/rooms/quay.yaml:3: the ground map images/backgrounds/small_map.png is 32 x 16 "
          "pixels but the background images/backgrounds/quay.png is 64 x 32: characters walk on "
          "the map as if it covered the background from its top-left corner"}},
        {{{"rooms/quay", "name: Quay\nbackground: quay\nground_map: [quay_map, tower_map]\n"
                         "front_z: 1\nback_z: 2\n"}},
         "rooms",
         "quay",
         {small_background}},
        // keys a reader knows, skipped where they stand
        {{{"rooms/quay", "name: Quay\nfront_z: 3240\nback_z: 1620\n"}},
         "rooms",
         "quay",
         {"data/rooms/quay.yaml:2: front_z is ignored without ground_map: nobody walks in this "
          "room",
          "data/rooms/quay.yaml:3: back_z is ignored without ground_map: nobody walks in this "
          "room"}},
        {{{"dialogs/talk", "lines:\n  - line: [mara, Hi]\n  - choices:\n"
                           "      - {line: Go, goto: end, if: ready, unless: said}\n"}},
         "dialogs",
         "talk",
         {"data/dialogs/talk.yaml:4: unless is ignored beside if: a choice has one condition, "
          "and if is the one read"}},
        {{{"dialogs/talk", "lines:\n  - line: [mara, Hi]\n    choices: [{line: Go, goto: end}]\n"}},
         "dialogs",
         "talk",
         {"data/dialogs/talk.yaml:2: line is ignored beside choices: the entry is a choice point; "
          "a line said before the choices needs an entry of its own"}},
        {{{"musics/sea",
           "tracks: [sea]\nsources:\n  - {id: all, mix: [1], coordinates: [5, 5]}\n"}},
         "musics",
         "sea",
         {"data/musics/sea.yaml:3: coordinates is ignored without radius: a source without "
          "radius is heard everywhere"}},
        {{{"actions/hello", "states:\n  - {id: a, effect: []}\nmodes: []\neffect: []\n"}},
         "actions",
         "hello",
         {"data/actions/hello.yaml:3: modes is ignored beside states: the action's state "
          "chooses the script",
          "data/actions/hello.yaml:4: effect is ignored beside states: each state has its own "
          "effect"}},
        {{{"actions/hello", "modes:\n  - {id: Mouse, effect: []}\neffect: []\n"}},
         "actions",
         "hello",
         {"data/actions/hello.yaml:3: effect is ignored beside modes: each input mode has its "
          "own effect"}},
        {{{"texts/sign", "text: Hi\ncolor: FF0000\n"}},
         "texts",
         "sign",
         {"data/texts/sign.yaml:2: color is ignored without coordinates: the text is not shown "
          "on screen"}},
        {{{"scenery/crane", "coordinates: [1, 2, 3]\nskin: crane\nstates:\n"
                            "  - {id: up, skin: crane_up}\n"}},
         "scenery",
         "crane",
         {"data/scenery/crane.yaml:2: skin is ignored beside states: each state names its own "
          "skin"}},
        // without skin, the side a relative view turns with: read, not ignored
        {{{"characters/ferran", "coordinates: [1, 2]\nname: Ferran\ncolor: 000000\n"
                                "view: [\"-190\", \"+60\"]\nlooking_right: false\n"}},
         "characters",
         "ferran",
         {}},
        // a character without skin is never drawn nor reached by a player; scripts still walk
        // to it and play its verbs
        {{{"characters/ferran", "coordinates: [1, 2]\nname: Ferran\ncolor: 000000\n"
                                "move:\n  label: Talk\n  effect: []\nlook:\n  effect: []\n"
                                "inventory:\n  - {object: rope, effect: []}\n"}},
         "characters",
         "ferran",
         {"data/characters/ferran.yaml:4: move: ferran has no skin: it is never drawn, and no "
          "click, touch or controller reaches it; scripts can still walk to it and play its verbs "
          "(look, move, inventory)"}},
        {{{"objects/door", object + "  - {id: a, skin: door, mask: door, size: [1, 2], "
                                    "duration: 3}\n  - {id: b, mask: door, size: [1, 2]}\n"}},
         "objects",
         "door",
         {"data/objects/door.yaml:6: duration is ignored without frames: the picture is still",
          "data/objects/door.yaml:6: mask is ignored beside skin: the skin is drawn and "
          "hit-tested",
          "data/objects/door.yaml:6: size is ignored beside a picture: the picture gives the size",
          "data/objects/door.yaml:7: size is ignored beside a picture: the picture gives the "
          "size"}},
        // an object behind the background, or far from what the room shows: never seen
        {{{"objects/can", "name: Can\ncoordinates: [10, 20, -5]\nbox_collision: true\n"
                          "view: [0, 0]\nstates: []\n"}},
         "objects",
         "can",
         {"data/objects/can.yaml:2: coordinates: can at depth -5 lies behind the background "
          "(depth 0): it is never seen, yet its verbs open where it stands"}},
        {can_on_quay("99999, -99999, 10"),
         "rooms",
         "quay",
         {small_background,
          "data/rooms/quay.yaml:6: objects/0/coordinates: can at (99999, -99999) lies far outside "
          "what the room shows (1920 x 1080 pixels, the view over its smaller background): it is "
          "never seen nor reached"}},
        // beyond the picture's edge by less than the view: a door at the edge, no warning
        {can_on_quay("-60, 60, 0"), "rooms", "quay", {small_background}},
        // far beyond a background smaller than the view, but in the view: seen, and not called
        // far outside
        {can_on_quay("1500, 900, 10"), "rooms", "quay", {small_background}},
        // a character that the game's fonts lack shows as an empty box
        {{{"texts/sign", "text: \"Caf\u00e9 \u5b57\u5e55\"\n"}},
         "texts",
         "sign",
         {"data/texts/sign.yaml:1: text: no glyph in the game's fonts for characters of "
          "\"Caf\u00e9 "
          "\u5b57\u5e55\": dialog_font (fonts/DejaVuSans.ttf) has none for \u5b57 \u5e55; they "
          "show as empty boxes"}},
        // a global dialog plays in any room: a speaker that may come with a room is warned about
        {{{"dialogs/talk", "lines:\n  - line: [odlie, Hi]\n"}},
         "dialogs",
         "talk",
         {"data/dialogs/talk.yaml:2: dialog talk: the speaker odlie is no character (did you "
          "mean odile?); the game stops when the dialog plays this line in a room without a "
          "character odlie"},
         "talk"},
        {{{"dialogs/talk", "lines:\n  - line: [ferran, Hi]\n  - line: [Hinter, Psst]\n"},
          {"characters/ferran", "coordinates: [1, 2]\nname: Ferran\ncolor: 000000\n"}},
         "dialogs",
         "talk",
         {},
         "talk"},
    };
    // Each case is traced by the text of its first file, so a failing row can be told apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.begin()->second);
        // Called before each case so that the expected warnings do not depend on which cases ran
        // before it.
        Third_party::Yaml::Node::forget_reported_keys();
        // mara and odile are set up as characters. Steps may name mara as a walker or looker, and
        // the misspelt speaker odlie is matched to odile.
        for (const char* character : {"mara", "odile"})
            content.set<Component::Simple<std::string>>(character, "color", "ff8800");
        // Only cases with a global name mark that item global, which makes the dialog reader check
        // its speakers against any room.
        if (c.global)
            content.emit(c.global, "is_global");
        pack(c.files);
        ::testing::internal::CaptureStderr();
        // "rooms" is read as a room and every other kind as a single item file.
        if (std::string(c.kind) == "rooms")
            file_io.read_room(c.name);
        else
            file_io.read_item_file(c.kind, c.name);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        std::string expected;
        // Each expected warning becomes "Warning: " plus the text plus a newline, in the listed
        // order. The comparison below is exact, so an extra, missing or reordered warning fails.
        for (const std::string& warning : c.warnings)
            expected += "Warning: " + warning + "\n";
        EXPECT_EQ(errors, expected);
        // The global mark is removed so the next case does not read its item as global.
        if (c.global)
            content.remove(c.global, "is_global");
    }
}

} // namespace
} // namespace Orvane::Test
