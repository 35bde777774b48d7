#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/GUI_animation.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Interface.h>

#include "support/Interface_fixture.h"

namespace Orvane::System {
namespace {

using Component::Image;

// The hint's images: the letters and the words are texts, the rest backs.
const std::vector<std::string> hint_images = {"Gamepad_switcher_left", "Gamepad_switcher_left_back",
                                              "Gamepad_switcher_label",
                                              "Gamepad_switcher_label_back",
                                              "Gamepad_switcher_right",
                                              "Gamepad_switcher_right_back"};

class Interface_switcher_test : public Orvane::Test::Interface_fixture {
  protected:
    void SetUp() override {
        Interface_fixture::SetUp();
        interface.init();
        mode->set(GAMEPAD);
        objects({"anchor", "bell", "chest"});
    }
    void objects(const std::vector<std::string>& ids) {
        content.set<Component::Vector<std::string>>(Key::interface_active_objects, ids);
    }
    // Time t: the switcher's frame, then the animations advanced and the ended ones removed, as
    // the animation system does later in the frame.
    void frame(double t) {
        clock->set(t);
        interface.update_object_switcher(page());
        std::vector<std::shared_ptr<Component::GUI_animation>> ended;
        for (const auto& [key, c] : content.components("animation"))
            if (auto a = Component::cast<Component::GUI_animation>(c); a && !a->update(t))
                ended.push_back(a);
        for (const auto& a : ended)
            content.remove(a);
    }
    int left_alpha() { return image("Gamepad_switcher_left")->alpha(); }
    bool fading() {
        return bool(content.request<Component::GUI_animation>("Gamepad_switcher_left",
                                                               "animation"));
    }

    // Long words at the largest size, which reach under the verbs in the bottom-right corner:
    // the hint built anew with them and shown at rest from the last input at 0 (its box then
    // returned), then the idle selector's verbs opened on "box".
    Orvane::Box long_words_then_the_verbs() {
        Config::interface_scale = 2;
        text("Switch_target", "text", "Changer de cible parmi les objets proches");
        interface.init();
        content.set<Component::Absolute_position>("box", "label", Point(900, 500), false);
        latest_active->set(0);
        frame(10);
        frame(10.5);
        const Orvane::Box rest = hint();
        interface.set_action_selector(Interface::Selector_type::IDLE, "box");
        return rest;
    }
    // The box around the images shown whose entity `keep` takes.
    template <typename Keep> Orvane::Box box_of(Keep keep) {
        Orvane::Box b{1e9, 1e9, -1e9, -1e9};
        for (const auto& [key, c] : content.components("image")) {
            auto i = Component::cast<Image>(c);
            if (!i || !i->on() || !keep(i->entity()))
                continue;
            const Orvane::Box p = Interface::image_box(*i, at(i->entity()));
            b = {std::min(b.xmin, p.xmin), std::min(b.ymin, p.ymin), std::max(b.xmax, p.xmax),
                 std::max(b.ymax, p.ymax)};
        }
        return b;
    }
    Orvane::Box hint() {
        return box_of([](const std::string& e) { return e.starts_with("Gamepad_switcher"); });
    }
    Orvane::Box verbs() {
        return box_of([](const std::string& e) { return e.starts_with("box_"); });
    }
    // The hint meets no verb shown; `t` is the time named in a failure.
    void expect_clear_of_verbs(double t) {
        const Orvane::Box h = hint();
        for (const auto& [key, c] : content.components("image")) {
            auto i = Component::cast<Image>(c);
            if (!i || !i->on() || !i->entity().starts_with("box_"))
                continue;
            const Orvane::Box v = Interface::image_box(*i, at(i->entity()));
            EXPECT_FALSE(h.xmax > v.xmin && h.xmin < v.xmax && h.ymax > v.ymin && h.ymin < v.ymax)
                << "at " << t << " the hint meets " << i->entity();
        }
    }
};

TEST_F(Interface_switcher_test, HintFadesInAfterFiveIdleSecondsAndOutBelow) {
    latest_active->set(100);
    frame(104.9);
    EXPECT_EQ(left_alpha(), 0);
    EXPECT_FALSE(image("Gamepad_switcher_left")->on()) << "hidden while transparent";
    EXPECT_FALSE(fading());

    // exactly five seconds: shown (the controller's idle selector waits for more than five)
    frame(105);
    EXPECT_TRUE(fading());
    EXPECT_TRUE(image("Gamepad_switcher_left")->on());
    frame(105.125);
    EXPECT_GT(left_alpha(), 0);
    EXPECT_LT(left_alpha(), 255);
    frame(105.25);
    EXPECT_FALSE(fading());
    for (const auto& e : hint_images) {
        SCOPED_TRACE(e);
        EXPECT_TRUE(image(e)->on());
        EXPECT_EQ(int(image(e)->alpha()), e == "Gamepad_switcher_label_back" ? 100 : 255);
    }
    frame(106);
    EXPECT_FALSE(fading()) << "shown: nothing more to do";

    // an input: out again, then hidden once transparent
    latest_active->set(106);
    frame(106.1);
    EXPECT_TRUE(fading());
    frame(106.35);
    for (const auto& e : hint_images)
        EXPECT_EQ(int(image(e)->alpha()), 0) << e;
    frame(106.4);
    EXPECT_FALSE(image("Gamepad_switcher_left")->on());
}

TEST_F(Interface_switcher_test, FirstMinuteAfterLaunchShowsTheHint) {
    content.emit(Key::game_just_launched);
    latest_active->set(10);
    frame(10);
    EXPECT_FALSE(content.signal(Key::game_just_launched)) << "taken";
    ASSERT_TRUE(content.request<Component::Simple<double>>(Key::first_idle_time));
    EXPECT_EQ(content.get<Component::Simple<double>>(Key::first_idle_time)->value(), 10);
    EXPECT_TRUE(fading());
    for (double t = 10.5; t < 69.9; t += 0.5) {
        latest_active->set(t); // the player plays on
        frame(t);
    }
    EXPECT_EQ(left_alpha(), 255);
    // sixty seconds old: removed, and the inactivity rule applies again
    latest_active->set(70);
    frame(70);
    EXPECT_FALSE(content.request<Component::Simple<double>>(Key::first_idle_time));
    EXPECT_TRUE(fading());
    frame(70.3);
    EXPECT_EQ(left_alpha(), 0);
}

TEST_F(Interface_switcher_test, LaunchSignalIsKeptUntilControllerPlayWithTwoObjects) {
    content.emit(Key::game_just_launched);
    objects({"anchor"});
    frame(1);
    EXPECT_TRUE(content.signal(Key::game_just_launched));
    mode->set(MOUSE);
    objects({"anchor", "bell"});
    frame(2);
    EXPECT_TRUE(content.signal(Key::game_just_launched));
    EXPECT_FALSE(content.request<Component::Simple<double>>(Key::first_idle_time));
}

TEST_F(Interface_switcher_test, OneObjectMenuOrMouseFadeTheHintOut) {
    struct Case {
        const char* name;
        std::vector<std::string> objects;
        Status status;
        Input_mode mode;
        bool page = false; // the menu system's record says a page stands
    };
    const std::vector<Case> cases = {
        {"one object", {"anchor"}, Status::IDLE, GAMEPAD},
        {"no objects", {}, Status::IDLE, GAMEPAD},
        {"menu", {"anchor", "bell"}, Status::IN_MENU, GAMEPAD, true},
        // the game paused over a page: the page stands
        {"pause over a page", {"anchor", "bell"}, Status::PAUSE, GAMEPAD, true},
        {"mouse", {"anchor", "bell"}, Status::IDLE, MOUSE},
    };
    double t = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mode->set(GAMEPAD);
        objects({"anchor", "bell", "chest"});
        frame(t += 1);
        frame(t += 0.3);
        ASSERT_EQ(left_alpha(), 255);
        objects(c.objects);
        game_status->push(c.status);
        Page_record record;
        record.stands = c.page;
        content.set<Component::Simple<Page_record>>(Key::page_record, record);
        mode->set(c.mode);
        frame(t += 1);
        EXPECT_TRUE(fading());
        frame(t += 0.3);
        EXPECT_EQ(left_alpha(), 0);
        frame(t += 0.1);
        EXPECT_FALSE(image("Gamepad_switcher_left")->on());
        game_status->pop();
        content.remove(Key::page_record, true);
    }
}

TEST_F(Interface_switcher_test, AChangeDuringAFadeWaitsForItsEnd) {
    frame(10); // idle for ten seconds: fading in
    ASSERT_TRUE(fading());
    latest_active->set(10.1);
    frame(10.1); // an input midway: the fade in goes on
    auto animation = content.request<Component::GUI_animation>("Gamepad_switcher_left",
                                                                "animation");
    frame(10.2);
    EXPECT_EQ(content.request<Component::GUI_animation>("Gamepad_switcher_left", "animation"),
              animation);
    frame(10.25);
    EXPECT_EQ(left_alpha(), 255);
    // the fade out starts from the target alpha, not from where a fade stopped
    frame(10.26);
    ASSERT_TRUE(fading());
    EXPECT_EQ(left_alpha(), 255);
}

TEST_F(Interface_switcher_test, FirstIdleTimeSixtySecondsOldIsRemovedInMouseMode) {
    mode->set(MOUSE);
    content.set<Component::Simple<double>>(Key::first_idle_time, 0.0);
    frame(59.9);
    EXPECT_TRUE(content.request<Component::Simple<double>>(Key::first_idle_time));
    frame(60);
    EXPECT_FALSE(content.request<Component::Simple<double>>(Key::first_idle_time));
}

TEST_F(Interface_switcher_test, EmptyWordsLeaveTheShouldersSideBySide) {
    // an empty translation of the words, with ends as wide as the sample game's
    text("Switch_target", "text", "");
    for (const char* end : {"Left_circle", "Right_circle"})
        content.set<Image>(end, "image", 80, 80, 40, 40, 40, 255)->on() = false;
    interface.init(); // as a change of language does
    EXPECT_FALSE(image("Gamepad_switcher_label"));
    EXPECT_FALSE(image("Keyboard_switcher_label"));
    ASSERT_TRUE(image("Gamepad_switcher_label_back"));

    // the hint fades in as it does with words, and out again
    latest_active->set(100);
    frame(105);
    frame(105.25);
    for (const auto& e : hint_images) {
        SCOPED_TRACE(e);
        if (e == "Gamepad_switcher_label")
            continue;
        EXPECT_TRUE(image(e)->on());
        EXPECT_EQ(int(image(e)->alpha()), e == "Gamepad_switcher_label_back" ? 100 : 255);
    }
    // the right shoulder stands beside the left one, not over it
    auto half = [&](const char* e) { return 0.5 * image(e)->width() * image(e)->scale(); };
    const double left_edge =
        at("Gamepad_switcher_left_back").x() + half("Gamepad_switcher_left_back");
    const double right_edge =
        at("Gamepad_switcher_right_back").x() - half("Gamepad_switcher_right_back");
    EXPECT_GE(right_edge, left_edge - 1e-9);
    EXPECT_LE(right_edge, left_edge + 1e-9) << "and close to it";
    latest_active->set(106);
    frame(106.1);
    frame(106.35);
    EXPECT_EQ(left_alpha(), 0);
}

TEST_F(Interface_switcher_test, HintRisesAboveTheCornerVerbsAndComesBackDownWhenTheyGo) {
    const Orvane::Box rest = long_words_then_the_verbs();
    const Orvane::Box corner = verbs();
    ASSERT_GT(rest.xmax, corner.xmin) << "the words do not reach under the verbs";
    ASSERT_GT(rest.ymax, corner.ymin) << "the verbs do not reach down to the words";
    // clear of every verb, inside the view
    for (double t : {11.0, 11.5, 12.0, 13.3, 14.1}) {
        frame(t);
        expect_clear_of_verbs(t);
        EXPECT_GT(hint().ymin, 0) << "risen out of the view";
    }
    // the verbs gone, it rests by the bottom edge again
    interface.reset_action_selector(false);
    interface.set_action_selector(Interface::Selector_type::NONE, "");
    frame(15);
    EXPECT_NEAR(hint().ymax, rest.ymax, 5 * 2 + 1e-9);
    Config::interface_scale = 1;
}

// The verbs move away and back (the bar's anchor they hang from moves) and then go while the
// selector stays the idle one, the hint built once: it comes down when they leave its corner,
// rises again clear of them when they come back, and comes down when they go.
TEST_F(Interface_switcher_test, HintFollowsVerbsThatMoveOrGoWhileItStaysBuilt) {
    const Orvane::Box rest = long_words_then_the_verbs();
    frame(11);
    frame(11.5);
    ASSERT_LT(hint().ymax, rest.ymax - 20) << "the hint did not rise above the verbs";
    expect_clear_of_verbs(11.5);

    // the verbs rise out of the corner with the anchor they hang from
    auto anchor = content.get<Component::Position>(Key::gamepad_action_selector_position);
    const Point low = anchor->value();
    anchor->set(low - Vector(0, 500));
    for (double t : {12.0, 12.3, 12.6}) {
        frame(t);
        EXPECT_NEAR(hint().ymax, rest.ymax, 5 * 2 + 1e-9) << "at " << t << ": not down";
        expect_clear_of_verbs(t);
    }
    // and come back down: the hint rises again
    anchor->set(low);
    for (double t : {13.0, 13.3, 13.6}) {
        frame(t);
        EXPECT_LT(hint().ymax, rest.ymax - 20) << "at " << t << ": not risen";
        expect_clear_of_verbs(t);
    }
    // the verbs go, the selector still the idle one: it rests by the bottom edge again
    interface.reset_action_selector(false);
    frame(14);
    EXPECT_NEAR(hint().ymax, rest.ymax, 5 * 2 + 1e-9);
    Config::interface_scale = 1;
}

// While the verbs stand far from the hint, the hint rests without measuring them each frame;
// verbs that come down to it a few pixels a frame are still met in the frame they would reach
// it.
TEST_F(Interface_switcher_test, VerbsComingDownAFewPixelsAFrameAreClearedInTime) {
    const Orvane::Box rest = long_words_then_the_verbs();
    auto anchor = content.get<Component::Position>(Key::gamepad_action_selector_position);
    const Point low = anchor->value();
    anchor->set(low - Vector(0, 500));
    double t = 11;
    frame(t);
    EXPECT_NEAR(hint().ymax, rest.ymax, 5 * 2 + 1e-9) << "not at rest below the far verbs";
    for (double up = 500; up > 0; up -= 7) {
        anchor->set(low - Vector(0, up));
        t += 1.0 / 60;
        frame(t);
        expect_clear_of_verbs(t);
    }
    anchor->set(low);
    frame(t + 1.0 / 60);
    EXPECT_LT(hint().ymax, rest.ymax - 20) << "the hint did not rise above the verbs";
    expect_clear_of_verbs(t + 1.0 / 60);
    Config::interface_scale = 1;
}

TEST_F(Interface_switcher_test, FadeActionSelectorFadesEveryImageOfTheGroup) {
    clock->set(3);
    interface.fade_action_selector("Gamepad_switcher", true);
    for (const auto& e : hint_images) {
        SCOPED_TRACE(e);
        auto a = content.request<Component::GUI_animation>(e, "animation");
        ASSERT_TRUE(a);
        EXPECT_TRUE(image(e)->on());
        a->update(3.25);
        EXPECT_EQ(int(image(e)->alpha()), e == "Gamepad_switcher_label_back" ? 100 : 255);
    }
    // running: a second call starts nothing
    auto before = content.request<Component::GUI_animation>("Gamepad_switcher_right", "animation");
    interface.fade_action_selector("Gamepad_switcher", false);
    EXPECT_EQ(content.request<Component::GUI_animation>("Gamepad_switcher_right", "animation"),
              before);
}

} // namespace
} // namespace Orvane::System
