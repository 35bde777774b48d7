// The step engine and the frame of the logic system, driven by small actions built here, with
// the frame time set by the test.

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Path.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>

#include "support/Case_name.h"
#include "support/Logic_store.h"
#include "support/Sdl_fixture.h"
#include "support/Text.h"
#include "support/Translations.h"

namespace Orvane::Test {
namespace {

using Component::Action;
using Int = Component::Simple<int>;
using List = Component::Vector<std::string>;
using String = Component::Simple<std::string>;

// One row of the step table: the steps of "script:action" (launched before the first frame),
// the store around them, the frame times, and what the store holds afterwards. Without times,
// the steps are applied one after the other outside any frame.
struct Script_case {
    // Label of the case; PrintTo and Case_name use it, so a failing instance is reported by this
    // text and not by a dump of the struct's bytes.
    const char* name;
    // The steps become the action of the item "script", which StoreAfterSteps creates before
    // calling before, so before can already read "script:action".
    Steps steps;
    // Runs after the script action exists and before its launch. Cases that make the script the
    // player's action, or emit a signal it will receive, do so here.
    std::function<void(Logic_store&)> before;
    // Each time is passed to s.frame in order. Frames are where timed waits, scheduled items and
    // triggered actions get settled. An empty list means the steps are applied one by one through
    // apply_next_step instead.
    std::vector<double> times;
    // Holds every expectation of the case and runs once the frames or steps are done, on the same
    // store.
    std::function<void(Logic_store&)> after;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter, so a
// failure names the case instead of printing raw bytes.
void PrintTo(const Script_case& c, std::ostream* out) { *out << c.name; }

// Setup for cases whose store needs nothing beyond what Logic_store builds.
void no_setup(Logic_store&) {}

// A carried-item fixture: the item, its picture and name, and the notice text.
void item(Logic_store& s, const std::string& id, const std::string& state) {
    // Sets the item's state before the other fields, so a later set of a state can move it into,
    // out of or within the inventory.
    s.content.set<String>(id, "state", state);
    s.content.set<String>(id, "name", "Rope");
    // The picture is 40 by 20. The inventory case below expects its origin at (20, 10), half of
    // each size.
    s.content.set<Component::Image>(id, "image", 40, 20);
    // PickingUpAnnouncesTheItem expects this text joined with the name as "You got Rope.".
    // AnUntranslatedLineShowsAsWrittenAndTheScriptGoesOn translates only this line.
    s.content.set<String>("You_got", "text", "You got");
}

// Cases with times run in frames. Those without run outside any frame, so set, add, control and
// the list steps there take effect within the step itself.
const Script_case script_cases[] = {
    {"wait 1.5 holds until 1.5 s later",
     {{"wait", {"1.5"}}, {"emit", {"done"}}},
     no_setup,
     {10, 11.49},
     [](Logic_store& s) { EXPECT_FALSE(s.has("done", "signal")); }},
    {"wait 1.5 lets go at 1.5 s",
     {{"wait", {"1.5"}}, {"emit", {"done"}}},
     no_setup,
     {10, 11.5},
     [](Logic_store& s) { EXPECT_TRUE(s.has("done", "signal")); }},
    {"wait 0 holds for the frame",
     {{"wait", {"0"}}, {"emit", {"done"}}},
     no_setup,
     {10},
     [](Logic_store& s) { EXPECT_FALSE(s.has("done", "signal")); }},
    {"wait 0 goes on in the next frame",
     {{"wait", {"0"}}, {"emit", {"done"}}},
     no_setup,
     {10, 10.016},
     [](Logic_store& s) { EXPECT_TRUE(s.has("done", "signal")); }},
    {"timer T at 10, wait T 5 at 12: not before 15, earlier items end at 12",
     {{"timer", {"T"}},
      {"hold", {"shaker", "100"}},
      {"wait", {"2"}},
      {"wait", {"T", "5"}},
      {"emit", {"done"}}},
     no_setup,
     {10, 12, 14.99},
     [](Logic_store& s) {
         // The timer records the frame time at which it ran, 10, as T's init_value. "wait T 5"
         // therefore holds until 10 + 5 = 15, even though it started at 12, and a frame at 14.99
         // is still too early.
         EXPECT_EQ(s.content.get<Component::Simple<double>>("T", "init_value")->value(), 10);
         // shaker was held with a count of 100, which would outlast all three frames. It is gone
         // by 14.99 all the same, because the timed wait ended the items scheduled before it.
         EXPECT_FALSE(s.has("shaker", "held")) << "an item dropped by the timed wait ends";
         // At 14.99 the wait on T (until 15) still holds, so the emit after it has not run.
         EXPECT_FALSE(s.has("done", "signal"));
     }},
    {"timer T at 10, wait T 5 at 12: goes on at 15",
     {{"timer", {"T"}}, {"wait", {"2"}}, {"wait", {"T", "5"}}, {"emit", {"done"}}},
     no_setup,
     {10, 12, 15},
     [](Logic_store& s) { EXPECT_TRUE(s.has("done", "signal")); }},
    {"a timed wait fires the signals it drops",
     {{"later", {"late", "50"}}, {"wait", {"T", "5"}}, {"emit", {"done"}}},
     [](Logic_store& s) { s.content.set<Component::Simple<double>>("T", "init_value", 0.0); },
     {1},
     [](Logic_store& s) {
         // T's init_value is 0, so "wait T 5" holds until 5. The frame at 1 leaves done unsent,
         // but "late", which was scheduled 50 ahead, has fired early: the timed wait dropped it.
         EXPECT_TRUE(s.has("late", "signal"));
         EXPECT_FALSE(s.has("done", "signal"));
     }},
    {"trigger with one argument from the player's action makes the new one the player's",
     {{"trigger", {"other"}}},
     [](Logic_store& s) {
         // The action "other" exists before the trigger runs. The script's own action is made the
         // player's action, so the trigger is issued from the player's action.
         s.action("other", {{"emit", {"other_ran"}}});
         s.content.set<Component::Variable>("Character", "action",
                                            s.content.get<Action>("script", "action"));
     },
     {1},
     [](Logic_store& s) {
         // One frame was enough: other_ran shows that the triggered action ran inside the frame
         // that triggered it.
         EXPECT_TRUE(s.has("other_ran", "signal")) << "the triggered action starts at once";
         // With one argument, the trigger hands the player's action slot to the triggered action.
         EXPECT_EQ(s.content.get<Action>("Character", "action"),
                   s.content.get<Action>("other", "action"));
     }},
    {"trigger with two arguments leaves the player's action",
     {{"trigger", {"other", "extra"}}},
     [](Logic_store& s) {
         s.action("other", {{"emit", {"other_ran"}}});
         s.content.set<Component::Variable>("Character", "action",
                                            s.content.get<Action>("script", "action"));
     },
     {1},
     [](Logic_store& s) {
         // A second argument still runs the triggered action at once.
         EXPECT_TRUE(s.has("other_ran", "signal"));
         // With a second argument, the player's action slot keeps the action that issued the
         // trigger.
         EXPECT_EQ(s.content.get<Action>("Character", "action"),
                   s.content.get<Action>("script", "action"));
     }},
    {"an action triggered twice in a frame runs once, to its end",
     {{"trigger", {"other"}}, {"trigger", {"other"}}},
     [](Logic_store& s) {
         // Each run of "other" appends one entry to "ran", so the count of entries counts the
         // runs.
         s.action("other", {{"add", {"ran", "other"}}});
     },
     {1},
     [](Logic_store& s) {
         // A single "other" after two triggers in one frame: the second trigger did not start
         // another run while the first was under way.
         EXPECT_EQ(s.content.get<List>("ran", "list")->value(),
                   (std::vector<std::string>{"other"}));
     }},
    {"trigger of a name without action asks for that menu",
     {{"trigger", {"Phone"}}},
     [](Logic_store& s) { s.content.set<Component::Base>("Phone", "menu"); },
     {1},
     [](Logic_store& s) {
         // Phone has only a menu component and no action. The trigger writes the name to
         // Game:triggered_menu and emits Show:menu to ask for that page.
         EXPECT_EQ(s.text("Game", "triggered_menu"), "Phone");
         EXPECT_TRUE(s.has("Show", "menu"));
     }},
    {"receive S A B twice: A, then B",
     {{"receive", {"S", "A", "B"}}, {"receive", {"S", "A", "B"}}},
     [](Logic_store& s) {
         // S is present at launch. The first receive takes it and runs A. The second finds no S
         // and runs its third argument, B.
         s.content.emit("S", "signal");
         s.action("A", {{"add", {"ran", "A"}}});
         s.action("B", {{"add", {"ran", "B"}}});
     },
     {1},
     [](Logic_store& s) {
         // S is gone, so receive consumed the signal it matched.
         EXPECT_FALSE(s.has("S", "signal"));
         EXPECT_EQ(s.content.get<List>("ran", "list")->value(),
                   (std::vector<std::string>{"A", "B"}));
     }},
    {"receive S A without the signal does nothing",
     {{"receive", {"S", "A"}}},
     [](Logic_store& s) {
         // A exists, but without S and without a third argument, receive runs nothing.
         s.action("A", {{"emit", {"a_ran"}}});
     },
     {1},
     [](Logic_store& s) { EXPECT_FALSE(s.has("a_ran", "signal")); }},
    {"load in a cutscene leaves LOCKED over the status before it",
     {{"cutscene", {}}, {"load", {"tower", "from_quay"}}},
     [](Logic_store& s) { s.content.emit(Key::time_speedup); },
     {1},
     [](Logic_store& s) {
         // Key::time_speedup was emitted in setup; the cutscene step removed it.
         EXPECT_FALSE(s.has("Time", "speedup")) << "a cutscene ends fast-forward";
         // Status behaves as a stack. Its top is the LOCKED of the load, and next_value, the entry
         // under it, is IDLE, so the cutscene status did not stay beneath the lock.
         EXPECT_EQ(s.status->value(), Status::LOCKED);
         EXPECT_EQ(s.status->next_value(), Status::IDLE);
         // Load does not switch rooms itself: it leaves the room and the origin in Game:new_room
         // and Game:new_room_origin for the room loader.
         EXPECT_EQ(s.text("Game", "new_room"), "tower");
         EXPECT_EQ(s.text("Game", "new_room_origin"), "from_quay");
     }},
    {"lock, unlock, lock",
     {{"lock", {}}, {"unlock", {}}, {"lock", {"ignored"}}},
     no_setup,
     {1},
     [](Logic_store& s) {
         // lock pushes LOCKED, unlock pops it, and lock pushes it again. That leaves two entries,
         // the starting status plus one LOCKED, and the extra argument "ignored" has no effect.
         EXPECT_EQ(s.status->value(), Status::LOCKED);
         EXPECT_EQ(s.status->size(), 2U);
     }},
    {"control P to Q",
     {{"control", {"Q"}}},
     [](Logic_store& s) {
         // P is the current player by state and by Player:name. Q waits in "default". A follower F
         // is set too, to check that a one-argument control removes it.
         s.content.set<String>("P", "state", "player");
         s.content.set<String>("Q", "state", "default");
         s.content.set<String>("Player", "name", "P");
         s.content.set<String>("Follower", "name", "F");
     },
     {},
     [](Logic_store& s) {
         // Control runs outside any frame here, and the swap of states is complete once the step
         // returns.
         EXPECT_EQ(s.text("P", "state"), "default");
         EXPECT_EQ(s.text("Q", "state"), "player");
         EXPECT_EQ(s.text("Player", "name"), "Q");
         // With only one argument, control removes Follower:name and does not keep the old
         // follower.
         EXPECT_FALSE(s.has("Follower", "name"));
         // Changed values carry was_altered, which tells later systems that they need writing.
         EXPECT_TRUE(s.content.get<String>("Q", "state")->was_altered());
         EXPECT_TRUE(s.content.get<String>("Player", "name")->was_altered());
     }},
    {"control with a follower, without a player before",
     {{"control", {"mara", "pip"}}},
     [](Logic_store& s) { s.content.set<String>("mara", "state", "default"); },
     {},
     [](Logic_store& s) {
         // With no Player:name before, control only sets the new player and follower and swaps no
         // state back.
         EXPECT_EQ(s.text("Player", "name"), "mara");
         EXPECT_EQ(s.text("Follower", "name"), "pip");
         EXPECT_EQ(s.text("mara", "state"), "player");
     }},
    {"set of a value runs its bound action to the end before set returns",
     {{"set", {"coins", "3"}}, {"add", {"order", "after set"}}},
     [](Logic_store& s) {
         // coins has two bound actions: one keyed "3", with a bare wait inside, and one keyed
         // "default".
         s.content.set<Int>("coins", "value", 0);
         // The trailing "3" binds this action to the value 3 of coins, so set coins 3 selects it
         // rather than the default.
         s.action("coins", {{"add", {"order", "bound"}}, {"wait", {}}, {"emit", {"bound_end"}}},
                  "3");
         s.action("coins", {{"emit", {"default_ran"}}}, "default");
     },
     {},
     [](Logic_store& s) {
         // The value is 3 and flagged as altered after the set.
         EXPECT_EQ(s.content.get<Int>("coins", "value")->value(), 3);
         EXPECT_TRUE(s.content.get<Int>("coins", "value")->was_altered());
         // "bound" comes before "after set". The bound action ran inside the set step, before the
         // script's next step.
         EXPECT_EQ(s.content.get<List>("order", "list")->value(),
                   (std::vector<std::string>{"bound", "after set"}));
         // The bare wait inside the bound action did not stop it: it ran to bound_end during the
         // set.
         EXPECT_TRUE(s.has("bound_end", "signal")) << "a waiting step does not hold it";
         // A value with its own bound action does not also run the default one.
         EXPECT_FALSE(s.has("default_ran", "signal"));
     }},
    {"set of a value without its own action runs the default",
     {{"set", {"coins", "7"}}},
     [](Logic_store& s) {
         s.content.set<Int>("coins", "value", 0);
         // Only a default action is bound, so setting 7 falls back to it.
         s.action("coins", {{"emit", {"default_ran"}}}, "default");
     },
     {},
     [](Logic_store& s) { EXPECT_TRUE(s.has("default_ran", "signal")); }},
    {"add -1 to 0 runs the action of -1",
     {{"add", {"coins", "-1"}}},
     [](Logic_store& s) {
         // 0 plus -1 gives -1. The action bound to "-1" is chosen by the value after the add, not
         // by the argument.
         s.content.set<Int>("coins", "value", 0);
         s.action("coins", {{"emit", {"minus_one"}}}, "-1");
     },
     {},
     [](Logic_store& s) {
         EXPECT_EQ(s.content.get<Int>("coins", "value")->value(), -1);
         EXPECT_TRUE(s.has("minus_one", "signal"));
     }},
    {"set of a state, three arguments, from the expected state",
     {{"set", {"door", "closed", "open"}}},
     [](Logic_store& s) { s.content.set<String>("door", "state", "closed"); },
     {},
     [](Logic_store& s) {
         // The three-argument form is "item, expected state, new state". The door was closed, so
         // it becomes open and is flagged.
         EXPECT_EQ(s.text("door", "state"), "open");
         EXPECT_TRUE(s.content.get<String>("door", "state")->was_altered());
     }},
    {"set of a state, three arguments, from another state",
     {{"set", {"door", "closed", "open"}}},
     [](Logic_store& s) { s.content.set<String>("door", "state", "locked"); },
     {},
     [](Logic_store& s) {
         // The door was locked, not closed, so neither the state nor the altered flag changes.
         EXPECT_EQ(s.text("door", "state"), "locked");
         EXPECT_FALSE(s.content.get<String>("door", "state")->was_altered());
     }},
    {"set on an item with neither value nor state does nothing",
     {{"set", {"ghost", "1"}}},
     no_setup,
     {},
     [](Logic_store& s) { EXPECT_FALSE(s.has("ghost", "value")); }},
    {"set into the inventory in a new room: carried, placed, hidden, silent",
     {{"set", {"rope", "inventory_rope"}}},
     [](Logic_store& s) {
         // Ten items already fill the inventory, and Game:in_new_room marks the set as happening
         // during a room load.
         item(s, "rope", "on_bollard");
         for (const char* other : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"})
             s.inventory->add(other);
         s.content.emit("Game", "in_new_room");
     },
     {},
     [](Logic_store& s) {
         // The rope is appended last, at index 10 of 11.
         EXPECT_EQ(s.inventory->size(), 11U);
         EXPECT_EQ(s.inventory->get(10), "rope");
         EXPECT_EQ(s.inventory->position(), 2U) << "scrolled so that the new item shows";
         auto image = s.content.get<Component::Image>("rope", "image");
         // In the inventory the picture is hidden, put at interface depth, and given the centre of
         // its 40 by 20 size, (20, 10), as origin.
         EXPECT_FALSE(image->on());
         EXPECT_EQ(image->z(), Config::Depth::INTERFACE_ITEMS);
         EXPECT_EQ(image->origin(), Point(20, 10));
         // During a room load the pickup gives no notification.
         EXPECT_FALSE(s.has("Notification_0", "notification"));
     }},
    {"set out of the inventory",
     {{"set", {"rope", "gone"}}},
     [](Logic_store& s) {
         item(s, "rope", "inventory_rope");
         s.inventory->add("rope");
         // Depth 5 is set by hand so the test can see whether leaving the inventory resets it.
         s.content.get<Component::Image>("rope", "image")->z() = 5;
     },
     {},
     [](Logic_store& s) {
         // Leaving the inventory removes the item from it and sets its new state.
         EXPECT_EQ(s.inventory->size(), 0U);
         EXPECT_EQ(s.text("rope", "state"), "gone");
         // The depth set by hand is still 5: leaving the inventory does not touch the picture's
         // depth.
         EXPECT_EQ(s.content.get<Component::Image>("rope", "image")->z(), 5);
     }},
    {"set within the inventory",
     {{"set", {"rope", "inventory_wet"}}},
     [](Logic_store& s) {
         // The rope starts in one inventory state and moves to another inventory state.
         item(s, "rope", "inventory_rope");
         s.inventory->add("rope");
     },
     {},
     [](Logic_store& s) {
         EXPECT_EQ(s.inventory->size(), 1U) << "neither removed nor added again";
         // Even without a second add, the picture is hidden and given interface depth again.
         EXPECT_FALSE(s.content.get<Component::Image>("rope", "image")->on());
         EXPECT_EQ(s.content.get<Component::Image>("rope", "image")->z(),
                   Config::Depth::INTERFACE_ITEMS);
     }},
    {"lists: add twice, remove once, remove an absent string",
     {{"add", {"bag", "x"}},
      {"add", {"bag", "x"}},
      {"remove", {"bag", "x"}},
      {"remove", {"bag", "y"}},
      {"remove", {"pocket", "y"}}},
     no_setup,
     {},
     [](Logic_store& s) {
         // The list keeps duplicates. Two adds give {x, x}, one remove takes a single x, and
         // removing the absent y leaves {x}.
         EXPECT_EQ(s.content.get<List>("bag", "list")->value(), (std::vector<std::string>{"x"}));
         // Unlike set of a value or state, these list steps leave was_altered unset.
         EXPECT_FALSE(s.content.get<List>("bag", "list")->was_altered());
         // A remove on a list that did not exist leaves "pocket" holding an empty list.
         EXPECT_TRUE(s.content.get<List>("pocket", "list")->value().empty());
     }},
    {"randomize with two arguments always picks the one",
     {{"randomize", {"die", "six"}}},
     [](Logic_store& s) { s.content.set<String>("die", "state", "one"); },
     {},
     [](Logic_store& s) {
         // With one choice after the item, randomize has only "six" to pick, and it flags the
         // state as altered.
         EXPECT_EQ(s.text("die", "state"), "six");
         EXPECT_TRUE(s.content.get<String>("die", "state")->was_altered());
     }},
    {"emit and exit",
     {{"emit", {"bell"}}, {"exit", {"ignored"}}},
     no_setup,
     {1},
     [](Logic_store& s) {
         // exit ignores its argument and only emits Game:exit; the emit before it has already
         // taken effect.
         EXPECT_TRUE(s.has("bell", "signal"));
         EXPECT_TRUE(s.has("Game", "exit"));
     }},
    {"message asks for the message box and holds the action",
     {{"message", {"Hello"}}, {"emit", {"after"}}},
     [](Logic_store& s) { s.content.set<String>("Hello", "text", "Hello there"); },
     {1},
     [](Logic_store& s) {
         // The message's text is read from Hello:text and copied into Message:text.
         EXPECT_EQ(s.text("Message", "text"), "Hello there");
         // The page asked for is Message, through the same Game:triggered_menu and Show:menu
         // request that the trigger of a page uses.
         EXPECT_EQ(s.text("Game", "triggered_menu"), "Message");
         EXPECT_TRUE(s.has("Show", "menu"));
         // The message holds the action, so the emit after it does not run in this frame.
         EXPECT_FALSE(s.has("after", "signal"));
     }},
    {"save asks for the automatic slot",
     {{"save", {}}},
     [](Logic_store& s) { s.content.set<String>("Saving", "text", "Saving..."); },
     {1},
     [](Logic_store& s) {
         // save emits Game:save and writes the slot name into Savegame:id.
         EXPECT_TRUE(s.has("Game", "save"));
         EXPECT_EQ(s.text("Savegame", "id"), "auto");
     }},
    {"loop restarts the action, a frame per round through its wait",
     {{"add", {"rounds", "1"}}, {"wait", {"1"}}, {"loop", {}}},
     [](Logic_store& s) { s.content.set<Int>("rounds", "value", 0); },
     {0, 1, 2},
     [](Logic_store& s) {
         // In frame 0 rounds becomes 1 and waits until 1. In frame 1 the wait ends, loop restarts,
         // and rounds becomes 2, waiting until 2. In frame 2 it reaches 3. That is one round per
         // frame.
         EXPECT_EQ(s.content.get<Int>("rounds", "value")->value(), 3);
         // loop keeps the action running; it is still on after three frames.
         EXPECT_TRUE(s.content.get<Action>("script", "action")->on());
     }},
};

// Sdl_test supplies the environment; WithParamInterface makes each table row one instance of the
// test.
class Logic_step_test : public Sdl_test, public ::testing::WithParamInterface<Script_case> {};

TEST_P(Logic_step_test, StoreAfterSteps) {
    const Script_case& c = GetParam();
    // Each case gets a fresh store, so no signal, status or inventory carries over from an earlier
    // row.
    Logic_store s;
    // The action is created before c.before, because setup steps such as the trigger cases read
    // "script:action".
    auto script = s.action("script", c.steps);
    c.before(s);
    // launch only starts the action. Its steps are applied by apply_next_step or by the frames
    // below.
    script->launch();
    if (c.times.empty()) {
        // Without frames, steps are applied one at a time until the action turns off. A step that
        // holds for a time would keep it on here, which is why the frameless cases avoid waits of
        // the script itself.
        while (script->on())
            s.logic->apply_next_step(script);
    } else {
        // Every time is a full frame of the logic system, in the given order.
        for (double t : c.times)
            s.frame(t);
    }
    c.after(s);
}

// Case_name builds each instance's name from the case's name.
INSTANTIATE_TEST_SUITE_P(Steps, Logic_step_test, ::testing::ValuesIn(script_cases), Case_name());

using Logic_test = Sdl_test;

// Integer "add" and "set" never overflow, wherever the number came from: the value is held at
// the int limit, with a warning naming the script, and its bound action still runs.
TEST_F(Logic_test, IntegerAddAndSetSaturateWithAWarningNamingTheScript) {
    // One overflow case: the starting value of coins, the step that changes it, the value expected
    // after it, and whether a warning is expected.
    struct Case {
        const char* name;
        int start;
        Step step;
        int expected;
        bool warns;
    };
    // Worked limits: INT32_MAX - 3 + 3 equals INT32_MAX exactly, and -2147483648 equals INT32_MIN,
    // so neither warns. 2147483648 is INT32_MAX + 1 and -2147483649 is INT32_MIN - 1, so both are
    // held at the limit with a warning. The 20-digit number does not even fit in 64 bits.
    const Case cases[] = {
        {"add 3 to the largest int", INT32_MAX, {"add", {"coins", "3"}}, INT32_MAX, true},
        {"add -3 to the smallest int", INT32_MIN, {"add", {"coins", "-3"}}, INT32_MIN, true},
        {"add a number beyond int", 5, {"add", {"coins", "99999999999"}}, INT32_MAX, true},
        {"add a number beyond 64 bits", 5, {"add", {"coins", "-99999999999999999999"}},
         INT32_MIN, true},
        {"set a number beyond int", 0, {"set", {"coins", "2147483648"}}, INT32_MAX, true},
        {"set a number below int", 0, {"set", {"coins", "-2147483649"}}, INT32_MIN, true},
        {"add up to the largest int", INT32_MAX - 3, {"add", {"coins", "3"}}, INT32_MAX, false},
        {"set the smallest int", 0, {"set", {"coins", "-2147483648"}}, INT32_MIN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store per case, so each case starts from its own value of coins.
        Logic_store s;
        s.content.set<Int>("coins", "value", c.start);
        // A default bound action lets each case check that the bound action runs even when the
        // value is held at a limit.
        s.action("coins", {{"emit", {"bound_ran"}}}, "default");
        // The script is named "purse", so the warning is expected to name "purse:action".
        auto script = s.action("purse", {c.step});
        script->launch();
        ::testing::internal::CaptureStderr();
        // Steps are applied outside any frame, so stderr captures only what the step itself
        // writes.
        while (script->on())
            s.logic->apply_next_step(script);
        const std::string warnings = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(s.content.get<Int>("coins", "value")->value(), c.expected);
        // Even a value held at a limit counts as changed.
        EXPECT_TRUE(s.content.get<Int>("coins", "value")->was_altered());
        EXPECT_TRUE(s.has("bound_ran", "signal"));
        if (c.warns) {
            // The warning names the script and quotes the step's keyword, "add" or "set".
            EXPECT_NE(warnings.find("Warning: purse:action: \"" + c.step.first + "\""),
                      std::string::npos)
                << warnings;
            // The held value is printed as a plain decimal, so INT32_MAX appears as 2147483647.
            EXPECT_NE(warnings.find("held at " + std::to_string(c.expected)), std::string::npos)
                << warnings;
        } else {
            // Results that fit exactly must write nothing at all to stderr.
            EXPECT_EQ(warnings, "");
        }
    }
}

// In a game without menus no page would show a message nor close it: the script goes on at
// once, without asking for the menu (which would hold the game in IN_MENU for good), and the
// first such message is warned about, naming its text.
TEST_F(Logic_test, AMessageWithoutMenusIsSkippedWithOneWarning) {
    Logic_store s;
    s.content.set<String>("Hello", "text", "Hello there");
    s.content.set<String>("Bye", "text", "Bye now");
    // Key::game_no_menu marks a game without menus, the case the test comment describes.
    s.content.emit(Key::game_no_menu);
    auto script = s.action("script", {{"message", {"Hello"}}, {"emit", {"after"}},
                                      {"message", {"Bye"}}, {"emit", {"end"}}});
    script->launch();
    ::testing::internal::CaptureStderr();
    // One frame is enough for both messages and both emits, since neither message holds the
    // script.
    s.frame(1);
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(s.has("after", "signal"));
    EXPECT_TRUE(s.has("end", "signal"));
    EXPECT_FALSE(s.has("Show", "menu"));
    // request gives no value when the key is absent, so no page was asked for.
    EXPECT_FALSE(s.content.request<String>(Key::game_triggered_menu));
    EXPECT_NE(warnings.find("The message Hello is not shown"), std::string::npos) << warnings;
    // Only the first skipped message is warned about: the text "Bye" appears nowhere in stderr.
    EXPECT_EQ(warnings.find("Bye"), std::string::npos) << warnings;
}

// What only play can tell of a step that names a script or an item: a global script (a
// function called anywhere) playing the verb of an item of another room, walking to one, or
// putting one in the inventory, or a verb whose item's state gives it no script. The step does
// nothing, the script goes on, and one warning names the script, the step's file and line (of the
// call that brought it) and what is missing, however often the step plays. A game without menus
// still drops a page's request in silence.
TEST_F(Logic_test, AScriptThatIsNotHereIsWarnedAboutAtTheStepWhichDoesNothing) {
    // One case of a step that names something not available here: its steps, setup, expected
    // warning tail, and extra checks.
    struct Case {
        const char* what;
        Steps steps;
        std::function<void(Logic_store&)> before;
        /// the warning after "Warning: data/objects/crate.yaml:17: in script crate_look:action,
        /// func climb, step "; empty: none
        std::string warning;
        // Defaults to no extra checks, for cases where the warning and the went_on count say
        // enough.
        std::function<void(Logic_store&)> after = [](Logic_store&) {};
    };
    const Case cases[] = {
        {"a verb of an object of another room",
         {{"trigger", {"lamp_move"}}},
         no_setup,
         "trigger: lamp_move is no action, dialog or menu page in the room quay: the step does "
         "nothing\n"},
        {"a verb whose object's state gives it no script",
         {{"trigger", {"crate_take"}}},
         [](Logic_store& s) {
             // crate is "floating", but crate_take has a script only for the state "ashore", so
             // the trigger finds no script to run.
             auto state = s.content.set<String>("crate", "state", "floating");
             s.content
                 .set<Component::Simple_conditional<std::string>>("crate_take", "action", state)
                 ->add("ashore", s.action("other", {{"emit", {"took"}}}));
         },
         "trigger: crate_take has no script in the state its item is in: the step does nothing\n",
         [](Logic_store& s) { EXPECT_FALSE(s.has("took", "signal")); }},
        {"a received signal's action of another room: the signal stays",
         {{"receive", {"paid", "ferran_look", "lamp_move"}}},
         [](Logic_store& s) { s.content.emit("paid", "signal"); },
         "receive: ferran_look is no action in the room quay: the step does nothing\n",
         [](Logic_store& s) { EXPECT_TRUE(s.has("paid", "signal")); }},
        {"the action of a signal not received",
         {{"receive", {"paid", "ferran_look", "lamp_move"}}},
         no_setup,
         "receive: lamp_move is no action in the room quay: the step does nothing\n"},
        // a walk to an item without a view point here (another room's, or a sound): no walk
        {"a walk to an item of another room",
         {{"goto", {"lamp"}}},
         [](Logic_store& s) { s.content.set<String>(Key::player_name, "mara"); },
         "goto: lamp has no view point here to walk to (an object or a character of the room has "
         "one): the step does nothing\n",
         [](Logic_store& s) { EXPECT_FALSE(s.has("mara", "path")); }},
        // an object whose picture and name its room loads: it stays where it is
        {"an object of another room put in the inventory",
         {{"set", {"key", "inventory_key"}}},
         [](Logic_store& s) { s.content.set<String>("key", "state", "in_crate"); },
         "set: key is not in this room (its name and picture are read with a room that lists "
         "it), so it cannot be put in the inventory: the step does nothing\n",
         [](Logic_store& s) {
             // The object stays in its state and the inventory stays empty, because its name and
             // picture are not loaded here.
             EXPECT_EQ(s.text("key", "state"), "in_crate");
             EXPECT_TRUE(s.inventory->data().empty());
         }},
        // one of the room, whose state now shows no picture, goes in silently
        {"an object of the room put in the inventory from a state without a picture",
         {{"set", {"key", "inventory_key"}}},
         [](Logic_store& s) {
             // Here the key's name and a conditional picture exist, so the key counts as an object
             // of this room.
             auto state = s.content.set<String>("key", "state", "in_crate");
             s.content.set<Component::Simple<std::string>>("key", "name", "Key");
             s.content.set<String>("You_got", "text", "You got");
             // The picture exists only for the state "inventory_key". In the state "in_crate" it
             // shows no picture, and the move still goes ahead without a warning.
             s.content.set<Component::Simple_conditional<std::string>>("key", "image", state)
                 ->add("inventory_key", std::make_shared<Component::Image>(
                                            "key", "conditional_image", 20, 10, 0, 0, 0, 0));
         },
         "",
         [](Logic_store& s) {
             // The state changed and the key is the only inventory entry.
             EXPECT_EQ(s.text("key", "state"), "inventory_key");
             EXPECT_EQ(s.inventory->data(), std::vector<std::string>{"key"});
         }},
        {"a page in a game without menus",
         {{"trigger", {"Phone"}}},
         [](Logic_store& s) { s.content.emit(Key::game_no_menu); },
         "",
         [](Logic_store& s) { EXPECT_EQ(s.text("Game", "triggered_menu"), "Phone"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Logic_store s;
        // The current room is "quay", the room that the "in the room quay" warnings name.
        s.content.set<String>(Key::game_current_room, "quay");
        c.before(s);
        // The action is built directly, instead of through s.action, so that set_file can give it
        // the file shown in the warning.
        auto script = s.content.set<Action>("crate_look", "action");
        script->set_file("data/objects/crate.yaml");
        for (const auto& [keyword, args] : c.steps)
            script->add(System::make_step(keyword, args, 17, "climb"));
        script->add(System::make_step("add", {"went_on", "1"}, 18));
        ::testing::internal::CaptureStderr();
        // played twice: said once
        for (double t : {1.0, 2.0}) {
            script->launch();
            s.frame(t);
        }
        const std::string warnings = ::testing::internal::GetCapturedStderr();
        // An empty expected warning means stderr must be empty. Otherwise the fixed prefix with
        // file, line, script and function comes before the case's tail.
        EXPECT_EQ(warnings, c.warning.empty() ? std::string()
                                              : "Warning: data/objects/crate.yaml:17: in script "
                                                "crate_look:action, func climb, step " +
                                                    c.warning);
        // Two runs each append one entry, so the list holds 2 entries when neither run stopped at
        // the failing step.
        EXPECT_EQ(s.content.get<List>("went_on", "list")->value().size(), 2u)
            << "the script goes on after the step";
        if (!c.warning.empty()) {
            // Only the failing cases are checked for no page request. The no-menu case writes
            // Game:triggered_menu on purpose.
            EXPECT_FALSE(s.has("Game", "triggered_menu")) << "no page is asked for";
            EXPECT_FALSE(s.has("Show", "menu"));
        }
        c.after(s);
    }
}

// A player in another language meets lines the locale file lacks (a notification's text, an
// item's name): they show as written, the script goes on, and each such line is warned about
// once, naming it and the language, however often it comes.
TEST_F(Logic_test, AnUntranslatedLineShowsAsWrittenAndTheScriptGoesOn) {
    Logic_store s;
    // The only translation given is of "You got" into de_DE. The notification text and the item
    // name "Rope" have none.
    set_translations(s.content, "de_DE", "en_US", {{"de_DE", {{"You got", "Du hast"}}}});
    // The rope's state "coiled" is outside the inventory, so the set to "inventory" further on
    // picks it up and announces it.
    item(s, "rope", "coiled");
    auto script = s.action("script", {{"notify", {"Full of fresh water.", "2"}},
                                      {"set", {"rope", "inventory"}},
                                      {"notify", {"Full of fresh water.", "2"}},
                                      {"emit", {"after"}}});
    script->launch();
    ::testing::internal::CaptureStderr();
    // All four steps run within this one frame; missing translations hold nothing.
    s.frame(1);
    const std::string warnings = ::testing::internal::GetCapturedStderr();

    EXPECT_TRUE(s.has("after", "signal")) << "the script stopped";
    EXPECT_EQ(s.text("Notification_0", "notification"), "Full of fresh water.");
    // "You got" is translated, and "Rope", which has no translation, shows as written inside the
    // same line.
    EXPECT_EQ(s.text("Notification_1", "notification"), "Du hast Rope.");
    EXPECT_EQ(s.text("Notification_2", "notification"), "Full of fresh water.");
    // The untranslated notification comes twice but is warned about once.
    EXPECT_EQ(occurrences(warnings, "Warning: data/locale.yaml: the line \"Full of fresh "
                                    "water.\" has no de_DE translation"),
              1u)
        << warnings;
    EXPECT_EQ(occurrences(warnings, "the line \"Rope\" has no de_DE translation"), 1u) << warnings;
    // Exactly two warnings in all: one per missing line, none for the translated one.
    EXPECT_EQ(occurrences(warnings, "Warning:"), 2u) << warnings;
}

// A seeded generator picks the same value again, and only values of the list.
TEST_F(Logic_test, RandomizeFollowsTheSeededGenerator) {
    Logic_store s;
    s.content.set<String>("die", "state", "none");
    std::set<std::string> seen;
    // For each of 40 seeds the pick is made twice, each time after reseeding with std::srand.
    for (unsigned int seed = 0; seed < 40; ++seed) {
        std::srand(seed);
        s.logic->function_randomize({"die", "a", "b", "c"});
        const std::string first = s.text("die", "state");
        std::srand(seed);
        s.logic->function_randomize({"die", "a", "b", "c"});
        // The same seed gives the same pick, so randomize draws from the generator that std::srand
        // seeds.
        EXPECT_EQ(s.text("die", "state"), first) << "seed " << seed;
        seen.insert(first);
    }
    // Over 40 seeds every choice shows up and nothing else does. The item name "die" is never
    // picked.
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

TEST_F(Logic_test, AllTrueActionEndsInOneFrame) {
    Logic_store s;
    // None of the three steps holds, a timer included, so the action runs to its end in one frame.
    auto script = s.action("script", {{"emit", {"a"}}, {"timer", {"T"}}, {"emit", {"b"}}});
    script->launch();
    s.frame(1);
    EXPECT_FALSE(script->on());
    EXPECT_TRUE(s.has("b", "signal"));
}

// "effect: []" is valid data: launched anywhere, an empty action ends without a fatal stop.
TEST_F(Logic_test, EmptyActionsEndAtOnce) {
    Logic_store s;
    // An exit's walk without steps: its first and last steps are not read either.
    auto empty = s.action("hall_goto", {});
    // The empty action is at once the origin of a room entry, the triggered action, and the target
    // of a trigger and of a receive, so every path that launches it meets zero steps.
    s.content.set<String>("Game", "new_room_origin", "hall_goto");
    s.content.set<Component::Variable>(Key::character_triggered_action, empty);
    auto script = s.action("script", {{"trigger", {"hall_goto"}},
                                      {"receive", {"S", "x", "hall_goto"}}, {"emit", {"done"}}});
    script->launch();
    s.frame(1);
    // done shows that the script passed both steps that launched the empty action.
    EXPECT_TRUE(s.has("done", "signal"));
    EXPECT_FALSE(empty->on());
    // The empty action still became the player's action through the triggered action, even though
    // it ended at once.
    EXPECT_EQ(s.content.get<Action>("Character", "action"), empty);

    // Launched by hand elsewhere, and run.
    empty->launch();
    // A hand launch runs in the next frame and ends there.
    s.frame(2);
    EXPECT_FALSE(empty->on());
}

TEST_F(Logic_test, TimedWaitGoesOnBesideAWalkABareOneDoesNot) {
    Logic_store s;
    // hero walks and then waits 1 second; dog walks and then has a bare wait with no argument.
    auto timed = s.action("timed", {{"walk", {"hero"}}, {"wait", {"1"}}, {"emit", {"timed"}}});
    auto bare = s.action("bare", {{"walk", {"dog"}}, {"wait", {}}, {"emit", {"bare"}}});
    // dog is marked nofollow, so the test can see whether the end of the walk clears the mark.
    s.content.set<String>("dog", "nofollow", "");
    timed->launch();
    bare->launch();
    s.frame(0);
    // At frame 1, one second after frame 0, the timed wait is over even though hero's path
    // remains.
    s.frame(1);
    EXPECT_TRUE(s.has("timed", "signal")) << "the timed wait ended while hero still walks";
    EXPECT_TRUE(s.has("hero", "path"));
    EXPECT_FALSE(s.has("bare", "signal"));
    s.frame(2);
    // The bare wait holds as long as dog's walk lasts, whatever the frame time.
    EXPECT_FALSE(s.has("bare", "signal"));

    s.content.remove("dog", "path"); // the walk ends
    s.frame(3);
    // Once the path is removed, the bare wait lets go in the next frame.
    EXPECT_TRUE(s.has("bare", "signal"));
    EXPECT_FALSE(s.has("dog", "nofollow")) << "the follower follows again";
}

TEST_F(Logic_test, DialogFreezesOnlyTheDialogAction) {
    Logic_store s;
    // Logic:action is the action that the dialog runs, and DIALOG freezes it alone.
    auto dialog = s.content.get<Action>("Logic", "action");
    auto other = s.action("other", {});
    // Both actions schedule a signal at 1; frame 2 is past that for both.
    dialog->schedule(1, Action::Kind::signal,
                     std::make_shared<Component::Signal>("dialog_item", "signal"));
    other->schedule(1, Action::Kind::signal,
                    std::make_shared<Component::Signal>("other_item", "signal"));
    s.status->push(Status::DIALOG);
    // Under DIALOG, the other action's item ends at its time and the dialog's item waits.
    s.frame(2);
    EXPECT_TRUE(s.has("other_item", "signal"));
    EXPECT_FALSE(s.has("dialog_item", "signal"));
    // Once DIALOG is popped, the dialog action's overdue item ends in the next frame.
    s.status->pop();
    s.frame(3);
    EXPECT_TRUE(s.has("dialog_item", "signal"));
}

// In a pause, a menu, or while a restart is pending, only notifications end.
TEST_F(Logic_test, PausedFramesEndNothingButNotifications) {
    // -1 selects the restart case: Key::game_reset is emitted instead of a status being pushed.
    for (int paused : {int(Status::PAUSE), int(Status::IN_MENU), -1}) {
        SCOPED_TRACE(paused);
        Logic_store s;
        auto script = s.action("script", {{"wait", {"1"}}, {"emit", {"done"}}});
        auto notice = s.content.set<String>("Notification_0", "notification", "Hi");
        s.content.set<Component::Image>("Notification_0", "image", 10, 10);
        // The notification ends at 2, while the script's wait, started at 0, ends at 1. Both times
        // are past by frame 5.
        s.content.get<Action>("Notifications", "action")
            ->schedule(2, Action::Kind::notification, notice);
        script->launch();
        // Frame 0 starts the wait before the pause, so it waits until 1.
        s.frame(0);
        if (paused < 0)
            s.content.emit(Key::game_reset);
        else
            s.status->push(Status(paused));
        // Paused at 5: the notification ends, but the script's wait, due since 1, does not.
        s.frame(5);
        EXPECT_FALSE(s.has("done", "signal"));
        // The end of the notification is shown by end_notification on its slot.
        EXPECT_TRUE(s.has("Notification_0", "end_notification"));
        if (paused < 0)
            s.content.remove(Key::game_reset);
        else
            s.status->pop();
        s.frame(6);
        // Right after the pause or the reset is lifted, the overdue wait lets the script go on.
        EXPECT_TRUE(s.has("done", "signal"));
    }
}

TEST_F(Logic_test, DialogSkipWaitsAQuarterSecondAfterTheBubble) {
    // The bubble appeared at 10. Frames at 10.2 and 10.3 fall on either side of the 0.25 s limit.
    for (double after : {0.2, 0.3}) {
        SCOPED_TRACE(after);
        Logic_store s;
        auto script = s.action("script", {});
        auto line = s.content.set<Component::Base>("Comment_1", "image");
        auto stop = std::make_shared<Component::Signal>("ferran", "stop_talking");
        // Both items are scheduled for 20, far after either frame, so only the skip can end them.
        script->schedule(20, Action::Kind::line, line);
        script->schedule(20, Action::Kind::stop_talking, stop);
        s.content.set<Component::Simple<double>>("Dialog", "creation_time", 10.0);
        s.content.emit(Key::game_skip_dialog);
        s.frame(10 + after);
        // The skip request is taken even when it is too early to act on.
        EXPECT_FALSE(s.has("Game", "skip_dialog"));
        // At 10.2 the line's image stays. At 10.3 it is removed together with the end of the line.
        EXPECT_EQ(s.has("Comment_1", "image"), after < 0.25);
        // The stop_talking signal is emitted only when the skip ends the line.
        EXPECT_EQ(s.has("ferran", "stop_talking"), after > 0.25);
        // Both items are dropped from the schedule together, or neither is.
        EXPECT_EQ(script->scheduled().size(), after < 0.25 ? 2U : 0U);
    }
}

// Game:test, a hook that only test runs write, is answered with a shake of random strength and
// length from where the camera stands; the logic's own action holds its end.
TEST_F(Logic_test, TheTestHookShakesTheCamera) {
    Logic_store s;
    // The camera stands at x = 300, which the shake must record as its starting x.
    s.content.set_fac<Component::Absolute_position>(Fast_access_component::CAMERA_POSITION,
                                                    Key::camera_position, Point(300, 0), false);
    s.content.emit(Key::game_test);
    // The frame time 4 becomes the start of the shake.
    s.frame(4);
    EXPECT_FALSE(s.has("Game", "test")) << "the request is taken";
    auto shake = s.content.request<Component::Array<double, 4>>(Key::camera_shake);
    ASSERT_TRUE(shake);
    // The shake's four values are its start, end, strength and starting x.
    const auto [begin, end, intensity, start_x] = shake->value();
    EXPECT_EQ(begin, 4);
    EXPECT_GE(end, 4);
    // The end lies between 4 and 7, so the shake lasts between 0 and 3 seconds.
    EXPECT_LE(end, 7);
    EXPECT_GE(intensity, 0);
    EXPECT_LE(intensity, 30);
    EXPECT_EQ(start_x, 300);
    // The logic action schedules the end of the shake at its end time, as a screen request.
    EXPECT_TRUE(s.content.get<Action>(Key::logic_action)
                    ->scheduled()
                    .contains(Action::Scheduled{end, shake, Action::Kind::screen_request}));
}

// The player's action to an exit, standing (dx, dy) from it: the walk is skipped only close by.
TEST_F(Logic_test, ExitShortCut) {
    struct Case {
        int dx, dy;
        bool short_cut;
    };
    // The pairs show the shortcut applies for |dx| up to 74 and |dy| up to 29: 75 or 30 fails
    // either way, with any sign, and (0, 0) qualifies.
    for (const Case c : {Case{-74, 29, true}, Case{74, -29, true}, Case{-75, 29, false},
                         Case{-74, 30, false}, Case{0, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        Logic_store s;
        s.content.set<String>("Player", "name", "mara");
        s.content.set<Component::Absolute_position>("mara", "position",
                                                    Point(1000 + c.dx, 500 + c.dy), false);
        // The exit "door" stands at (1000, 500), and the player is placed at the offsets from it.
        s.content.set<Component::Absolute_position>("door", "position", Point(1000, 500), false);
        auto exit = s.action("door_goto", {{"goto", {}}, {"load", {"tower", "from_quay"}}});
        // update_action makes exit the player's action directly, without a frame.
        s.logic->update_action(exit);
        EXPECT_TRUE(exit->on());
        // When the shortcut applies, the goto step is passed and the next step is the load.
        EXPECT_EQ(exit->next_step().function(), c.short_cut ? "load" : "goto");
        EXPECT_EQ(s.content.get<Action>("Character", "action"), exit);
    }
}

TEST_F(Logic_test, UpdateActionEndsThePreviousActionsItems) {
    Logic_store s;
    // old sits in a bare wait, so only its replacement can end it.
    auto old = s.action("old", {{"wait", {}}});
    old->launch();
    s.content.set<Component::Variable>("Character", "action", old);
    auto held = s.content.set<Component::Base>("thing", "held");
    auto path = s.content.set<Component::Path>("mara", "path", Point(0, 0));
    // Scheduled at 5, well after frame 1, so any end of these two items before then comes from the
    // replacement.
    old->schedule(5, Action::Kind::component, held);
    old->schedule(5, Action::Kind::signal, std::make_shared<Component::Signal>("old", "signal"));
    // A time of 0 marks the walk item that the replacement must leave alone.
    old->schedule(0, Action::Kind::walk, path);
    auto chosen = s.action("chosen", {{"emit", {"chosen"}}});
    // Setting Character:triggered_action asks the frame to replace the player's action with
    // chosen.
    s.content.set<Component::Variable>(Key::character_triggered_action, chosen);
    s.frame(1);
    EXPECT_FALSE(old->on());
    EXPECT_TRUE(old->scheduled().empty());
    // A held component is removed when its action is replaced.
    EXPECT_FALSE(s.has("thing", "held"));
    // A dropped signal is emitted rather than lost.
    EXPECT_TRUE(s.has("old", "signal"));
    EXPECT_TRUE(s.has("mara", "path")) << "time-0 items are not touched";
    EXPECT_TRUE(s.has("chosen", "signal"));
    // The request is taken in the frame that carries it out.
    EXPECT_FALSE(s.has("Character", "triggered_action"));
}

TEST_F(Logic_test, ReplacedActionFinishesUnderFinishing) {
    Logic_store s;
    // forget releases the script's item, yet the wait and the emit still need to run.
    auto script = s.action("script", {{"forget", {}}, {"wait", {"1"}}, {"emit", {"done"}}});
    script->launch();
    s.frame(0);
    // After forget, the running action sits under Finishing_script, where frames keep running it.
    EXPECT_EQ(s.content.get<Action>("Finishing_script", "action"), script);
    s.frame(1);
    // From there the wait that began at 0 ends at 1, and done is emitted.
    EXPECT_TRUE(s.has("done", "signal"));
}

// A bound action is not in the "action" map: what it scheduled still ends.
TEST_F(Logic_test, BoundActionItemsEndThroughFinishing) {
    Logic_store s;
    s.content.set<Int>("coins", "value", 0);
    // The action bound to coins = 3 holds gull for 2.
    auto bound = s.action("coins", {{"hold", {"gull", "2"}}}, "3");
    auto script = s.action("script", {{"set", {"coins", "3"}}});
    script->launch();
    s.frame(0);
    EXPECT_TRUE(s.has("gull", "held"));
    // A bound action is tracked under "Finishing_" plus item and value, here Finishing_coins_3.
    EXPECT_EQ(s.content.get<Action>("Finishing_coins_3", "action"), bound);
    s.frame(2);
    // The hold that began at frame 0 has ended by frame 2, although the bound action is in no
    // "action" map.
    EXPECT_FALSE(s.has("gull", "held"));
}

TEST_F(Logic_test, CancelEndsThePlayersActionItems) {
    Logic_store s;
    s.content.set<String>("Player", "name", "mara");
    // Logic:action is where a cancel moves the speech bubble.
    auto logic_action = s.content.get<Action>("Logic", "action");
    auto player = s.action("player", {{"wait", {}}, {"emit", {"never"}}});
    player->launch();
    // player is the player's action, sitting in a bare wait that a cancel must end.
    s.content.set<Component::Variable>("Character", "action", player);
    auto bubble = s.content.set<Component::Base>("Comment_0", "image");
    auto held = s.content.set<Component::Base>("Camera", "shake");
    auto path = s.content.set<Component::Path>("pip", "path", Point(0, 0));
    // pip is marked nofollow and mara walks, so the cancel can be seen to clear both.
    s.content.set<Component::Base>("pip", "nofollow");
    s.content.set<Component::Path>("mara", "path", Point(0, 0));
    player->schedule(5, Action::Kind::line, bubble);
    player->schedule(5, Action::Kind::component, held);
    player->schedule(5, Action::Kind::signal,
                     std::make_shared<Component::Signal>("door", "signal"));
    // A wait item is among those the cancel drops.
    player->schedule(5, Action::Kind::wait, std::make_shared<Component::Base>("wait", "wait"));
    // A walk at time 0 goes with the others. The test does not check pip's path afterwards.
    player->schedule(0, Action::Kind::walk, path);
    // Key::cancel_action asks the next frame to stop the player's action.
    s.content.emit(Key::cancel_action);
    s.frame(1);

    EXPECT_FALSE(player->on());
    EXPECT_TRUE(player->scheduled().empty());
    EXPECT_FALSE(s.has("Character", "action"));
    // The scheduled signal is emitted by the cancel, not dropped.
    EXPECT_TRUE(s.has("door", "signal"));
    EXPECT_FALSE(s.has("Camera", "shake"));
    EXPECT_FALSE(s.has("pip", "nofollow"));
    EXPECT_FALSE(s.has("mara", "path"));
    // The player, found through Player:name, loses its path and receives stop_walking.
    EXPECT_TRUE(s.has("mara", "stop_walking"));
    // The bubble is the only item moved to the logic action, which keeps its time of 5.
    ASSERT_EQ(logic_action->scheduled().size(), 1U);
    EXPECT_EQ(logic_action->scheduled().begin()->component, bubble);
    EXPECT_TRUE(s.has("Comment_0", "image")) << "the bubble stays until its time";
    s.frame(5);
    EXPECT_FALSE(s.has("Comment_0", "image"));
    // The steps after the bare wait never run.
    EXPECT_FALSE(s.has("never", "signal"));
}

TEST_F(Logic_test, CancelLeavesTheDialogAction) {
    Logic_store s;
    auto logic_action = s.content.get<Action>("Logic", "action");
    // Steps are added to the dialog action directly: a bare wait, then an emit.
    logic_action->add(System::make_step("wait", {}));
    logic_action->add(System::make_step("emit", {"answered"}));
    logic_action->launch();
    // The dialog action is made the player's action, the case in which a cancel must leave it
    // alone.
    s.content.set<Component::Variable>("Character", "action", logic_action);
    s.content.emit(Key::cancel_action);
    s.frame(1);
    // The cancel ran, yet the dialog action still runs and keeps the player's action slot.
    EXPECT_TRUE(logic_action->on());
    EXPECT_TRUE(s.has("Character", "action"));
}

TEST_F(Logic_test, RoomEntryRunsTheOriginsAction) {
    Logic_store s;
    // The LOCKED that the load pushed; entering the room must pop it.
    s.status->push(Status::LOCKED);
    s.content.emit("Game", "in_new_room");
    auto before = s.action("before", {{"wait", {}}});
    // before is a running player action that a room entry must stop.
    before->launch();
    s.content.set<Component::Variable>("Character", "action", before);
    s.action("start", {{"emit", {"started"}}});
    // new_room_origin names the action to run on entry, here "start".
    s.content.set<String>("Game", "new_room_origin", "start");
    s.frame(1);
    EXPECT_FALSE(before->on()) << "a room entry stops every action";
    EXPECT_FALSE(s.has("Character", "action"));
    EXPECT_EQ(s.status->value(), Status::IDLE) << "the LOCKED of the load is popped";
    EXPECT_TRUE(s.has("started", "signal"));
    // The origin is taken, and Game:new_room_loaded is emitted in its place.
    EXPECT_FALSE(s.has("Game", "new_room_origin"));
    EXPECT_TRUE(s.has("Game", "new_room_loaded"));
}

TEST_F(Logic_test, SavedGameEntryAddsTheRoomsSaveAction) {
    for (bool with_save_action : {true, false}) {
        SCOPED_TRACE(with_save_action);
        Logic_store s;
        s.content.set<String>("Game", "current_room", "quay");
        // Saved_game is the origin of a loaded game and starts with no steps.
        auto saved = s.action("Saved_game", {});
        if (with_save_action)
            s.action("quay_save", {{"emit", {"restored"}}});
        s.content.set<String>("Game", "new_room_origin", "Saved_game");
        s.frame(1);
        // Entry adds one trigger step for quay_save if that action exists, and nothing otherwise.
        EXPECT_EQ(steps_of(*saved), with_save_action
                                        ? std::vector<std::string>{"trigger:[quay_save]"}
                                        : std::vector<std::string>{});
        // The added trigger also runs within the same frame.
        EXPECT_EQ(s.has("restored", "signal"), with_save_action);
    }
}

// A notification ends once the interface has drawn it, not before: its slot would never be
// freed.
TEST_F(Logic_test, NotificationEndWaitsForItsImage) {
    Logic_store s;
    auto notifications = s.content.get<Action>("Notifications", "action");
    auto text = s.content.set<String>("Notification_0", "notification", "Saving...");
    // Due at 1, but the slot has no image yet.
    notifications->schedule(1, Action::Kind::notification, text);
    s.frame(2);
    // At 2 the notification is past due yet stays scheduled, because its image is missing.
    EXPECT_EQ(notifications->scheduled().size(), 1U);
    EXPECT_FALSE(s.has("Notification_0", "end_notification"));
    // Once the image exists, the next frame ends the notification.
    s.content.set<Component::Image>("Notification_0", "image", 10, 10);
    s.frame(3);
    EXPECT_TRUE(notifications->scheduled().empty());
    EXPECT_TRUE(s.has("Notification_0", "end_notification"));

    // A slot that went away without being drawn is not waited for.
    auto gone = s.content.set<String>("Notification_1", "notification", "Gone");
    notifications->schedule(4, Action::Kind::notification, gone);
    // The slot's text is removed before any image was made for it.
    s.content.remove("Notification_1", "notification");
    // PAUSE would hold most items; notifications still end.
    s.status->push(Status::PAUSE);
    s.frame(5);
    EXPECT_TRUE(notifications->scheduled().empty()) << "also in a paused frame";
}

// Picking an item up outside a room load announces it.
TEST_F(Logic_test, PickingUpAnnouncesTheItem) {
    Logic_store s;
    item(s, "rope", "on_bollard");
    // function_set is called directly, outside any room load, so the pickup is announced.
    s.logic->function_set({"rope", "inventory_rope"});
    // The notice joins You_got's text, a space, the item's name and a full stop.
    EXPECT_EQ(s.text("Notification_0", "notification"), "You got Rope.");
}

// The skip branch of the run: each action up to its "unlock", its items ended as a cancel ends
// them; the actions after that one run as usual.
TEST_F(Logic_test, SkipRunsUpToUnlockThenNormally) {
    Logic_store s;
    auto scene = s.action("scene", {{"emit", {"skipped"}}, {"unlock", {}}, {"emit", {"after"}}});
    scene->launch();
    // A signal scheduled at 50 must fire when the skip ends the action's items.
    scene->schedule(50, Action::Kind::signal,
                    std::make_shared<Component::Signal>("late", "signal"));
    s.status->push(Status::CUTSCENE);
    // run_actions(true) takes the skip branch while CUTSCENE is on top.
    s.logic->run_actions(true);
    EXPECT_FALSE(s.has("skipped", "signal")) << "skipped steps are not applied";
    EXPECT_TRUE(s.has("late", "signal")) << "the dropped signal fires";
    // after comes past the unlock, so it runs as usual.
    EXPECT_TRUE(s.has("after", "signal"));
    EXPECT_EQ(s.status->value(), Status::CUTSCENE) << "the unlock itself is not applied";
    // After its last step the scene is off.
    EXPECT_FALSE(scene->on());
}

TEST_F(Logic_test, SkipOfAnActionWithoutUnlockTakesEveryStep) {
    Logic_store s;
    // Without an unlock, the skip takes every step, and the action ends unapplied.
    auto scene = s.action("scene", {{"emit", {"a"}}, {"emit", {"b"}}});
    scene->launch();
    s.logic->run_actions(true);
    EXPECT_FALSE(scene->on());
    // b is the last step; the skip passed it without applying it.
    EXPECT_FALSE(s.has("b", "signal"));
}

} // namespace
} // namespace Orvane::Test
