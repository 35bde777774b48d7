// The sample game's menus played with the keyboard and the mouse through SDL's own event queue,
// in this process: escape opens the Exit page, the pointer moves onto the entries and clicks;
// the settings change and are written, the game is saved, started anew and loaded back.

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Inventory.h>
#include <Orvane/Component/Menu.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Graphic.h>
#include <Orvane/Third_party/SDL.h>
#include <Orvane/Utils/View.h>

#include "support/Menu_fixture.h"
#include "support/Sample_data.h"
#include "support/Scene_window_settings.h"
#include "support/Sdl_input.h"
#include "support/Temp_pref_folder.h"

namespace {

using namespace Orvane;
using Text = Component::Simple<std::string>;

class Menu_play {
  public:
    Menu_play(Orvane::Test::Menu_engine& engine, Orvane::Test::Sdl_input& input)
        : m_input(input), m_content(engine.content()) {}

    Component::Status& status() { return *m_content.get<Component::Status>(Key::game_status); }
    std::string shown() {
        return m_content.value<Text>(Key::game_current_menu, std::string("<none>"));
    }

    /// The opening scene, skipped with two presses of space.
    bool skip_opening() {
        if (!m_input.run_until([&](Content&) { return status().is(Status::CUTSCENE); }, 600))
            return false;
        m_input.run(10);
        m_input.tap(SDLK_SPACE);
        m_input.run(1);
        m_input.tap(SDLK_SPACE);
        return m_input.run_until(
            [&](Content& c) {
                auto start = c.request<Component::Action>("start", "action");
                return status().is(Status::IDLE) && start && !start->on();
            },
            900);
    }

    /// Escape in play opens the Exit page.
    bool open_exit() {
        m_input.tap(SDLK_ESCAPE);
        m_input.run(1);
        return status().is(Status::IN_MENU) && shown() == "Exit";
    }

    /// The mouse moved onto an entry's image, which the page shows, and clicked; then a frame
    /// more, for the files a click asks for.
    void click(const std::string& item) {
        const Point at = m_content.get<Component::Position>(item, "position")->value();
        const int x = static_cast<int>(at.x());
        const int y = static_cast<int>(at.y());
        m_input.mouse_motion(x, y);
        m_input.run(1);
        EXPECT_EQ(m_content.value<Text>(Key::interface_active_menu_item, std::string("<none>")),
                  item);
        m_input.mouse_button(SDL_BUTTON_LEFT, true, x, y);
        m_input.mouse_button(SDL_BUTTON_LEFT, false, x, y);
        m_input.run(2);
    }

    int text_width(const std::string& text) {
        Component::Image probe("Probe", "image",
                               m_content.get<Component::Font>(Key::interface_font), "FFFFFF",
                               text, false);
        return probe.width();
    }
    int width_of(const std::string& entity) {
        return m_content.get<Component::Image>(entity, "image")->width();
    }

  private:
    Orvane::Test::Sdl_input& m_input;
    Content& m_content;
};

TEST(EngineMenuTest, SettingsSavesANewGameAndALoadThroughTheMenus) {
    ASSERT_FALSE(Orvane::Test::sample_data().empty()) << "ORVANE_BUILD_DIR is not set: run through ctest";
    const Orvane::Test::Temp_pref_folder pref;
    pref.write("config.yaml", Orvane::Test::scene_window_settings("en_US"));
    Orvane::Test::Menu_engine engine;
    ASSERT_TRUE(engine.start_up(Orvane::Test::sample_data()));
    Content& content = engine.content();
    Orvane::Test::Sdl_input input(engine);
    Menu_play play(engine, input);
    ASSERT_TRUE(play.skip_opening()) << "the opening did not end";

    // Settings: French, and the sound at half volume.
    ASSERT_TRUE(play.open_exit());
    play.click("Settings_button");
    ASSERT_EQ(play.shown(), "Settings");
    play.click("Language_right_arrow");
    EXPECT_EQ(content.value<Text>(Fast_access_component::GAME_CURRENT_LOCALE), "fr_FR");
    EXPECT_EQ(play.shown(), "Settings");
    EXPECT_STREQ(SDL_GetWindowTitle(Third_party::SDL::m_window), "La Lampe de Gull Point");
    // every page follows
    for (const auto& [entity, french] : Orvane::Test::sample_french_menu_texts())
        EXPECT_EQ(play.width_of(entity), play.text_width(french)) << entity;
    for (int i = 0; i < 4; ++i)
        play.click("Sound_volume_left_arrow");
    EXPECT_EQ(content.get<Component::Simple<int>>(Key::sounds_volume)->value(), 5);
    play.click("Ok_alone_button");
    EXPECT_EQ(play.shown(), "Exit");
    const std::string config = pref.read("config.yaml");
    EXPECT_NE(config.find("locale: \"fr_FR\""), std::string::npos) << config;
    EXPECT_NE(config.find("sounds_volume: 5"), std::string::npos) << config;

    // Carrying the rope, save to slot 1.
    content.get<Text>("rope", "state")->set("inventory_rope");
    content.get<Component::Inventory>(Key::game_inventory)->add("rope");
    play.click("Save_button");
    ASSERT_EQ(play.shown(), "Save");
    play.click("Save_1_button");
    EXPECT_EQ(play.shown(), "Saved");
    EXPECT_FALSE(pref.read("save_1.yaml").empty());
    ASSERT_TRUE(content.request<Component::Base>(Key::save_slot("1"), "info"));
    play.click("Ok_alone_button");
    EXPECT_TRUE(play.status().is(Status::IDLE));

    // The Load page lists it.
    ASSERT_TRUE(play.open_exit());
    play.click("Load_button");
    ASSERT_EQ(play.shown(), "Load");
    auto load = content.get<Component::Menu>("Load", "menu");
    bool listed = false;
    for (std::size_t i = 1; i + 1 < load->nb_children(); ++i)
        listed = listed || (*load)[i].image()->entity() == "Load_1_button";
    EXPECT_TRUE(listed);
    play.click("Ok_alone_button");
    ASSERT_EQ(play.shown(), "Exit");

    // A new game starts over, without the rope.
    play.click("New_game_button");
    ASSERT_EQ(play.shown(), "New_game");
    play.click("Ok_button");
    ASSERT_TRUE(play.skip_opening()) << "the new game's opening did not end";
    EXPECT_EQ(content.get<Component::Inventory>(Key::game_inventory)->size(), 0u);

    // Loading slot 1 brings the rope back.
    ASSERT_TRUE(play.open_exit());
    play.click("Load_button");
    play.click("Load_1_button");
    ASSERT_EQ(play.shown(), "Wanna_load");
    play.click("Ok_button");
    EXPECT_FALSE(play.status().is(Status::IN_MENU));
    ASSERT_TRUE(input.run_until(
        [&](Content& c) {
            return c.get<Component::Inventory>(Key::game_inventory)->size() == 1 &&
                   !c.request<Text>(Key::game_new_room);
        },
        300));
    EXPECT_EQ(content.get<Component::Inventory>(Key::game_inventory)->get(0), "rope");
    EXPECT_EQ(content.get<Text>("rope", "state")->value(), "inventory_rope");
    engine.tear_down();
}

// A script asks for a page while the window is in the background: the page waits for the
// return to the foreground, which ends the pause and nothing else, and then opens.
TEST(EngineMenuTest, APageAskedForWhilePausedOpensWhenThePauseEnds) {
    ASSERT_FALSE(Orvane::Test::sample_data().empty())
        << "ORVANE_BUILD_DIR is not set: run through ctest";
    const Orvane::Test::Temp_pref_folder pref;
    pref.write("config.yaml", Orvane::Test::scene_window_settings("en_US"));
    Orvane::Test::Menu_engine engine;
    engine.scripts = false;
    ASSERT_TRUE(engine.start_up(Orvane::Test::sample_data()));
    Content& content = engine.content();
    Orvane::Test::Sdl_input input(engine);
    Menu_play play(engine, input);
    input.run(3); // the quay loads
    while (play.status().size() > 1)
        play.status().pop();
    auto row = content.get<Component::Image>("Language_button", "image");

    input.window(SDL_WINDOWEVENT_HIDDEN);
    input.run(1);
    ASSERT_TRUE(play.status().is(Status::PAUSE));
    // what a script's "trigger" step of a page name leaves
    content.set<Text>(Key::game_triggered_menu, std::string("Settings"));
    content.emit(Key::show_menu);
    input.run(3);
    EXPECT_TRUE(play.status().is(Status::PAUSE));
    EXPECT_EQ(play.status().size(), 2u);
    EXPECT_FALSE(row->on());

    input.window(SDL_WINDOWEVENT_SHOWN);
    input.run(2);
    // the pause is gone from the stack, and the page is open over play
    EXPECT_EQ(play.status().size(), 2u);
    EXPECT_TRUE(play.status().is(Status::IN_MENU));
    EXPECT_TRUE(play.status().was(Status::IDLE));
    EXPECT_EQ(play.shown(), "Settings");
    EXPECT_TRUE(row->on());
    EXPECT_TRUE(content.get<Component::Image>(Key::menu_background_image)->on());

    // and closes as any page does
    input.tap(SDLK_ESCAPE);
    input.run(2);
    EXPECT_EQ(play.status().size(), 1u);
    EXPECT_TRUE(play.status().is(Status::IDLE));
    EXPECT_FALSE(row->on());
    engine.tear_down();
}

// How a menu page is reached from play while a line is spoken; the page is closed with one
// escape.
struct Speech_under_page_case {
    const char* page;
    const char* through; // the Exit page's entry that leads to it; none for the Exit page
};

void PrintTo(const Speech_under_page_case& c, std::ostream* out) { *out << c.page; }

class EngineSpeechUnderPageTest : public ::testing::TestWithParam<Speech_under_page_case> {};

// Whether the render list of this frame draws an image of `entity`.
bool speech_page_drawn(const Content& content, const std::string& entity) {
    System::Graphic::Render_list list;
    System::Graphic::build_render_list(content, System::camera_view(content), list);
    for (const auto& e : list)
        if (e.image->entity() == entity)
            return true;
    return false;
}

// A line on screen when a page opens is not drawn under the panel, is still there when the page
// closes, and then stays for the time it had left; one escape closes the page.
TEST_P(EngineSpeechUnderPageTest, ALineComesBackWithItsTimeLeftWhenThePageCloses) {
    const Speech_under_page_case& c = GetParam();
    ASSERT_FALSE(Orvane::Test::sample_data().empty())
        << "ORVANE_BUILD_DIR is not set: run through ctest";
    const Orvane::Test::Temp_pref_folder pref;
    pref.write("config.yaml", "locale: en_US\nfullscreen: false\nwindow: [1920, 1080]\n");
    Orvane::Test::Menu_engine engine;
    ASSERT_TRUE(engine.start_up(Orvane::Test::sample_data()));
    Content& content = engine.content();
    Orvane::Test::Sdl_input input(engine);
    Menu_play play(engine, input);
    ASSERT_TRUE(play.skip_opening()) << "the opening did not end";

    // Mara speaks a line of L bytes, up (0.05 L + 1.5) s at medium speed
    const std::string line = "Ahoy_there,_keeper_of_the_light";
    content.set<Text>(Key::test_console_action, "talk mara " + line);
    input.run(1);
    ASSERT_TRUE(content.request<Component::Image>("Comment_0", "image")) << "no line spoken";
    const int lifetime = static_cast<int>(std::lround((0.05 * double(line.size()) + 1.5) * 60));
    const int spoken_before = 30;
    input.run(spoken_before - 1);
    ASSERT_TRUE(speech_page_drawn(content, "Comment_0"));

    ASSERT_TRUE(play.open_exit());
    if (c.through != nullptr)
        play.click(c.through);
    ASSERT_EQ(play.shown(), c.page);
    // 3.5 s with the page open: the line's time would have run out
    int drawn_under_panel = 0;
    for (int i = 0; i < 210; ++i) {
        input.run(1);
        ASSERT_TRUE(content.request<Component::Image>("Comment_0", "image"))
            << "the line ended under the page, " << i << " frames after it opened";
        drawn_under_panel += speech_page_drawn(content, "Comment_0") ? 1 : 0;
    }
    EXPECT_EQ(drawn_under_panel, 0) << "frames of 210 in which the line shows through the panel";
    EXPECT_TRUE(speech_page_drawn(content, std::string(Key::menu_background_image.entity)));

    input.tap(SDLK_ESCAPE);
    input.run(1);
    EXPECT_TRUE(play.status().is(Status::IDLE))
        << "one escape closes the page; status " << play.status().str_value();
    EXPECT_FALSE(speech_page_drawn(content, std::string(Key::menu_background_image.entity)));
    int shown = 0;
    int hidden = 0;
    while (content.request<Component::Image>("Comment_0", "image") && shown < 600) {
        hidden += speech_page_drawn(content, "Comment_0") ? 0 : 1;
        input.run(1);
        ++shown;
    }
    EXPECT_EQ(hidden, 0) << "frames in which the line was not drawn once the page closed";
    // the frames it had left, give or take the frames in which the page opened and closed
    EXPECT_NEAR(shown, lifetime - spoken_before, 4);
    engine.tear_down();
}

INSTANTIATE_TEST_SUITE_P(Pages, EngineSpeechUnderPageTest,
                         ::testing::Values(Speech_under_page_case{"Exit", nullptr},
                                           Speech_under_page_case{"Save", "Save_button"},
                                           Speech_under_page_case{"Phone", "Phone_button"}),
                         [](const ::testing::TestParamInfo<Speech_under_page_case>& param) {
                             return std::string(param.param.page);
                         });

} // namespace
