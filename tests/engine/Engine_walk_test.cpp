// Mara walks in the sample game's quay, headless, through the engine in this process: a click
// sends her across the quay, the camera glides after her, her steps are heard and Pip follows;
// walking, both keep their heads on the screen.

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Animation.h>
#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Path.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Base.h>
#include <Orvane/System/Graphic.h>
#include <Orvane/Utils/View.h>

#include "support/Changed_sample.h"
#include "support/Fixed_step_engine.h"
#include "support/Own_script.h"
#include "support/Sample_data.h"
#include "support/Sample_opening.h"
#include "support/Scene_window_settings.h"
#include "support/Screen_probes.h"
#include "support/Temp_pref_folder.h"
#include "support/Undrawn_frames.h"

namespace {

using namespace Orvane;

// The sound system, counting the step sounds asked of it before it takes them.
class Step_counting_sound : public System::Sound {
  public:
    using Sound::Sound;
    void run() override {
        if (signal("Step", "play_sound"))
            ++steps;
        Sound::run();
    }
    int steps = 0;
};

class Walk_engine : public Orvane::Test::Fixed_step_engine {
  public:
    std::shared_ptr<Step_counting_sound> sound;

  protected:
    Systems make_systems() override {
        Systems s = Fixed_step_engine::make_systems();
        s.sound.reset(); // the audio device is opened by one sound system at a time
        sound = std::make_shared<Step_counting_sound>(content());
        s.sound = sound;
        return s;
    }
};

Point position_of(const Content& content, const std::string& entity) {
    return content.get<Component::Position>(entity, "position")->value();
}

// A click on the room point `at`, as the input system leaves it in the store.
void click_at(Content& content, const Point& at) {
    auto cursor = content.request<Component::Position>(Fast_access_component::CURSOR_POSITION);
    ASSERT_TRUE(cursor);
    cursor->set(System::camera_view(content).to_screen(at, false));
    content.emit(Key::cursor_clicked);
}

TEST(EngineWalkTest, AClickSendsMaraAcrossTheQuayWithTheCameraAndPip) {
    const Orvane::Test::Temp_pref_folder pref;
    ASSERT_FALSE(Orvane::Test::sample_data().empty())
        << "ORVANE_BUILD_DIR is not set: run through ctest";
    Walk_engine engine;
    ASSERT_TRUE(engine.start_up(Orvane::Test::sample_data()));
    Content& content = engine.content();

    // the opening, skipped a few frames in, until the game waits for the player
    ASSERT_TRUE(Orvane::Test::skip_opening_to_idle(engine)) << "the opening did not end";
    ASSERT_EQ(content.get<Component::Simple<std::string>>("Player", "name")->value(), "mara");
    const Point pip_before = position_of(content, "pip_body");

    // A click on the quay, right of the bench.
    const Point target(2400, 950);
    click_at(content, target);

    bool glided = false;
    bool pip_set_off = false;
    int pip_set_off_frame = 0; // counted from the click's frame
    bool arrived = false;
    for (int frame = 0; frame < 1200 && !arrived; ++frame) {
        ASSERT_TRUE(engine.run());
        glided = glided || content.request<Component::Base>("Camera", "animation");
        if (!pip_set_off && content.request<Component::Path>("pip", "path")) {
            pip_set_off = true;
            pip_set_off_frame = frame;
        }
        arrived = frame > 2 && !content.request<Component::Path>("mara", "path");
    }
    ASSERT_TRUE(arrived) << "Mara is still walking";
    const Point mara = position_of(content, "mara_body");
    EXPECT_LT(std::hypot(mara.x() - target.x(), mara.y() - target.y()), 2.0)
        << "Mara stopped at " << to_string(mara);
    // standing again, she idles through the poses of her "transition" sheet, two ticks of its
    // first column between them
    auto body = content.get<Component::Animation>("mara_body", "image");
    ASSERT_EQ(body->frames().size(), 20U);
    for (std::size_t i = 0; i < body->frames().size(); i += 2) {
        EXPECT_TRUE(body->frames()[i].x == 1 || body->frames()[i].x == 2);
        EXPECT_EQ(body->frames()[i + 1].x, 0);
    }
    EXPECT_TRUE(glided) << "the camera did not follow Mara";
    EXPECT_GT(engine.sound->steps, 0) << "no step was heard";
    ASSERT_TRUE(pip_set_off) << "Pip did not follow";
    EXPECT_LE(pip_set_off_frame, 120) << "Pip set off later than two seconds";

    // Pip comes to rest near her, without walking on for ever.
    bool pip_resting = false;
    for (int i = 0; i < 600 && !pip_resting; ++i) {
        ASSERT_TRUE(engine.run());
        pip_resting = !content.request<Component::Path>("pip", "path") && i > 120;
    }
    EXPECT_TRUE(pip_resting) << "Pip is still walking";
    const Point pip = position_of(content, "pip_body");
    EXPECT_LT(std::abs(pip.x() - mara.x()), std::abs(pip_before.x() - mara.x()))
        << "Pip did not come closer";
    // the follower's limits grow with the player's depth: 270 by 120 pixels at depth 1500
    const double depth = content.get<Component::Image>("mara_body", "image")->z();
    EXPECT_LE(std::abs(pip.x() - mara.x()), 270.0 * depth / 1500);
    EXPECT_LE(std::abs(pip.y() - mara.y()), 120.0 * depth / 1500);
    engine.tear_down();
}

// A save whose follower is the player, which older saves may hold, is warned about at start and
// resumed without a follower: sent to the crate, Mara walks all the way to its view point and
// is drawn standing there, where the player following herself was steered back toward where
// she stood and stopped short of every place.
TEST(EngineWalkTest, ASaveWhoseFollowerIsThePlayerResumesWithoutOneAndMaraWalksAllTheWay) {
    using Follower_text = Component::Simple<std::string>;
    const Orvane::Test::Temp_pref_folder pref;
    ASSERT_FALSE(Orvane::Test::sample_data().empty())
        << "ORVANE_BUILD_DIR is not set: run through ctest";
    {
        Walk_engine engine;
        ASSERT_TRUE(engine.start_up(Orvane::Test::sample_data()));
        ASSERT_TRUE(Orvane::Test::skip_opening_to_idle(engine)) << "the opening did not end";
        Content& c = engine.content();
        // as an older engine let a script make it, and saved it
        c.set<Follower_text>(Key::follower_name, "mara");
        c.set<Follower_text>(Key::savegame_id, "auto");
        c.emit(Key::game_save);
        for (int frame = 0; frame < 3; ++frame)
            ASSERT_TRUE(engine.run());
        engine.tear_down();
    }
    ASSERT_NE(pref.read("save_auto.yaml").find("follower: \"mara\""), std::string::npos)
        << pref.read("save_auto.yaml");

    Walk_engine engine;
    ::testing::internal::CaptureStderr();
    const bool started = engine.start_up(Orvane::Test::sample_data());
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started);
    EXPECT_NE(warnings.find("save_auto.yaml: follower \"mara\" is the player, who cannot follow "
                            "itself; the game goes on without a follower"),
              std::string::npos)
        << warnings;
    Content& content = engine.content();
    for (int frame = 0; frame < 60; ++frame)
        ASSERT_TRUE(engine.run());
    ASSERT_EQ(content.value<Follower_text>(Key::game_current_room, std::string()), "quay");
    EXPECT_EQ(content.value<Follower_text>(Key::player_name, std::string()), "mara");
    EXPECT_FALSE(content.request<Component::Base>(Key::follower_name));

    auto walk = Orvane::Test::launch_script(content, "Cue", {{"goto", {"crate"}}});
    bool arrived = false;
    for (int frame = 0; frame < 600 && !arrived; ++frame) {
        ASSERT_TRUE(engine.run());
        arrived = frame > 2 && !walk->on() && !content.request<Component::Path>("mara", "path");
    }
    ASSERT_TRUE(arrived) << "Mara is still walking";
    const Point view = content.get<Component::Position>("crate", "view")->value();
    const Point mara = position_of(content, "mara_body");
    EXPECT_LT(std::hypot(mara.x() - view.x(), mara.y() - view.y()), 2.0)
        << "Mara stopped at " << to_string(mara) << ", the crate's view is " << to_string(view);
    // and drawn there: her body's anchor, the feet, on the screen
    System::Graphic::Render_list list;
    System::Graphic::build_render_list(content, System::camera_view(content), list);
    const auto body = std::find_if(list.begin(), list.end(),
                                   [](const auto& e) { return e.image->entity() == "mara_body"; });
    ASSERT_NE(body, list.end()) << "Mara is not drawn";
    const double s = (body->x1 - body->x0) / body->image->width();
    const Point feet = System::camera_view(content).to_scene(
        Point(body->x0 + body->image->origin().x() * s, body->y0 + body->image->origin().y() * s),
        false);
    EXPECT_LT(std::hypot(feet.x() - view.x(), feet.y() - view.y()), 2.0)
        << "Mara is drawn standing at " << to_string(feet);
    engine.tear_down();
}

// Where the head of the walking character `c` shows on the screen, as it stands on the idle
// body: the first column of the head sheet, on the row of the side the walk row faces, its bottom
// centre at the body's anchor less the head gap, at the body's scale. The points of its flat
// parts there (the mouth at rest, which lies over it, left out); none when `c` is not drawn
// walking to a side.
std::vector<Test::Probe> walking_head(const Content& content,
                                      const System::Graphic::Render_list& list,
                                      const std::string& c) {
    if (!content.get<Component::Boolean>(c, "walking")->value())
        return {};
    auto body = content.get<Component::Animation>(c + "_body", "image");
    const int row = body->current_frame().y; // walk rows: down, right, left, up
    const auto drawn = std::find_if(
        list.begin(), list.end(), [&](const auto& e) { return e.image->entity() == c + "_body"; });
    if ((row != 1 && row != 2) || drawn == list.end())
        return {};
    const double s = (drawn->x1 - drawn->x0) / body->width(); // picture to screen pixels
    const Point anchor(drawn->x0 + body->origin().x() * s, drawn->y0 + body->origin().y() * s);
    const std::string side = row == 1 ? "gap_right" : "gap_left";
    const Point neck =
        anchor - content.get<Component::Simple<Vector>>(c + "_head", side)->value() * s;
    const Point chin =
        neck - content.get<Component::Simple<Vector>>(c + "_mouth", side)->value() * s;
    auto head = content.get<Component::Animation>(c + "_head", "image");
    auto mouth = content.get<Component::Animation>(c + "_mouth", "image");
    const int w = head->width();
    const int h = head->height();
    const double left = neck.x() - w * s / 2;
    const Test::Shown shown{0,       row == 1 ? 0 : h, w, h, left, neck.y() - h * s, left + w * s,
                            neck.y()};
    auto points = Test::probes_shown(list, drawn, shown,
                                     Test::Picture("images/characters/" + c + "_head.png"), 60,
                                     Test::unseen_in(content), std::max(1, int(std::ceil(1 / s))));
    std::erase_if(points, [&](const Test::Probe& p) {
        return std::abs(p.x - chin.x()) <= mouth->width() * s / 2 + 2 && p.y <= chin.y() + 2 &&
               p.y >= chin.y() - mouth->height() * s - 2;
    });
    return points;
}

// While Mara and Pip walk, the engine shows their walk sheets alone, head and mouth off: each
// walk frame carries the head, drawn where it stands on the idle body and as the head sheet
// shows it for the side they walk to. Mara walks right across the quay and back; Pip follows.
TEST(EngineWalkTest, MaraAndPipWalkWithTheirHeads) {
    const Orvane::Test::Temp_pref_folder pref;
    pref.write("config.yaml", Orvane::Test::scene_window_settings("en_US"));
    ASSERT_FALSE(Orvane::Test::sample_data().empty())
        << "ORVANE_BUILD_DIR is not set: run through ctest";
    Walk_engine engine;
    ASSERT_TRUE(engine.start_up(Orvane::Test::sample_data()));
    Content& content = engine.content();
    {
        const Orvane::Test::Undrawn_frames undrawn;
        ASSERT_TRUE(Orvane::Test::skip_opening_to_idle(engine)) << "the opening did not end";
    }

    std::map<std::string, int> seen; // frames checked, by character and side
    for (const Point& target : {Point(2400, 950), Point(1000, 900)}) {
        click_at(content, target);
        bool arrived = false;
        for (int frame = 0; frame < 1200 && !arrived; ++frame) {
            ASSERT_TRUE(engine.run());
            arrived = frame > 2 && !content.request<Component::Path>("mara", "path");
            if (frame % 6 != 0)
                continue;
            System::Graphic::Render_list list;
            System::Graphic::build_render_list(content, System::camera_view(content), list);
            const Orvane::Test::Screen screen;
            for (const std::string c : {"mara", "pip"}) {
                const auto points = walking_head(content, list, c);
                if (points.empty())
                    continue;
                const int row =
                    content.get<Component::Animation>(c + "_body", "image")->current_frame().y;
                SCOPED_TRACE(c + (row == 1 ? " walking right" : " walking left") + ", frame " +
                             std::to_string(frame));
                EXPECT_GE(points.size(), 4U) << "too few flat points of the head on screen";
                Orvane::Test::expect_probes(screen, points);
                ++seen[c + (row == 1 ? " right" : " left")];
            }
        }
        ASSERT_TRUE(arrived) << "Mara is still walking";
    }
    EXPECT_GT(seen["mara right"], 0) << "Mara was never seen walking right";
    EXPECT_GT(seen["mara left"], 0) << "Mara was never seen walking left";
    EXPECT_GT(seen["pip right"] + seen["pip left"], 0) << "Pip was never seen walking";
    engine.tear_down();
}

// A function of the init file that walks the player to the point whose x its call gives,
// called at the end of the opening: Mara walks there, and the opening waits for her.
TEST(EngineWalkTest, AFunctionsWalkToAPointTakesMaraWhereTheCallSays) {
    const Orvane::Test::Temp_pref_folder pref;
    const auto [status, errors] = Orvane::Test::pack_changed_sample(
        pref.root(),
        {{"data/init.yaml", "functions:\n",
          "functions:\n  - id: walk_x\n    effect:\n      - goto: [ARG0, \"900\"]\n"},
         {"data/rooms/quay.yaml", "      - set: [coins, \"0\"]\n",
          "      - set: [coins, \"0\"]\n      - func: [walk_x, \"1800\"]\n      - wait: []\n"}});
    ASSERT_EQ(status, 0) << errors;
    Walk_engine engine;
    ASSERT_TRUE(engine.start_up(pref.root() + "/data/"));
    Content& content = engine.content();

    // the opening plays through to its end, the walk included
    bool walked = false;
    bool over = false;
    for (int frame = 0; frame < 3000 && !over; ++frame) {
        ASSERT_TRUE(engine.run());
        walked = walked || content.request<Component::Path>("mara", "path");
        auto opening = content.get<Component::Action>("start", "action");
        over = !opening->on() && opening->scheduled().empty();
    }
    ASSERT_TRUE(over) << "the opening did not end";
    EXPECT_TRUE(walked) << "Mara never walked";
    const Point mara = position_of(content, "mara_body");
    EXPECT_LT(std::hypot(mara.x() - 1800, mara.y() - 900), 2.0)
        << "Mara stopped at " << to_string(mara);
    engine.tear_down();
}

} // namespace
