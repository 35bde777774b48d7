// Scripts that stop the program: wrong argument counts, unknown keywords, scripts that never
// wait, and bound actions that set their own value; and what such a stop says of the step that
// was playing.

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Simple.h>

#include "support/Forked_death_tests.h"
#include "support/Logic_store.h"
#include "support/Text.h"

namespace Orvane::Test {
namespace {

// A step keyword with its argument range (max = no upper bound when unbounded) and the message
// of a failed count.
struct Bounded {
    // Looked up by this exact name in the step_handlers table, so it must match a registered
    // keyword.
    const char* keyword;
    // The fewest arguments accepted; when it is 0 no too-few count is tried.
    std::size_t min;
    // The most arguments accepted, or unbounded, in which case no too-many count is tried.
    std::size_t max;
    // Passed through literal() to EXPECT_EXIT, so this text is expected as written in what the
    // stop prints.
    const char* message;
};

// The largest size_t stands for no upper bound; max + 1 on it would wrap round to 0, which is why
// that count is skipped.
constexpr std::size_t unbounded = std::numeric_limits<std::size_t>::max();

// For example "goto" (0 to 3) is tried only with 4 arguments, "randomize" (2 to unbounded) only
// with 1, and "add" (2 to 2) with both 1 and 3.
const Bounded bounded_keywords[] = {
    {"add", 2, 2, "function_add takes 2 arguments"},
    {"control", 1, 2, "function_control takes 1 or 2 arguments"},
    {"emit", 1, 1, "function_emit takes 1 argument"},
    {"goto", 0, 3, "function_goto takes at most 3 arguments"},
    {"load", 2, 2, "function_load takes 2 arguments"},
    {"look", 0, 2, "function_look takes at most 2 argument"},
    {"message", 1, 1, "function_message takes 1 argument"},
    {"randomize", 2, unbounded, "function_randomize takes more than 1 argument"},
    {"receive", 1, 3, "function_receive takes 1, 2 or 3 argument"},
    {"remove", 2, 2, "function_remove takes 2 3 arguments"},
    {"set", 2, 3, "function_set takes 2 or 3 arguments"},
    {"talk", 1, 3, "function_talk takes 1, 2 or 3 arguments"},
    {"timer", 1, 1, "function_timer takes 1 argument"},
    {"trigger", 1, unbounded, "function_trigger takes at least 1 argument"},
    {"wait", 0, 2, "function_wait takes at most 2 arguments"},
};

// Every bounded keyword, through the step table, with one argument too few and one too many.
TEST(Logic_DeathTest, ArgumentCounts) {
    // Kept for the whole loop, so every EXPECT_EXIT below runs while it exists.
    const Orvane::Test::Forked_death_tests forked;
    for (const Bounded& k : bounded_keywords) {
        // At most two counts per keyword, each just outside the accepted range.
        std::vector<std::size_t> counts;
        if (k.min > 0)
            counts.push_back(k.min - 1);
        if (k.max != unbounded)
            counts.push_back(k.max + 1);
        for (std::size_t count : counts) {
            SCOPED_TRACE(std::string(k.keyword) + " with " + std::to_string(count) +
                         " arguments");
            // Each count gets a fresh Logic_store; the handler is called directly with `count`
            // copies of "1", without any script, and must exit with code 1.
            EXPECT_EXIT(
                {
                    Logic_store s;
                    s.logic->step_handlers.at(k.keyword)(
                        System::Logic::Arguments(count, "1"));
                },
                ::testing::ExitedWithCode(1), literal(k.message));
        }
    }
}

TEST(Logic_DeathTest, UnknownKeyword) {
    // The "emit" step plays first; the unknown "dance" then stops the program in the first frame.
    EXPECT_EXIT(
        {
            Logic_store s;
            s.action("script", {{"emit", {"a"}}, {"dance", {"now"}}})->launch();
            s.frame(1);
        },
        ::testing::ExitedWithCode(1), "dance is not a valid function");
}

// Scripts that never wait stop with a message naming the script and its file, not a frame without
// end.
TEST(Logic_DeathTest, StepGuard) {
    const Orvane::Test::Forked_death_tests forked;
    // Three scripts that never wait: an emit followed by a loop, a script that triggers itself,
    // and one that triggers "other", which triggers it back; the pattern accepts either script as
    // the one named.
    const Steps scripts[] = {
        {{"emit", {"a"}}, {"loop", {}}},
        {{"trigger", {"script"}}},
        {{"emit", {"x"}}, {"trigger", {"other"}}},
    };
    for (const Steps& steps : scripts) {
        // The last step's keyword names the case in the trace.
        SCOPED_TRACE(steps.back().first);
        EXPECT_EXIT(
            {
                Logic_store s;
                s.action("other", {{"trigger", {"script"}}})->set_file("data/actions/other.yaml");
                auto script = s.action("script", steps);
                script->set_file("data/actions/script.yaml");
                script->launch();
                s.frame(1);
            },
            ::testing::ExitedWithCode(1),
            "in script (script|other):action \\(data/actions/(script|other).yaml\\), step "
            "[a-z]+: the script applied more than 10000 steps in one frame");
    }
}

TEST(Logic_DeathTest, LoopingBoundActionIsStopped) {
    // The third argument binds the "coins" action to the value 1, so setting coins to 1 launches
    // it; its loop never waits, and the guard names it coins:1.
    EXPECT_EXIT(
        {
            Logic_store s;
            s.content.set<Component::Simple<int>>("coins", "value", 0);
            s.action("coins", {{"emit", {"a"}}, {"loop", {}}}, "1");
            s.action("script", {{"set", {"coins", "1"}}})->launch();
            s.frame(1);
        },
        ::testing::ExitedWithCode(1),
        "in script coins:1, step [a-z]+: the script applied more than 10000 steps");
}

TEST(Logic_DeathTest, BoundActionSettingItsOwnValue) {
    // Setting coins to 1 runs coins:1, which sets gems to 2 and runs gems:default; that takes a
    // coin and gives it back, so coins is 1 again and coins:1 runs once more, repeating until the
    // 32-deep limit stops the chain.
    EXPECT_EXIT(
        {
            Logic_store s;
            s.content.set<Component::Simple<int>>("coins", "value", 0);
            s.content.set<Component::Simple<int>>("gems", "value", 0);
            s.action("coins", {{"set", {"gems", "2"}}}, "1");
            s.action("gems", {{"add", {"coins", "-1"}}, {"add", {"coins", "1"}}}, "default");
            s.action("script", {{"set", {"coins", "1"}}})->launch();
            s.frame(1);
        },
        ::testing::ExitedWithCode(1),
        "Bound actions nest more than 32 deep .*: coins:1 -> gems:default -> coins:1 -> ");
}

// A stop while a step plays: what the store holds, the message expected (a regular expression).
struct Runtime_stop {
    const char* what;
    // Fills the store before the first frame; the stop has to happen while that frame plays.
    std::function<void(Logic_store&)> set_up;
    // A regular expression; most cases anchor it with ^ so that the file and line must open the
    // message.
    const char* message;
};

// The script <id>:<component> read from `file`, its steps written from line `first` on (each
// on the next line), launched.
void script_at(Logic_store& s, const std::string& id, const std::string& file, std::size_t first,
               const Steps& steps, const std::string& component = "action") {
    auto action = s.content.set<Component::Action>(id, component);
    action->set_file(file);
    for (std::size_t i = 0; i < steps.size(); ++i)
        action->add(System::make_step(steps[i].first, steps[i].second, first + i));
    // Only launched here; the caller's frame plays it.
    action->launch();
}

const Runtime_stop runtime_stops[] = {
    {"an item of a room not entered",
     [](Logic_store& s) {
         script_at(s, "tower_entrance_goto", "data/rooms/quay.yaml", 40,
                   {{"emit", {"knocked"}}, {"show", {"lamp"}}});
     },
     "^data/rooms/quay\\.yaml:41: in script tower_entrance_goto:action, step show: lamp is not "
     "in this room \\(Cannot find lamp:image\\)\n"},
    {"an item of the room without what the step needs",
     [](Logic_store& s) {
         // The gull exists, with a state but no image, so hide fails on the missing image rather
         // than on a missing item.
         s.content.set<Component::Simple<std::string>>("gull", "state", "flying");
         script_at(s, "start", "data/rooms/quay.yaml", 12, {{"hide", {"gull"}}});
     },
     "^data/rooms/quay\\.yaml:12: in script start:action, step hide: gull has no image "
     "\\(Cannot find gull:image\\)\n"},
    {"a wrong argument count",
     [](Logic_store& s) {
         script_at(s, "rope_look", "data/objects/rope.yaml", 18,
                   {{"talk", {"mara", "Hello", "2", "loud"}}});
     },
     "^data/objects/rope\\.yaml:18: in script rope_look:action, step talk: function_talk takes "
     "1, 2 or 3 arguments\n"},
    {"an unknown keyword",
     [](Logic_store& s) {
         script_at(s, "start", "data/rooms/quay.yaml", 7, {{"dance", {}}});
     },
     "^data/rooms/quay\\.yaml:7: in script start:action, step dance: dance is not a valid "
     "function\n"},
    {"a step a function call brought, told at the call",
     [](Logic_store& s) {
         auto action = s.content.set<Component::Action>("rope_look", "action");
         action->set_file("data/objects/rope.yaml");
         // The fourth argument, a chain of function names, appears in the message as "func remark
         // -> shine" between the script and the step.
         action->add(System::make_step("show", {"lamp"}, 18, "remark -> shine"));
         action->launch();
     },
     "^data/objects/rope\\.yaml:18: in script rope_look:action, func remark -> shine, step "
     "show: lamp is not in this room"},
    {"a step of the action bound to a value, inside the step that set it",
     [](Logic_store& s) {
         s.content.set<Component::Simple<int>>("coins", "value", 0);
         // Bound to the value 1 and given its own file and line, so the stop is reported at
         // coins.yaml:5 and not at purse.yaml:9, where the set step that launched it is written.
         auto bound = s.content.set<Component::Action>("coins", "1");
         bound->set_file("data/integers/coins.yaml");
         bound->add(System::make_step("show", {"purse"}, 5));
         script_at(s, "purse_take", "data/objects/purse.yaml", 9, {{"set", {"coins", "1"}}});
     },
     "^data/integers/coins\\.yaml:5: in script coins:1, step show: purse is not in this room"},
    {"a step the engine made, without a line",
     [](Logic_store& s) {
         auto restore = s.content.set<Component::Action>("Saved_game", "action");
         // A step made without a line; the pattern accepts any file and line before the script
         // name.
         restore->add(System::make_step("move", {"pip", "10", "20", "true"}));
         restore->launch();
     },
     "^[^ ]+:[0-9]+: in script Saved_game:action, step move: pip is not in this room "
     "\\(Cannot find pip:"},
    {"a line of a dialog",
     [](Logic_store& s) {
         // With dialog_in_play set, a stop in a step on Logic:action is reported as a line of that
         // dialog, not as a script with a file.
         s.logic->dialog_in_play = "ferran";
         auto lines = s.content.get<Component::Action>("Logic", "action");
         lines->add(System::make_step("hide", {"ferran"}));
         lines->launch();
     },
     "in dialog ferran, step hide: ferran is not in this room"},
};

TEST(Logic_DeathTest, AStopWhileAStepPlaysNamesTheStepWhereItIsWritten) {
    const Orvane::Test::Forked_death_tests forked;
    // Each case runs in its own death test with a fresh store, playing one frame at time 1.
    for (const Runtime_stop& stop : runtime_stops) {
        SCOPED_TRACE(stop.what);
        EXPECT_EXIT(
            {
                Logic_store s;
                stop.set_up(s);
                s.frame(1);
            },
            ::testing::ExitedWithCode(1), stop.message);
    }
}

} // namespace
} // namespace Orvane::Test
