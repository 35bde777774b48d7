#include <string>

#include <gtest/gtest.h>

#include <Orvane/Third_party/Yaml.h>
#include <Orvane/Utils/error.h>

#include "support/Throw_on_fatal.h"

namespace {

using Orvane::Test::Fatal_check;
using Orvane::Test::throw_on_fatal;

TEST(CheckDeathTest, FailedCheckPrintsFileLineAndMessageThenExitsWithOne) {
    EXPECT_EXIT(ORVANE_CHECK(1 + 1 == 3, "Arithmetic is broken"), ::testing::ExitedWithCode(1),
                "error_test\\.cpp:[0-9]+: Arithmetic is broken");
}

// Messages name the source file from the project root, never by the builder's own folders.
TEST(CheckTest, SourceFileIsNamedFromTheProjectRoot) {
    const Orvane::Fatal_handler previous = Orvane::set_fatal_handler(throw_on_fatal);
    try {
        ORVANE_FAIL("where");
        ADD_FAILURE() << "the check returned";
    } catch (const Fatal_check& e) {
        EXPECT_EQ(e.where().rfind("tests/unit/Utils/error_test.cpp:", 0), 0u) << e.where();
    }
    // a check inside the engine's library, built apart from the tests
    try {
        Orvane::Third_party::Yaml::Node node;
        node["absent"];
        ADD_FAILURE() << "the lookup returned";
    } catch (const Fatal_check& e) {
        EXPECT_EQ(e.where().rfind("src/Third_party/Yaml__node.cpp:", 0), 0u) << e.where();
    }
    Orvane::set_fatal_handler(previous);
}

// A check about the game's data begins its message with the place in the game's files: it is
// reported there, never at the engine source that checked it; any other message keeps the
// check's own place.
TEST(CheckTest, AMessageThatBeginsWithAPlaceInTheGamesFilesIsReportedThere) {
    struct Case {
        std::string message;
        std::string where; // empty: the check's own place
        std::string what;
    };
    const Case cases[] = {
        {"data/rooms/quay.yaml:3: required key front_z is missing", "data/rooms/quay.yaml:3",
         "required key front_z is missing"},
        {"data/init.yaml: Can't open data/init.yaml", "data/init.yaml",
         "Can't open data/init.yaml"},
        {"data/rooms/quay.yaml:24: Can't open data/objects/ghost.yaml: x",
         "data/rooms/quay.yaml:24", "Can't open data/objects/ghost.yaml: x"},
        // no place of the game's files: words, a blank, a line that is no number, no ": "
        {"Cannot find lamp:image", "", "Cannot find lamp:image"},
        {"data/my rooms.yaml: x", "", "data/my rooms.yaml: x"},
        {"data/rooms/quay.yaml:3a: x", "", "data/rooms/quay.yaml:3a: x"},
        {"data/rooms/quay.yaml:3", "", "data/rooms/quay.yaml:3"},
        {"the file data/init.yaml: x", "", "the file data/init.yaml: x"},
    };
    const Orvane::Fatal_handler previous = Orvane::set_fatal_handler(throw_on_fatal);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            ORVANE_FAIL(c.message);
            ADD_FAILURE() << "the check returned";
        } catch (const Fatal_check& e) {
            if (c.where.empty())
                EXPECT_EQ(e.where().rfind("tests/unit/Utils/error_test.cpp:", 0), 0u) << e.where();
            else
                EXPECT_EQ(e.where(), c.where);
            EXPECT_EQ(std::string(e.what()), c.what);
        }
    }
    Orvane::set_fatal_handler(previous);
}

// What the engine is doing for the game's data speaks for the checks that fail meanwhile, but
// not for a fault that names its place in the game's files (a damaged package).
class Rewriting_context final : public Orvane::Fatal_context {
  public:
    void describe(std::string& file, int& line, std::string& message) const override {
        file = "data/rooms/quay.yaml";
        line = 7;
        message = "rewritten: " + message;
    }
};

TEST(CheckTest, AFaultInTheGamesFilesPassesByTheStandingContext) {
    const Orvane::Fatal_handler previous = Orvane::set_fatal_handler(throw_on_fatal);
    const Rewriting_context context;
    try {
        ORVANE_FAIL("a check");
        ADD_FAILURE() << "the check returned";
    } catch (const Fatal_check& e) {
        EXPECT_EQ(e.text(), "data/rooms/quay.yaml:7: rewritten: a check");
    }
    try {
        Orvane::fail_in_game_file("/games/lamp/data/sounds.data", 0, "the package is damaged");
    } catch (const Fatal_check& e) {
        EXPECT_EQ(e.text(), "/games/lamp/data/sounds.data: the package is damaged");
    }
    {
        // the engine's own work inside: as with no context
        const Orvane::Engine_work_context own;
        try {
            ORVANE_FAIL("the spinner");
        } catch (const Fatal_check& e) {
            EXPECT_EQ(e.where().rfind("tests/unit/Utils/error_test.cpp:", 0), 0u) << e.where();
            EXPECT_EQ(std::string(e.what()), "the spinner");
        }
    }
    Orvane::set_fatal_handler(previous);
}

TEST(CheckDeathTest, AFaultInTheGamesFilesIsWrittenAtItsPlace) {
    EXPECT_EXIT(Orvane::fail_in_game_file("data/rooms/quay.yaml", 12, "a fault"),
                ::testing::ExitedWithCode(1), "^data/rooms/quay\\.yaml:12: a fault\n");
    EXPECT_EXIT(Orvane::fail_in_game_file("/games/lamp/data/sounds.data", 0, "damaged"),
                ::testing::ExitedWithCode(1), "^/games/lamp/data/sounds\\.data: damaged\n");
}

TEST(CheckDeathTest, PassingCheckDoesNotBuildTheMessage) {
    int built = 0;
    auto message = [&] {
        ++built;
        return std::string("never");
    };
    ORVANE_CHECK(true, message());
    EXPECT_EQ(built, 0);
}

void return_from_fatal(const char*, int, const std::string&) {}

TEST(CheckTest, InstalledHandlerReceivesTheCheckAndMayThrow) {
    const Orvane::Fatal_handler previous = Orvane::set_fatal_handler(throw_on_fatal);
    try {
        ORVANE_FAIL("thrown " + std::to_string(42));
        ADD_FAILURE() << "the check returned";
    } catch (const Fatal_check& e) {
        EXPECT_NE(e.where().find("error_test.cpp:"), std::string::npos) << e.where();
        EXPECT_EQ(std::string(e.what()), "thrown 42");
    }
    EXPECT_EQ(Orvane::set_fatal_handler(previous), throw_on_fatal);
}

TEST(CheckDeathTest, HandlerThatReturnsStillEndsWithStatusOne) {
    EXPECT_EXIT(
        {
            Orvane::set_fatal_handler(return_from_fatal);
            ORVANE_FAIL("handler returned");
        },
        ::testing::ExitedWithCode(1), "error_test\\.cpp:[0-9]+: handler returned");
}

} // namespace
