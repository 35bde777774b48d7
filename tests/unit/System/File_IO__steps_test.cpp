#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Assets/Packaged_asset.h>
#include <Orvane/Component/Action.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Content.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/Third_party/Yaml.h>

#include "support/Logic_store.h"
#include "support/Text.h"
#include "support/Throw_on_fatal.h"

namespace Orvane::System {
namespace {

using Test::steps_of;
using Third_party::Yaml;

// Functions declared from a text, then a script read from another.
class Steps : public ::testing::Test {
  protected:
    void declare(const std::string& name, const std::string& body) {
        Yaml yaml("data/init.yaml", Packaged_asset(body.data(), body.size()));
        ASSERT_TRUE(yaml.parse());
        auto function = std::make_shared<Component::Action>(name, "function");
        file_io.read_steps(yaml["effect"], *function, false);
        content.set(function);
    }
    std::vector<std::string> read(const std::string& text) {
        Yaml yaml("data/actions/test.yaml", Packaged_asset(text.data(), text.size()));
        EXPECT_TRUE(yaml.parse());
        Component::Action action("test", "action");
        file_io.read_steps(yaml["effect"], action, true);
        return steps_of(action);
    }

    Content content;
    File_IO file_io{content};
};

// Nothing after a keyword gives no arguments (a single value there stops the game where the
// script is read).
TEST_F(Steps, FunctionsAreStoredAsWritten) {
    declare("Greet", "effect:\n  - talk: [Player, ARG0]\n  - func: [say, ARG0]\n  - wait:\n");
    EXPECT_EQ(steps_of(*content.get<Component::Action>("Greet", "function")),
              (std::vector<std::string>{"talk:[Player, ARG0]", "func:[say, ARG0]", "wait:[]"}));
}

TEST_F(Steps, CallsAreExpandedWithTheirArguments) {
    declare("Open_with", "effect:\n  - set: [ARG0, ARG1]\n");
    declare("Say_twice", "effect:\n  - talk: [Player, ARG]\n  - talk: [Player, ARG0]\n");
    declare("Greet", "effect:\n  - look: []\n  - func: [say_twice, ARG1b]\n  - set: [XARG1, x]\n");
    EXPECT_EQ(read("effect:\n  - func: [open_with, door, open]\n"),
              (std::vector<std::string>{"set:[door, open]"}));
    EXPECT_EQ(read("effect:\n  - wait: [1]\n  - func: [Greet, a, Hello]\n  - wait: [2]\n"),
              (std::vector<std::string>{"wait:[1]", "look:[]", "talk:[Player, Hello]",
                                        "talk:[Player, Hello]", "set:[XARG1, x]", "wait:[2]"}));
}

TEST_F(Steps, WithoutExpansionACallStaysAStep) {
    declare("Open_with", "effect:\n  - set: [ARG0, ARG1]\n");
    const std::string text = "effect:\n  - func: [open_with, door, open]\n";
    Yaml yaml("x.yaml", Packaged_asset(text.data(), text.size()));
    ASSERT_TRUE(yaml.parse());
    Component::Action action("test", "action");
    file_io.read_steps(yaml["effect"], action, false);
    EXPECT_EQ(steps_of(action), (std::vector<std::string>{"func:[open_with, door, open]"}));
}

// An item a step names is checked once its name is known: where the function is read for the
// names written there, where it is called for those the call gives; each told once, where it
// is written.
TEST_F(Steps, WhatAStepNamesIsCheckedWhereTheNameIsWritten) {
    Yaml::Node::forget_reported_keys();
    ::testing::internal::CaptureStderr();
    declare("Light", "effect:\n  - set: [lantern_x, \"on\"]\n  - set: [ARG0, ARG1]\n");
    const std::string declared = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(declared, "Warning: data/init.yaml:2: in script Light:function, set: lantern_x is "
                        "no item of the game: the step does nothing\n");

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(read("effect:\n  - wait: []\n  - func: [light, oilcan_x, lit]\n"),
              (std::vector<std::string>{"wait:[]", "set:[lantern_x, on]", "set:[oilcan_x, lit]"}));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Warning: data/actions/test.yaml:3: in script test:action, func light, set: oilcan_x "
              "is no item of the game: the step does nothing\n");
}

// A number that a function's step reads is checked where it is written: in the function for
// its own, at the call for what the call gives.
TEST_F(Steps, AWordWhereAFunctionsStepReadsANumberIsNamedWhereItIsWritten) {
    Yaml::Node::forget_reported_keys();
    ::testing::internal::CaptureStderr();
    declare("Pause", "effect:\n  - wait: [soon]\n  - wait: [ARG0]\n");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Warning: data/init.yaml:2: in script Pause:function, wait: \"soon\" is not a number "
              "of seconds: the step plays as wait: [0]\n");

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(read("effect:\n  - look: []\n  - func: [pause, later]\n"),
              (std::vector<std::string>{"look:[]", "wait:[soon]", "wait:[later]"}));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Warning: data/actions/test.yaml:3: in script test:action, func pause, wait: "
              "\"later\" is not a number of seconds: the step plays as wait: [0]\n");
}

// Where a function's step reads an argument by what its first one is (the y of a point or a
// walker's item, an integer's value or a state or a list's entry, an item's depth or a
// character's facing) and the call gives that first one, the other is checked at each call,
// named there: a number there is no mistake where the function is read.
TEST_F(Steps, WhatTheCallsFirstArgumentDecidesIsCheckedAtEachCall) {
    content.set<Component::Simple<std::string>>("mara", "color", "ff8800"); // a character
    content.set<Component::Simple<std::string>>("door", "state", "closed"); // an object
    content.set<Component::Simple<int>>("coins", "value", 3);               // an integer
    struct Case {
        const char* step;   ///< the function's one step
        const char* given;  ///< what the call gives
        const char* played; ///< the step the call brings
        const char* warned; ///< after "in script test:action, func walk_x, "; "" for nothing
    };
    const Case cases[] = {
        // a point whose x the call gives, or a walker and the item it walks to
        {"goto: [ARG0, \"900\"]", "\"1800\"", "goto:[1800, 900]", ""},
        {"goto: [ARG0, door]", "mara", "goto:[mara, door]", ""},
        {"goto: [ARG0, door]", "\"1800\"", "goto:[1800, door]",
         "goto: \"door\" is not a whole number: the step plays as goto: [1800, 0]"},
        // the other way round: what the first argument written decides, for what the call gives
        {"goto: [mara, ARG0]", "door", "goto:[mara, door]", ""},
        {"goto: [\"100\", ARG0]", "high", "goto:[100, high]",
         "goto: \"high\" is not a whole number: the step plays as goto: [100, 0]"},
        // an integer's value, or a state; an amount, or a list's entry
        {"set: [ARG0, \"5\"]", "coins", "set:[coins, 5]", ""},
        {"set: [ARG0, closed]", "door", "set:[door, closed]", ""},
        {"set: [ARG0, lots]", "coins", "set:[coins, lots]",
         "set: \"lots\" is not a whole number: the step plays as set: [coins, 0]"},
        {"add: [ARG0, \"1.5\"]", "coins", "add:[coins, 1.5]",
         "add: \"1.5\" is not a whole number: the step plays as add: [coins, 1]"},
        {"add: [ARG0, harbour]", "phone_numbers", "add:[phone_numbers, harbour]", ""},
        // an item's depth and seconds, or a character's facing
        {"move: [ARG0, \"10\", \"20\", deep]", "door", "move:[door, 10, 20, deep]",
         "move: \"deep\" is not a whole number: the step plays as move: [door, 10, 20, 0]"},
        {"move: [ARG0, \"10\", \"20\", \"true\"]", "mara", "move:[mara, 10, 20, true]", ""},
        {"move: [ARG0, \"10\", \"20\", \"5\", soon]", "door", "move:[door, 10, 20, 5, soon]",
         "move: \"soon\" is not a number of seconds: the step plays as move: [door, 10, 20, 5, "
         "0]"},
        {"move: [ARG0, \"10\", \"20\", \"5\", \"true\"]", "mara", "move:[mara, 10, 20, 5, true]",
         ""},
    };
    const Orvane::Test::Throwing_fatal_checks throwing;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " given " + c.given);
        Yaml::Node::forget_reported_keys();
        ::testing::internal::CaptureStderr();
        EXPECT_NO_THROW(declare("Walk_x", std::string("effect:\n  - ") + c.step + "\n"));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "where the function is read";

        ::testing::internal::CaptureStderr();
        std::vector<std::string> played;
        EXPECT_NO_THROW(played =
                            read(std::string("effect:\n  - func: [walk_x, ") + c.given + "]\n"));
        EXPECT_EQ(played, std::vector<std::string>{c.played});
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  *c.warned == '\0' ? std::string()
                                    : "Warning: data/actions/test.yaml:2: in script test:action, "
                                      "func walk_x, " +
                                          std::string(c.warned) + "\n");
    }
}

// The steps a call brings are the function's own, and play as their keywords say: skipped in a
// cutscene, a "set" still sets the state and a "move" still places the character, as played.
TEST(Steps_a_call_brings, EndAsTheirKeywordsSayWhenSkipped) {
    for (const bool skipped : {false, true}) {
        SCOPED_TRACE(skipped ? "skipped" : "played");
        Orvane::Test::Logic_store s;
        s.content.set<Component::Simple<std::string>>("door", "state", "closed");
        s.content.set<Component::Simple<std::string>>("mara", "color", "ff8800");
        s.content.set<Component::Absolute_position>("mara", "position", Point(0, 0), false);
        File_IO file_io(s.content);
        const std::string body =
            "effect:\n  - set: [ARG0, ARG1]\n  - move: [mara, \"300\", \"400\", \"true\"]\n";
        Yaml init("data/init.yaml", Packaged_asset(body.data(), body.size()));
        ASSERT_TRUE(init.parse());
        auto function = s.content.set<Component::Action>("Open_up", "function");
        file_io.read_steps(init["effect"], *function, false);
        const std::string text = "effect:\n  - func: [open_up, door, open]\n";
        Yaml yaml("data/actions/cue.yaml", Packaged_asset(text.data(), text.size()));
        ASSERT_TRUE(yaml.parse());
        auto cue = s.content.set<Component::Action>("cue", "action");
        file_io.read_steps(yaml["effect"], *cue, true);
        ASSERT_EQ(steps_of(*cue),
                  (std::vector<std::string>{"set:[door, open]", "move:[mara, 300, 400, true]"}));

        cue->launch();
        if (skipped)
            s.logic->skip_to_unlock(cue);
        else
            s.frame(1);
        EXPECT_FALSE(cue->on());
        EXPECT_EQ(s.text("door", "state"), "open");
        EXPECT_EQ(s.content.get<Component::Position>("mara", "position")->value(), Point(300, 400));
    }
}

using StepsDeathTest = Steps;

TEST_F(StepsDeathTest, BadCallsStopWithAMessageNamingTheFault) {
    declare("Say", "effect:\n  - func: [greet]\n");
    declare("Greet", "effect:\n  - func: [say]\n");
    declare("Loop", "effect:\n  - talk: [a]\n  - func: [loop]\n");
    declare("Two", "effect:\n  - set: [ARG0, ARG1]\n");
    declare("Minus", "effect:\n  - set: [ARG-1, open]\n");
    declare("Reveal", "effect:\n  - show: [ARG0]\n");
    declare("Walk_x", "effect:\n  - goto: [ARG0, \"900\"]\n");
    content.set<Component::Simple<std::string>>("mara", "color", "ff8800");
    struct Case {
        const char* text;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"effect:\n  - func: [say]\n", "test:action: Say -> Greet -> Say"},
        {"effect:\n  - func: [loop]\n", "Loop -> Loop"},
        {"effect:\n  - func: [two, a]\n", "Function Two uses ARG1 but the call in test:action "
                                          "gives 1 arguments"},
        {"effect:\n  - func: [minus, a]\n", "Function Minus uses ARG-1"},
        // the function named as written, where the call is
        {"effect:\n  - func: [nobody]\n",
         "data/actions/test.yaml:2: in script test:action, func: nobody is no function of "
         "data/init\\.yaml\n"},
        {"effect:\n  - wait: []\n  - func: [gret, a]\n",
         "data/actions/test.yaml:3: in script test:action, func: gret is no function of "
         "data/init\\.yaml \\(did you mean Greet\\?\\)"},
        {"effect:\n  - func: []\n", "names no function"},
        // a step that would stop the game on an item that exists nowhere
        {"effect:\n  - func: [reveal, lantern_x]\n",
         "data/actions/test.yaml:2: in script test:action, func reveal, show: lantern_x is no item "
         "of the game\n"},
        // a walker given to a walk to a point: its y is no item, said at the call
        {"effect:\n  - wait: []\n  - func: [walk_x, mara]\n",
         "data/actions/test.yaml:3: in script test:action, func walk_x, goto: 900 is no item of "
         "the game\n"},
        {"effect:\n  - {look: [], talk: []}\n",
         "data/actions/test\\.yaml:2: Checking for nstring in non-singular input \\(effect/0\\)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EXIT(read(c.text), ::testing::ExitedWithCode(1), c.message);
    }
}

} // namespace
} // namespace Orvane::System
