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
