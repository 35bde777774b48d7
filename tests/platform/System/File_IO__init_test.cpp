/*
 * Tests that reading the game's init file fills the content store as the engine expects, and that
 * bad init or locale files stop with a message naming the file, line and key. Each test builds
 * package entries with game_entries, edits the fixture text with replaced, calls load, then drives
 * file_io through name_user_folder, read_init, read_room or run before querying content by entity
 * and component name. The content store outlives the cases of a looping test, so a case that
 * depends on an absent signal removes it first. Stopping cases either catch Fatal_check while a
 * Throwing_fatal_checks guard lives, or run as death tests that must exit with code 1 and print a
 * matching regex on standard error.
 */
#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Animation.h>
#include <Orvane/Component/Music.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/Third_party/SDL_file.h>

#include "support/File_IO_fixture.h"
#include "support/Forked_death_tests.h"
#include "support/Save_store.h"
#include "support/Text.h"
#include "support/Throw_on_fatal.h"

namespace Orvane::Test {
namespace {

using Component::Collision_type;
using Component::Image;

// One row of expectations for an entity's image component: the entity, its draw depth z, its
// collision kind, its origin as fractions of the picture's width and height, and whether it starts
// shown.
struct Expected_image {
    const char* entity;
    int z;
    Collision_type collision;
    double fx;
    double fy;
    bool on;
};

// Checks one row against the entity's image component; SCOPED_TRACE tags every failure with the
// entity, and ASSERT_TRUE leaves only this helper, so the caller's loop goes on with the next row.
void expect_image(const Content& content, const Expected_image& e) {
    SCOPED_TRACE(e.entity);
    auto image = content.request<Image>(e.entity, "image");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->z(), e.z);
    EXPECT_EQ(image->collision(), e.collision);
    // The origin is derived from the fractions and the picture's own size, so fx 0.5 and fy 0.5 on
    // a 100 by 60 picture expect Point(50, 30).
    EXPECT_EQ(image->origin(), Point(e.fx * image->width(), e.fy * image->height()));
    EXPECT_EQ(image->on(), e.on);
}

using Init_test = File_IO_test;

// Reads the fixture's default game once, then checks what each section of the init file left in
// the content store, in the order the sections are listed.
TEST_F(Init_test, EverySectionIsRead) {
    load(game_entries());
    file_io.read_init();

    EXPECT_EQ(content.get<Component::Simple<std::string>>("Version", "string")->value(),
              "v1.6.0-d3-demo");
    // The fixture's init file carries no no_menu key, so the signal stays off.
    EXPECT_FALSE(content.signal("Game", "no_menu"));
    EXPECT_EQ(content.get<Component::Simple<std::string>>("Game", "name")->value(), "Velmoor");
    // Reading the name also raises the Game:name_changed signal alongside the value.
    EXPECT_TRUE(content.signal("Game", "name_changed"));
    EXPECT_EQ(content.get<Component::Simple<std::string>>("Icon", "filename")->value(),
              "images/interface/icon.png");

    // a 100 x 100 cell puts the spinner's centre at (1770, 930)
    auto spinner = content.request<Component::Animation>(Fast_access_component::LOADING_SPIN_IMAGE);
    // The spinner is reachable through a fast-access slot and by entity and component name; the
    // next check requires both to give one and the same object.
    ASSERT_TRUE(spinner);
    EXPECT_EQ(spinner, content.request<Component::Animation>("Loading_spin", "image"));
    // loading_spin: [spinner, 4] divides the picture's width into four, hence four frames, played
    // in a loop.
    EXPECT_EQ(spinner->width_subdiv(), 4);
    EXPECT_TRUE(spinner->loop());
    EXPECT_EQ(spinner->frames().size(), 4u);
    // The position is set both on the entity and in the fast-access slot, and both must agree.
    EXPECT_EQ(content.get<Component::Position>("Loading_spin", "position")->value(),
              Point(1770, 930));
    EXPECT_EQ(content.request<Component::Position>(Fast_access_component::LOADING_SPIN_POSITION)
                  ->value(),
              Point(1770, 930));

    // Expected depth, collision, origin fractions and first visibility of each fixed interface
    // picture; depths are Config constants or plain numbers, and on is true only for the two
    // inventory arrows and Chamfer.
    const Expected_image images[] = {
        {"Loading_spin", Config::TOPMOST, Collision_type::BOX, 0.5, 0.5, false},
        {"Code_success", Config::INTERFACE_LABELS, Collision_type::UNCLICKABLE, 0.5, 0.5,
         false},
        {"Code_failure", Config::INTERFACE_LABELS, Collision_type::UNCLICKABLE, 0.5, 0.5,
         false},
        {"Yellow_left_circle", 1, Collision_type::BOX, 0, 0, false},
        {"Yellow_right_circle", 1, Collision_type::BOX, 0, 0, false},
        {"Star", 1, Collision_type::BOX, 0, 0, false},
        {"Goto_left", Config::CURSOR, Collision_type::UNCLICKABLE, 1, 0.5, false},
        {"Goto_right", Config::CURSOR, Collision_type::UNCLICKABLE, 0, 0.5, false},
        {"Left_arrow", Config::INTERFACE_ITEMS, Collision_type::PIXEL_PERFECT, 0, 0.5,
         true},
        {"Right_arrow", Config::INTERFACE_ITEMS, Collision_type::PIXEL_PERFECT, 1, 0.5,
         true},
        {"Chamfer", Config::INTERFACE_BACK, Collision_type::UNCLICKABLE, 0, 0, true},
        {"Quit_icon", Config::MENU_TEXTS, Collision_type::UNCLICKABLE, 0.5, 0.5, false},
        {"Left_circle", 1, Collision_type::BOX, 0, 0, false},
        {"Right_circle", 1, Collision_type::BOX, 0, 0, false},
        {"White_left_circle", 1, Collision_type::BOX, 0, 0, false},
        {"White_right_circle", 1, Collision_type::BOX, 0, 0, false},
        {"Playstation_triangle", 1, Collision_type::UNCLICKABLE, 0, 0, false},
        {"Playstation_square", 1, Collision_type::UNCLICKABLE, 0, 0, false},
        {"Playstation_cross", 1, Collision_type::UNCLICKABLE, 0, 0, false},
        {"Playstation_circle", 1, Collision_type::UNCLICKABLE, 0, 0, false},
        {"Menu_background", Config::MENU_BACKGROUND, Collision_type::UNCLICKABLE, 0.5, 0.5,
         false},
        {"Menu_logo", 0, Collision_type::UNCLICKABLE, 0, 0, false},
        {"Menu_left_arrow", 0, Collision_type::UNCLICKABLE, 0, 0.5, false},
        {"Menu_right_arrow", 0, Collision_type::UNCLICKABLE, 1, 0.5, false},
        {"Menu_ok", 0, Collision_type::UNCLICKABLE, 0.5, 0.5, false},
        {"Menu_canel", 0, Collision_type::UNCLICKABLE, 0.5, 0.5, false},
        {"Menu_main_button", 1, Collision_type::BOX, 0.5, 0.5, false},
        {"Menu_settings_button", 1, Collision_type::BOX, 0.5, 0.5, false},
        {"Support_text", Config::MENU_TEXTS, Collision_type::UNCLICKABLE, 0.5, 0.5, false},
        {"Support_button", Config::MENU_BUTTONS, Collision_type::BOX, 0.5, 0.5, false},
    };
    // Each row is checked on its own, so a missing picture fails only its row.
    for (const auto& e : images)
        expect_image(content, e);
    // Pixel-perfect collision needs a per-pixel mask, so Left_arrow's core must carry a non-empty
    // one.
    EXPECT_TRUE(content.get<Image>("Left_arrow", "image")->core()->mask.size() > 0);
    EXPECT_FALSE(content.request<Component::Base>("Menu_cancel", "image"));
    EXPECT_EQ(content.get<Component::Position>("Code_result", "position")->value(),
              Point(960, 540));
    EXPECT_EQ(content.get<Component::Position>("Menu_background", "position")->value(),
              Point(960, 540));
    // Each key is written Entity:component and split at its colon, so Interface:light_font
    // requests the light_font component of Interface; the key is streamed into the failure
    // message.
    for (const char* key : {"Debug:font", "Interface:font", "Interface:light_font", "Dialog:font"}) {
        const std::string k = key;
        EXPECT_TRUE(content.request<Component::Font>(k.substr(0, k.find(':')),
                                                     k.substr(k.find(':') + 1)))
            << key;
    }

    // achievements of 2, 3 and 4 items: only the one of exactly three gets a value
    EXPECT_EQ(content.get<Component::Vector<std::string>>("Achievements", "list")->value(),
              (std::vector<std::string>{"first", "second", "third"}));
    // first comes from a two-item entry, so it has a text but no value; second has three items and
    // gets 20; third has four items and is left without a value.
    EXPECT_EQ(content.get<Component::Simple<std::string>>("first", "text")->value(), "First step");
    EXPECT_FALSE(content.request<Component::Simple<int>>("first", "value"));
    EXPECT_EQ(content.get<Component::Simple<int>>("second", "value")->value(), 20);
    EXPECT_FALSE(content.request<Component::Simple<int>>("third", "value"));

    // the cursor cases, each with its picture and origin
    auto state = content.get<Component::Simple<std::string>>("Cursor", "state");
    // The cursor starts in its default state.
    EXPECT_EQ(state->value(), "default");
    // Each row gives a cursor state, the picture's width and height, and the origin fractions;
    // fake_touchscreen at 50 by 50 with 0.28 and 0.12 expects Point(14, 6).
    const std::vector<std::tuple<const char*, int, int, double, double>> cursor = {
        {"default", 40, 40, 0.1, 0.1},          {"object", 40, 20, 0.5, 0.5},
        {"goto_left", 20, 40, 1, 0.5},          {"goto_right", 20, 40, 0, 0.5},
        {"fake_touchscreen", 50, 50, 0.28, 0.12}, {"selected", 60, 60, 0.5, 0.5},
    };
    // The same Cursor:image request gives a different picture after each state change, so the
    // picture is chosen from the state at request time.
    for (const auto& [value, w, h, fx, fy] : cursor) {
        SCOPED_TRACE(value);
        state->set(value);
        auto image = content.request<Image>("Cursor", "image");
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width(), w);
        EXPECT_EQ(image->height(), h);
        EXPECT_EQ(image->origin(), Point(fx * w, fy * h));
        EXPECT_EQ(image->z(), Config::CURSOR);
        // Every cursor picture is drawn at the CURSOR depth and shown.
        EXPECT_TRUE(image->on());
    }
    // A state with no picture leaves the request empty rather than falling back to default.
    state->set("unknown");
    EXPECT_FALSE(content.request<Image>("Cursor", "image"));
    // The cursor's fast-access position starts at the origin.
    EXPECT_EQ(content.request<Component::Position>(Fast_access_component::CURSOR_POSITION)->value(),
              Point(0, 0));

    // functions stored as written; a default reaction expands its calls
    EXPECT_EQ(steps_of(content.get<Component::Action>("Greet", "function")),
              (std::vector<std::string>{"func:[say, ARG0]", "look:[]"}));
    // Default_look's action is a random conditional; choose picks a branch from a number, and 0.0
    // and 0.99 select the two branches in order.
    auto look = content.request<Component::Random_conditional>("Default_look", "action");
    ASSERT_TRUE(look);
    // Greet stays as written, but inside the reaction its call is expanded: func greet with Hi
    // becomes talk Player Hi followed by greet's own look, after the reaction's first look.
    EXPECT_EQ(steps_of(Component::cast<Component::Action>(look->choose(0.0))),
              (std::vector<std::string>{"look:[]", "talk:[Player, Hi]", "look:[]"}));
    EXPECT_EQ(steps_of(Component::cast<Component::Action>(look->choose(0.99))),
              (std::vector<std::string>{"look:[]", "talk:[Player, Nothing]"}));
    // Plain get draws a branch each time; the loop stops once both branch names 0 and 1 were seen,
    // or after 200 draws, so the set check fails only if a branch never came up.
    std::set<std::string> drawn;
    for (int i = 0; i < 200 && drawn.size() < 2; ++i)
        drawn.insert(content.get<Component::Action>("Default_look", "action")->component());
    EXPECT_EQ(drawn, (std::set<std::string>{"0", "1"}));
    // Default_move yields no action component, while Default_goto still carries a label.
    EXPECT_FALSE(content.request<Component::Base>("Default_move", "action"));
    EXPECT_EQ(content.get<Component::Simple<std::string>>("Default_goto", "label")->value(), "Go");
    EXPECT_EQ(content.get<Component::Simple<std::string>>("Inventory", "label")->value(),
              "Inventory");
    EXPECT_EQ(content.get<Component::Simple<std::string>>("Back", "text")->value(), "Back");
    // Back is a text without an icon, so no Back_icon picture exists.
    EXPECT_FALSE(content.request<Component::Base>("Back_icon", "image"));

    // global items in walk order, each flagged before its reader runs; the global window was
    // built with both languages at the first start
    EXPECT_EQ(file_io.calls, (std::vector<std::string>{"objects:lamp global", "objects:key global",
                                                       "windows:map global",
                                                       "actions:intro global"}));
    // The map window's image is a conditional over a string, not a plain Image.
    EXPECT_TRUE(content.request<Component::Simple_conditional<std::string>>("map", "image"));

    // the first room, languages and the interface
    EXPECT_EQ(content.get<Component::Simple<std::string>>("Game", "new_room")->value(), "quay");
    EXPECT_EQ(content.get<Component::Simple<std::string>>("Game", "new_room_origin")->value(),
              "start");
    // Languages come in the locale file's order, each with a Locale_<id> entity that holds its
    // description.
    EXPECT_EQ(content.get<Component::Vector<std::string>>("Game", "available_locales")->value(),
              (std::vector<std::string>{"en_US", "fr_FR"}));
    EXPECT_EQ(content.get<Component::Simple<std::string>>("Locale_fr_FR", "description")->value(),
              "Français");
    EXPECT_TRUE(content.request<Component::Sound>("Click", "sound"));
    EXPECT_TRUE(content.request<Component::Sound>("Step", "sound"));
    EXPECT_EQ(content.get<Component::Position>("Fast_forward", "position")->value(),
              Point(1900, 20));
    // Switching the current locale re-selects the localised pictures: the support text is 300 wide
    // in en_US and 310 in fr_FR, while the support button keeps a 100-wide picture in both.
    auto current = content.get<Component::Simple<std::string>>("Game", "current_locale");
    for (const auto& [id, width] : {std::pair{"en_US", 300}, std::pair{"fr_FR", 310}}) {
        current->set(id);
        EXPECT_EQ(content.get<Image>("Support_text", "image")->width(), width) << id;
        EXPECT_EQ(content.get<Image>("Support_button", "image")->width(), 100) << id;
    }
}

// Checks which fast-forward picture shows for each mix of cutscene status, input mode and
// time-speedup request.
TEST_F(Init_test, TheFastForwardIndicatorFollowsStatusModeAndRequest) {
    load(game_entries());
    file_io.read_init();
    struct Case {
        bool cutscene;
        Input_mode mode;
        bool wanted;
        int picture; // 0, 1, or -1 for none
    };
    // In this table a cutscene shows picture 1 only when speedup is wanted; outside one,
    // touchscreen always shows picture 0, while mouse or gamepad show it only when wanted; all
    // other rows show nothing.
    const std::vector<Case> cases = {
        {true, MOUSE, false, -1},       {true, TOUCHSCREEN, false, -1}, {true, GAMEPAD, false, -1},
        {true, MOUSE, true, 1},         {true, TOUCHSCREEN, true, 1},   {false, TOUCHSCREEN, false, 0},
        {false, TOUCHSCREEN, true, 0},  {false, MOUSE, false, -1},      {false, MOUSE, true, 0},
        {false, GAMEPAD, false, -1},    {false, GAMEPAD, true, 0},
    };
    auto status = content.get<Component::Status>("Game", "status");
    auto mode = content.get<Component::Simple<Input_mode>>("Interface", "input_mode");
    // The chooser behind Fast_forward:image is evaluated again at each request against the current
    // status, mode and signal.
    auto chooser = content.request<Component::Functional_conditional>("Fast_forward", "image");
    ASSERT_TRUE(chooser);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cutscene) + " " + std::to_string(c.mode) + " " +
                     std::to_string(c.wanted));
        // The status is shared across rows, so it is reset first and CUTSCENE pushed only where
        // the row has one.
        status->reset();
        if (c.cutscene)
            status->push(Status::CUTSCENE);
        mode->set(c.mode);
        // The request is the Key::time_speedup_wanted signal: emitted when wanted, otherwise
        // removed so an earlier row's emission does not carry over.
        if (c.wanted)
            content.emit(Key::time_speedup_wanted);
        else
            content.remove(Key::time_speedup_wanted, true);
        auto image = content.request<Image>("Fast_forward", "image");
        // A row with -1 expects no picture at all and skips the other checks.
        if (c.picture < 0) {
            EXPECT_FALSE(image);
            continue;
        }
        ASSERT_TRUE(image);
        // The image handed out is the very object the chooser holds at that moment.
        EXPECT_EQ(image.get(), Component::cast<Image>(chooser->get()).get());
        // Pictures are compared by their core: a throwaway Image named x built from the expected
        // file must share the core of the picture shown, which tells the file apart without
        // comparing pixels.
        EXPECT_EQ(image->core().get(),
                  std::make_shared<Image>("x", "image", c.picture == 0
                                                            ? "images/interface/ff0.png"
                                                            : "images/interface/ff1.png")
                      ->core()
                      .get());
        // Whichever file is shown, alpha, depth and origin stay the same.
        EXPECT_EQ(image->alpha(), 64);
        EXPECT_EQ(image->z(), Config::FAST_FORWARD);
        EXPECT_EQ(image->origin(), Point(64, 0));
        // Requesting the picture must leave the request signal as the row set it.
        EXPECT_TRUE(content.signal(Key::time_speedup_wanted) == c.wanted);
    }
}

// A room forced before read_init replaces the init file's start room.
TEST_F(Init_test, AForcedRoomWinsOverTheStartRoom) {
    load(game_entries());
    content.set<Component::Simple<std::string>>(Key::force_load_room, "lab");
    file_io.read_init();
    // With only the room forced, the origin read back is lab_test, not the init file's start.
    EXPECT_EQ(content.get<Component::Simple<std::string>>("Game", "new_room")->value(), "lab");
    EXPECT_EQ(content.get<Component::Simple<std::string>>("Game", "new_room_origin")->value(),
              "lab_test");

    // Forcing the origin as well replaces lab_test on the next read_init.
    content.set<Component::Simple<std::string>>(Key::force_load_origin, "door");
    file_io.read_init();
    EXPECT_EQ(content.get<Component::Simple<std::string>>("Game", "new_room_origin")->value(),
              "door");
    // variables: they follow the forced values
    content.get<Component::Simple<std::string>>(Key::force_load_room)->set("cellar");
    // new_room follows a later change of the forced variable without another read_init.
    EXPECT_EQ(content.get<Component::Simple<std::string>>("Game", "new_room")->value(), "cellar");
}

// One function loads quay from the global action intro, another sets the state of an item in a
// room never entered; the item's state must hold through the start and through a new game.
TEST_F(Init_test, AFunctionMayEnterARoomFromAGlobalActionAndItsChangesHoldAfterANewGame) {
    // a function that enters a room from a global action, one that changes an item of a room
    // not entered yet, and the global action they name
    const std::string init =
        replaced(init_yaml, "functions:\n",
                 "functions:\n  - id: go_quay\n    effect:\n      - load: [quay, intro]\n"
                 "  - id: open_door\n    effect:\n      - set: [door, open]\n");
    // The tower room and its door object exist only for open_door to name.
    auto entries = game_entries(init);
    entries.push_back(raw_entry("data/rooms/tower.yaml", "name: Tower\nobjects: [door]\n"));
    entries.push_back(
        raw_entry("data/objects/door.yaml", "label: Door\nstates: [{id: closed}, {id: open}]\n"));
    load(entries);
    file_io.read_init();
    // Yields (none) when the door has no state component, so a missing state fails with a readable
    // value.
    auto state_of_door = [&] {
        auto state = content.request<Component::Simple<std::string>>("door", "state");
        return state ? state->value() : std::string("(none)");
    };
    // closed is the first of the door's two states, so that is the value expected.
    EXPECT_EQ(state_of_door(), "closed") << "filed for the function's set";

    // A new game is played out by hand: a Blackscreen picture is stored, game_reset emitted, then
    // clean_content run, after which the door must still hold closed.
    content.set<Image>("Blackscreen", "image", 1920, 1080);
    content.emit(Key::game_reset);
    file_io.clean_content();
    EXPECT_EQ(state_of_door(), "closed") << "filed again after a new game, or a load";
}

// Four places load quay from the global action intro: the function go_quay, the global action
// ring, the tower's action leave and the bell's look verb; all are read at start, after a new game
// and after loading a save made in the tower.
TEST_F(Init_test, EveryPlaceAScriptStandsMayEnterARoomFromAGlobalActionAfterEveryReset) {
    // a load from the global action `intro` in a function, a global action, a room's action and
    // an item's verb, read at start, then again after a new game and after a load of a save
    // made in the room
    std::string init = replaced(
        replaced(init_yaml, "functions:\n",
                 "functions:\n  - id: go_quay\n    effect:\n      - load: [quay, intro]\n"),
        "actions: [intro]", "actions: [intro, ring]\ncharacters: [mara]");
    // Dropping the windows line leaves this game without the global window map.
    init = replaced(init, "windows: [map]\n", "");
    auto entries = game_entries(init);
    // the game's global objects, whole: they are read as the game reads them
    std::erase_if(entries,
                  [](const Packer::Entry& e) { return e.key.starts_with("data/objects/"); });
    // The fixture's object files are swapped for complete ones, each with coordinates, box
    // collision, a view and one state.
    for (const char* id : {"lamp", "key"})
        entries.push_back(raw_entry(std::string("data/objects/") + id + ".yaml",
                                    "name: It\ncoordinates: [1, 2, 3]\nbox_collision: true\n"
                                    "view: [0, 0]\nstates: [{id: here}]\n"));
    // ring's whole effect is the load of quay from intro.
    entries.push_back(raw_entry("data/actions/ring.yaml", "effect:\n  - load: [quay, intro]\n"));
    // leave both loads quay itself and calls go_quay, which loads it again.
    entries.push_back(raw_entry("data/rooms/tower.yaml",
                                "name: Tower\nobjects: [bell]\nactions:\n  - id: leave\n"
                                "    effect:\n      - load: [quay, intro]\n"
                                "      - func: [go_quay]\n"));
    // The bell's look verb becomes an action named bell_look, which read_again looks for.
    entries.push_back(raw_entry("data/objects/bell.yaml",
                                "name: Bell\ncoordinates: [1, 2, 3]\nbox_collision: true\n"
                                "view: [0, 0]\nstates: [{id: still}]\n"
                                "look:\n  effect:\n    - load: [quay, intro]\n"));
    // the player, whom a save names
    entries.push_back(raw_entry("data/characters/mara.yaml", character_file(false, "[default]")));
    // Each of mara's sprite sheets gets a test picture of the listed size, such as mara_idle at
    // 200 by 700.
    for (const auto& [sheet, width, height] :
         {std::tuple<const char*, unsigned, unsigned>{"mara_idle", 200, 700},
          {"mara_head", 60, 40},
          {"mara_mouth", 110, 20}})
        entries.push_back(image_entry(std::string("images/characters/") + sheet + ".png",
                                      test_image(width, height)));
    load(entries);
    // the clocks, which a save records
    save_components(content);
    // A second File_IO on the fixture's content does all the reading here, so read_room,
    // write_savefile and run act on the store that the checks query.
    System::File_IO reader(content);
    content.set<Image>("Blackscreen", "image", 1920, 1080);
    content.set<Component::Simple<std::function<void()>>>(Key::game_loading_callback, [] {});
    // After each reset the room in play must again be tower, and the actions read from the
    // globals, the room and the bell must all exist.
    auto read_again = [&] {
        EXPECT_EQ(content.value<Component::Simple<std::string>>(Key::game_current_room, ""),
                  "tower");
        EXPECT_TRUE(content.request<Component::Action>("ring", "action"));
        EXPECT_TRUE(content.request<Component::Action>("leave", "action"));
        EXPECT_TRUE(content.request<Component::Action>("bell_look", "action"));
    };
    // While this guard lives, a fatal check throws; the catch at the end turns any such exception
    // into a test failure with its text.
    const Throwing_fatal_checks fatal;
    try {
        // The start reads the init file and then enters tower, which the later checks expect as
        // the current room.
        reader.read_init();
        reader.read_room("tower");
        {
            SCOPED_TRACE("a new game");
            // game_reset begins a new game; tower is read again by hand before the checks.
            content.emit(Key::game_reset);
            reader.read_room("tower");
            read_again();
        }
        {
            SCOPED_TRACE("a load");
            // A player name and save id 1 let write_savefile write save_1.yaml to the fixture's
            // preference store; an empty read means no file was written.
            content.set<Component::Simple<std::string>>(Key::player_name, "mara");
            content.set<Component::Simple<std::string>>(Key::savegame_id, "1");
            reader.write_savefile();
            ASSERT_NE(pref.read("save_1.yaml"), "");
            // as the Load page asks for it: the store cleaned for a new game, the save read and
            // its room entered, in one frame
            ask_load(content, "1");
            ::testing::internal::CaptureStderr();
            // One run performs the whole load; standard error is captured around it and must stay
            // empty.
            reader.run();
            const std::string warnings = ::testing::internal::GetCapturedStderr();
            EXPECT_EQ(warnings, "");
            // A loaded game enters its room from the Saved_game origin and gets the player name
            // back from the save.
            EXPECT_EQ(content.value<Component::Simple<std::string>>(Key::game_new_room_origin, ""),
                      "Saved_game");
            EXPECT_EQ(content.value<Component::Simple<std::string>>(Key::player_name, ""), "mara");
            read_again();
        }
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
}

// Only the exact value true raises no_menu, while yes, false and an absent key leave it off; each
// min_orvane_version in the table, from 0.99.0 to 1.6.0, is accepted.
TEST_F(Init_test, NoMenuAndOlderVersionsPass) {
    struct Case {
        std::string no_menu;
        std::string version;
        bool signal;
    };
    const std::vector<Case> cases = {{"true", "1.6.0", true},
                                     {"false", "0.99.0", false},
                                     {"yes", "1.5.99", false},
                                     {"", "1.0.0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.no_menu + " " + c.version);
        // The content store outlives each case, so an earlier case's signal is removed before
        // reading.
        content.remove("Game", "no_menu", true);
        std::string init = replaced(init_yaml, "min_orvane_version: 1.6.0",
                                    "min_orvane_version: " + c.version);
        // An empty no_menu means no key at all; otherwise the key is prepended as the file's first
        // line.
        if (!c.no_menu.empty())
            init = "no_menu: " + c.no_menu + "\n" + init;
        load(game_entries(init));
        file_io.read_init();
        EXPECT_EQ(content.signal("Game", "no_menu"), c.signal);
    }
}

TEST_F(Init_test, WithoutAchievementsNoListAndNoNotificationPictures) {
    // Strips the three achievement entries, then the achievements key itself, leaving
    // achievement_notif in place.
    std::string init = replaced(init_yaml,
                                "  - [first, First step]\n  - [second, Second, 20]\n"
                                "  - [third, Third, 30, extra]\n",
                                "");
    init = replaced(init, "achievements:\n", "");
    load(game_entries(init));
    // The parser's record of reported keys is cleared before each captured read, here and in the
    // tests below.
    Third_party::Yaml::Node::forget_reported_keys();
    ::testing::internal::CaptureStderr();
    file_io.read_init();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    // With no achievements no list is built, and the notification pictures Star and
    // Yellow_left_circle are not loaded.
    EXPECT_FALSE(content.request<Component::Base>("Achievements", "list"));
    EXPECT_FALSE(content.request<Component::Base>("Star", "image"));
    EXPECT_FALSE(content.request<Component::Base>("Yellow_left_circle", "image"));
    // a key the game needs once it has achievements: ignored here, and not called unknown
    EXPECT_TRUE(std::regex_search(
        errors, std::regex("Warning: data/init\\.yaml:[0-9]+: achievement_notif is ignored "
                           "without achievements: its pictures show an achievement being "
                           "unlocked, and this game lists none\n")))
        << errors;
    // achievement_notif is still a known key, so it must not also be called unknown.
    EXPECT_EQ(errors.find("unknown key"), std::string::npos) << errors;
}

// A fixed text listed twice: the later entry replaces the earlier, as before, and the author
// reads where both stand (an Ok line copied for Cancel and left as it was gives Ok the Cancel
// icon).
TEST_F(Init_test, AFixedTextListedTwiceIsNamedWithBothLines) {
    // One way the text list ends: the line added after its last entry, the Ok text then expected,
    // the width of Ok_icon, and the exact warnings.
    struct Case {
        const char* what;
        const char* added; ///< after the last entry of text, at line 80
        const char* value;
        int icon_width; ///< of Ok_icon: ok is 60 wide, cancel 50
        std::string warnings;
    };
    // The second case adds id ok in lower case and is still reported as a second Ok, so ids match
    // after capitalising; having no icon, it keeps Ok's 60-wide icon while its text becomes Okay.
    const Case cases[] = {
        {"with its own icon", "  - {id: Ok, value: Cancel, icon: cancel}\n", "Cancel", 50,
         "Warning: data/init.yaml:80: text/42/id: Ok is listed twice in text, at lines 42 and "
         "80: the entry of line 80 replaces the one of line 42\n"},
        {"without an icon", "  - {id: ok, value: Okay}\n", "Okay", 60,
         "Warning: data/init.yaml:80: text/42/id: Ok is listed twice in text, at lines 42 and "
         "80: the entry of line 80 replaces the one of line 42, whose icon stays\n"},
        {"once", "", "Ok", 60, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string last = "  - {id: end_quit, value: Quit, icon: quit}\n";
        // The added line goes right after end_quit, the last entry of text, which puts it at the
        // line the warnings name.
        load(game_entries(replaced(init_yaml, last, last + c.added)));
        Third_party::Yaml::Node::forget_reported_keys();
        ::testing::internal::CaptureStderr();
        file_io.read_init();
        // The exact warning must be printed, and nothing at all when Ok is listed once.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.warnings);
        EXPECT_EQ(content.get<Component::Simple<std::string>>("Ok", "text")->value(), c.value);
        EXPECT_EQ(content.get<Image>("Ok_icon", "image")->width(), c.icon_width);
    }
}

// A global item's file is looked at as a room's item files are, once its reader is done: a key
// written twice there is named with both lines, and the first value is the one read.
TEST_F(Init_test, AKeyWrittenTwiceInAGlobalItemIsNamedWithBothLines) {
    // The map window's file is rewritten with image given twice, map first and missing second.
    std::vector<Packer::Entry> entries = game_entries();
    for (Packer::Entry& entry : entries)
        if (entry.key == "data/windows/map.yaml")
            entry = raw_entry(entry.key, "image: map\nimage: missing\n");
    load(entries);
    Third_party::Yaml::Node::forget_reported_keys();
    ::testing::internal::CaptureStderr();
    file_io.read_init();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Warning: data/windows/map.yaml:2: image is written twice, at lines 1 and 2: the "
              "first is read, the second is ignored\n");
    // The first value, map, is the one read, so the window's image loads.
    EXPECT_TRUE(content.request<Image>("map", "image"));
}

// The fixed texts and icons of the menus are needed only in a game with menus, the word that
// announces an achievement only in a game with achievements.
TEST_F(Init_test, TheMenusTextsAndIconsAreNeededOnlyWithMenus) {
    // The menu texts run from the phone entry to the end_quit entry, and that whole span is
    // erased.
    const std::string menu_texts_start = "  - {id: phone, value: Phone, icon: quit}\n";
    const std::string menu_texts_end = "  - {id: end_quit, value: Quit, icon: quit}\n";
    const std::size_t from = init_yaml.find(menu_texts_start);
    const std::size_t to = init_yaml.find(menu_texts_end);
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    std::string without_menus = init_yaml;
    // The length is to plus the last line's size minus from; with from 100, to 400 and the
    // 44-character end_quit line, 344 characters go, ending just after end_quit's newline.
    without_menus.erase(from, to + menu_texts_end.size() - from);
    // Removing the multi-line icon: quit lines and the icons of ok and cancel leaves entries that
    // exist but lack icons.
    without_menus = replaced(without_menus, "    icon: quit\n", "");
    without_menus = replaced(without_menus, "{id: ok, value: Ok, icon: ok}", "{id: ok, value: Ok}");
    without_menus = replaced(without_menus, "{id: cancel, value: Cancel, icon: cancel}",
                             "{id: cancel, value: Cancel}");
    const Throwing_fatal_checks throwing;
    // in a game with menus, the start stops naming what they lack
    load(game_entries(without_menus));
    // In a game with menus read_init must stop; its message names each missing entry with its icon
    // and lists Ok and Cancel as needing one.
    try {
        file_io.read_init();
        ADD_FAILURE() << "a game with menus started without their texts";
    } catch (const Fatal_check& stop) {
        const std::string message = stop.what();
        for (const char* lacking : {"Phone (with an icon)", "End_quit (with an icon)"})
            EXPECT_NE(message.find(lacking), std::string::npos) << message;
        EXPECT_NE(message.find("need an icon: Ok, Cancel"), std::string::npos) << message;
    }
    // in a game without menus, it does not
    load(game_entries("no_menu: true\n" + without_menus));
    // With no_menu: true on top, the same file reads without a stop and raises the signal.
    EXPECT_NO_THROW(file_io.read_init());
    EXPECT_TRUE(content.signal("Game", "no_menu"));
}

TEST_F(Init_test, TheAchievementWordIsNeededOnlyWithAchievements) {
    // The achievements list and the Achievement text are both removed first.
    std::string without_achievements =
        replaced(init_yaml,
                 "achievements:\n  - [first, First step]\n  - [second, Second, 20]\n"
                 "  - [third, Third, 30, extra]\n",
                 "");
    without_achievements =
        replaced(without_achievements, "  - {id: achievement, value: Achievement}\n", "");
    const Throwing_fatal_checks throwing;
    // without achievements, the start does not stop for the word
    load(game_entries(without_achievements));
    // With no achievements listed, a missing Achievement text does not stop the start.
    EXPECT_NO_THROW(file_io.read_init());
    EXPECT_FALSE(content.request<Component::Base>("Achievements", "list"));
    // with achievements listed, it stops naming it
    load(game_entries(replaced(init_yaml, "  - {id: achievement, value: Achievement}\n", "")));
    try {
        file_io.read_init();
        ADD_FAILURE() << "a game with achievements started without their word";
    } catch (const Fatal_check& stop) {
        // Keeping the list but dropping the word must stop with exactly this message, read through
        // text().
        EXPECT_EQ(stop.text(),
                  "data/init.yaml: the list text lacks entries the game shows: Achievement");
    }
}

// The per-user folder is named after the init file before anything there is read; the key is
// one the init reader knows.
TEST_F(Init_test, TheInitFileNamesThePerUserFolder) {
    using Names = std::pair<std::string, std::string>;
    struct Case {
        const char* what;
        std::string init;
        Names names;
    };
    // Without an init file or without user_folder the defaults quenlo and velmoor-demo apply; an
    // inline mapping and a game named ..lamp are read as written.
    const Case cases[] = {
        {"its own names",
         "user_folder:\n  organisation: Tidewater Games\n  game: lamp-2\n" + init_yaml,
         {"Tidewater Games", "lamp-2"}},
        {"no init file", "", {"quenlo", "velmoor-demo"}},
        {"its own names, inline",
         "user_folder: {organisation: tide, game: \"..lamp\"}\n" + init_yaml,
         {"tide", "..lamp"}},
        {"no user_folder", init_yaml, {"quenlo", "velmoor-demo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(game_entries(c.init));
        // The folder is named before read_init, and read back from SDL_file as organisation and
        // game.
        file_io.name_user_folder();
        EXPECT_EQ(Third_party::SDL_file::user_folder(), c.names);
        // With no init file read_init would stop, so only the folder names are checked.
        if (c.init.empty())
            continue;
        Third_party::Yaml::Node::forget_reported_keys();
        ::testing::internal::CaptureStderr();
        file_io.read_init();
        const std::string warnings = ::testing::internal::GetCapturedStderr();
        // user_folder must be a key the init reader knows, so reading it reports no unknown key.
        EXPECT_EQ(warnings.find("unknown key"), std::string::npos) << warnings;
    }
}

// The start parses the init file once: read_init reads the file that named the per-user folder,
// and a later read_init reads it afresh.
TEST_F(Init_test, TheStartReadsTheInitFileOnce) {
    // The packages are reloaded with another name between naming the folder and the first
    // read_init.
    load(game_entries());
    file_io.name_user_folder();
    load(game_entries(replaced(init_yaml, "name: Velmoor", "name: Elsewhere")));
    file_io.read_init();
    // The first read_init keeps the parse made for the folder, so it still reads Velmoor.
    EXPECT_EQ(content.get<Component::Simple<std::string>>("Game", "name")->value(), "Velmoor");
    file_io.read_init();
    // The second read_init parses the current packages and reads Elsewhere.
    EXPECT_EQ(content.get<Component::Simple<std::string>>("Game", "name")->value(), "Elsewhere");
}

// What --help names: the per-user folder that the game in a data folder would get, found
// without stopping whatever state its data are in (the game's start then says what is wrong).
TEST_F(Init_test, ThePlannedPerUserFolderIsFoundWithoutStopping) {
    using Names = std::pair<std::string, std::string>;
    const Names defaults{"quenlo", "velmoor-demo"};
    // A game folder under the fixture's preference root, rewritten for each case.
    const std::string folder = pref.root() + "/game/data/";
    struct Case {
        const char* what;
        std::string init; // empty: no init file
        Names names;
    };
    const Case cases[] = {
        {"its own names",
         "user_folder: {organisation: Tidewater Games, game: lamp-2}\n",
         {"Tidewater Games", "lamp-2"}},
        {"none", "name: Velmoor\n", defaults},
        {"no init file", "", defaults},
        {"a file the reader refuses", "user_folder: {organisation: [tide\n", defaults},
        {"a misspelled key", "user_folder: {organization: tide, game: lamp}\n", defaults},
        {"a name outside its place", "user_folder: {organisation: tide, game: ../lamp}\n",
         defaults},
        {"a single name", "user_folder: lamp\n", defaults},
    };
    // A fatal check would throw here, so EXPECT_NO_THROW catches a stop inside
    // planned_user_folder.
    const Throwing_fatal_checks throwing;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case packs a sound, plus the init file compressed when the case has one.
        std::vector<Packer::Entry> entries = {raw_entry("sounds/effects/step.ogg", "OggS")};
        if (!c.init.empty())
            entries.push_back(compressed_entry("data/init.yaml", c.init));
        Packer::write_packages(Packer::build(entries), folder);
        Names names;
        // planned_user_folder is static and reads the packages from the folder; every refused or
        // unreadable case must come back as the defaults.
        EXPECT_NO_THROW(names = System::File_IO::planned_user_folder(folder));
        EXPECT_EQ(names, c.names);
    }
    // damage past the package that holds the init file does not hide its names
    Packer::write_packages(Packer::build({raw_entry("data/init.yaml", cases[0].init),
                                          raw_entry("sounds/effects/step.ogg", "OggS")}),
                           folder);
    // sounds.data is cut to 3 bytes, damaging the package that does not hold the init file.
    std::filesystem::resize_file(folder + "sounds.data", 3);
    EXPECT_EQ(System::File_IO::planned_user_folder(folder), cases[0].names);
    // no game at all
    std::filesystem::remove_all(folder);
    // With the folder gone the defaults come back, again without stopping.
    EXPECT_EQ(System::File_IO::planned_user_folder(folder), defaults);
}

using Init_DeathTest = File_IO_test;

// Each case swaps one line of the init file and expects the start to exit with code 1, printing
// the message as a regex that begins a line of standard error.
TEST_F(Init_DeathTest, BrokenInitFilesStopWithAMessage) {
    struct Case {
        std::string line;
        std::string by;
        std::string message;
        /// The start room's file in place of the game's, when given.
        std::string room = {};
    };
    // Messages are regexes; a case that also gives room swaps the quay room's file for that text.
    std::vector<Case> cases = {
        // a newer engine than this one: named with the file, the line and the key
        {"min_orvane_version: 1.6.0", "min_orvane_version: 1.6.1",
         "data/init.yaml:3: min_orvane_version 1.6.1 is incompatible with Orvane 1.6.0-mit: the "
         "game needs Orvane 1.6.1 or newer\n"},
        {"min_orvane_version: 1.6.0", "min_orvane_version: 1.10.0",
         "data/init.yaml:3: min_orvane_version 1.10.0 is incompatible with Orvane 1.6.0-mit"},
        {"min_orvane_version: 1.6.0", "min_orvane_version: 2.0.0",
         "data/init.yaml:3: min_orvane_version 2.0.0 is incompatible with Orvane 1.6.0-mit: the "
         "game needs Orvane 2.0.0 or newer\n"},
        {"min_orvane_version: 1.6.0", "min_orvane_version: 2.0b.1",
         "data/init.yaml:3: min_orvane_version 2.0b.1 is incompatible"},
        {"min_orvane_version: 1.6.0", "min_orvane_version: 1.6",
         "data/init.yaml:[0-9]+: min_orvane_version 1.6 is not a version number: write three "
         "numbers joined by points, such as 1.6.0"},
        {"min_orvane_version: 1.6.0", "min_orvane_version: \"\"",
         "data/init.yaml:[0-9]+: min_orvane_version  is not a version number"},
        {"min_orvane_version: 1.6.0", "min_orvane_version: 4294967.0.0",
         "data/init.yaml:[0-9]+: min_orvane_version 4294967.0.0 is not a version number"},
        // every short list
        {"loading_spin: [spinner, 4]", "loading_spin: [spinner]",
         "data/init\\.yaml:[0-9]+: Item 1 of loading_spin out of range in Yaml input \\(size "
         "1\\)\n"},
        {"loading_spin: [spinner, 4]", "loading_spin: [spinner, 0]",
         "data/init\\.yaml:[0-9]+: loading_spin/1 is 0: the spinner's picture holds at least one "
         "frame\n"},
        {"code_results: [ok, ko]", "code_results: [ok]",
         "data/init\\.yaml:[0-9]+: Item 1 of code_results out of range"},
        {"  - [first, First step]", "  - [first]",
         "data/init\\.yaml:[0-9]+: Item 1 of achievements/0 out of range in Yaml input \\(size "
         "1\\)\n"},
        {"achievement_notif: [left, right, star]", "achievement_notif: [left, right]",
         "data/init\\.yaml:[0-9]+: Item 2 of achievement_notif out of range"},
        {"cursor: [c0, c1, c2, c3]", "cursor: [c0, c1]",
         "data/init\\.yaml:[0-9]+: Item 3 of cursor out of range in Yaml input \\(size 2\\)\n"},
        {"circle: [c_l, c_r, c_sel, w_l, w_r]", "circle: [c_l, c_r]",
         "data/init\\.yaml:[0-9]+: Item 2 of circle out of range"},
        {"circle: [c_l, c_r, c_sel, w_l, w_r]", "circle: [c_l, c_r, c_sel, w_l]",
         "data/init\\.yaml:[0-9]+: Item 4 of circle out of range"},
        {"inventory_arrows: [aleft, aright]", "inventory_arrows: [aleft]",
         "data/init\\.yaml:[0-9]+: Item 1 of inventory_arrows out of range"},
        {"load: [quay, start]", "load: [quay]", "data/init\\.yaml:[0-9]+: Item 1 of load out of range"},
        {"playstation: [p0, p1, p2, p3]", "playstation: [p0, p1, p2]",
         "data/init\\.yaml:[0-9]+: Item 3 of playstation out of range"},
        {"fast_forward: [ff0, ff1]", "fast_forward: [ff0]",
         "data/init\\.yaml:[0-9]+: Item 1 of fast_forward out of range"},
        {"menu_arrows: [ml, mr]", "menu_arrows: [ml]",
         "data/init\\.yaml:[0-9]+: Item 1 of menu_arrows out of range"},
        {"menu_oknotok: [ok, cancel]", "menu_oknotok: [ok]",
         "data/init\\.yaml:[0-9]+: Item 1 of menu_oknotok out of range"},
        {"menu_buttons: [main, settings]", "menu_buttons: []",
         "data/init\\.yaml:[0-9]+: Item 1 of menu_buttons out of range"},
        {"menu_support: [support_text, support_button]", "menu_support: [support_text]",
         "data/init\\.yaml:[0-9]+: Item 1 of menu_support out of range"},
        // missing keys, bad steps, missing files
        {"  combine: {label: Combine}\n", "",
         "data/init.yaml:[0-9]+: required key combine is missing from default\n"},
        {"  - id: back\n    value: Back\n", "  - id: back\n",
         "data/init.yaml:[0-9]+: required key value \\(the text shown\\) is missing from "
         "text/1\n"},
        {"      - look: []\n", "      - {look: [], talk: []}\n",
         "data/init\\.yaml:[0-9]+: Checking for nstring in non-singular input "
         "\\(functions/1/effect/1\\)\n"},
        {"      - talk: [Player, ARG0]\n", "      - func: [greet, ARG0]\n",
         "data/init\\.yaml:[0-9]+: Function calls itself while reading Default_look:0: Greet -> "
         "Say -> Greet\n"},
        {"objects: [lamp, key]", "objects: [lamp, door]",
         "data/init\\.yaml:[0-9]+: Can't open data/objects/door\\.yaml\n"},
        // the init file lists its items by name only: one written inline is named where it
        // stands, with the file it needs, never read as a file without a name
        {"actions: [intro]", "actions:\n  - id: ring\n    effect: []\n",
         "data/init.yaml:31: actions/0: the item ring is written inline, but the init file "
         "lists its items by name only: give it its own file data/actions/ring.yaml and list it "
         "here as ring\n"},
        {"sounds: []", "sounds:\n  - {id: bell, sound: click}\n",
         "data/init.yaml:33: sounds/0: the item bell is written inline, but the init file lists "
         "its items by name only: give it its own file data/sounds/bell.yaml and list it here as "
         "bell\n"},
        {"objects: [lamp, key]", "objects: [lamp, {name: Key}]",
         "data/init.yaml:31: objects/1: an item is written inline, but the init file lists its "
         "items by name only: give it its own file data/objects/<id>.yaml and list it here by "
         "its id\n"},
        {"objects: [lamp, key]", "objects: [lamp, \"\"]",
         "data/init.yaml:31: objects/1 is empty: the init file lists its items by name, each "
         "read from data/objects/<name>.yaml\n"},
        // what the file names, checked as it is read
        {"load: [quay, start]", "load: [qauy, start]",
         "data/init.yaml:[0-9]+: load: there is no room qauy: data/rooms/qauy.yaml is not in the "
         "packages \\(did you mean quay\\?\\)"},
        // the start room, looked at as the init file names it: one that does not parse (packed
        // by hand, past the packer's check) is named at its own line
        {"load: [quay, start]", "load: [quay, start]",
         "data/rooms/quay\\.yaml:4: Failed parsing Yaml file: .*a tab indents this line",
         "name: Quay\nactions:\n  - id: start\n\teffect: []\n"},
        {"load: [quay, start]", "load: [quay, strat]",
         "data/init.yaml:[0-9]+: load: strat is no action of the room quay nor a global one: "
         "entering the room from there would stop the game \\(did you mean start\\?\\)"},
        {"      - func: [say, ARG0]\n", "      - func: [sya, ARG0]\n",
         "data/init.yaml:[0-9]+: in function greet, func: sya is no function of data/init.yaml "
         "\\(did you mean say\\?\\)"},
        {"icon: icon", "icon: icn",
         "data/init.yaml:[0-9]+: icon: images/interface/icn.png is not in the packages \\(did you "
         "mean icon\\?\\)"},
        {"click_sound: click", "click_sound: click.ogg",
         "data/init.yaml:[0-9]+: click_sound: sounds/effects/click.ogg.ogg is not in the packages: "
         "name it without its extension"},
        {"dialog_font: DejaVuSans", "dialog_font: DejaVuSerif",
         "data/init.yaml:[0-9]+: dialog_font: fonts/DejaVuSerif.ttf is not in the packages"},
        {"name: Velmoor\n", "",
         "data/init.yaml:[0-9]+: required key name \\(the game's name, the window's title\\) is "
         "missing\n"},
        // a file of another shape is no missing file
        {init_yaml, "- name: Velmoor\n- icon: icon\n",
         "data/init.yaml:1: the top level of the file must be a mapping of keys \\(one \"key: "
         "value\" per line\\), but it is a list"},
        {"name: Velmoor\n", "name: Velmoor\nuser_folder: {organisation: a/b, game: lamp}\n",
         "data/init.yaml:[0-9]+: user_folder/organisation \"a/b\" holds a path separator"},
        {"name: Velmoor\n", "name: Velmoor\nuser_folder: [tide, lamp]\n",
         "data/init.yaml:[0-9]+: user_folder must be a mapping of organisation and game"},
        {"name: Velmoor\n", "name: Velmoor\nuser_folder: {organisation: tide, game: [a, b]}\n",
         "data/init.yaml:[0-9]+: user_folder/game \"\" is not a single name"},
        // a single value or a mapping where a list belongs, in the lists written one entry a
        // line (the entries left under a key of their own) and in nested ones
        {"achievements:\n", "achievements: first\nold_achievements:\n",
         "data/init.yaml:12: achievements takes a list: write it as - first\n"},
        {"  - [first, First step]\n  - [second, Second, 20]\n  - [third, Third, 30, extra]\n",
         "  first: First step\n",
         "data/init.yaml:12: achievements takes a list, not a mapping: begin each entry with a "
         "dash, as - first: First step\n"},
        {"  - [first, First step]", "  - first",
         "data/init.yaml:13: achievements/0 takes a list: write it as \\[first\\]\n"},
        {"  - [first, First step]", "  - {first: First step}",
         "data/init.yaml:13: achievements/0 takes a list, not a mapping: begin each entry with a "
         "dash, as - first: First step\n"},
        {"functions:\n", "functions: say\nold_functions:\n",
         "data/init.yaml:21: functions takes a list: write it as - say\n"},
        {"functions:\n", "functions: {say: hello}\nold_functions:\n",
         "data/init.yaml:21: functions takes a list, not a mapping: begin each entry with a dash, "
         "as - say: hello\n"},
        {"      - talk: [Player, ARG0]\n", "        talk: [Player, ARG0]\n",
         "data/init.yaml:23: functions/0/effect takes a list, not a mapping: begin each entry "
         "with a dash, as - talk: \\.\\.\\.\n"},
        {"      - talk: [Player, ARG0]\n", "      - talk: Player\n",
         "data/init.yaml:24: functions/0/effect/0/talk takes a list: write it as "
         "\\[Player\\]\n"},
        {"text:\n", "text: quit\nold_text:\n",
         "data/init.yaml:[0-9]+: text takes a list: write it as - quit\n"},
        {"text:\n", "text: {quit: Quit}\nold_text:\n",
         "data/init.yaml:[0-9]+: text takes a list, not a mapping: begin each entry with a dash, "
         "as - quit: Quit\n"},
        {"    effect:\n      - func: [greet, Hi]\n      - talk: [Player, Nothing]\n",
         "    effect: greet\n",
         "data/init.yaml:[0-9]+: default/look/effect takes a list: write it as \\[greet\\]\n"},
    };
    // every list written on one line: as a single value, and as a mapping
    for (const char* list :
         {"loading_spin: [spinner, 4]", "code_results: [ok, ko]",
          "achievement_notif: [left, right, star]", "cursor: [c0, c1, c2, c3]",
          "inventory_arrows: [aleft, aright]", "windows: [map]", "actions: [intro]",
          "objects: [lamp, key]", "sounds: []", "load: [quay, start]",
          "circle: [c_l, c_r, c_sel, w_l, w_r]", "playstation: [p0, p1, p2, p3]",
          "fast_forward: [ff0, ff1]", "menu_arrows: [ml, mr]", "menu_oknotok: [ok, cancel]",
          "menu_buttons: [main, settings]", "menu_support: [support_text, support_button]"}) {
        // Two cases are added per one-line list: the key with a single value and with a mapping;
        // fast_forward: [ff0, ff1] becomes fast_forward: ff0, expected to say takes a list: write
        // it as - ff0.
        const std::string line = list;
        const std::string key = line.substr(0, line.find(':'));
        cases.push_back({line, key + ": ff0",
                         "data/init.yaml:[0-9]+: " + key + " takes a list: write it as - ff0\n"});
        cases.push_back({line, key + ": {ff0: ff1}",
                         "data/init.yaml:[0-9]+: " + key +
                             " takes a list, not a mapping: begin each entry with a dash, as - "
                             "ff0: ff1\n"});
    }
    // The parent's mixer is reset; each child emplaces a fresh one before loading.
    mixer.reset();
    const Orvane::Test::Forked_death_tests forked;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.by);
        // c.line is replaced by c.by in the fixture's init text, and the child reads the config
        // before the init file.
        const std::string init = replaced(init_yaml, c.line, c.by);
        // loaded in the child only, so that each case builds one set of packages
        EXPECT_EXIT(
            {
                mixer.emplace();
                std::vector<Packer::Entry> entries = game_entries(init);
                for (Packer::Entry& entry : entries)
                    if (!c.room.empty() && entry.key == "data/rooms/quay.yaml")
                        entry = raw_entry(entry.key, c.room);
                // not load(): the death test holds standard error already
                load_packages(entries);
                file_io.read_config();
                file_io.read_init();
            },
            ::testing::ExitedWithCode(1), "(^|\n)" + c.message);
    }
}

// The locale file's two lists, written as a single value or as a mapping: no language and no
// line would be read.
TEST_F(Init_DeathTest, ALocaleListThatIsNoListStopsWithTheListItShouldBe) {
    struct Case {
        std::string line;
        std::string by;
        std::string message;
    };
    // Each case turns one of locale.yaml's two lists, locales or lines, into a single value or a
    // mapping; the message gives the line and the list form to write.
    const std::vector<Case> cases = {
        {"locales:\n", "locales: en_US\nold_locales:\n",
         "data/locale.yaml:1: locales takes a list: write it as - en_US\n"},
        {"  - {id: en_US, description: English}\n  - {id: fr_FR, description: Français}\n",
         "  id: en_US\n  description: English\n",
         "data/locale.yaml:1: locales takes a list, not a mapping: begin each entry with a dash, "
         "as - id: en_US\n"},
        {"lines:\n", "lines: Quit\nold_lines:\n",
         "data/locale.yaml:4: lines takes a list: write it as - Quit\n"},
        {"lines:\n", "lines: {en_US: Quit, fr_FR: Quitter}\nold_lines:\n",
         "data/locale.yaml:4: lines takes a list, not a mapping: begin each entry with a dash, as "
         "- en_US: Quit\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.by);
        const std::string locale = replaced(locale_yaml, c.line, c.by);
        // The changed locale text goes in as game_entries' second argument beside the unchanged
        // init file.
        EXPECT_EXIT(
            {
                load(game_entries(init_yaml, locale));
                file_io.read_init();
            },
            ::testing::ExitedWithCode(1), "(^|\n)" + c.message);
    }
}

// A font or sound file that the engine cannot read is named with the key of the init file
// that names it, not only as a package entry.
TEST_F(Init_DeathTest, AFontFileThatIsNoFontIsNamedWithItsKey) {
    // The init file names DejaVuSerif, and a file of that name is packed holding HTML, so it is in
    // the packages but cannot load as a font.
    std::vector<Packer::Entry> entries =
        game_entries(replaced(init_yaml, "dialog_font: DejaVuSans", "dialog_font: DejaVuSerif"));
    entries.push_back(raw_entry("fonts/DejaVuSerif.ttf", "<html>not a font</html>"));
    EXPECT_EXIT(
        {
            load(entries);
            file_io.read_init();
        },
        ::testing::ExitedWithCode(1),
        "data/init.yaml:[0-9]+: dialog_font: cannot load the font fonts/DejaVuSerif.ttf");
}

// Every fixed text and icon a game lacks is named at once, with the init file, so that the
// author mends them all in one round, before anyone plays.
TEST_F(Init_DeathTest, MissingFixedTextsStopOnceNamingEveryOne) {
    // A case applies several text replacements, then expects one stop that lists every entry
    // lacking text and then every one lacking an icon.
    struct Case {
        std::vector<std::pair<std::string, std::string>> changes;
        std::string message;
    };
    // The second case removes ok, end_new_game and game_time; ok and end_new_game, missing whole,
    // are named once with (with an icon) rather than in a separate icon list.
    const std::vector<Case> cases = {
        {{{"  - {id: switch_target, value: Switch}\n", ""},
          {"  - {id: you_got, value: You got}\n", ""},
          {"{id: phone, value: Phone, icon: quit}", "{id: phone, value: Phone}"}},
         "data/init.yaml: the list text lacks entries the game shows: Switch_target, You_got; "
         "these entries of the list text need an icon: Phone\n"},
        // an entry missing whole is named once, with the icon it lacks too
        {{{"  - {id: ok, value: Ok, icon: ok}\n", ""},
          {"  - {id: end_new_game, value: Again, icon: quit}\n", ""},
          {"  - {id: game_time, value: time}\n", ""}},
         "data/init.yaml: the list text lacks entries the game shows: Ok (with an icon), "
         "Game_time, End_new_game (with an icon)\n"},
        {{{"{id: cancel, value: Cancel, icon: cancel}", "{id: cancel, value: Cancel}"}},
         "data/init.yaml: these entries of the list text need an icon: Cancel\n"},
        // a game with achievements announces them with this word
        {{{"  - {id: achievement, value: Achievement}\n", ""}},
         "data/init.yaml: the list text lacks entries the game shows: Achievement\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string init = init_yaml;
        for (const auto& [line, by] : c.changes)
            init = replaced(init, line, by);
        // Unlike the other death tests, the expected message passes through literal, so its
        // parentheses are not written as regex escapes.
        EXPECT_EXIT(
            {
                load(game_entries(init));
                file_io.read_init();
            },
            ::testing::ExitedWithCode(1), "(^|\n)" + literal(c.message));
    }
}

TEST_F(Init_DeathTest, MissingInitOrLocaleFileStops) {
    // An empty init text packs no init file, so read_init stops on opening it.
    EXPECT_EXIT(
        {
            load(game_entries(""));
            file_io.read_init();
        },
        ::testing::ExitedWithCode(1), "(^|\n)data/init\\.yaml: Can't open data/init\\.yaml\n");
    // A locale file whose lists are both empty stops at the empty locales list.
    EXPECT_EXIT(
        {
            load(game_entries(init_yaml, "locales: []\nlines: []\n"));
            file_io.read_init();
        },
        ::testing::ExitedWithCode(1), "(^|\n)data/locale\\.yaml: locales is empty\n");
}

} // namespace
} // namespace Orvane::Test
