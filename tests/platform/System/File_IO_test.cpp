/*
 * Tests the content cleaning of File_IO and the order in which one frame serves its requests. The
 * first test runs the shared `rows` table in each `Mode`. For every row, `file` creates a
 * component, `clean_content` runs, and the test checks whether that component is still present.
 * The next two tests fill scene state, emit the reset signal and clean. They then check what is
 * set back, what is dropped and which global items `file_io.calls` shows were read again. The last
 * test runs a `Noting_file_io` over a frame of queued requests and compares its log of served
 * requests.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Keys.h>
#include <Orvane/System/Step_keywords.h>

#include "support/File_IO_fixture.h"
#include "support/Noting_file_io.h"
#include "support/Save_store.h"

namespace Orvane::Test {
namespace {

using Component::Image;

// The three cleanings under test. `room_without_phones` is a room change in which the
// `phone_numbers` list is never created.
enum class Mode { room, room_without_phones, reset };

// One expectation. `global` makes `file` also emit `is_global` on the entity. `kept_room` and
// `kept_reset` say whether the component must still exist after a room-change cleaning or after a
// reset cleaning.
struct Row {
    const char* entity;
    const char* component;
    const char* type;
    bool global;
    bool kept_room;
    bool kept_reset;
};

// Files one component of the row's type.
void file(Content& content, const Row& row) {
    // Copied into a `std::string` so the comparisons below compare text, not `const char*`
    // pointers.
    const std::string type = row.type;
    if (type == "string") {
        content.set<Component::Simple<std::string>>(row.entity, row.component, "text");
    } else if (type == "int") {
        content.set<Component::Simple<int>>(row.entity, row.component, 4);
    } else if (type == "double") {
        content.set<Component::Simple<double>>(row.entity, row.component, 1.5);
    } else if (type == "position") {
        content.set<Component::Absolute_position>(row.entity, row.component, Point(1, 2), false);
    } else if (type == "image") {
        content.set<Image>(row.entity, row.component, 10, 10);
    } else if (type == "signal") {
        // This case emits a signal instead of setting a value. The test still looks it up through
        // `request<Component::Base>`, so `door:signal` kept after a room change means the signal
        // survived.
        content.emit(row.entity, row.component);
    } else if (type == "achievements") {
        content.set<Component::Vector<std::string>>(row.entity, row.component,
                                                    std::vector<std::string>{"lamp_lit"});
    } else if (type == "list") {
        // The list holds an entity name that is also a row. The first test expects that entity's
        // label to be kept only while this list exists.
        content.set<Component::Vector<std::string>>(row.entity, row.component,
                                                    std::vector<std::string>{"0612345678"});
    } else if (type == "int through conditional" || type == "string through conditional") {
        // The selector state is built on its own and never set in `content`. Its case "a" matches
        // the single branch added below, so both conditional types pick their branch.
        auto state = std::make_shared<Component::Simple<std::string>>(row.entity, "case", "a");
        auto conditional = content.set<Component::Simple_conditional<std::string>>(
            row.entity, row.component, state);
        if (type == "int through conditional")
            conditional->add("a", std::make_shared<Component::Simple<int>>(row.entity, "v", 1));
        else
            conditional->add("a",
                             std::make_shared<Component::Simple<std::string>>(row.entity, "v", ""));
    }
    // Emitted after the component. This is why `gate:image` is kept after a room change while
    // `door:image`, with the same type and no flag, is dropped.
    if (row.global)
        content.emit(row.entity, "is_global");
}

// Example: `Finishing_x:value` is kept after a room change and dropped after a reset.
// `Interface:label` and the achievement `lamp_lit` stay in both cases, while `lamp_unlit`, which
// the list does not name, is dropped in both.
const std::vector<Row> rows = {
    {"Comment_0", "image", "image", false, false, false},
    {"Finishing_x", "image", "image", false, false, false},
    {"Finishing_x", "value", "int", false, true, false},
    {"Interface", "label", "string", false, true, true},
    {"Game", "name", "string", false, true, true},
    {"door", "state", "string", false, true, false},
    {"door", "position", "position", false, true, false},
    {"door", "signal", "signal", false, true, false},
    {"door", "image", "image", false, false, false},
    {"gate", "image", "image", true, true, false},
    {"gate", "label", "string", true, true, false},
    {"music", "resume_at", "double", false, true, false},
    {"counter", "value", "int", false, true, false},
    {"counter", "label", "string", false, false, false},
    {"switch", "value", "int through conditional", false, true, false},
    {"lever", "value", "string through conditional", false, false, false},
    {"phone_numbers", "list", "list", false, true, false},
    {"0612345678", "label", "string", false, true, false},
    {"0799999999", "label", "string", false, false, false},
    // an achievement with an id of the game's own: its text, value and unlocking stay
    {"Achievements", "list", "achievements", false, true, true},
    {"lamp_lit", "text", "string", false, true, true},
    {"lamp_lit", "value", "int", false, true, true},
    {"lamp_lit", "done", "signal", false, true, true},
    {"lamp_unlit", "text", "string", false, false, false},
};

using Cleaning_test = File_IO_test;

TEST_F(Cleaning_test, EachComponentIsKeptOrDroppedByItsKindAndTheMode) {
    for (Mode mode : {Mode::room, Mode::room_without_phones, Mode::reset}) {
        SCOPED_TRACE(mode == Mode::room ? "room change"
                     : mode == Mode::reset ? "reset"
                                           : "room change without phone numbers");
        // Each mode starts from empty content and rebuilds the same fixed components, game entries
        // and locale, so no mode sees what the previous one left behind.
        content.clear();
        fixed_components();
        load(game_entries());
        file_io.read_locale();
        content.set<Image>("Blackscreen", "image", 1920, 1080);
        // In `room_without_phones` the list is never created, so its number entity loses the list
        // that kept its label.
        for (const Row& row : rows)
            if (mode != Mode::room_without_phones || std::string(row.entity) != "phone_numbers")
                file(content, row);
        // A reset differs from a room change only by this signal being set before the cleaning.
        if (mode == Mode::reset)
            content.emit(Key::game_reset);
        file_io.clean_content();
        for (const Row& row : rows) {
            if (mode == Mode::room_without_phones && std::string(row.entity) == "phone_numbers")
                continue;
            // The number named only in the list flips to dropped without the list. `0799999999`,
            // which no list names, is expected dropped in every mode.
            bool expected = mode == Mode::reset ? row.kept_reset : row.kept_room;
            if (mode == Mode::room_without_phones && std::string(row.entity) == "0612345678")
                expected = false;
            EXPECT_EQ(content.request<Component::Base>(row.entity, row.component) != nullptr,
                      expected)
                << row.entity << ":" << row.component << " (" << row.type << ")";
        }
        // In every mode the cleaning consumes the reset signal and leaves `clear_managers` and
        // `Dialog:clean` signals set.
        EXPECT_FALSE(content.signal(Key::game_reset));
        EXPECT_TRUE(content.signal("Game", "clear_managers"));
        EXPECT_TRUE(content.signal("Dialog", "clean"));
    }
}

TEST_F(Cleaning_test, AResetRestartsTheSceneAndReadsTheGlobalItemsAgain) {
    load(game_entries());
    file_io.read_locale();
    auto blackscreen = content.set<Image>("Blackscreen", "image", 1920, 1080);
    // Each of these values is pushed away from its start so the assertions can see it restored.
    // The blackscreen goes from off with alpha 3 back to on with 255, and the camera returns to
    // (0, 0).
    blackscreen->on() = false;
    blackscreen->set_alpha(3);
    content.get<Component::Position>("Camera", "position")->set(Point(500, 20));
    auto zoom = content.get<Component::Simple<double>>("Camera", "zoom");
    zoom->set(2.0);
    // Marked unaltered after the change, so `was_altered()` being true afterwards shows the reset
    // wrote the zoom again.
    zoom->mark_as_unaltered();
    auto status = content.get<Component::Status>("Game", "status");
    // Two states pushed. After the reset the status still has two entries and reports `LOCKED`.
    status->push(Status::IN_MENU);
    status->push(Status::PAUSE);
    content.get<Component::Action>("Logic", "action")->add(System::make_step("talk", {"a"}));
    for (const char* c : {"action", "triggered_action"})
        content.set<Component::Action>("Character", c);
    content.set<Component::Simple<std::string>>("Game", "current_dialog", "d");
    content.set<Component::Simple<std::string>>("Player", "name", "mara");
    content.set<Component::Simple<std::string>>("Follower", "name", "pip");

    // the inventory: an image, no image at all, and a conditional that selects nothing
    auto key = content.set<Image>("Key", "image", 10, 10);
    auto state = content.set<Component::Simple<std::string>>("Empty", "case", "none");
    content.set<Component::Simple_conditional<std::string>>("Empty", "image", state);
    // "Ghost" has no component at all. The reset must still empty the inventory with it inside.
    auto inventory = content.get<Component::Inventory>("Game", "inventory");
    for (const char* item : {"Key", "Ghost", "Empty"})
        inventory->add(item);

    content.emit(Key::game_reset);
    file_io.clean_content();

    EXPECT_TRUE(blackscreen->on());
    EXPECT_EQ(blackscreen->alpha(), 255);
    EXPECT_EQ(content.get<Component::Position>("Camera", "position")->value(), Point(0, 0));
    EXPECT_EQ(zoom->value(), 1.0);
    EXPECT_TRUE(zoom->was_altered());
    EXPECT_EQ(status->size(), 2u);
    EXPECT_TRUE(status->is(Status::LOCKED));
    EXPECT_EQ(content.get<Component::Action>("Logic", "action")->size(), 0u);
    for (const auto& [e, c] : {std::pair{"Character", "action"},
                               std::pair{"Character", "triggered_action"},
                               std::pair{"Game", "current_dialog"}, std::pair{"Player", "name"},
                               std::pair{"Follower", "name"}})
        EXPECT_FALSE(content.request<Component::Base>(e, c)) << e << ":" << c;
    // The inventory key's image is switched off as well as removed from the inventory.
    EXPECT_FALSE(key->on());
    EXPECT_EQ(inventory->size(), 0u);
    // The fixture's recorded reads: the global items are read again, in this order, as part of the
    // reset.
    EXPECT_EQ(file_io.calls, (std::vector<std::string>{"objects:lamp global", "objects:key global",
                                                       "windows:map global",
                                                       "actions:intro global"}));
}

// A lock result whose end is still scheduled on `Logic:action` must be removed by a reset, even
// though the cleaning otherwise keeps this kind of component.
TEST_F(Cleaning_test, AResetTakesACodeLockResultPictureWhoseEndWasPending) {
    load(game_entries());
    file_io.read_locale();
    content.set<Image>("Blackscreen", "image", 1920, 1080);
    // a lock solved just before the restart: its picture waits on Logic:action for its end
    auto logic_action = content.get<Component::Action>("Logic", "action");
    auto result = content.set<Image>("Code_result", "image", 10, 10);
    // Two scheduled entries. After the reset the schedule is empty, and the pending `lock_quit`
    // never emits `code:quit`.
    logic_action->schedule(5.0, Component::Action::Kind::lock_result, result);
    logic_action->schedule(4.6, Component::Action::Kind::lock_quit,
                           std::make_shared<Component::Signal>("code", "quit"));
    content.set<Image>("Code_success", "image", 10, 10);

    content.emit(Key::game_reset);
    file_io.clean_content();

    EXPECT_FALSE(content.request<Component::Base>("Code_result", "image"))
        << "a system component, which the cleaning keeps, and whose end is gone";
    // The success picture was not scheduled and survives.
    EXPECT_TRUE(content.request<Component::Base>("Code_success", "image"));
    EXPECT_TRUE(logic_action->scheduled().empty());
    EXPECT_FALSE(content.signal("code", "quit")) << "the restart closes nothing: a new game starts";
}

// The requests of a frame in their order; the load of a usable save resets the game and its
// room is read in the same run. What fills the emptied game is the save checked before the
// reset: no save is read once the store is emptied.
TEST_F(File_IO_test, RequestsAreServedInOrderAndALoadedSaveGetsItsRoomInTheSameFrame) {
    // a usable save in slot 3: the load is checked before the game is reset
    pref.write("save_3.yaml", "time: 1.0\nroom: \"saved_room\"\nplayer: \"mara\"\ncamera: 0\n"
                              "inventory:\ncharacters:\nstates:\nsignals:\npositions:\n"
                              "integers:\nhidden:\nactive_animations:\n");
    load_packages({raw_entry("data/init.yaml", "name: Test\n"),
                   raw_entry("data/rooms/saved_room.yaml", "name: Saved\ncharacters: [mara]\n"),
                   raw_entry("data/characters/mara.yaml", character_file())});
    // what the reset of a load sets back
    content.set<Image>("Blackscreen", "image", 10, 10);
    // A room component that the reset caused by the load must drop.
    content.set<Component::Simple<std::string>>("room_thing", "label", "dropped by the load");
    // Serves the queued requests and notes each one it handles in `log`.
    Noting_file_io noting(content);
    // Each entry is split at the colon into entity and component, so "Game:load" emits the `load`
    // signal on `Game`.
    for (const char* s : {"Game:config_changed", "Game:save", "Time:speedup", "Game:load"}) {
        const std::string key = s;
        content.emit(key.substr(0, key.find(':')), key.substr(key.find(':') + 1));
    }
    // Both a save id and a new room "hall" are queued. The log expects `saved_room`, so the room
    // from the loaded save takes the place of the requested one.
    content.set<Component::Simple<std::string>>(Key::savegame_id, "3");
    content.set<Component::Simple<std::string>>("Game", "new_room", "hall");
    noting.run();
    // The expected order is the room read first, then the save file, then the config.
    // `Time:speedup` writes nothing.
    EXPECT_EQ(noting.log, (std::vector<std::string>{"read_room saved_room", "write_savefile",
                                                     "write_config"}));
    // The player, saved time and loaded flag come from the save file that was checked before the
    // reset.
    EXPECT_TRUE(content.value<Component::Boolean>(Key::savegame_loaded, false));
    EXPECT_EQ(content.value<Component::Simple<std::string>>(Key::player_name, ""), "mara");
    EXPECT_EQ(content.value<Component::Simple<double>>(Key::clock_saved_time, 0.0), 1.0);
    EXPECT_FALSE(content.request<Component::Base>("room_thing", "label"));
    // Every request component and signal is consumed by the run, while the notification and
    // manager clears are left set.
    EXPECT_FALSE(content.request<Component::Base>(Key::savegame_id));
    EXPECT_FALSE(content.request<Component::Base>("Game", "new_room"));
    for (const char* s : {"load", "save", "config_changed"})
        EXPECT_FALSE(content.signal("Game", s)) << s;
    EXPECT_FALSE(content.signal(Key::time_speedup));
    EXPECT_TRUE(content.signal("Game", "clear_notifications"));
    EXPECT_TRUE(content.signal("Game", "clear_managers"));

    // A second run has nothing left to serve, which shows that no request was left pending.
    noting.log.clear();
    noting.run();
    EXPECT_TRUE(noting.log.empty());
}

} // namespace
} // namespace Orvane::Test
