// The play driver's comparison of a written file with its golden file: sections in order, the
// items of a section in any order, and "  * <form>" lines that take the items the "  - " lines
// beside them do not name.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Play.h"

namespace {

struct Golden_case {
    const char* name;
    const char* text;
    const char* golden;
    bool matches;
    const char* why; ///< a part of the explanation of a mismatch
};

const std::vector<Golden_case> golden_cases = {
    {"items in any order", "s:\n  - a\n  - b\n", "s:\n  - b\n  - a\n", true, ""},
    {"an exact item differs", "s:\n  - a: 1\n", "s:\n  - a: 2\n", false, "the golden has"},
    {"a number by its form", "t: 12.500000\n", "t: <number>\n", true, ""},
    {"forms alone take any count", "s:\n  - [1, 2]\n  - [3, 4]\n", "s:\n  * [<number>, <number>]\n",
     true, ""},
    {"a form alone takes none", "s:\n", "s:\n  * [<number>, <number>]\n", true, ""},
    {"a named line beside a form", "p:\n  - mara [520, 780]\n  - pip [1, 2]\n  - hook [3, 4]\n",
     "p:\n  - mara [520, 780]\n  * <any> [<number>, <number>]\n", true, ""},
    {"a named value that differs is not taken by the form",
     "p:\n  - mara [946, 770]\n  - pip [1, 2]\n",
     "p:\n  - mara [520, 780]\n  * <any> [<number>, <number>]\n", false,
     "no item matches \"  - mara [520, 780]\""},
    {"a named line missing", "p:\n  - pip [1, 2]\n",
     "p:\n  - pip [<number>, <number>]\n  - mara [520, 780]\n  * <any> [<number>, <number>]\n",
     false, "no item matches"},
    {"an item of no form", "p:\n  - mara [520, 780]\n  - pip here\n",
     "p:\n  - mara [520, 780]\n  * <any> [<number>, <number>]\n", false,
     "\"  - pip here\" is neither named nor"},
    {"one named line takes one item", "p:\n  - mara [1, 2]\n",
     "p:\n  - mara [<number>, <number>]\n  - mara [<number>, <number>]\n  * x\n", false,
     "no item matches"},
};

TEST(Play_golden, SectionsNamedLinesAndForms) {
    for (const Golden_case& c : golden_cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_EQ(Orvane::Play::matches_golden(c.text, c.golden, why), c.matches) << why;
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

} // namespace
