// The sample game's save slots while their files change on disk under the running game (a
// second copy of the game, a sync tool): the Load page lists what the files hold when it is
// shown, and a load whose file was damaged after the page listed it says so on a page, then
// the game goes on as it was, playable, with escape opening the menus again, its play time
// and its music as they were.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include <Orvane/Component/Image.h>
#include <Orvane/Component/Inventory.h>
#include <Orvane/Component/Menu.h>
#include <Orvane/Component/Music.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Keys.h>
#include <Orvane/Third_party/SDL_mixer_ext.h>

#include "support/Menu_play.h"
#include "support/Own_script.h"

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

// ---- Play time and music across a load's outcome, on a clock that moves with the frames ----

using Seconds = Component::Simple<double>;
using Info = Component::Tuple<std::string, double, std::int64_t>;

double play_time(const Content& c) {
    return c.value<Seconds>(Fast_access_component::CLOCK_SAVED_TIME) +
           c.value<Seconds>(Fast_access_component::CLOCK_TIME) -
           c.value<Seconds>(Fast_access_component::CLOCK_DISCOUNTED_TIME);
}

/// The "time" a save file holds; -1 when it has none.
double time_in(const std::string& save) {
    const std::size_t at = save.find("\ntime: ");
    return at == std::string::npos ? -1 : std::stod(save.substr(at + 7));
}

/// The resume point a save file holds for the music `id`; -1 when it has none.
double resume_point(const std::string& save, const std::string& id) {
    const std::size_t at = save.find("{ id: \"" + id + "\", value: ");
    return at == std::string::npos ? -1 : std::stod(save.substr(save.find("value: ", at) + 7));
}

/// Whether every track of the music plays (a fade-out not ended counts as playing).
bool sounding(const Component::Music& music) {
    for (std::size_t i = 0; i < music.tracks(); ++i)
        if (!Third_party::SDL_mixer_ext::playing(music.core(i)))
            return false;
    return music.tracks() > 0;
}

/// Waits long enough, in real time, for the audio device to play a stop's 0.2 s fade out.
void let_a_fade_end() { SDL_Delay(500); }

class EngineLoadOutcomeTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(run.started) << "the opening did not end"; }

    std::shared_ptr<Component::Music> music() {
        return content.request<Component::Music>(Key::game_music);
    }

    /// Saves from the menus into the free slot `slot`, and gives the file written.
    std::string save_into(const std::string& slot) {
        EXPECT_TRUE(play.open_exit());
        play.click("Save_button");
        play.click("Save_" + slot + "_button");
        EXPECT_EQ(play.shown(), "Saved");
        play.click("Ok_alone_button");
        EXPECT_TRUE(play.status().is(Status::IDLE));
        return run.pref.read("save_" + slot + ".yaml");
    }

    /// Asks for slot 1 from the Load page; `before_ok` runs once Wanna_load asks.
    void load_slot_1(const std::function<void()>& before_ok) {
        ASSERT_TRUE(play.open_exit());
        play.click("Load_button");
        ASSERT_EQ(play.shown(), "Load");
        play.click("Load_1_button");
        ASSERT_EQ(play.shown(), "Wanna_load");
        before_ok();
        play.click("Ok_button");
    }

    Menu_run run{true};
    Content& content = run.content();
    Orvane::Test::Sdl_input& input = run.input;
    Orvane::Test::Menu_play& play = run.play;
};

TEST_F(EngineLoadOutcomeTest, ARefusedLoadKeepsThePlayTimeAndTheMusicAndAnAcceptedOneRestoresThem) {
    const auto quay_music = music();
    ASSERT_TRUE(quay_music && sounding(*quay_music)) << "the opening plays the quay's music";
    input.run(600); // ten seconds of play
    const std::string first = save_into("1");
    const double saved = time_in(first);
    ASSERT_GT(saved, 10.0) << first;

    // Ferran speaking when the menus open
    Orvane::Test::launch_script(
        content, "Words",
        {{"talk", {"ferran", "Three nights dark, and the ferry's due tonight."}}, {"wait", {}}});
    ASSERT_TRUE(input.run_until(
        [](Content& c) { return drawn_this_frame(c, std::string(Key::comment_0_image.entity)); },
        60));

    // slot 1 damaged after the Load page listed it: refused
    load_slot_1([&] { run.pref.write("save_1.yaml", first.substr(0, 300)); });
    ASSERT_EQ(play.shown(), "Load_failed");
    let_a_fade_end();
    EXPECT_EQ(music(), quay_music);
    EXPECT_TRUE(sounding(*quay_music)) << "the music stopped for a load that was not made";
    EXPECT_GE(play_time(content), saved);
    EXPECT_FALSE(drawn_this_frame(content, std::string(Key::comment_0_image.entity)))
        << "the line shows through the page";
    play.click("Ok_alone_button");
    ASSERT_TRUE(play.status().is(Status::IDLE));
    EXPECT_TRUE(drawn_this_frame(content, std::string(Key::comment_0_image.entity)))
        << "the line is back with the game";

    // played on, then saved again: later than the first save, on the pages and in the file
    input.run(300);
    const std::string second = save_into("2");
    EXPECT_GE(time_in(second), saved + 5.0) << second;
    auto record = content.request<Info>(Key::save_slot("2"), "info");
    ASSERT_TRUE(record);
    EXPECT_NEAR(std::get<1>(record->value()), time_in(second), 1e-6);
    EXPECT_TRUE(sounding(*quay_music));

    // slot 1 whole again: accepted, its play time to the microsecond its file holds, its music
    // (the quay's, which the saved room takes over) playing from the place the save holds
    run.pref.write("save_1.yaml", first);
    const double resume = resume_point(first, "quay_music");
    ASSERT_GE(resume, 0.0) << first;
    load_slot_1([] {});
    // the frame after the Ok loaded the saved room
    ASSERT_FALSE(content.request<Component::Base>(Key::game_new_room));
    EXPECT_NEAR(play_time(content), saved, 1e-6);
    EXPECT_NEAR(content.get<Seconds>("quay_music", "resume_at")->value(), resume, 1e-6);
    let_a_fade_end();
    ASSERT_TRUE(music());
    EXPECT_EQ(music()->entity(), "quay_music");
    EXPECT_TRUE(sounding(*music()));
}

TEST_F(EngineLoadOutcomeTest, ANewGameStartsPlayTimeAtZeroAndStopsTheMusic) {
    const auto quay_music = music();
    ASSERT_TRUE(quay_music && sounding(*quay_music));
    input.run(600);
    ASSERT_GT(play_time(content), 10.0);
    ASSERT_TRUE(play.open_exit());
    play.click("New_game_button");
    ASSERT_EQ(play.shown(), "New_game");
    // Ok pressed: in the frame of the click, play time is 0 and the music stops
    const Point ok = content.get<Component::Position>("Ok_button", "position")->value();
    input.mouse_motion(int(ok.x()), int(ok.y()));
    input.run(1);
    input.click_at(int(ok.x()), int(ok.y()));
    input.run(1);
    ASSERT_TRUE(content.signal(Key::game_reset));
    EXPECT_NEAR(play_time(content), 0.0, 1e-9);
    let_a_fade_end();
    EXPECT_FALSE(Third_party::SDL_mixer_ext::playing(quay_music->core(0)));
    EXPECT_FALSE(Third_party::SDL_mixer_ext::playing(quay_music->core(1)));
    // the start room loads in the next frame, and its time is no play time
    input.run(1);
    EXPECT_FALSE(content.request<Component::Base>(Key::game_new_room));
    EXPECT_LT(play_time(content), 0.1) << "counted from the new game";
}

} // namespace
