// The load and save pages of the menus, built from the slot records the save files leave in the
// store, on the packed sample game.

#include <algorithm>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/Utils/helpers.h>

#include "support/Case_name.h"
#include "support/Menu_fixture.h"
#include "support/Save_store.h"

namespace Orvane::Test {
namespace {

using Text = Component::Simple<std::string>;

using Info = Component::Tuple<std::string, double, std::int64_t>;

constexpr std::int64_t date = 2000000000; // 2033-05-18 UTC
constexpr double play_time = 3725;        // 01:02

struct Slot_case {
    std::vector<std::string> used;          ///< slots holding a game
    std::vector<std::string> save;          ///< the Save page's entries, in order
    std::vector<std::string> load;          ///< the Load page's entries, in order
    std::vector<std::string> unusable = {}; ///< slots holding a file that cannot be used
};

using Menu_saves_test = Menu_test;

// Every used slot is listed and may be saved over, a gap before it notwithstanding; a slot
// holding a file that cannot be used is listed on the Save page as such, never as free; the
// Save page offers the first player slot without a file, so that a gap fills first.
TEST_F(Menu_saves_test, ThePagesListEveryUsedSlotAndTheFirstFreeOne) {
    const std::vector<Slot_case> cases = {
        {{}, {"Save_1"}, {}},
        {{"1", "2", "3", "4", "5"},
         {"Save_1", "Save_2", "Save_3", "Save_4", "Save_5"},
         {"Load_1", "Load_2", "Load_3", "Load_4", "Load_5"}},
        {{"auto"}, {"Save_1"}, {"Load_auto"}},
        {{"auto", "1", "2", "3"},
         {"Save_1", "Save_2", "Save_3", "Save_4"},
         {"Load_auto", "Load_1", "Load_2", "Load_3"}},
        // gaps: at slot 1, in the middle, several, before the last slot
        {{"2", "3"}, {"Save_1", "Save_2", "Save_3"}, {"Load_2", "Load_3"}},
        {{"1", "3"}, {"Save_1", "Save_2", "Save_3"}, {"Load_1", "Load_3"}},
        {{"auto", "1", "3"}, {"Save_1", "Save_2", "Save_3"}, {"Load_auto", "Load_1", "Load_3"}},
        {{"2", "5"}, {"Save_1", "Save_2", "Save_5"}, {"Load_2", "Load_5"}},
        {{"1", "2", "3", "5"},
         {"Save_1", "Save_2", "Save_3", "Save_4", "Save_5"},
         {"Load_1", "Load_2", "Load_3", "Load_5"}},
        {{"auto", "5"}, {"Save_1", "Save_5"}, {"Load_auto", "Load_5"}},
        // unusable files: at slot 1, in a gap, after the last used slot, in every slot
        {{}, {"Save_1", "Save_2"}, {}, {"1"}},
        {{"1", "3"}, {"Save_1", "Save_2", "Save_3", "Save_4"}, {"Load_1", "Load_3"}, {"2"}},
        {{"auto", "1"}, {"Save_1", "Save_2", "Save_3"}, {"Load_auto", "Load_1"}, {"2"}},
        {{"auto"},
         {"Save_1", "Save_2", "Save_3", "Save_4", "Save_5"},
         {"Load_auto"},
         {"1", "2", "3", "4", "5"}},
    };
    const std::string unusable_line = "A save that cannot be loaded";
    const std::string details = date_to_string(date) + " (elapsed = 01:02)";
    for (const Slot_case& c : cases) {
        std::string name = "used:";
        for (const std::string& slot : c.used)
            name += " " + slot;
        name += "; unusable:";
        for (const std::string& slot : c.unusable)
            name += " " + slot;
        SCOPED_TRACE(name);
        for (const char* slot : Config::save_ids) {
            content().remove(Key::save_slot(slot), "info", true);
            content().remove(Key::save_slot(slot), "unusable", true);
        }
        for (const std::string& slot : c.unusable)
            content().emit(Key::save_slot(slot), "unusable");
        for (const std::string& slot : c.used)
            content().set<Info>(Key::save_slot(slot), "info", std::string("Quay"), play_time,
                                date);
        content().emit(Key::saves_have_changed);
        menu().run();

        auto save = page("Save");
        ASSERT_EQ(save->nb_children(), c.save.size() + 2);
        EXPECT_EQ(save->root()[0].image(), image("Title_Save"));
        for (std::size_t i = 0; i < c.save.size(); ++i) {
            const std::string& e = c.save[i];
            SCOPED_TRACE(e);
            const Component::Menu::Vertex_wrapper entry = (*save)[i + 1];
            EXPECT_EQ(entry.image(), image(e + "_button"));
            EXPECT_EQ(offset(e + "_button"), Point(240, 135 + 115 * double(i) + 50));
            EXPECT_EQ(content().get<Text>(e, "effect")->value(), e);
            ASSERT_EQ(entry.nb_children(), 2u);
            EXPECT_EQ(entry[0].image(), image(e + "_slot"));
            EXPECT_EQ(entry[1].image(), image(e + "_info"));
            EXPECT_EQ(offset(e + "_slot"), Point(35, 135 + 115 * double(i) + 29));
            EXPECT_EQ(offset(e + "_info"), Point(35, 135 + 115 * double(i) + 75));
            const std::string slot = e.substr(5);
            const bool used = std::find(c.used.begin(), c.used.end(), slot) != c.used.end();
            const bool unusable =
                std::find(c.unusable.begin(), c.unusable.end(), slot) != c.unusable.end();
            const std::string number = slot + ". ";
            EXPECT_EQ(image(e + "_slot")->width(),
                      text_width(Key::interface_font, used ? number + "Quay" : number));
            EXPECT_EQ(image(e + "_info")->width(),
                      text_width(Key::interface_light_font, used       ? details
                                                            : unusable ? unusable_line
                                                                       : "Free slot"));
        }
        EXPECT_EQ((*save)[c.save.size() + 1].image(), image("Ok_alone_button"));

        auto load = page("Load");
        if (c.load.empty()) {
            ASSERT_EQ(load->nb_children(), 3u);
            EXPECT_EQ(load->root()[1][0].image(), image("No_savegame_0"));
            EXPECT_EQ(load->root()[2].image(), image("Ok_alone_button"));
            continue;
        }
        ASSERT_EQ(load->nb_children(), c.load.size() + 2);
        for (std::size_t j = 0; j < c.load.size(); ++j) {
            const std::string& e = c.load[j];
            SCOPED_TRACE(e);
            EXPECT_EQ((*load)[j + 1].image(), image(e + "_button"));
            EXPECT_EQ(offset(e + "_button"), Point(240, 135 + 115 * double(j) + 50));
            EXPECT_EQ(content().get<Text>(e, "effect")->value(), e);
            const std::string slot = e.substr(5);
            EXPECT_EQ(image(e + "_slot")->width(),
                      text_width(Key::interface_font,
                                 (slot == "auto" ? std::string("(Auto) ") : slot + ". ") +
                                     "Quay"));
            EXPECT_EQ(image(e + "_info")->width(), text_width(Key::interface_light_font, details));
        }
    }
}

TEST_F(Menu_saves_test, DatesAndPlayTimesAreShownWhole) {
    struct Record {
        std::int64_t date;
        double time;
        const char* shown_time;
    };
    // the second date lies past 2038: the record keeps 64 bits
    for (const Record& r : {Record{2000000000, 59, "00:00"}, Record{4102444800, 36000, "10:00"},
                            Record{4102444800, 360000, "100:00"}}) {
        SCOPED_TRACE(std::to_string(r.date));
        content().set<Info>(Key::save_slot("1"), "info", std::string("Lighthouse"), r.time,
                            r.date);
        menu().init_loadsave_menus();
        const std::string shown = date_to_string(r.date);
        // (local time: the last day of 2099 west of Greenwich)
        EXPECT_GE(std::stoi(shown.substr(0, 4)), r.date == 2000000000 ? 2033 : 2099) << shown;
        const std::string details = shown + " (elapsed = " + r.shown_time + ")";
        EXPECT_EQ(image("Save_1_info")->width(), text_width(Key::interface_light_font, details));
        EXPECT_EQ(image("Load_1_info")->width(), text_width(Key::interface_light_font, details));
        EXPECT_EQ(image("Load_1_slot")->width(),
                  text_width(Key::interface_font, "1. Lighthouse"));
    }
}

TEST_F(Menu_saves_test, ARebuildKeepsTheButtonsAndRemakesTheLines) {
    auto button = image("Save_1_button");
    auto line = image("Save_1_slot");
    content().set<Info>(Key::save_slot("1"), "info", std::string("Quay"), 60.0, date);
    content().emit(Key::saves_have_changed);
    menu().run();
    EXPECT_EQ(image("Save_1_button"), button);
    EXPECT_NE(image("Save_1_slot"), line);
    EXPECT_EQ(page("Save")->root()[1][0].image(), image("Save_1_slot"));
}

// ---- Save files on disk at the start ----

struct Disk_case {
    const char* name;
    std::map<std::string, std::string> files; ///< slot -> the text of its save file
    std::vector<std::string> load;            ///< the Load page's entries
    std::vector<std::string> save;            ///< the Save page's entries
    std::string free;                         ///< the free one among them, saved to
    std::vector<std::string> load_after;      ///< the pages once that save is made
    std::vector<std::string> save_after;
    std::string unusable = {}; ///< the entry of a file that cannot be used, asked before
};

void PrintTo(const Disk_case& c, std::ostream* out) { *out << c.name; }

const std::string quay_save = save_text("5", "quay", "mara");

const Disk_case disk_cases[] = {
    {"a gap at slot 1",
     {{"2", quay_save}},
     {"Load_2"},
     {"Save_1", "Save_2"},
     "Save_1",
     {"Load_1", "Load_2"},
     {"Save_1", "Save_2", "Save_3"}},
    {"a gap in the middle",
     {{"1", quay_save}, {"3", quay_save}},
     {"Load_1", "Load_3"},
     {"Save_1", "Save_2", "Save_3"},
     "Save_2",
     {"Load_1", "Load_2", "Load_3"},
     {"Save_1", "Save_2", "Save_3", "Save_4"}},
    // a file that cannot be used holds its slot: the next slot without a file is the free one
    {"a damaged file in the gap",
     {{"auto", quay_save}, {"1", "date: 9\ntime: [\n"}, {"2", quay_save}},
     {"Load_auto", "Load_2"},
     {"Save_1", "Save_2", "Save_3"},
     "Save_3",
     {"Load_auto", "Load_2", "Load_3"},
     {"Save_1", "Save_2", "Save_3", "Save_4"},
     "Save_1"},
    {"a save of a room the game lacks in the gap",
     {{"1", save_text("9", "lab", "mara")}, {"2", quay_save}, {"4", quay_save}},
     {"Load_2", "Load_4"},
     {"Save_1", "Save_2", "Save_3", "Save_4"},
     "Save_3",
     {"Load_2", "Load_3", "Load_4"},
     {"Save_1", "Save_2", "Save_3", "Save_4", "Save_5"},
     "Save_1"},
    {"a damaged file after the free slot",
     {{"auto", quay_save}, {"3", "room: [quay\n"}},
     {"Load_auto"},
     {"Save_1", "Save_3"},
     "Save_1",
     {"Load_auto", "Load_1"},
     {"Save_1", "Save_2", "Save_3"},
     "Save_3"},
};

/// The sample game started over the case's save files, without its scripts.
class Menu_saves_on_disk_test : public Menu_test, public ::testing::WithParamInterface<Disk_case> {
  protected:
    bool scripts() const override { return false; }
    void SetUp() override {
        for (const auto& [slot, save_text] : GetParam().files)
            pref.write("save_" + slot + ".yaml", save_text);
        ::testing::internal::CaptureStderr(); // the unusable files are warned about
        Menu_test::SetUp();
        ::testing::internal::GetCapturedStderr();
    }
    /// The entries of a page, in order: its rows shown with an entry's button.
    std::vector<std::string> entries(const std::string& name) {
        std::vector<std::string> out;
        auto menu = page(name);
        for (std::size_t i = 1; i + 1 < menu->nb_children(); ++i)
            if (auto button = (*menu)[i].image())
                out.push_back(button->entity().substr(0, button->entity().rfind("_button")));
        return out;
    }
};

TEST_P(Menu_saves_on_disk_test, EveryUsableSaveIsListedAndTheFirstGapFills) {
    const Disk_case& c = GetParam();
    ASSERT_TRUE(engine.run_frames(3)); // the newest save's room loads
    to_idle();
    EXPECT_EQ(entries("Load"), c.load);
    EXPECT_EQ(entries("Save"), c.save);

    // the free slot offered is the first gap; saving there fills it
    const std::string slot = c.free.substr(5);
    ASSERT_FALSE(content().request<Component::Base>(Key::save_slot(slot), "info"));
    open("Save");
    ASSERT_TRUE(engine.run_frames(1));
    click(c.free + "_button");
    ASSERT_TRUE(engine.run_frames(1));
    EXPECT_EQ(text_of(Key::game_current_menu), "Saved");
    EXPECT_TRUE(content().request<Component::Base>(Key::save_slot(slot), "info"));
    EXPECT_NE(pref.read("save_" + slot + ".yaml").find("room: \"quay\""), std::string::npos);
    EXPECT_EQ(entries("Load"), c.load_after);
    EXPECT_EQ(entries("Save"), c.save_after);
    if (c.unusable.empty())
        return;

    // the unusable file is replaced only once the player has said so
    const std::string unusable = c.unusable.substr(5);
    const std::string before = pref.read("save_" + unusable + ".yaml");
    click("Ok_alone_button");
    ASSERT_TRUE(engine.run_frames(1));
    to_idle();
    open("Save");
    ASSERT_TRUE(engine.run_frames(1));
    click(c.unusable + "_button");
    ASSERT_TRUE(engine.run_frames(1));
    EXPECT_EQ(text_of(Key::game_current_menu), "Wanna_save");
    EXPECT_EQ(pref.read("save_" + unusable + ".yaml"), before);
    click("Cancel_button");
    ASSERT_TRUE(engine.run_frames(1));
    EXPECT_EQ(text_of(Key::game_current_menu), "Save");
    EXPECT_EQ(pref.read("save_" + unusable + ".yaml"), before);
    click(c.unusable + "_button");
    ASSERT_TRUE(engine.run_frames(1));
    click("Ok_button");
    ASSERT_TRUE(engine.run_frames(1));
    EXPECT_EQ(text_of(Key::game_current_menu), "Saved");
    EXPECT_NE(pref.read("save_" + unusable + ".yaml").find("room: \"quay\""), std::string::npos);
    // now a used slot like the others, listed for loading
    EXPECT_FALSE(content().signal(Key::save_slot(unusable), "unusable"));
    const std::vector<std::string> load = entries("Load");
    EXPECT_NE(std::find(load.begin(), load.end(), "Load_" + unusable), load.end());
}

INSTANTIATE_TEST_SUITE_P(Gaps, Menu_saves_on_disk_test, ::testing::ValuesIn(disk_cases),
                         Case_name());

} // namespace
} // namespace Orvane::Test
