// The sample game's save slots while their files change on disk under the running game (a
// second copy of the game, a sync tool): the Load page lists what the files hold when it is
// shown, and a load whose file was damaged after the page listed it says so on a page, then
// the game goes on as it was, playable, with escape opening the menus again.

#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include <Orvane/Component/Image.h>
#include <Orvane/Component/Inventory.h>
#include <Orvane/Component/Menu.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Keys.h>

#include "support/Menu_play.h"

namespace {

using namespace Orvane;
using Orvane::Test::drawn_this_frame;
using Orvane::Test::Menu_run;
using Text = Component::Simple<std::string>;

class EngineChangedSaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(run.started) << "the opening did not end";
        // slot 1 saved from the menus, carrying the rope
        content.get<Text>("rope", "state")->set("inventory_rope");
        content.get<Component::Inventory>(Key::game_inventory)->add("rope");
        ASSERT_TRUE(play.open_exit());
        play.click("Save_button");
        play.click("Save_1_button");
        ASSERT_EQ(play.shown(), "Saved");
        play.click("Ok_alone_button");
        ASSERT_TRUE(play.status().is(Status::IDLE));
        saved = run.pref.read("save_1.yaml");
        ASSERT_FALSE(saved.empty());
    }

    // The Load page opened from play, a frame given to look at the files.
    void open_load_page() {
        ASSERT_TRUE(play.open_exit());
        play.click("Load_button");
        ASSERT_EQ(play.shown(), "Load");
    }

    // Whether the screen is blacked out: the black layer drawn opaque over the room.
    bool black() {
        return drawn_this_frame(content, std::string(Key::blackscreen_image.entity)) &&
               content.get<Component::Image>(Key::blackscreen_image)->alpha() == 255;
    }

    // Whether the Load page, as drawn this frame, lists slot 1.
    bool lists_slot_1() {
        return drawn_this_frame(content, "Load_1_button") &&
               drawn_this_frame(content, "Load_1_slot");
    }

    Menu_run run;
    Content& content = run.content();
    Orvane::Test::Sdl_input& input = run.input;
    Orvane::Test::Menu_play& play = run.play;
    std::string saved;
};

TEST_F(EngineChangedSaveTest, TheLoadPageShowsWhatTheFilesHoldWhenItIsShown) {
    open_load_page();
    EXPECT_TRUE(lists_slot_1());
    EXPECT_EQ(play.width_of("Load_1_slot"), play.text_width("1. The quay"));
    play.click("Ok_alone_button");
    ASSERT_EQ(play.shown(), "Exit");

    // saved over by another copy of the game, in the lighthouse
    std::string elsewhere = saved;
    elsewhere.replace(elsewhere.find("room: \"quay\""), 12, "room: \"tower\"");
    run.pref.write("save_1.yaml", elsewhere);
    play.click("Load_button");
    ASSERT_EQ(play.shown(), "Load");
    EXPECT_TRUE(lists_slot_1());
    EXPECT_EQ(play.width_of("Load_1_slot"), play.text_width("1. The lighthouse"));
    play.click("Ok_alone_button");

    // damaged: no longer offered for loading; the Save page says it cannot be used
    run.pref.write("save_1.yaml", saved.substr(0, 300));
    play.click("Load_button");
    ASSERT_EQ(play.shown(), "Load");
    EXPECT_FALSE(lists_slot_1());
    EXPECT_TRUE(drawn_this_frame(content, "No_savegame_0"));
    play.click("Ok_alone_button");
    play.click("Save_button");
    ASSERT_EQ(play.shown(), "Save");
    EXPECT_TRUE(drawn_this_frame(content, "Save_1_info"));
    EXPECT_TRUE(content.signal(Key::save_slot("1"), "unusable"));
}

TEST_F(EngineChangedSaveTest, ALoadWhoseFileWasDamagedSaysSoAndTheGameGoesOn) {
    // a new game, without the rope
    ASSERT_TRUE(play.open_exit());
    play.click("New_game_button");
    play.click("Ok_button");
    ASSERT_TRUE(play.skip_opening()) << "the new game's opening did not end";
    ASSERT_EQ(content.get<Component::Inventory>(Key::game_inventory)->size(), 0u);
    const std::string room = content.get<Text>(Key::game_current_room)->value();

    // slot 1 chosen on the Load page, then its file cut short before the load is confirmed
    open_load_page();
    ASSERT_TRUE(lists_slot_1());
    play.click("Load_1_button");
    ASSERT_EQ(play.shown(), "Wanna_load");
    run.pref.write("save_1.yaml", saved.substr(0, 300));
    play.click("Ok_button");

    // the page that says so, over the game as it was
    ASSERT_TRUE(play.status().is(Status::IN_MENU));
    ASSERT_EQ(play.shown(), "Load_failed");
    EXPECT_TRUE(drawn_this_frame(content, "Load_failed_0"));
    EXPECT_FALSE(black());
    play.click("Ok_alone_button");
    ASSERT_TRUE(play.status().is(Status::IDLE));
    input.run(10);
    EXPECT_FALSE(black());
    EXPECT_EQ(content.get<Text>(Key::game_current_room)->value(), room);
    EXPECT_EQ(content.get<Component::Inventory>(Key::game_inventory)->size(), 0u);

    // escape opens the menus; the Load page no longer offers the damaged slot
    open_load_page();
    EXPECT_FALSE(lists_slot_1());
    play.click("Ok_alone_button");
    ASSERT_EQ(play.shown(), "Exit");
    play.click("Ok_alone_button");
    ASSERT_TRUE(play.status().is(Status::IDLE));

    // written back whole, it loads
    run.pref.write("save_1.yaml", saved);
    open_load_page();
    ASSERT_TRUE(lists_slot_1());
    play.click("Load_1_button");
    play.click("Ok_button");
    ASSERT_TRUE(Orvane::Test::loaded_with_one_item(input));
    EXPECT_EQ(content.get<Component::Inventory>(Key::game_inventory)->get(0), "rope");
}

} // namespace
