// What a reader of the menu system's page record makes of it: a page opened, the one that stood
// closed, or nothing new, however often it looks.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Page.h>

namespace Orvane {
namespace {

/// A record as the menu system writes it: whether a page stands, which, since when.
Page_record record(bool stands, const std::string& name, double since) {
    Page_record r;
    r.stands = stands;
    r.name = name;
    r.since = since;
    return r;
}

TEST(Page_follower_test, EachLookTellsWhatChangedSinceTheLastOne) {
    struct Look {
        const char* what;
        Page_record seen;
        bool closed;
        bool opened;
    };
    struct Case {
        const char* name;
        std::vector<Look> looks;
    };
    const std::vector<Case> cases = {
        {"a page opens and closes",
         {{"nothing yet", record(false, "", 0), false, false},
          {"Exit opens", record(true, "Exit", 10), false, true},
          {"still standing", record(true, "Exit", 10), false, false},
          {"Exit closes", record(false, "Exit", 10), true, false},
          {"still closed", record(false, "Exit", 10), false, false}}},
        // moving from page to page, or a pause over a page, keeps the same page standing
        {"another page of the same standing",
         {{"Exit opens", record(true, "Exit", 10), false, true},
          {"Settings from Exit", record(true, "Settings", 10), false, false},
          {"back to Exit", record(true, "Exit", 10), false, false}}},
        // a reader that looks seldom: between two of its looks a page closed and another opened,
        // and only the moment it began standing tells
        {"closed and opened again between two looks",
         {{"Exit opens", record(true, "Exit", 10), false, true},
          {"Exit again, since later", record(true, "Exit", 14), true, true},
          {"still standing", record(true, "Exit", 14), false, false}}},
        {"a page that came and went between two looks is not seen",
         {{"nothing", record(false, "", 0), false, false},
          {"a page stood meanwhile", record(false, "Exit", 10), false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page_follower follower;
        for (const Look& look : c.looks) {
            SCOPED_TRACE(look.what);
            const Page_follower::Change change = follower.follow(look.seen);
            EXPECT_EQ(change.closed, look.closed);
            EXPECT_EQ(change.opened, look.opened);
            EXPECT_EQ(follower.stands(), look.seen.stands);
        }
    }
}

} // namespace
} // namespace Orvane
