// The menu system's callbacks, its frame step, the highlight walk and clicks, on the pages of the
// packed sample game.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Page.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Keys.h>

#include "support/Case_name.h"
#include "support/Menu_fixture.h"
#include "support/Page_pictures.h"
#include "support/Save_store.h"

namespace Orvane::Test {
namespace {

using Text = Component::Simple<std::string>;

using Info = Component::Tuple<std::string, double, std::int64_t>;

/// The requests a callback may emit.
const std::vector<Store_key> requests = {
    Key::game_exit,          Key::game_save,   Key::game_load,
    Key::game_reset,         Key::music_stop,  Key::game_support,
    Key::game_config_changed, Key::game_notify_end_achievements, Key::saves_look_again};

struct Callback_case {
    std::string page;
    std::string effect;
    std::string occupied;          ///< a save slot holding a game, or empty
    std::set<std::string> signals; ///< the requests emitted, as "entity:component"
    std::string savegame;          ///< Savegame:id afterwards, "<none>" when absent
    Status top;                    ///< the status on top afterwards
    std::string shown;             ///< Game:current_menu afterwards
};

const std::string exit_s = "Game:exit", save_s = "Game:save", load_s = "Game:load",
                  reset_s = "Game:reset", stop_s = "Music:stop", support_s = "Game:support",
                  config_s = "Game:config_changed", look_s = "Saves:look_again";

std::vector<Callback_case> callback_cases() {
    using S = Status;
    std::vector<Callback_case> cases = {
        {"Exit", "Phone", "", {}, "<none>", S::IN_MENU, "Phone"},
        {"Exit", "Settings", "", {}, "<none>", S::IN_MENU, "Settings"},
        {"Exit", "Controls", "", {}, "<none>", S::IN_MENU, "Controls"},
        {"Exit", "New_game", "", {}, "<none>", S::IN_MENU, "New_game"},
        // a slot page shown asks for the slots' files to be looked at again
        {"Exit", "Load", "", {look_s}, "<none>", S::IN_MENU, "Load"},
        {"Exit", "Save", "", {look_s}, "<none>", S::IN_MENU, "Save"},
        // the second registration of (Exit, Quit) wins: quit, saving to the automatic slot
        {"Exit", "Quit", "", {exit_s, save_s}, "auto", S::IN_MENU, "Exit"},
        {"Exit", "Support", "", {support_s}, "<none>", S::IN_MENU, "Exit"},
        {"Exit", "Ok", "", {}, "<none>", S::IDLE, "Exit"},
        {"Message", "Ok", "", {}, "<none>", S::IDLE, "Message"},
        {"Saved", "Ok", "", {}, "<none>", S::IDLE, "Saved"},
        {"Save_failed", "Ok", "", {}, "<none>", S::IDLE, "Save_failed"},
        {"Load_failed", "Ok", "", {}, "<none>", S::IDLE, "Load_failed"},
        {"New_game", "Ok", "", {reset_s, stop_s}, "<none>", S::LOCKED, "New_game"},
        {"End", "End_new_game", "", {reset_s, stop_s}, "<none>", S::LOCKED, "End"},
        {"End", "End_quit", "", {exit_s}, "<none>", S::IN_MENU, "End"},
        {"New_game", "Cancel", "", {}, "<none>", S::IN_MENU, "Exit"},
        // the page that asked stays until the save was tried
        {"Wanna_save", "Ok", "", {save_s}, "<none>", S::IN_MENU, "Wanna_save"},
        {"Wanna_save", "Cancel", "", {look_s}, "<none>", S::IN_MENU, "Save"},
        // the one request of a load: the page stays until the save was checked
        {"Wanna_load", "Ok", "", {load_s}, "<none>", S::IN_MENU, "Wanna_load"},
        {"Wanna_load", "Cancel", "", {look_s}, "<none>", S::IN_MENU, "Load"},
        {"Controls", "Ok", "", {}, "<none>", S::IN_MENU, "Exit"},
        {"Phone", "Ok", "", {}, "<none>", S::IN_MENU, "Exit"},
        {"Settings", "Ok", "", {config_s}, "<none>", S::IN_MENU, "Exit"},
        {"Save", "Ok", "", {}, "<none>", S::IN_MENU, "Exit"},
        {"Load", "Ok", "", {}, "<none>", S::IN_MENU, "Exit"},
        // an occupied slot asks first
        {"Save", "Save_2", "2", {}, "2", S::IN_MENU, "Wanna_save"},
    };
    for (const std::string id : {"auto", "1", "2", "3", "4", "5"}) {
        cases.push_back({"Load", "Load_" + id, "", {}, id, S::IN_MENU, "Wanna_load"});
        // a free slot saves at once
        cases.push_back({"Save", "Save_" + id, "", {save_s}, id, S::IN_MENU, "Save"});
    }
    return cases;
}

using Menu_callback_test = Menu_test;

TEST_F(Menu_callback_test, EveryPairDoesWhatItsEntrySays) {
    const std::vector<Callback_case> cases = callback_cases();
    std::set<std::string> pairs;
    for (const Callback_case& c : cases)
        pairs.insert(c.page + ":" + c.effect);
    std::set<std::string> registered;
    for (const auto& [id, callback] : menu().callbacks())
        registered.insert(id.str());
    EXPECT_EQ(pairs, registered);

    // the message page shows the text Message:text points at
    content().set<Component::Variable>("Message", "text",
                                       content().get<Text>("Saved", "text"));
    for (const Callback_case& c : cases) {
        SCOPED_TRACE(c.page + ":" + c.effect);
        to_idle();
        for (const Store_key& key : {Key::savegame_id, Key::game_new_room,
                                     Key::game_new_room_origin})
            content().remove(key, true);
        for (const char* slot : Config::save_ids)
            content().remove(Key::save_slot(slot), "info", true);
        if (!c.occupied.empty())
            content().set<Info>(Key::save_slot(c.occupied), "info", std::string("Quay"), 60.0,
                                std::int64_t{2000000000});
        open(c.page);
        for (const Store_key& key : requests)
            content().remove(key, true);

        menu().callbacks().at(Component::Id(c.page, c.effect))(c.page, c.effect);

        std::set<std::string> emitted;
        for (const Store_key& key : requests)
            if (content().signal(key))
                emitted.insert(key.str());
        EXPECT_EQ(emitted, c.signals);
        EXPECT_EQ(text_of(Key::savegame_id), c.savegame);
        EXPECT_EQ(game_status().value(), c.top);
        EXPECT_EQ(text_of(Key::game_current_menu), c.shown);
        // a page stays open while IN_MENU is on top; the background goes with the last page
        EXPECT_EQ(image(std::string(Key::menu_background_image.entity))->on(),
                  c.top == Status::IN_MENU);
    }
    // no room was loaded: nothing to save at the end
    for (const Store_key& key : requests)
        content().remove(key, true);
}

TEST_F(Menu_callback_test, ARestartGoesToTheStartRoomLocked) {
    for (const auto& [page, effect] : std::vector<std::pair<std::string, std::string>>{
             {"New_game", "Ok"}, {"End", "End_new_game"}}) {
        SCOPED_TRACE(page);
        to_idle();
        open(page);
        menu().callbacks().at(Component::Id(page, effect))(page, effect);
        // IN_MENU popped, LOCKED pushed on the status the menu opened from
        EXPECT_EQ(game_status().size(), 2u);
        EXPECT_TRUE(game_status().is(Status::LOCKED));
        EXPECT_TRUE(game_status().was(Status::IDLE));
        // the requests stand for the start room itself
        const auto& held = content().components("new_room");
        bool variable = false;
        for (const auto& [id, c] : held)
            if (id.entity() == "Game")
                if (auto v = std::dynamic_pointer_cast<Component::Variable>(c))
                    variable = v->get() == content().get<Text>(Key::game_init_new_room);
        EXPECT_TRUE(variable) << "Game:new_room is no variable on Game:init_new_room";
        EXPECT_EQ(text_of(Key::game_new_room), "quay");
        EXPECT_EQ(text_of(Key::game_new_room_origin), "start");
        EXPECT_FALSE(image("Title_" + page)->on());
    }
}

using Menu_callback_death_test = Menu_test;

TEST_F(Menu_callback_death_test, AnEffectWithoutCallbackOrActionStopsTheGame) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            open("Exit");
            content().set<Text>("Nope", "effect", std::string("Nope"));
            content().set<Text>(Key::interface_active_menu_item, std::string("Nope_button"));
            menu().menu_clicked();
        },
        ::testing::ExitedWithCode(1), "Unknown menu effect: Exit:Nope");
}

// ---- What a save asked for from the menus reports ----

struct Save_outcome_case {
    const char* name;
    bool occupied; ///< slot 1 holds a game: the page asks before saving over it
    /// A folder stands where save_1.yaml goes: no one, root included, writes it. The page, which
    /// looks at the files when it is shown, lists the slot as one that cannot be used and asks
    /// before saving over it.
    bool blocked;
    bool paused;   ///< the game pauses in the frame the save is tried
    const char* shown;
};

const Save_outcome_case save_outcome_cases[] = {
    {"a free slot saved", false, false, false, "Saved"},
    {"a free slot that cannot be written", false, true, false, "Save_failed"},
    {"a game saved over", true, false, false, "Saved"},
    {"a game that cannot be saved over", true, true, false, "Save_failed"},
    {"a failure told once the pause ends", false, true, true, "Save_failed"},
    {"a success told once the pause ends", true, false, true, "Saved"},
};

/// The sample game without its scripts, in its quay, with its player: the frames a test runs
/// write and read saves.
class Menu_quay_test : public Menu_test {
  protected:
    bool scripts() const override { return false; }
    void SetUp() override {
        Menu_test::SetUp();
        ASSERT_TRUE(engine.run_frames(3)); // the quay loads
        to_idle();
        if (!content().request<Text>(Key::player_name))
            content().set<Text>(Key::player_name, std::string("mara"));
    }
};

class Menu_save_outcome_test : public Menu_quay_test,
                               public ::testing::WithParamInterface<Save_outcome_case> {
  protected:
    std::vector<std::string> shown_of(const std::string& name) {
        std::vector<std::string> out;
        for (const auto& i : images_of(name))
            out.push_back(i->entity());
        return out;
    }
};

TEST_P(Menu_save_outcome_test, GameSavedIsShownOnlyWhenTheFileWasWritten) {
    const Save_outcome_case& c = GetParam();
    if (c.blocked)
        std::filesystem::create_directory(pref.pref_path() + "save_1.yaml");
    if (c.occupied) {
        pref.write("save_1.yaml", save_text("1000", "quay", "mara"));
        content().set<Info>(Key::save_slot("1"), "info", std::string("Somewhere"), 60.0,
                            std::int64_t{1000});
        content().emit(Key::saves_have_changed);
    }
    open("Save");
    ASSERT_TRUE(engine.run_frames(1));
    const auto save_page = page("Save");
    const std::vector<std::string> slots = shown_of("Save");
    const auto record = content().request<Info>(Key::save_slot("1"), "info");

    click("Save_1_button");
    std::string asking = "Save";
    if (c.occupied || c.blocked) {
        ASSERT_EQ(text_of(Key::game_current_menu), "Wanna_save");
        ASSERT_TRUE(engine.run_frames(1));
        click("Ok_button");
        asking = "Wanna_save";
    }
    // nothing is reported before the write was tried
    EXPECT_TRUE(content().signal(Key::game_save));
    EXPECT_EQ(text_of(Key::game_current_menu), asking);

    ::testing::internal::CaptureStderr();
    bool ran = true;
    if (c.paused) {
        game_status().push(Status::PAUSE);
        ran = engine.run_frames(2);
        EXPECT_EQ(text_of(Key::game_current_menu), asking) << "told under the pause";
        game_status().pop();
    }
    // the data system tries the write; the menu tells
    ran = ran && engine.run_frames(1);
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ran) << warnings;
    EXPECT_EQ(text_of(Key::game_current_menu), c.shown) << warnings;
    EXPECT_TRUE(game_status().is(Status::IN_MENU));
    // drawn whole, the title it shares with the Save page built anew in that frame too
    EXPECT_EQ(listed(not_drawn(content())), "none");
    const bool saved = std::string(c.shown) == "Saved";
    EXPECT_EQ(image("Saved_0")->on(), saved);
    EXPECT_EQ(image("Save_failed_0")->on(), !saved);
    EXPECT_FALSE(image("Save_1_button")->on()) << "the page that asked is gone";
    EXPECT_FALSE(content().request<Component::Base>(Key::savegame_written)) << "taken";

    const auto after = content().request<Info>(Key::save_slot("1"), "info");
    if (c.blocked) {
        // the slot list is as it was: no record made, none replaced, no page rebuilt
        EXPECT_EQ(after, record);
        EXPECT_EQ(page("Save"), save_page);
        EXPECT_EQ(shown_of("Save"), slots);
        EXPECT_TRUE(std::filesystem::is_directory(pref.pref_path() + "save_1.yaml"));
        EXPECT_NE(warnings.find("save_1.yaml"), std::string::npos) << warnings;
    } else {
        ASSERT_TRUE(after);
        EXPECT_NE(after, record);
        EXPECT_NE(std::get<0>(after->value()), "Somewhere");
        EXPECT_FALSE(pref.read("save_1.yaml").empty());
        // slot 1 used, slot 2 offered
        EXPECT_EQ((*page("Save"))[2].image()->entity(), "Save_2_button");
    }

    // Ok leaves the menus
    click("Ok_alone_button");
    EXPECT_TRUE(game_status().is(Status::IDLE));
    EXPECT_FALSE(image(c.shown + std::string("_0"))->on());
}

INSTANTIATE_TEST_SUITE_P(Saves, Menu_save_outcome_test, ::testing::ValuesIn(save_outcome_cases),
                         Case_name());

// ---- What a load asked for from the menus reports ----

struct Load_outcome_case {
    const char* name;
    bool usable; ///< save_1.yaml holds a save of the quay; else it was cut short
    bool paused; ///< the game pauses over the page in the frame the save is checked
    /// The player escapes in the frame the save is checked, which closes the page that asked
    /// (Control runs after the data system's check and before the menu system): a refusal is
    /// told all the same, in the page's place, and its Ok goes back to play as the escape
    /// would have; an accepted save has reset the game, locked, where the escape does nothing.
    bool escaped;
};

const Load_outcome_case load_outcome_cases[] = {
    {"a save accepted", true, false, false},
    {"a save refused", false, false, false},
    {"a refusal told once the pause ends", false, true, false},
    {"a refusal told over an escape in its frame", false, false, true},
    {"a save accepted with an escape in its frame", true, false, true},
};

class Menu_load_outcome_test : public Menu_quay_test,
                               public ::testing::WithParamInterface<Load_outcome_case> {};

TEST_P(Menu_load_outcome_test, ThePageWaitsForTheCheckThenGivesWayToTheGameOrToLoadFailed) {
    const Load_outcome_case& c = GetParam();
    const std::string save = save_text("1000", "quay", "mara");
    pref.write("save_1.yaml", c.usable ? save : save.substr(0, 40));
    content().set<Text>(Key::savegame_id, std::string("1"));
    open("Wanna_load");
    ASSERT_TRUE(engine.run_frames(1));
    ASSERT_TRUE(image("Ok_button")->on());

    click("Ok_button");
    // one request; the page stays, nothing of the game changes yet
    EXPECT_TRUE(content().signal(Key::game_load));
    EXPECT_FALSE(content().signal(Key::game_reset));
    EXPECT_FALSE(content().signal(Key::music_stop));
    EXPECT_TRUE(game_status().is(Status::IN_MENU));
    EXPECT_EQ(text_of(Key::game_current_menu), "Wanna_load");

    ::testing::internal::CaptureStderr();
    bool ran = true;
    if (c.paused) {
        game_status().push(Status::PAUSE);
        ran = engine.run_frames(2);
        EXPECT_EQ(text_of(Key::game_current_menu), "Wanna_load") << "told under the pause";
        EXPECT_TRUE(image("Ok_button")->on());
        game_status().pop();
    }
    // the data system checks the save; the menu follows the outcome
    if (c.escaped)
        content().emit(Key::game_escape);
    ran = ran && engine.run_frames(1);
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ran) << warnings;
    EXPECT_FALSE(content().signal(Key::game_load));
    EXPECT_FALSE(content().signal(Key::game_escape)) << "heard";
    EXPECT_FALSE(image("Ok_button")->on()) << "the page that asked is gone";
    if (c.usable) {
        // the game reset to the save: locked until its room is entered, no page over it
        EXPECT_TRUE(game_status().is(Status::LOCKED));
        EXPECT_FALSE(image(std::string(Key::menu_background_image.entity))->on());
        EXPECT_FALSE(image("Load_failed_0")->on());
        EXPECT_EQ(text_of(Key::player_name), "mara");
        EXPECT_EQ(content().get<Component::Simple<double>>(Key::clock_saved_time)->value(), 12.5);
    } else {
        EXPECT_NE(warnings.find("cannot be loaded"), std::string::npos) << warnings;
        EXPECT_TRUE(game_status().is(Status::IN_MENU));
        EXPECT_EQ(game_status().size(), 2U) << "one page over play";
        EXPECT_EQ(text_of(Key::game_current_menu), "Load_failed");
        EXPECT_TRUE(
            content().get<Component::Simple<Page_record>>(Key::page_record)->value().stands)
            << "the page stands on";
        ASSERT_TRUE(engine.run_frames(1));
        EXPECT_TRUE(image("Load_failed_0")->on());
        EXPECT_TRUE(image(std::string(Key::menu_background_image.entity))->on());
        click("Ok_alone_button");
        EXPECT_TRUE(game_status().is(Status::IDLE));
        EXPECT_EQ(game_status().size(), 1U);
        EXPECT_FALSE(image("Load_failed_0")->on());
    }
}

INSTANTIATE_TEST_SUITE_P(Loads, Menu_load_outcome_test, ::testing::ValuesIn(load_outcome_cases),
                         Case_name());

// ---- The frame ----

using Menu_frame_test = Menu_test;

TEST_F(Menu_frame_test, WithoutMenusAPendingPageWaitsAndNoPageIsRebuilt) {
    content().emit(Key::game_no_menu);
    content().set<Text>(Key::menu_create, std::string("Exit"));
    content().set<Text>(Key::menu_delete, std::string("Settings"));
    auto load = page("Load");
    auto controls = page("Controls");
    content().set<Info>(Key::save_slot("1"), "info", std::string("Quay"), 60.0,
                        std::int64_t{2000000000});
    content().emit(Key::saves_have_changed);
    set_mode(Input_mode::GAMEPAD);
    content().emit(Key::input_mode_changed);
    game_status().push(Status::IN_MENU);

    menu().run();

    EXPECT_EQ(text_of(Key::menu_create), "Exit");
    EXPECT_EQ(text_of(Key::menu_delete), "Settings");
    EXPECT_EQ(text_of(Key::game_current_menu), "<none>");
    // neither signal stays for the interface to find every frame, and no page is built: a
    // game without menus has none to rebuild, nor their texts
    EXPECT_FALSE(content().signal(Key::saves_have_changed));
    EXPECT_FALSE(content().signal(Key::input_mode_changed));
    EXPECT_EQ(page("Load"), load);
    EXPECT_EQ(page("Controls"), controls);
}

// A game without menus never shows a page: none is built, and their texts and icons, which
// such a game need not have, are not asked for.
TEST_F(Menu_frame_test, WithoutMenusNoPageIsBuiltAndNoTextAskedFor) {
    for (const char* page_name : {"Exit", "Settings", "Controls", "Load", "Save", "Phone"})
        content().remove(page_name, "menu");
    for (const char* id : {"Phone", "Settings", "Controls", "New_game", "Load", "Save", "Quit",
                           "Wanna_restart", "Free_slot", "Controls_mouse", "Language"})
        content().remove(id, "text");
    for (const char* id : {"Phone", "Quit", "Ok", "Cancel"})
        content().remove(Key::icon(id), "image");
    content().emit(Key::game_no_menu);

    menu().init();
    content().emit(Key::saves_have_changed);
    content().emit(Key::input_mode_changed);
    menu().run();

    for (const char* page_name : {"Exit", "Settings", "Controls", "Load", "Save", "Phone"})
        EXPECT_FALSE(content().request<Component::Menu>(page_name, "menu")) << page_name;
    EXPECT_FALSE(content().signal(Key::saves_have_changed));
    EXPECT_FALSE(content().signal(Key::input_mode_changed));
}

TEST_F(Menu_frame_test, APageAskedAndClosedInOneFrameIsShownThenHidden) {
    content().set<Text>(Key::menu_create, std::string("Exit"));
    content().set<Text>(Key::menu_delete, std::string("Exit"));
    menu().run();
    EXPECT_EQ(text_of(Key::menu_create), "<none>");
    EXPECT_EQ(text_of(Key::menu_delete), "<none>");
    EXPECT_EQ(text_of(Key::game_current_menu), "Exit");
    EXPECT_FALSE(image(std::string(Key::menu_background_image.entity))->on());
    EXPECT_FALSE(content().request<Component::Image>("Game_info", "image"));
}

TEST_F(Menu_frame_test, TheRebuildSignalsRebuildTheirPages) {
    auto save = page("Save");
    ASSERT_EQ(save->nb_children(), 3u); // title, slot 1 free, Ok
    for (const char* slot : {"auto", "1", "2"})
        content().set<Info>(Key::save_slot(slot), "info", std::string("Quay"), 60.0,
                            std::int64_t{2000000000});
    content().emit(Key::saves_have_changed);
    set_mode(Input_mode::TOUCHSCREEN);
    content().emit(Key::input_mode_changed);
    menu().run();
    EXPECT_EQ(page("Save")->nb_children(), 5u);
    EXPECT_EQ(page("Load")->nb_children(), 5u);
    EXPECT_EQ((*page("Load"))[1].image()->entity(), "Load_auto_button");
    EXPECT_EQ(page("Controls")->nb_children(), 3u);
    EXPECT_FALSE(content().signal(Key::saves_have_changed));
    EXPECT_FALSE(content().signal(Key::input_mode_changed));
}

/// A page built anew while it stands: the page, the input mode it is opened in, and what
/// builds it anew.
struct Rebuild_case {
    const char* name;
    const char* page;
    Input_mode mode;
    std::function<void(Content&, System::Menu&)> rebuild;
};

void PrintTo(const Rebuild_case& c, std::ostream* out) { *out << c.name; }

/// Three saves, as the data system records them after a look at the files.
void three_saves(Content& c) {
    for (const char* slot : {"auto", "1", "2"})
        c.set<Info>(Key::save_slot(slot), "info", std::string("Quay"), 60.0,
                    std::int64_t{2000000000});
    c.emit(Key::saves_have_changed);
}

const Rebuild_case rebuild_cases[] = {
    {"the Controls page, its controller gone", "Controls", Input_mode::GAMEPAD,
     [](Content& c, System::Menu&) {
         c.request<Component::Simple<Input_mode>>(Fast_access_component::INTERFACE_INPUT_MODE)
             ->set(Input_mode::MOUSE);
         c.emit(Key::input_mode_changed);
     }},
    {"the Load page, a save gone", "Load", Input_mode::MOUSE,
     [](Content& c, System::Menu&) {
         c.remove(Key::save_slot("2"), "info");
         c.emit(Key::saves_have_changed);
     }},
    // the new tree's pictures take the old ones' names: none of these stays in the store
    {"the Settings page, another language", "Settings", Input_mode::GAMEPAD,
     [](Content& c, System::Menu& menu) {
         c.set<Text>(Key::interface_active_menu_item, std::string("Language_right_arrow"));
         menu.menu_clicked();
     }},
};

class Menu_rebuild_test : public Menu_test, public ::testing::WithParamInterface<Rebuild_case> {};

TEST_P(Menu_rebuild_test, APageBuiltAnewAsItStandsLeavesNoneOfItsOldPicturesOn) {
    const Rebuild_case& c = GetParam();
    to_idle();
    three_saves(content());
    menu().run();
    set_mode(c.mode);
    content().emit(Key::input_mode_changed);
    menu().run();
    open(c.page);
    menu().run();
    std::set<std::string> pictures = page_pictures(content(), c.page);
    const auto before = page(c.page);

    c.rebuild(content(), menu());
    menu().run();
    ASSERT_NE(page(c.page), before) << "the page was not built anew";
    ASSERT_EQ(text_of(Key::game_current_menu), c.page);
    EXPECT_EQ(listed(left_behind(content(), pictures)), "none");
    // and the page as it is now is shown whole, what it took over from the old tree too
    for (const auto& shown : images_of(c.page))
        EXPECT_TRUE(shown->on()) << shown->entity();
    EXPECT_EQ(listed(not_drawn(content())), "none");

    // closed, it takes along what it shows now
    const std::set<std::string> now = page_pictures(content(), c.page);
    pictures.insert(now.begin(), now.end());
    click("Ok_alone_button");
    click("Ok_alone_button");
    menu().run();
    ASSERT_TRUE(game_status().is(Status::IDLE));
    EXPECT_EQ(listed(left_behind(content(), pictures)), "none");
}

INSTANTIATE_TEST_SUITE_P(Rebuilds, Menu_rebuild_test, ::testing::ValuesIn(rebuild_cases),
                         Case_name());

TEST_F(Menu_frame_test, APageBuiltAnewUnderAPausedPageLeavesThePicturesTheyShare) {
    to_idle();
    open("Exit");
    menu().run();
    ASSERT_TRUE(image("Ok_alone_button")->on());
    // paused over the Exit page, a controller comes: the Controls page is built for it
    game_status().push(Status::PAUSE);
    set_mode(Input_mode::GAMEPAD);
    content().emit(Key::input_mode_changed);
    menu().run();
    ASSERT_EQ(page("Controls")->nb_children(), 5u);
    // no walk runs under the pause: the Exit page stays as it was, its lone Ok too
    for (const auto& shown : images_of("Exit"))
        EXPECT_TRUE(shown->on()) << shown->entity();
    EXPECT_EQ(listed(not_drawn(content())), "none");
}

TEST_F(Menu_frame_test, TheWalkShowsTheOpenPageEveryFrame) {
    open("Exit");
    EXPECT_FALSE(image("Phone_button")->on()); // shown by the walk, not by show_menu
    menu().run();
    for (const char* entity : {"Menu_logo", "Phone_button", "Phone_icon", "Exit_Phone",
                               "Quit_button", "Ok_alone_button", "Ok_alone_icon"})
        EXPECT_TRUE(image(entity)->on()) << entity;
    EXPECT_TRUE(image(std::string(Key::menu_overlay_image.entity))->on());
    EXPECT_TRUE(image("Game_info")->on());
}

// The page record: whether a page stands over play and since when, how long the last one stood,
// and a count that moves only when a page is opened anew: not when a page's Ok or Cancel returns
// to the page before, nor when Settings is shown again in a newly chosen language, nor when a
// pause comes and goes over it.
TEST_F(Menu_frame_test, ThePageRecordCountsOnlyPagesOpenedAnew) {
    to_idle();
    auto clock = content().get<Component::Simple<double>>(Key::clock_time);
    auto record = [&] {
        auto r = content().request<Component::Simple<Page_record>>(Key::page_record);
        return r ? r->value() : Page_record{};
    };

    clock->set(10.0);
    menu().run();
    EXPECT_FALSE(record().stands);
    const std::uint64_t start = record().opened;

    open("Exit");
    menu().run();
    EXPECT_TRUE(record().stands);
    EXPECT_EQ(record().name, "Exit");
    EXPECT_DOUBLE_EQ(record().since, 10.0);
    EXPECT_EQ(record().opened, start + 1);

    struct Step {
        const char* what;
        std::function<void()> act;
        const char* page;
        std::uint64_t opened; // beyond start
    };
    const std::vector<Step> steps = {
        {"Exit's Controls entry", [&] { click("Controls_button"); }, "Controls", 2},
        {"Controls' Ok back to Exit", [&] { click("Ok_alone_button"); }, "Exit", 2},
        {"a pause over the page", [&] { game_status().push(Status::PAUSE); }, "Exit", 2},
        {"the pause ends", [&] { game_status().pop(); }, "Exit", 2},
        {"Exit's Settings entry", [&] { click("Settings_button"); }, "Settings", 3},
        // the pages are built again in the new language, and Settings shown again
        {"a language chosen on Settings",
         [&] {
             const auto language = [&] {
                 return content().value<Text>(Fast_access_component::GAME_CURRENT_LOCALE);
             };
             const std::string was = language();
             click("Language_right_arrow");
             EXPECT_NE(language(), was) << "no other language chosen";
         },
         "Settings", 3},
        {"Settings' Ok back to Exit", [&] { click("Ok_alone_button"); }, "Exit", 3},
        {"Exit's Save entry", [&] { click("Save_button"); }, "Save", 4},
        {"a slot that holds a game asks first",
         [&] {
             content().set<Info>(Key::save_slot("1"), "info", std::string("Quay"), 60.0,
                                 std::int64_t{2000000000});
             click("Save_1_button");
         },
         "Wanna_save", 5},
        {"Wanna_save's Cancel back to Save", [&] { click("Cancel_button"); }, "Save", 5},
        {"Save's Ok back to Exit", [&] { click("Ok_alone_button"); }, "Exit", 5},
        {"Exit's New game entry", [&] { click("New_game_button"); }, "New_game", 6},
        {"New game's Cancel back to Exit", [&] { click("Cancel_button"); }, "Exit", 6},
        {"closed and opened again by escape",
         [&] {
             content().set<Text>(Key::menu_delete, std::string("Exit"));
             content().set<Text>(Key::menu_create, std::string("Exit"));
         },
         "Exit", 7},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        menu().run();
        EXPECT_TRUE(record().stands);
        EXPECT_EQ(record().name, step.page);
        EXPECT_EQ(record().opened, start + step.opened);
        EXPECT_DOUBLE_EQ(record().since, 10.0);
    }

    clock->set(13.5);
    to_idle();
    menu().run();
    EXPECT_FALSE(record().stands);
    EXPECT_DOUBLE_EQ(record().stood, 3.5);
    EXPECT_EQ(record().opened, start + 7);
}

TEST_F(Menu_frame_test, AControllerStartsOnTheFirstButtonOrSettingRow) {
    set_mode(Input_mode::GAMEPAD);
    open("Exit");
    menu().run();
    EXPECT_EQ(text_of(Key::interface_active_menu_item), "Phone_button");
    EXPECT_EQ(text_of(Key::interface_gamepad_active_menu_item), "Phone_button");
    EXPECT_EQ(image("Phone_button")->alpha(), 255);
    EXPECT_EQ(image("Settings_button")->alpha(), 0);
    menu().hide_menu("Exit");

    open("Settings");
    menu().run();
    EXPECT_EQ(text_of(Key::interface_active_menu_item), "Language");
    EXPECT_EQ(text_of(Key::interface_gamepad_active_menu_item), "Language");
    menu().run();
    // from the next frame on, the row's button is lit
    EXPECT_EQ(image("Language_button")->alpha(), 255);
    EXPECT_EQ(image("Fullscreen_button")->alpha(), 0);
    EXPECT_EQ(image("Ok_alone_button")->alpha(), 0);
}

TEST_F(Menu_frame_test, AnArrowUnderThePointerIsNeverTakenForTheControllersEntry) {
    open("Settings");
    content().set<Text>(Key::interface_active_menu_item, std::string("Fullscreen_left_arrow"));
    menu().run();
    // the arrow lights its row's button, and stays the pointer's alone
    EXPECT_EQ(text_of(Key::interface_active_menu_item), "Fullscreen_left_arrow");
    EXPECT_EQ(text_of(Key::interface_gamepad_active_menu_item), "<none>");
    EXPECT_EQ(image("Fullscreen_button")->alpha(), 255);
    EXPECT_EQ(image("Language_button")->alpha(), 0);

    // a controller taken up with an entry active keeps it
    set_mode(Input_mode::GAMEPAD);
    menu().run();
    EXPECT_EQ(text_of(Key::interface_active_menu_item), "Fullscreen_left_arrow");
    EXPECT_EQ(text_of(Key::interface_gamepad_active_menu_item), "<none>");
}

TEST_F(Menu_frame_test, UnderTouchNoButtonIsLit) {
    set_mode(Input_mode::TOUCHSCREEN);
    for (const char* name : {"Exit", "Settings"}) {
        SCOPED_TRACE(name);
        open(name);
        content().set<Text>(Key::interface_active_menu_item,
                            std::string(name) == "Exit" ? "Phone_button" : "Language_left_arrow");
        menu().run();
        int buttons = 0;
        for (const auto& i : images_of(name))
            if (i->entity().find("_button") != std::string::npos) {
                ++buttons;
                EXPECT_EQ(i->alpha(), 0) << i->entity();
            }
        EXPECT_GE(buttons, 7);
        menu().hide_menu(name);
        game_status().pop();
    }
}

TEST_F(Menu_frame_test, APageWithoutButtonsLeavesTheControllerOnNothing) {
    set_mode(Input_mode::GAMEPAD);
    auto bare = content().set<Component::Menu>("Bare", "menu");
    bare->split(Split_direction::VERTICALLY, 1);
    menu().make_text_menu_title((*bare)[0], "Settings");
    open("Bare");
    for (int frame = 0; frame < 2; ++frame) {
        menu().run();
        EXPECT_EQ(text_of(Key::interface_active_menu_item), "");
        EXPECT_EQ(text_of(Key::interface_gamepad_active_menu_item), "");
    }
    EXPECT_TRUE(image("Title_Settings")->on());
}

// ---- Clicks ----

using Menu_click_test = Menu_test;

TEST_F(Menu_click_test, AnArrowAppliesItsValueThenPlaysTheClick) {
    open("Settings");
    content().get<Component::Simple<int>>(Key::sounds_volume)->set(10);
    menu().show_menu("Settings");
    struct Step {
        const char* arrow;
        int volume;
    };
    // 100 wraps to 0 and back
    for (const Step& step : {Step{"Sound_volume_right_arrow", 0}, Step{"Sound_volume_left_arrow", 10},
                             Step{"Sound_volume_left_arrow", 9}}) {
        SCOPED_TRACE(step.arrow);
        content().remove(Key::click_play_sound, true);
        content().set<Text>(Key::interface_active_menu_item, std::string(step.arrow));
        content().emit(Key::menu_clicked);
        menu().run();
        EXPECT_EQ(content().get<Component::Simple<int>>(Key::sounds_volume)->value(),
                  step.volume);
        EXPECT_TRUE(content().signal(Key::click_play_sound));
        EXPECT_FALSE(content().signal(Key::menu_clicked));
    }
    EXPECT_TRUE(image("Sound_volume_90")->on());
    EXPECT_FALSE(image("Sound_volume_100")->on());
}

TEST_F(Menu_click_test, AnEntryWithAnActionLaunchesItSilently) {
    to_idle();
    open("Exit");
    auto action = content().set<Component::Action>("Test_call", "action");
    content().set<Text>("Test_call", "effect", std::string("Test_call"));
    content().set<Text>(Key::interface_active_menu_item, std::string("Test_call_button"));
    menu().menu_clicked();
    EXPECT_TRUE(game_status().is(Status::IDLE));
    EXPECT_EQ(content().request<Component::Action>(Key::character_triggered_action), action);
    EXPECT_FALSE(content().signal(Key::click_play_sound));
    EXPECT_FALSE(image(std::string(Key::menu_background_image.entity))->on());
}

TEST_F(Menu_click_test, AnEntryWithoutEffectDoesNothing) {
    for (const char* name : {"Exit", "Settings"}) {
        SCOPED_TRACE(name);
        open(name);
        // the logo has no effect; a row's own button has its setting as effect
        content().set<Text>(Key::interface_active_menu_item,
                            std::string(name) == "Exit" ? "Menu_logo" : "Language_button");
        const std::size_t depth = game_status().size();
        menu().menu_clicked();
        EXPECT_EQ(game_status().size(), depth);
        EXPECT_EQ(text_of(Key::game_current_menu), name);
        EXPECT_FALSE(content().signal(Key::click_play_sound));
        EXPECT_TRUE(image(std::string(Key::menu_background_image.entity))->on());
    }
}

} // namespace
} // namespace Orvane::Test
