// The step "talk" with real text images: how long a bubble stays, when the mouth stops, where
// the bubble goes on the screen and how a new bubble replaces the last one.

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Graphic.h>

#include "support/Drawn_lines.h"
#include "support/Logic_world_fixture.h"
#include "support/Packages.h"
#include "support/Sample_data.h"

namespace {

using namespace Orvane;
using Orvane::Test::Logic_world;
using String = Component::Simple<std::string>;

/// A window, and a store with the speech settings (interface size 6, medium speed), Mara as
/// the player with a fixed label and Ferran with a label above his position, both with a head
/// to talk with; the camera at (960, 0).
class Logic_talk : public Orvane::Test::Sdl_test {
  protected:
    void SetUp() override {
        Sdl_test::SetUp();
        auto& c = w.content;
        c.set<Component::Font>("Dialog", "font", "fonts/DejaVuSans.ttf", 80);
        c.set<Component::Simple<int>>("Interface", "scale", 6);
        speed = c.set<Component::Simple<int>>("Dialog", "speed", 12);
        c.set<String>("mara", "color", "FFD23F");
        c.set<Component::Absolute_position>("mara", "label", Point(1400, 280), false);
        c.set<Component::Base>("mara_head", "image");
        c.set<String>("ferran", "color", "9EC9FF");
        c.set<Component::Absolute_position>("ferran", "position", Point(2000, 790), false);
        c.set<Component::Absolute_position>("ferran", "relative_label", Point(0, -560), false);
        c.set<Component::Base>("ferran_head", "image");
        w.camera->set(Point(960, 0));
        w.at(10);
    }

    bool talk(const std::vector<std::string>& args) {
        return w.logic->step_handlers.at("talk")(args);
    }
    std::shared_ptr<Component::Image> line(int n) {
        return w.content.request<Component::Image>("Comment_" + std::to_string(n), "image");
    }
    Point place(int n) {
        auto p =
            w.content.get<Component::Absolute_position>("Comment_" + std::to_string(n), "position");
        EXPECT_TRUE(p->is_interface()) << "a bubble is placed on the screen";
        return p->value();
    }

    Logic_world w;
    std::shared_ptr<Component::Simple<int>> speed;
};

TEST_F(Logic_talk, LifetimeAndTalkingTime) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int speed;
        std::string shown; // the text of the bubble
        double lifetime;
        std::string speaker; // who stops talking, 0.6 s in; empty: nobody
    };
    const std::string twelve = "Twelve bytes";
    const Case cases[] = {
        {"slow", {"ferran", twelve}, 18, twelve, 3.15, "ferran"},
        {"medium", {"ferran", twelve}, 12, twelve, 2.1, "ferran"},
        {"fast", {"ferran", twelve}, 9, twelve, 1.575, "ferran"},
        {"explicit 0.5 is raised to a second",
         {"ferran", twelve, "0.5"},
         12,
         twelve,
         1.0,
         "ferran"},
        {"explicit 3", {"ferran", twelve, "3"}, 18, twelve, 3.0, "ferran"},
        {"the player", {twelve}, 12, twelve, 2.1, "mara"},
        {"the player named as Player", {"Player", twelve}, 12, twelve, 2.1, "mara"},
        // the narrator's asterisks count: 14 bytes; he has no mouth to move
        {"the narrator", {Key::narrator, twelve}, 12, "*" + twelve + "*", 2.2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.script->reset_scheduled();
        w.content.remove("ferran", "start_talking", true);
        w.content.remove("mara", "start_talking", true);
        speed->set(c.speed);
        EXPECT_TRUE(talk(c.args));

        ASSERT_TRUE(line(0));
        EXPECT_FALSE(line(1));
        std::vector<std::pair<double, std::string>> expected = {
            {10 + c.lifetime, "Comment_0:image"}};
        if (!c.speaker.empty()) {
            expected.insert(expected.begin(), {10.6, c.speaker + ":stop_talking"});
            EXPECT_TRUE(w.content.signal(c.speaker, "start_talking"));
        }
        const auto schedule = Logic_world::schedule_of(*w.script);
        ASSERT_EQ(schedule.size(), expected.size());
        for (std::size_t i = 0; i < schedule.size(); ++i) {
            EXPECT_NEAR(schedule[i].first, expected[i].first, 1e-9) << expected[i].second;
            EXPECT_EQ(schedule[i].second, expected[i].second);
        }
        EXPECT_EQ(w.content.get<Component::Simple<double>>("Dialog", "creation_time")->value(),
                  10.0);
        // the shown text: as wide as a text image of it
        auto same = std::make_shared<Component::Image>(
            "x", "image", w.content.get<Component::Font>("Dialog", "font"), "FFFFFF", c.shown,
            true);
        EXPECT_EQ(line(0)->width(), same->width());
    }
}

// A menu page stood four seconds. What stands still under a page is held back by that long,
// so that it ends as long after the page as it would have after the moment the page opened:
// the bubble (not drawn while the page stands), the mouth, the script's wait, a move at 12
// frames a second (its own start and end too, so that it goes on from where it stood), a
// character's own animation and the script's timer. What the animation system plays on under a
// page (a fade, a 60-fps move) and the notifications keep their times.
TEST_F(Logic_talk, APageHoldsWhatStandsStillUnderItButNotWhatPlaysOn) {
    using Move = Component::Tuple<Point, Point, int, int, double, double>;
    const std::string twelve = "Twelve bytes";
    for (const auto& [id, y] : {std::pair<const char*, double>{"boat", 500}, {"gull", 200}}) {
        w.content.set<Component::Absolute_position>(id, "position", Point(100, y), false);
        w.content.set<Component::Image>(id, "image", 10, 10);
    }
    ASSERT_TRUE(talk({"ferran", twelve}));
    auto& steps = w.logic->step_handlers;
    EXPECT_FALSE(steps.at("wait")({"3"}));
    EXPECT_TRUE(steps.at("fadein")({"1"}));
    EXPECT_TRUE(steps.at("timer")({"t1"}));
    EXPECT_TRUE(steps.at("move")({"boat", "400", "500", "3", "2"}));
    EXPECT_TRUE(steps.at("move60fps")({"gull", "400", "200", "0", "1.5"}));
    EXPECT_TRUE(steps.at("play")({"ferran", "wave", "2.5"}));
    auto notifications = w.content.get<Component::Action>(Key::notifications_action);
    notifications->schedule(12, Component::Action::Kind::notification,
                            std::make_shared<Component::Base>("Notification_0", "notification"));
    // the script, as a Variable elsewhere sees it too: held once
    w.content.set<Component::Variable>("Finishing_script", "action", w.script);

    w.logic->page_opened();
    EXPECT_FALSE(line(0)->on()) << "a line would show through the page's panel";
    w.logic->page_closed(4);
    EXPECT_TRUE(line(0)->on());
    const std::vector<std::pair<double, std::string>> expected = {
        {11.0, "Fade:dummy"},      {11.5, "Dummy:event"},
        {11.5, "gull:move60fps"},  {14.6, "ferran:stop_talking"},
        {16.0, "Dummy:event"},     {16.0 + 1.0 / 12, "boat:move"},
        {16.1, "Comment_0:image"}, {16.5, "ferran:stop_animation"},
        {17.0, "wait:wait"},
    };
    auto schedule = Logic_world::schedule_of(*w.script);
    std::sort(schedule.begin(), schedule.end());
    ASSERT_EQ(schedule.size(), expected.size());
    for (std::size_t i = 0; i < schedule.size(); ++i) {
        EXPECT_NEAR(schedule[i].first, expected[i].first, 1e-9) << expected[i].second;
        EXPECT_EQ(schedule[i].second, expected[i].second);
    }
    const auto& move = w.content.get<Move>("boat", "move")->value();
    EXPECT_DOUBLE_EQ(std::get<4>(move), 14.0) << "the move starts again where it stood";
    EXPECT_DOUBLE_EQ(std::get<5>(move), 16.0);
    EXPECT_DOUBLE_EQ(w.content.get<Component::Simple<double>>("t1", "init_value")->value(), 14.0)
        << "a wait counted from the timer ends with the waits held back";
    EXPECT_EQ(Logic_world::schedule_of(*notifications),
              (std::vector<std::pair<double, std::string>>{{12.0, "Notification_0:notification"}}));
    EXPECT_DOUBLE_EQ(w.content.get<Component::Simple<double>>("Dialog", "creation_time")->value(),
                     14.0)
        << "the bubble has been up as long as when the page opened";
}

TEST_F(Logic_talk, TheBubbleGoesAboveTheSpeakerOnTheScreen) {
    struct Case {
        const char* name;
        std::string speaker;
        double zoom;
        double body_scale; // 0: no body picture
        Point at;
    };
    const Case cases[] = {
        // (2000, 790 - 560) seen from the camera at (960, 0); one line, 60 pixels higher
        {"label above the position", "ferran", 1, 0, {1040, 170}},
        // the label offset grows with the body's scale
        {"scaled body", "ferran", 1, 0.5, {1040, 450}},
        // zoomed out, the top is kept at 100
        {"zoomed out", "ferran", 0.5, 0, {520, 100}},
        // the narrator speaks where the player would: her label (1400, 280)
        {"the narrator", Key::narrator, 1, 0, {440, 220}},
        // "Player" is the player: her own label
        {"Player", "Player", 1, 0, {440, 220}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.zoom->set(c.zoom);
        w.content.remove("ferran_body", "image", true);
        if (c.body_scale > 0)
            w.content.set<Component::Image>("ferran_body", "image", 10, 10)
                ->set_scale(c.body_scale);
        talk({c.speaker, "Hm."});
        EXPECT_EQ(place(0), c.at);
        EXPECT_DOUBLE_EQ(line(0)->scale(), 0.75);
        EXPECT_EQ(line(0)->z(), Config::Depth::DIALOG_LINES);
        EXPECT_EQ(line(0)->origin(), Point(line(0)->width() * 0.5, line(0)->height() * 0.5))
            << "centred on its position";
    }
}

TEST_F(Logic_talk, ALongLineIsCutAndANewBubbleReplacesTheOld) {
    // 71 bytes at interface size 6: 1331 estimated pixels, two lines
    const std::string long_text =
        "The keeper dropped the spare key off the quay, crate and all, last week";
    talk({"ferran", long_text});
    ASSERT_TRUE(line(0));
    ASSERT_TRUE(line(1));
    EXPECT_FALSE(line(2));
    const Point first = place(0);
    const Point second = place(1);
    EXPECT_EQ(first.x(), second.x()) << "lines share their x";
    EXPECT_GE(second.y() - first.y(), line(0)->height() * 0.75) << "the pictures do not overlap";
    EXPECT_EQ(first.y(), 100) << "raised above 230 - 120 by the spread of the lines, held at 100";
    EXPECT_EQ(Logic_world::schedule_of(*w.script).size(), 3U) << "two lines and the stop";

    // the next line, at a later time, replaces both
    w.at(11);
    talk({"ferran", "Off you go."});
    EXPECT_TRUE(line(0));
    EXPECT_FALSE(line(1)) << "the second line of the last bubble stayed";
    EXPECT_EQ(w.content.get<Component::Simple<double>>("Dialog", "creation_time")->value(), 11.0);
}

// A bubble of two lines or more, in German and French capitals with their dots and accents over
// words with descenders, drawn by the graphic system: no row of one line's ink, its outline
// included, touches the next line's, for DejaVu Sans as installed and for each of the sample
// game's fonts, at the smallest, middle and largest interface sizes; and every line lies
// inside the view, whether the speaker stands high up or below it.
TEST_F(Logic_talk, TheLinesOfABubbleNeverTouchAndStayInTheView) {
    const std::string stage = Orvane::Test::sample_stage();
    ASSERT_FALSE(stage.empty()) << "ORVANE_SAMPLE_STAGE is not set: run through ctest";
    std::vector<std::string> fonts{"fonts/installed.ttf"};
    std::vector<Packer::Entry> entries{Orvane::Test::compressed_entry(
        fonts[0], Orvane::Test::file_bytes(Orvane::Test::font_path))};
    for (const char* name : {"DejaVuSans", "DejaVuSans-Bold", "DejaVuSansMono"}) {
        fonts.push_back("fonts/" + std::string(name) + ".ttf");
        entries.push_back(Orvane::Test::compressed_entry(
            fonts.back(), Orvane::Test::file_bytes(stage + "/" + fonts.back())));
    }
    Orvane::Test::load_packages(entries);

    System::Graphic graphic(w.content);
    graphic.set_presenter([] {});
    const std::string text = "Jäger Özil gibt Ärger zu, doch Égide prägt Übermut: typisch für "
                             "Ölgötzen, Äpfel und Öfen. À bientôt, Émile !";
    struct Size {
        int setting;
        double scale;
    };
    for (const std::string& font : fonts)
        for (const Size size : {Size{4, 4 / 6.0}, Size{6, 1.0}, Size{12, 2.0}})
            for (const double feet : {790.0, 1800.0}) {
                SCOPED_TRACE(font + " at interface size " + std::to_string(size.setting) +
                             ", the speaker's feet at y " + std::to_string(feet));
                w.content.set<Component::Font>("Dialog", "font", font, 80);
                w.content.set<Component::Simple<int>>("Interface", "scale", size.setting);
                Config::interface_scale = size.scale;
                w.content.get<Component::Absolute_position>("ferran", "position")
                    ->set(Point(2000, feet));
                talk({"ferran", text});
                std::vector<std::shared_ptr<Component::Image>> lines;
                for (int n = 0; line(n); ++n)
                    lines.push_back(line(n));
                ASSERT_GE(lines.size(), 2U);

                Orvane::Test::expect_lines_apart(
                    Orvane::Test::drawn_ink_rows(lines, [&] { graphic.run(); }));
                System::Graphic::Render_list drawn;
                System::Graphic::build_render_list(w.content, System::camera_view(w.content),
                                                   drawn);
                ASSERT_EQ(drawn.size(), lines.size());
                for (const auto& e : drawn) {
                    EXPECT_GE(e.y0, 0) << e.image->entity();
                    EXPECT_LE(e.y1, Config::world_height) << e.image->entity();
                }
            }
    Config::interface_scale = 1.0;
}

} // namespace
