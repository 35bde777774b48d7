/*
 * Unit tests of Action: its printed forms, and how steps are handed out between launch() and the
 * end, where a skip step hides everything up to the next include. They also cover its schedule,
 * kept in time order without exact duplicates, and the ready() hold that update_scheduled sets.
 * Further tests pin which of clear, clear_steps, stop and launch touch the steps, the position and
 * the schedule, and check the fatal checks, which end the process with code 1.
 */
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>

namespace {

using Orvane::Component::Action;
using Orvane::Component::Base;
using Orvane::Component::Signal;

// Builds door_look:action from bare keywords with no arguments and a null third argument, so each
// case reads as a keyword list.
std::shared_ptr<Action> script(const std::vector<std::string>& keywords) {
    auto action = std::make_shared<Action>("door_look", "action");
    for (const auto& k : keywords)
        action->add({k, {}, nullptr});
    return action;
}

TEST(ActionTest, StartsEmptyAndOff) {
    Action a("door_look", "action");
    EXPECT_EQ(a.size(), 0u);
    EXPECT_FALSE(a.on());
    EXPECT_TRUE(a.ready());
    EXPECT_TRUE(a.scheduled().empty());
    EXPECT_EQ(a.str_value(), "");
    EXPECT_EQ(a.str(), "Action(door_look:action)");
}

TEST(ActionTest, PrintedForms) {
    // to_string writes keyword:[arguments joined by ", "], and str_value starts each step on a new
    // line after " * ".
    EXPECT_EQ(Action::Step("play", {"a", "b"}, nullptr).to_string(), "play:[a, b]");
    EXPECT_EQ(Action::Step("wait", {}, nullptr).to_string(), "wait:[]");
    Action a("door_look", "action");
    a.add({"look", {"Door"}, nullptr});
    a.add({"wait", {}, nullptr});
    EXPECT_EQ(a.str_value(), "\n * look:[Door]\n * wait:[]");
    EXPECT_EQ(a.first_step().function(), "look");
    EXPECT_EQ(a.last_step().function(), "wait");
    std::vector<std::string> seen;
    for (const auto& step : a)
        seen.push_back(step.function());
    EXPECT_EQ(seen, (std::vector<std::string>{"look", "wait"}));
}

// Keywords handed out, in order, from launch() to the end; "on" after each call.
TEST(ActionTest, StepHandOutWithSkipAndInclude) {
    struct Case {
        std::vector<std::string> steps;
        std::vector<std::string> handed_out;
        std::vector<std::size_t> on_after; // 1 when still on
    };
    // Trace of the third case: the first next_step passes skip, x and the include that ends the
    // skipped run, then hands out y, and z follows. A second skip inside a skipped run counts for
    // nothing, so the first include ends the run and a later include is handed out as an ordinary
    // step. An include with no skip before it is ordinary too, and uppercase SKIP is not the skip
    // keyword.
    const Case cases[] = {
        {{"x"}, {"x"}, {0}},
        {{"a", "b"}, {"a", "b"}, {1, 0}},
        {{"skip", "x", "include", "y", "z"}, {"y", "z"}, {1, 0}},
        {{"include", "x"}, {"include", "x"}, {1, 0}},
        {{"a", "skip", "include", "b"}, {"a", "b"}, {1, 0}},
        {{"skip", "skip", "x", "include", "y", "include", "z"}, {"y", "include", "z"}, {1, 1, 0}},
        {{"SKIP", "include"}, {"SKIP", "include"}, {1, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.steps));
        auto a = script(c.steps);
        a->launch();
        EXPECT_TRUE(a->on());
        std::vector<std::string> handed_out;
        std::vector<std::size_t> on_after;
        // on() is read after each call, so a run that ends always has 0 as its last on_after
        // entry.
        while (a->on()) {
            handed_out.push_back(a->next_step().function());
            on_after.push_back(a->on() ? 1 : 0);
        }
        EXPECT_EQ(handed_out, c.handed_out);
        EXPECT_EQ(on_after, c.on_after);
    }
}

TEST(ActionTest, StepKeepsItsArguments) {
    Action a("x", "action");
    a.add({"say", {"Hello", "there"}, nullptr});
    a.launch();
    const auto& step = a.next_step();
    EXPECT_EQ(step.args(), (std::vector<std::string>{"Hello", "there"}));
}

TEST(ActionTest, HandedOutStepOutlivesARewriteOfItsAction) {
    auto a = script({});
    a->add({"trigger", {"intro", "continue"}, nullptr});
    a->launch();
    // A handler may clear and refill the action that it runs from while it reads its step.
    const Action::Step& step = a->next_step();
    // Clearing and then adding sixteen steps grows the step list well past its old size; the
    // reference taken before must still read trigger and its arguments.
    a->clear();
    for (int i = 0; i < 16; ++i)
        a->add({"talk", {"line " + std::to_string(i)}, nullptr});
    EXPECT_EQ(step.function(), "trigger");
    EXPECT_EQ(step.args(), (std::vector<std::string>{"intro", "continue"}));
}

TEST(ActionTest, AddToARunningActionAndRelaunch) {
    auto a = script({"a", "b"});
    a->launch();
    EXPECT_EQ(a->next_step().function(), "a");
    // A step added while the action is running joins the current run after b, and a later launch
    // starts again from the first step.
    a->add({"c", {}, nullptr});
    EXPECT_TRUE(a->on());
    EXPECT_EQ(a->next_step().function(), "b");
    EXPECT_TRUE(a->on());
    EXPECT_EQ(a->next_step().function(), "c");
    EXPECT_FALSE(a->on());
    a->launch();
    EXPECT_EQ(a->next_step().function(), "a") << "launch starts over";
}

TEST(ActionTest, ScheduleOrderAndDuplicates) {
    Action a("x", "action");
    auto c = std::make_shared<Signal>("door", "effect");
    auto d = std::make_shared<Signal>("lamp", "effect");
    a.schedule(5.0, Action::Kind::signal, c);
    // The same time, kind and component a second time adds nothing, while the same component at
    // another time is a separate entry; iteration goes by ascending time.
    a.schedule(5.0, Action::Kind::signal, c);
    EXPECT_EQ(a.scheduled().size(), 1u);
    a.schedule(2.0, Action::Kind::signal, c);
    a.schedule(3.0, Action::Kind::signal, d);
    ASSERT_EQ(a.scheduled().size(), 3u);
    std::vector<double> times;
    for (const auto& [time, component, kind] : a.scheduled())
        times.push_back(time);
    EXPECT_EQ(times, (std::vector<double>{2.0, 3.0, 5.0}));
    a.reset_scheduled();
    EXPECT_TRUE(a.scheduled().empty());
}

TEST(ActionTest, ReadyFollowsTheHoldFlagAndWaitEntries) {
    Action a("x", "action");
    auto effect = std::make_shared<Signal>("door", "effect");
    auto wait = std::make_shared<Signal>("any", "until");
    a.schedule(1.0, Action::Kind::signal, effect);
    EXPECT_TRUE(a.ready()) << "not held back before the first update";
    // A predicate that keeps every entry holds the action back, so ready() turns false; the test
    // expects it to turn true again when a wait entry is dropped, or when an update leaves the
    // schedule empty.
    a.update_scheduled([](const Action::Scheduled&) { return true; });
    EXPECT_FALSE(a.ready());

    a.schedule(0.5, Action::Kind::wait, wait);
    a.update_scheduled([](const Action::Scheduled& e) { return e.kind != Action::Kind::wait; });
    EXPECT_TRUE(a.ready()) << "the dropped wait entry releases the script";
    ASSERT_EQ(a.scheduled().size(), 1u);
    EXPECT_EQ(a.scheduled().begin()->component, effect);

    a.update_scheduled([](const Action::Scheduled&) { return true; });
    EXPECT_FALSE(a.ready());
    a.update_scheduled([](const Action::Scheduled&) { return false; });
    EXPECT_TRUE(a.ready()) << "an empty schedule";
}

// Revised entries are the same items later or drawn anew: whether the script is held back stays
// as the last update left it, whatever the revision drops.
TEST(ActionTest, RevisingMovesReplacesAndDropsEntriesButNotTheHold) {
    Action a("x", "action");
    auto line = std::make_shared<Base>("line", "image");
    auto redrawn = std::make_shared<Base>("line", "image");
    auto wait = std::make_shared<Base>("wait", "wait");
    auto gone = std::make_shared<Signal>("gone", "signal");
    a.schedule(2.0, Action::Kind::line, line);
    a.schedule(3.0, Action::Kind::wait, wait);
    a.schedule(4.0, Action::Kind::signal, gone);
    a.update_scheduled([](const Action::Scheduled&) { return true; });
    ASSERT_FALSE(a.ready());
    // Entries that return nullopt are dropped and the rest are replaced: the line entry at 2.0
    // comes back at 2.0 + 1.5 = 3.5, with the redrawn component and its kind kept. Unlike
    // update_scheduled, dropping the wait entry here leaves ready() false.
    a.revise_scheduled([&](const Action::Scheduled& e) -> std::optional<Action::Scheduled> {
        if (e.component == gone || e.kind == Action::Kind::wait)
            return std::nullopt;
        return Action::Scheduled{e.time + 1.5, redrawn, e.kind};
    });
    EXPECT_FALSE(a.ready()) << "a dropped wait entry releases nothing here";
    ASSERT_EQ(a.scheduled().size(), 1u);
    EXPECT_EQ(a.scheduled().begin()->time, 3.5);
    EXPECT_EQ(a.scheduled().begin()->component, redrawn);
    EXPECT_EQ(a.scheduled().begin()->kind, Action::Kind::line);
}

TEST(ActionTest, UpdateOnAnEmptyScheduleCallsNothing) {
    Action a("x", "action");
    int calls = 0;
    a.update_scheduled([&](const Action::Scheduled&) {
        ++calls;
        return true;
    });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(a.ready());
}

TEST(ActionTest, ClearStopAndLaunchTouchTheRightFields) {
    auto a = script({"a", "b"});
    auto effect = std::make_shared<Signal>("door", "effect");
    a->schedule(1.0, Action::Kind::signal, effect);
    a->launch();
    // launch only resets the step position; stop turns the action off and empties its schedule but
    // keeps the steps, and clear empties both steps and schedule.
    EXPECT_EQ(a->scheduled().size(), 1u) << "launch keeps the schedule";
    a->next_step();
    a->stop();
    EXPECT_FALSE(a->on());
    EXPECT_TRUE(a->scheduled().empty());
    EXPECT_EQ(a->size(), 2u);
    a->schedule(1.0, Action::Kind::signal, effect);
    a->clear();
    EXPECT_EQ(a->size(), 0u);
    EXPECT_TRUE(a->scheduled().empty());
    EXPECT_FALSE(a->on());
}

TEST(ActionTest, ClearingTheStepsKeepsTheSchedule) {
    auto a = script({"a", "b"});
    auto effect = std::make_shared<Signal>("door", "effect");
    a->schedule(1.0, Action::Kind::signal, effect);
    a->launch();
    a->next_step();
    // clear_steps empties the steps and turns the action off, but keeps the entries that earlier
    // steps scheduled.
    a->clear_steps();
    EXPECT_EQ(a->size(), 0u);
    EXPECT_FALSE(a->on());
    ASSERT_EQ(a->scheduled().size(), 1u) << "what earlier steps scheduled still ends on time";
    EXPECT_EQ(a->scheduled().begin()->component, effect);
    // refilled, it starts again at its first step
    a->add({"c", {}, nullptr});
    a->launch();
    EXPECT_EQ(a->next_step().function(), "c");
}

TEST(ActionDeathTest, NextStepPastTheEnd) {
    struct Case {
        std::vector<std::string> steps;
        int calls_before; // successful next_step() calls after launch()
        std::string message;
    };
    // Each message names the position next_step tried to read, which equals the step count once
    // the steps run out. With skip and x but no include, the very first call passes both and asks
    // for step 2 of size 2; an empty action fails at step 0.
    const Case cases[] = {
        {{"a", "b"}, 2, "Trying to access step 2 of action Action\\(door_look:action\\)"},
        {{"skip", "x"}, 0, "Trying to access step 2 of action .* of size 2"},
        {{"a", "skip", "include"}, 1, "Trying to access step 3 of action .* of size 3"},
        {{}, 0, "Trying to access step 0 of action Action\\(door_look:action\\) of size 0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.steps));
        auto a = script(c.steps);
        a->launch();
        for (int i = 0; i < c.calls_before; ++i)
            a->next_step();
        EXPECT_EXIT(a->next_step(), ::testing::ExitedWithCode(1), c.message);
    }
}

TEST(ActionDeathTest, MessageShowsTheScript) {
    auto a = script({"a", "b"});
    a->launch();
    a->next_step();
    a->next_step();
    // The message is str(), then " = " and str_value, then the size; parentheses, brackets and
    // asterisks are escaped because EXPECT_EXIT reads the text as a regular expression.
    EXPECT_EXIT(a->next_step(), ::testing::ExitedWithCode(1),
                "Trying to access step 2 of action Action\\(door_look:action\\) = \n"
                " \\* a:\\[\\]\n \\* b:\\[\\] of size 2");
    EXPECT_EXIT(script({})->first_step(), ::testing::ExitedWithCode(1), "has no steps");
}

TEST(ActionDeathTest, ATimeThatIsNotANumberHasNoPlaceInTheSchedule) {
    auto a = script({"wait"});
    a->schedule(1.5, Action::Kind::wait, std::make_shared<Base>("wait", "wait"));
    // A NaN time is fatal, and the message names both the component and the action; the earlier
    // 1.5 entry shows that an ordinary number is accepted.
    EXPECT_EXIT(
        a->schedule(std::nan(""), Action::Kind::wait, std::make_shared<Base>("wait", "wait")),
        ::testing::ExitedWithCode(1),
        "Cannot schedule wait:wait on door_look:action at a time that is not a number");
}

} // namespace
