// The keyword table that the data reader checks scripts against is the logic system's own:
// the same keywords, and the counts outside its ranges are the ones the handlers stop on.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/System/Step_keywords.h>

#include "support/Forked_death_tests.h"
#include "support/Logic_store.h"

namespace Orvane::Test {
namespace {

TEST(Step_keywords, AreTheLogicSystemsKeywords) {
    Logic_store s;
    std::set<std::string> handled;
    for (const auto& [keyword, handler] : s.logic->step_handlers)
        handled.insert(keyword);
    // the steps that only the tests' logic system knows
    for (const char* test_step : {"walk", "hold", "later", "forget"})
        handled.erase(test_step);
    std::set<std::string> listed;
    for (const System::Step_keyword& entry : System::step_keywords()) {
        listed.insert(std::string(entry.keyword));
        EXPECT_EQ(System::find_step_keyword(entry.keyword)->keyword, entry.keyword);
    }
    EXPECT_EQ(listed, handled);
    EXPECT_EQ(listed.size(), 37u);
    EXPECT_FALSE(System::find_step_keyword("wiat"));
    EXPECT_FALSE(System::find_step_keyword("func")) << "calls are expanded when read";
}

TEST(Step_keywords, CountsInWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"shake", "2"},        {"fadein", "1 or 3"},  {"goto", "0 to 3"}, {"zoom", "1 or 2"},
        {"trigger", "1 or more"}, {"randomize", "2 or more"}, {"cutscene", "any"},
    };
    for (const auto& [keyword, text] : cases) {
        SCOPED_TRACE(keyword);
        EXPECT_EQ(System::find_step_keyword(keyword)->counts_text(), text);
    }
    const auto fadein = *System::find_step_keyword("fadein");
    EXPECT_TRUE(fadein.takes(1));
    EXPECT_FALSE(fadein.takes(2));
    EXPECT_TRUE(fadein.takes(3));
    EXPECT_FALSE(fadein.takes(4));
    EXPECT_TRUE(System::find_step_keyword("exit")->takes(7));
    EXPECT_FALSE(System::find_step_keyword("trigger")->takes(0));
    EXPECT_TRUE(System::find_step_keyword("trigger")->takes(40));
}

// How a step is written, as a count it cannot run with is told at read: its arguments in words.
TEST(Step_keywords, FormsInWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"shake", "[intensity, seconds]"},
        {"set", "[item, state or whole number] or [item, state, state]"},
        {"trigger", "[action, dialog or menu page] or [action, dialog or menu page, option...]"},
        {"goto", "[], [item or character], [character or coordinate, item or coordinate] or "
                 "[character, coordinate, coordinate]"},
        {"randomize", "[item, state...]"},
        {"zoom", "[zoom] or [zoom, seconds]"},
    };
    for (const auto& [keyword, text] : cases) {
        SCOPED_TRACE(keyword);
        EXPECT_EQ(System::find_step_keyword(keyword)->written_forms(), text);
    }
}

// Every entry is whole: a play handler, forms that describe each argument they take, and a
// count message exactly where some count is refused.
TEST(Step_keywords, EveryEntryIsWholeAndConsistent) {
    using System::Argument;
    const auto table = System::step_keywords();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const System::Step_keyword& entry = table[i];
        const std::string keyword(entry.keyword);
        SCOPED_TRACE(keyword);
        if (i > 0) {
            EXPECT_LT(table[i - 1].keyword, entry.keyword) << "in alphabetical order, once";
        }
        EXPECT_NE(entry.play, nullptr) << "no handler plays it";
        ASSERT_GE(entry.form_count, 1u);
        ASSERT_LE(entry.form_count, System::Step_keyword::most_forms);

        bool refuses_some = false;
        for (std::size_t count = 0; count <= 2 * System::Step_form::most; ++count) {
            std::size_t taking = 0;
            for (std::size_t f = 0; f < entry.form_count; ++f)
                taking += entry.forms[f].takes(count) ? 1 : 0;
            EXPECT_LE(taking, 1u) << "two forms take " << count << " arguments";
            EXPECT_EQ(taking == 1, entry.takes(count)) << "counts of " << count;
            refuses_some = refuses_some || taking == 0;
        }
        if (refuses_some)
            EXPECT_TRUE(entry.count_message.starts_with("function_" + keyword + " take"))
                << entry.count_message;
        else
            EXPECT_TRUE(entry.count_message.empty()) << "every count is taken";

        for (std::size_t f = 0; f < entry.form_count; ++f) {
            const System::Step_form& form = entry.forms[f];
            SCOPED_TRACE("form " + std::to_string(f));
            EXPECT_LE(form.required, form.size);
            EXPECT_TRUE(!form.repeats || form.size > 0) << "repeats nothing";
            bool room = false;
            bool origin = false;
            for (std::size_t a = 0; a < form.size; ++a) {
                const System::Argument_kinds kinds = form.at(a);
                SCOPED_TRACE("argument " + std::to_string(a));
                EXPECT_FALSE(kinds.empty()) << "says nothing of the argument";
                EXPECT_FALSE(kinds == Argument::may_be_absent) << "a modifier without a kind";
                if (kinds.has(Argument::may_be_absent) ||
                    kinds.has(Argument::may_be_absent_looks_around)) {
                    EXPECT_TRUE(kinds.names_item()) << "only an item may be absent";
                }
                EXPECT_FALSE(kinds == Argument::needs_skin) << "a modifier without a kind";
                if (kinds.has(Argument::needs_skin)) {
                    EXPECT_TRUE(kinds.has(Argument::character)) << "only a character has a skin";
                    EXPECT_TRUE(kinds.has(Argument::controlled)) << "only the player needs one";
                }
                if (kinds.has(Argument::controlled)) {
                    EXPECT_TRUE(kinds.has(Argument::character))
                        << "the player and the follower are characters";
                }
                for (Argument modifier :
                     {Argument::walked_to, Argument::carries, Argument::phone_number})
                    EXPECT_FALSE(kinds == modifier) << "a modifier without a kind";
                if (kinds.has(Argument::walked_to)) {
                    EXPECT_TRUE(kinds.has(Argument::item)) << "a walk goes to an item";
                }
                if (kinds.has(Argument::carries)) {
                    EXPECT_TRUE(kinds.has(Argument::state)) << "a state puts it in the inventory";
                }
                if (kinds.has(Argument::phone_number)) {
                    EXPECT_TRUE(kinds.has(Argument::entry)) << "a number is a list's entry";
                }
                // a state or a music's source belongs to the item that the first names
                if (kinds.has(Argument::state) || kinds.has(Argument::source)) {
                    EXPECT_TRUE(a > 0 && form.at(0).names_item());
                }
                room = room || kinds.has(Argument::room);
                origin = origin || kinds.has(Argument::origin);
            }
            EXPECT_EQ(room, origin) << "a room is entered from an origin";
            for (std::size_t a = form.size; a < System::Step_form::most; ++a)
                EXPECT_TRUE(form.kinds[a].empty()) << "a kind past the form's size";
        }
    }
}

// The steps that change a value or a state are told by the table: their first argument names
// the item changed, and the data reader files that item's first value or state for them.
TEST(Step_keywords, TheStepsThatChangeAnItemsValueOrStateAreMarked) {
    std::set<std::string> marked;
    for (const System::Step_keyword& entry : System::step_keywords())
        if (entry.changes_fact) {
            marked.insert(std::string(entry.keyword));
            for (std::size_t f = 0; f < entry.form_count; ++f)
                EXPECT_TRUE(entry.forms[f].at(0).has(System::Argument::item)) << entry.keyword;
        }
    EXPECT_EQ(marked, (std::set<std::string>{"add", "randomize", "set"}));
}

// A step finds its keyword's entry once, when it is made; playing and skipping it take that
// entry. A keyword outside the table has none.
TEST(Step_keywords, AStepCarriesItsEntryFromWhenItIsMade) {
    const auto table = System::step_keywords();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Component::Action::Step step =
            System::make_step(std::string(table[i].keyword), {"a", "b"});
        EXPECT_EQ(step.entry(), &table[i]) << table[i].keyword;
        EXPECT_EQ(System::step_keyword_index(table[i]), i);
    }
    for (const char* outside : {"func", "wiat", "skip", "include", ""})
        EXPECT_EQ(System::make_step(outside, {}).entry(), nullptr) << outside;
    Component::Action action("intro", "action");
    action.add(System::make_step("wait", {"1"}));
    EXPECT_EQ(action.first_step().entry(), System::find_step_keyword("wait"));
}

// A count that no form takes is read in the longest shorter form, else the first one.
TEST(Step_keywords, FormOfACount) {
    const System::Step_keyword& set = *System::find_step_keyword("set");
    EXPECT_EQ(set.form_for(2), &set.forms[0]);
    EXPECT_EQ(set.form_for(3), &set.forms[1]);
    EXPECT_EQ(set.form_for(5), &set.forms[1]);
    EXPECT_EQ(set.form_for(1), &set.forms[0]);
    const System::Step_keyword& randomize = *System::find_step_keyword("randomize");
    EXPECT_TRUE(randomize.form_for(6)->at(5).has(System::Argument::state));
    const System::Step_keyword& fadein = *System::find_step_keyword("fadein");
    EXPECT_EQ(fadein.form_for(2), &fadein.forms[0]) << "the screen's form, not the music's";
}

// Each count that the table refuses, next to the ones it takes, stops the handler on its count.
TEST(Step_keywords_DeathTest, CountsTheTableRefusesStopTheHandler) {
    const Orvane::Test::Forked_death_tests forked;
    for (const System::Step_keyword& entry : System::step_keywords()) {
        for (std::size_t count = 0; count <= 6; ++count) {
            const bool near = (count > 0 && entry.takes(count - 1)) || entry.takes(count + 1);
            if (entry.takes(count) || !near)
                continue;
            SCOPED_TRACE(std::string(entry.keyword) + " with " + std::to_string(count) +
                         " arguments");
            EXPECT_EXIT(
                {
                    Logic_store s;
                    s.logic->step_handlers.at(std::string(entry.keyword))(
                        System::Logic::Arguments(count, "1"));
                },
                ::testing::ExitedWithCode(1), "function_" + std::string(entry.keyword) + " take");
            // a skipped step is checked as a played one, before its end state is applied
            if (!entry.skip)
                continue;
            EXPECT_EXIT(
                {
                    Logic_store s;
                    s.logic->skip_step(System::make_step(std::string(entry.keyword),
                                                         System::Logic::Arguments(count, "1")));
                },
                ::testing::ExitedWithCode(1), "function_" + std::string(entry.keyword) + " take");
        }
    }
}

} // namespace
} // namespace Orvane::Test
