#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Condition.h>
#include <Orvane/Component/GUI_animation.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Page.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Config.h>
#include <Orvane/Content.h>
#include <Orvane/Engine.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Animation.h>
#include <Orvane/System/Graphic.h>
#include <Orvane/System/Interface.h>

#include "support/Interface_frame.h"
#include "support/Logic_store.h"
#include "support/Screen_box.h"
#include "support/Test_logic.h"

namespace Orvane::System {
namespace {

using Component::Image;
using Component::Position;
using Orvane::Test::Rgb;
using Slot = Fast_access_component;

const Rgb white_pill{255, 255, 255};
const Rgb yellow_pill{255, 240, 182};
const Rgb star_red{200, 0, 0};

/// The pictures and font the banners are made of, as the init file leaves them: the two pairs
/// of half-circle ends (plain 50 x 100 rectangles in the pill's colours, hidden), a 60 x 60
/// red star (hidden) and the interface font.
void banner_parts(Content& content) {
    content.set<Component::Font>("Interface", "font", "fonts/DejaVuSans.ttf", 50);
    auto hidden = [&](const char* entity, int w, int h, const Rgb& c) {
        content.set<Image>(entity, "image", w, h, c.r, c.g, c.b, 255)->on() = false;
    };
    hidden("White_left_circle", 50, 100, white_pill);
    hidden("White_right_circle", 50, 100, white_pill);
    hidden("Yellow_left_circle", 50, 100, yellow_pill);
    hidden("Yellow_right_circle", 50, 100, yellow_pill);
    hidden("Star", 60, 60, star_red);
}

/// The banner parts over the interface's frame.
class Interface_notifications_test : public Orvane::Test::Interface_frame {
  protected:
    void SetUp() override {
        Interface_frame::SetUp();
        banner_parts(content);
    }

    /// Notification_<n> with its text, as the logic files it.
    std::string notify(int n, const std::string& text, bool achievement = false) {
        const std::string id = "Notification_" + std::to_string(n);
        content.set<Component::Simple<std::string>>(id, "notification", text);
        if (achievement)
            content.emit(id, "is_achievement");
        return id;
    }

    void frame(double t) {
        clock->set(t);
        interface.update_notifications(page);
        animation.run();
    }

    /// A menu page opens with its panel's top at panel_top, as the menu system tells it.
    void open_page(double panel_top) {
        auto panel = content.set<Image>("Menu_background", "image", 800, 600, 40, 40, 40, 255);
        panel->set_relative_origin(0.5, 0);
        content.set<Component::Absolute_position>("Menu_background", "position",
                                                  Point(960, panel_top));
        game_status->push(Orvane::Status::IN_MENU);
        page.stands = true;
        page.since = clock->value();
        ++page.opened;
        content.set<Component::Simple<Page_record>>(Key::page_record, page);
    }
    /// The page closes after `seconds`.
    void close_page(double seconds) {
        game_status->pop();
        page.stands = false;
        page.stood = seconds;
        content.set<Component::Simple<Page_record>>(Key::page_record, page);
    }
    /// The menu system's record of the page, as the test last wrote it.
    Page_record page;

    bool has(const std::string& entity, const std::string& component) {
        return content.request<Component::Base>(entity, component) != nullptr;
    }
};

/// c drawn with alpha a over black, as the renderer blends it.
Rgb over_black(const Rgb& c, int a) { return {c.r * a / 255, c.g * a / 255, c.b * a / 255}; }

void expect_near(const Rgb& got, const Rgb& expected) {
    EXPECT_NEAR(got.r, expected.r, 2) << "got " << got << ", expected " << expected;
    EXPECT_NEAR(got.g, expected.g, 2) << "got " << got << ", expected " << expected;
    EXPECT_NEAR(got.b, expected.b, 2) << "got " << got << ", expected " << expected;
}

TEST_F(Interface_notifications_test, BannerIsATextCentredOnAWhitePill) {
    const std::string id = notify(0, "Saved");
    frame(3);

    auto text = image(id);
    auto back = image(id + "_back");
    ASSERT_TRUE(text);
    ASSERT_TRUE(back);
    EXPECT_FALSE(image(id + "_star"));
    for (const auto& [name, i, z] :
         {std::tuple{"text", text, 1000011}, std::tuple{"back", back, 1000010}}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(i->on());
        EXPECT_EQ(i->z(), z);
        EXPECT_EQ(i->collision(), Component::Collision_type::UNCLICKABLE);
        EXPECT_DOUBLE_EQ(i->scale(), 0.5);
        EXPECT_TRUE(content.get<Position>(i->entity(), "position")->is_interface());
    }
    EXPECT_EQ(back->origin(), Point(0, 0));
    EXPECT_EQ(text->origin(), Point(0.5 * text->width(), 0.5 * text->height()));
    // the rectangle holds the text and 20 pixels on each side, between two 50-pixel ends
    EXPECT_EQ(back->width(), 50 + 20 + text->width() + 20 + 50);
    EXPECT_EQ(back->height(), 100);
    EXPECT_EQ(at(id + "_back"), Point(20, 20));
    EXPECT_EQ(at(id), Point(20 + 0.25 * back->width(), 20 + 25));
    EXPECT_DOUBLE_EQ(content.get<Component::Simple<double>>(id, "creation_time")->value(), 3);

    // it fades in over a quarter of a second, to alpha 170
    EXPECT_EQ(int(text->alpha()), 0);
    EXPECT_EQ(int(back->alpha()), 0);
    frame(3.25);
    EXPECT_EQ(int(text->alpha()), 170);
    EXPECT_EQ(int(back->alpha()), 170);

    // once up, it is left alone
    back->set_alpha(3);
    frame(4);
    EXPECT_EQ(image(id + "_back"), back);
    EXPECT_EQ(int(back->alpha()), 3);
}

TEST_F(Interface_notifications_test, RowsStackFromTheTopOrInACutsceneFromTheBottom) {
    struct Case {
        int n;
        bool cutscene;
        double scale;
        int top;
    };
    const Case cases[] = {
        {0, false, 1.0, 20},  {1, false, 1.0, 90},   {3, false, 1.0, 230},
        {0, true, 1.0, 1010}, {1, true, 1.0, 940},   {1, false, 1.5, 115},
        {1, true, 1.5, 890},  {2, false, 0.75, 135}, {2, true, 0.75, 907},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("banner " + std::to_string(c.n) + (c.cutscene ? " in a cutscene" : "") +
                     " at scale " + std::to_string(c.scale));
        Config::interface_scale = c.scale;
        if (c.cutscene)
            game_status->push(Orvane::Status::CUTSCENE);
        const std::string id = notify(c.n, "Saved");
        frame(1);
        auto back = image(id + "_back");
        ASSERT_TRUE(back);
        EXPECT_DOUBLE_EQ(back->scale(), 0.5 * c.scale);
        EXPECT_EQ(at(id + "_back"), Point(20, c.top));
        EXPECT_EQ(at(id).y(), c.top + 50 * back->scale());
        // the row is fixed when the banner is built
        game_status->push(c.cutscene ? Orvane::Status::IDLE : Orvane::Status::CUTSCENE);
        frame(2);
        EXPECT_EQ(at(id + "_back"), Point(20, c.top));
        game_status->pop();
        if (c.cutscene)
            game_status->pop();
        content.emit(id, "end_notification");
        frame(3);
        frame(4);
    }
}

TEST_F(Interface_notifications_test, OverAPageBannersStandInRowsAboveItsPanel) {
    struct Case {
        const char* name;
        double scale;
        double panel_top;
        int banners;
        int shown;       // how many fit, the first ones by number
        double row;      // the height of each row shown
        bool one_by_one; // the banners come a frame apart
    };
    const Case cases[] = {
        {"room for both at their size", 1.0, 300, 2, 2, 50, false},
        {"both smaller to fit", 2.0, 150, 2, 2, 45, false},
        {"one after the other, smaller to fit", 2.0, 150, 2, 2, 45, true},
        {"room for one only", 2.0, 100, 3, 1, 60, false},
        {"room for one, the second coming later", 1.0, 75, 2, 1, 35, true},
        // a banner is never drawn smaller than at the smallest interface size (a row of 100 x
        // 0.5 x 4/6 pixels): where none fits so, all wait for the page to close
        {"room for none readable", 1.0, 70, 2, 0, 0, false},
        {"room for two, each a little larger than at the smallest size", 1.0, 130, 2, 2, 35, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config::interface_scale = c.scale;
        open_page(c.panel_top);
        std::vector<std::string> ids;
        for (int n = 0; n < c.banners; ++n) {
            ids.push_back(notify(n, n == 1 ? "Keeper of the light" : "Light the lamp", n == 1));
            if (c.one_by_one)
                frame(1 + 0.1 * n);
        }
        frame(2);
        frame(3); // every fade over
        int shown = 0;
        std::vector<std::pair<double, double>> rows;
        for (const std::string& id : ids) {
            SCOPED_TRACE(id);
            auto back = image(id + "_back");
            ASSERT_TRUE(back);
            if (!back->on()) {
                EXPECT_FALSE(image(id)->on());
                continue;
            }
            ++shown;
            const Point corner = at(id + "_back");
            const double height = back->height() * back->scale();
            EXPECT_NEAR(height, c.row, 1e-9);
            EXPECT_GE(corner.y(), 20 - 1e-9);
            EXPECT_LE(corner.y() + height, c.panel_top - 20 + 1e-9) << "on the panel";
            EXPECT_LE(corner.x() + back->width() * back->scale(), 1900 + 1e-9);
            // the text and star shrink with their pill, and stay on it
            EXPECT_DOUBLE_EQ(image(id)->scale(), back->scale());
            EXPECT_NEAR(at(id).y(), corner.y() + 0.5 * height, 1e-9);
            EXPECT_TRUE(image(id)->on());
            for (const auto& [top, bottom] : rows)
                EXPECT_TRUE(corner.y() >= bottom + 20 - 1e-9 || corner.y() + height <= top)
                    << "two banners meet";
            rows.emplace_back(corner.y(), corner.y() + height);
        }
        EXPECT_EQ(shown, c.shown);
        for (const std::string& id : ids)
            content.emit(id, "end_notification");
        frame(4);
        close_page(3);
        frame(5);
        for (const std::string& id : ids)
            EXPECT_FALSE(has(id, "hidden") || has(id, "held")) << "no mark left on the slot";
    }
}

// A banner kept off the screen over a page waits there, its time standing still
// (Notification_<n>:hidden from the moment it went off), and shows when an earlier one ends,
// the time it was off kept as Notification_<n>:held.
TEST_F(Interface_notifications_test, ABannerLeftOutOverAPageShowsWhenAnEarlierOneEnds) {
    frame(0.5);
    open_page(90);
    const std::string first = notify(0, "Light the lamp");
    const std::string second = notify(1, "Keeper of the light", true);
    frame(1);
    frame(2);
    EXPECT_TRUE(image(first + "_back")->on());
    EXPECT_FALSE(image(second + "_back")->on());
    ASSERT_TRUE(has(second, "hidden"));
    EXPECT_DOUBLE_EQ(content.get<Component::Simple<double>>(second, "hidden")->value(), 1.0);
    EXPECT_FALSE(has(first, "hidden"));
    content.emit(first, "end_notification");
    frame(3);
    ASSERT_TRUE(image(second + "_back"));
    EXPECT_TRUE(image(second + "_back")->on());
    EXPECT_TRUE(image(second + "_star")->on());
    EXPECT_EQ(at(second + "_back"), Point(20, 20)) << "the first row, now free";
    EXPECT_FALSE(has(second, "hidden"));
    ASSERT_TRUE(has(second, "held"));
    EXPECT_DOUBLE_EQ(content.get<Component::Simple<double>>(second, "held")->value(), 2.0);
    frame(4);
    EXPECT_EQ(int(image(second)->alpha()), 191);
}

// Banners laid out over a page go back to their own rows and size when it closes, and those
// that found no room above the panel show then, each with the time it was kept off.
TEST_F(Interface_notifications_test, WhenThePageClosesBannersGoBackToTheirRowsAndAllShow) {
    std::vector<std::string> ids;
    for (int n = 0; n < 5; ++n)
        ids.push_back(notify(n, "Notice number " + std::to_string(n)));
    frame(1);
    frame(2); // every fade over
    std::vector<std::pair<Point, double>> own;
    for (const std::string& id : ids)
        own.emplace_back(at(id + "_back"), image(id + "_back")->scale());
    open_page(150);
    frame(3);
    frame(4);
    int kept_off = 0;
    for (const std::string& id : ids)
        kept_off += image(id + "_back")->on() ? 0 : 1;
    EXPECT_GT(kept_off, 0) << "five rows do not fit above a panel at 150";
    close_page(2);
    frame(5);
    frame(6);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        for (const char* part : {"", "_back"}) {
            ASSERT_TRUE(image(ids[i] + part));
            EXPECT_TRUE(image(ids[i] + part)->on());
            EXPECT_EQ(int(image(ids[i] + part)->alpha()), 170);
        }
        EXPECT_EQ(at(ids[i] + "_back"), own[i].first);
        EXPECT_DOUBLE_EQ(image(ids[i] + "_back")->scale(), own[i].second);
        EXPECT_FALSE(has(ids[i], "hidden"));
        if (has(ids[i], "held")) {
            EXPECT_DOUBLE_EQ(content.get<Component::Simple<double>>(ids[i], "held")->value(), 2.0)
                << "kept off from the page's first frame to its close";
        }
    }
}

TEST_F(Interface_notifications_test, AchievementHasAYellowPillAStarAndRoomForIt) {
    const std::string plain = notify(0, "Lamp lit");
    const std::string achieved = notify(1, "Lamp lit", true);
    frame(1);

    EXPECT_FALSE(content.signal(achieved, "is_achievement")) << "consumed";
    auto star = image(achieved + "_star");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->core(), content.get<Image>("Star", "image")->core());
    EXPECT_TRUE(star->on());
    EXPECT_EQ(star->z(), 1000011);
    EXPECT_DOUBLE_EQ(star->scale(), 0.5);
    EXPECT_EQ(star->collision(), Component::Collision_type::UNCLICKABLE);
    EXPECT_EQ(star->origin(), Point(30, 30));

    // the rectangle holds the star and 20 more pixels before the text
    EXPECT_EQ(image(achieved + "_back")->width() - image(plain + "_back")->width(), 60 + 20);
    EXPECT_EQ(image(achieved)->width(), image(plain)->width());

    // the star 20 pixels after the left end, the text 20 pixels after the star
    const double top = 90;
    EXPECT_EQ(at(achieved + "_star"), Point(20 + 0.5 * (50 + 20 + 30), top + 25));
    EXPECT_EQ(at(achieved),
              Point(20 + 0.5 * (50 + 20 + 60 + 20) + 0.25 * image(achieved)->width(), top + 25));

    frame(1.25);
    for (const char* part : {"", "_star", "_back"})
        EXPECT_EQ(int(image(achieved + part)->alpha()), 191) << part;
    EXPECT_EQ(int(image(plain)->alpha()), 170);
}

TEST_F(Interface_notifications_test, LongTextShrinksToTheWidestBanner) {
    const std::string text(200, 'W');
    const std::string id = notify(0, text, true);
    frame(1);
    auto back = image(id + "_back");
    ASSERT_GT(0.5 * (image(id)->width() + 100), 1880) << "the text must be too wide";
    EXPECT_EQ(back->width(), 50 + 20 + 60 + 20 + image(id)->width() + 20 + 50)
        << "the pill holds the star and the whole text";
    EXPECT_DOUBLE_EQ(back->width() * back->scale(), 1880);
    EXPECT_DOUBLE_EQ(image(id)->scale(), back->scale());
    EXPECT_DOUBLE_EQ(image(id + "_star")->scale(), back->scale());
    EXPECT_EQ(at(id + "_star"), Point(20 + 100 * back->scale(), 20 + 50 * back->scale()));

    // a text that fits keeps the interface scale
    const std::string short_id = notify(1, "Saved", true);
    frame(2);
    EXPECT_DOUBLE_EQ(image(short_id + "_back")->scale(), 0.5);
}

/// Where an image shows on screen: its left, right, top and bottom edges.
struct Banner_box {
    double left, right, top, bottom;
};

TEST_F(Interface_notifications_test, BannerHoldsItsTextAndStarInsideTheView) {
    struct Case {
        const char* name;
        std::string text;
        bool achievement;
        double scale;
        bool cutscene;
    };
    const std::string sentence = "Vous pouvez maintenant appeler le port.";
    const std::string longest(120, 'W'); // too wide for the view: the banner shrinks
    const std::vector<Case> cases = {
        {"short notice", "Saved", false, 1, false},
        {"long notice", sentence, false, 1, false},
        {"long notice, large interface", sentence, false, 1.5, false},
        {"long notice, small interface, cutscene", sentence, false, 0.75, true},
        {"short achievement", "Lamp lit", true, 1, false},
        {"long achievement", "Achievement: " + sentence, true, 1, false},
        {"long achievement, huge interface", "Achievement: " + sentence, true, 2, true},
        {"notice wider than the view", longest, false, 1, false},
        {"achievement wider than the view", longest, true, 1.5, false},
        {"empty notice", "", false, 1, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config::interface_scale = c.scale;
        if (c.cutscene)
            game_status->push(Orvane::Status::CUTSCENE);
        const std::string id = notify(n++, c.text, c.achievement);
        frame(n);
        if (c.cutscene)
            game_status->pop();
        auto box = [&](const std::string& entity) {
            auto i = image(entity);
            const Point p = at(entity);
            const double left = p.x() - i->origin().x() * i->scale();
            const double top = p.y() - i->origin().y() * i->scale();
            return Banner_box{left, left + i->width() * i->scale(), top,
                              top + i->height() * i->scale()};
        };
        ASSERT_TRUE(image(id));
        ASSERT_TRUE(image(id + "_back"));
        const Banner_box back = box(id + "_back");
        const Banner_box text = box(id);
        const double sb = image(id + "_back")->scale();
        EXPECT_DOUBLE_EQ(back.left, 20);
        EXPECT_LE(back.right, 1900 + 1e-9);
        EXPECT_GE(back.top, 0);
        EXPECT_LE(back.bottom, 1080);
        // the text lies on the rectangle between the two 50-pixel ends, with room to spare
        EXPECT_GE(text.left, back.left + 50 * sb + 10 * sb) << text.left << " in " << back.left;
        EXPECT_LE(text.right, back.right - 50 * sb - 10 * sb)
            << text.right << " in " << back.right;
        EXPECT_GE(text.top, back.top);
        EXPECT_LE(text.bottom, back.bottom);
        if (c.achievement) {
            ASSERT_TRUE(image(id + "_star"));
            const Banner_box star = box(id + "_star");
            EXPECT_GE(star.left, back.left + 50 * sb + 10 * sb) << "on the rectangle, with room";
            EXPECT_LE(star.right + 10 * sb, text.left) << "the text stays clear of the star";
            EXPECT_GE(star.top, back.top);
            EXPECT_LE(star.bottom, back.bottom);
        }
        if (c.text == longest)
            EXPECT_DOUBLE_EQ(back.right, 1900) << "shrunk to the widest banner";
        else
            EXPECT_DOUBLE_EQ(sb, 0.5 * c.scale) << "a banner that fits keeps its scale";
    }
}

TEST_F(Interface_notifications_test, LongNoticeDrawsNothingBesideItsPill) {
    // a grey room behind, on which the black text would show wherever it ran past its pill
    const Rgb room{128, 128, 128};
    content.set<Image>("Room", "image", 1920, 1080, room.r, room.g, room.b, 255)->z() = 0;
    content.set<Component::Absolute_position>("Room", "position", Point(0, 0), true);
    const std::string id = notify(0, "Vous pouvez maintenant appeler le port.");
    frame(1);
    frame(1.25);
    graphic.run();
    auto back = image(id + "_back");
    const int top = 20;
    const int bottom = int(top + back->height() * back->scale());
    const int right = int(20 + back->width() * back->scale());
    ASSERT_LT(right + 20, 1920);
    int outside = 0;
    for (int y = top; y < bottom; y += 2) {
        for (const auto& p : read(0, y, 20, 1))
            outside += p.r != room.r || p.g != room.g || p.b != room.b;
        for (const auto& p : read(right + 1, y, 1920 - right - 1, 1))
            outside += p.r != room.r || p.g != room.g || p.b != room.b;
    }
    EXPECT_EQ(outside, 0) << "pixels drawn left or right of the pill";
    int dark = 0; // the black text on the white pill
    for (const auto& p : read(20, top + 25, right - 20, 1))
        dark += p.r < 100;
    EXPECT_GT(dark, 0);
}

TEST_F(Interface_notifications_test, EndFadesTheBannerOutAndFreesItsSlot) {
    const std::string id = notify(0, "Saved");
    frame(1);
    frame(1.25);

    content.emit(id, "end_notification");
    frame(2);
    EXPECT_FALSE(has(id, "notification")) << "the slot is free at once";
    EXPECT_FALSE(has(id, "end_notification"));
    EXPECT_FALSE(has(id, "group"));
    EXPECT_FALSE(image(id));
    EXPECT_FALSE(image(id + "_back"));
    auto fading = image(id + "_old");
    ASSERT_TRUE(fading);
    ASSERT_TRUE(image(id + "_back_old"));
    EXPECT_EQ(at(id + "_back_old"), Point(20, 20)) << "it fades where it stood";
    frame(2.125);
    EXPECT_LT(int(fading->alpha()), 170);
    EXPECT_GT(int(fading->alpha()), 0);
    frame(2.25);
    EXPECT_FALSE(image(id + "_old"));
    EXPECT_FALSE(image(id + "_back_old"));

    // a new notice in the same slot is a new banner
    notify(0, "Loaded");
    frame(3);
    ASSERT_TRUE(image(id));
    EXPECT_DOUBLE_EQ(content.get<Component::Simple<double>>(id, "creation_time")->value(), 3);
}

TEST_F(Interface_notifications_test, RoomChangeRemovesEveryBannerAtOnceEvenAnEndingOne) {
    const std::string first = notify(0, "Saved");
    const std::string second = notify(1, "Lamp lit", true);
    frame(1);
    frame(1.25);

    content.emit(first, "end_notification");
    content.emit("Game", "in_new_room");
    clock->set(2);
    interface.update_notifications(page);
    EXPECT_TRUE(content.signal("Game", "in_new_room")) << "tested, not consumed";
    animation.run();
    for (const std::string& id : {first, second}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(has(id, "notification"));
        EXPECT_FALSE(has(id, "group"));
        for (const char* part : {"", "_star", "_back"}) {
            EXPECT_FALSE(image(id + part)) << part;
            EXPECT_FALSE(image(id + part + "_old")) << "no fade: " << part;
        }
    }
    EXPECT_TRUE(content.components("end_notification").empty());
}

TEST_F(Interface_notifications_test, ASkipTakesTheEndingBannersAtOnceAndSparesTheOthers) {
    // the skip hint ends with its scene; an achievement the skipped scene earned stays up
    const std::string hint = notify(0, "Press again to skip the scene.");
    const std::string earned = notify(1, "Lamp lit", true);
    frame(1);
    frame(1.25);

    content.emit(hint, "end_notification");
    content.emit("Notifications", "end_at_once");
    frame(2);
    EXPECT_FALSE(content.signal("Notifications", "end_at_once")) << "consumed";
    EXPECT_FALSE(has(hint, "notification"));
    for (const char* part : {"", "_back"}) {
        EXPECT_FALSE(image(hint + part)) << part;
        EXPECT_FALSE(image(hint + part + "_old")) << "no fade: " << part;
    }
    EXPECT_TRUE(image(earned));
    EXPECT_TRUE(image(earned + "_star"));

    // it holds for that frame only: a later end fades as ever
    content.emit(earned, "end_notification");
    frame(3);
    EXPECT_TRUE(image(earned + "_old"));
}

/// Pip's achievement up (notified at 0 s), then the lamp's scene, which earns its achievement
/// on the way to its "unlock", begun and skipped: when an escape clears the notices (not at
/// all when none), when the skip comes, and when the End page opens (never when none), with
/// its panel's top at 120, room for one row of banners above it.
struct Skip_case {
    const char* name;
    std::optional<double> cleared;
    double skip;
    std::optional<double> end_page;
};
void PrintTo(const Skip_case& c, std::ostream* os) { *os << c.name; }

/// The logic and the interface together over frames of 1/60 s, as the engine orders them
/// (the interface, then the menu's page, then the logic; the drawing last).
class Interface_notifications_skip_test : public Interface_notifications_test,
                                          public testing::WithParamInterface<Skip_case> {
  protected:
    void SetUp() override {
        Interface_notifications_test::SetUp();
        // the play time the End page's achievements are timed on
        content.set_fac<Component::Simple<double>>(Slot::CLOCK_SAVED_TIME, "Clock", "saved_time",
                                                   0.0);
        content.set_fac<Component::Simple<double>>(Slot::CLOCK_DISCOUNTED_TIME, "Clock",
                                                   "discounted_time", 0.0);
        content.set<Component::Simple<std::string>>("Achievement", "text", "Achievement:");
        for (const auto& [id, name] :
             {std::pair{"good_dog", "Good dog!"}, std::pair{"lamp_lit", "Light the lamp"},
              std::pair{"ACH_END", "Keeper of the light"}})
            content.set<Component::Simple<std::string>>(id, "text", name);
    }

    /// One frame at `frames` / 60 s; `menu` runs where the menu system would. Notes which
    /// banner texts are drawn, and whether two drawn banners meet.
    void play_frame(int frames, const std::function<void()>& menu) {
        clock->set(frames / 60.0);
        interface.update_notifications(page);
        if (menu)
            menu();
        logic.run();
        animation.run();
        System::Graphic::Render_list list;
        System::Graphic::build_render_list(content, System::camera_view(content), list);
        std::vector<Orvane::Test::Screen_box> backs;
        for (const auto& e : list) {
            if (e.image->alpha() == 0)
                continue;
            const std::string& entity = e.image->entity();
            if (auto text = content.request<Component::Simple<std::string>>(entity, "notification"))
                ++drawn[text->value()];
            if (entity.ends_with("_back") &&
                has(entity.substr(0, entity.size() - 5), "notification"))
                backs.push_back({e.x0, e.y0, e.x1, e.y1});
        }
        for (std::size_t i = 0; i < backs.size(); ++i)
            for (std::size_t j = i + 1; j < backs.size(); ++j)
                meeting += backs[i].overlaps(backs[j], 0) ? 1 : 0;
    }

    Orvane::Test::Test_logic logic{content};
    /// Frames each banner was drawn in, by its text.
    std::map<std::string, int> drawn;
    /// Frames times pairs of drawn banners that meet.
    int meeting = 0;
};

// The scene's achievement, made by the skip, and the final one, made as the End page opens,
// are each drawn for their whole three seconds, one after the other above the page's panel;
// Pip's is drawn until the escape or the skip takes it away (either takes every notice it
// finds), and whatever slot it leaves, the notices after it are no business of its end.
TEST_P(Interface_notifications_skip_test, EveryAchievementIsDrawnForItsTime) {
    const Skip_case& c = GetParam();
    auto scene = content.set<Component::Action>("lamp_ending", "action");
    for (const auto& [keyword, args] :
         std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"cutscene", {}}, {"wait", {"10"}}, {"notify", {"lamp_lit"}}, {"unlock", {}}})
        scene->add(System::make_step(keyword, args));
    auto at = [](double seconds) { return int(seconds * 60); };

    logic.function_notify({"good_dog"});
    for (int f = 0; f <= at(11); ++f) {
        std::function<void()> menu;
        if (f == 1)
            scene->launch();
        if (c.cleared && f == at(*c.cleared))
            content.emit("Game", "clear_notifications");
        if (f == at(c.skip))
            content.emit("Game", "skip_cutscene");
        if (c.end_page && f == at(*c.end_page))
            menu = [&] {
                open_page(120);
                content.emit("Game", "notify_end_achievements");
            };
        play_frame(f, menu);
        if (f == at(c.skip)) {
            ASSERT_TRUE(game_status->is(Orvane::Status::IDLE, Orvane::Status::IN_MENU))
                << "not skipped";
        }
    }
    EXPECT_TRUE(content.signal("lamp_lit", "done"));
    EXPECT_GT(drawn["Achievement: Good dog!"], 0);
    // three seconds, less the frame its fade-in starts from clear
    EXPECT_GE(drawn["Achievement: Light the lamp"], 3 * 60 - 1);
    if (c.end_page) {
        EXPECT_GE(drawn["Achievement: Keeper of the light"], 3 * 60 - 1);
    }
    EXPECT_EQ(meeting, 0) << "banners drawn over each other";
    EXPECT_TRUE(content.components("notification").empty()) << "a notice never ended";
}

INSTANTIATE_TEST_SUITE_P(
    Moments, Interface_notifications_skip_test,
    testing::Values(Skip_case{"cleared_before_the_skip_then_the_End_page", 0.5, 1.0, 1.1},
                    Skip_case{"cleared_before_the_skip", 0.5, 1.0, std::nullopt},
                    Skip_case{"still_up_at_the_skip", std::nullopt, 1.0, 1.1},
                    Skip_case{"over_before_the_skip", std::nullopt, 3.5, 3.6}),
    [](const testing::TestParamInfo<Skip_case>& c) { return std::string(c.param.name); });

TEST_F(Interface_notifications_test, AchievementGoneBeforeItShowedMarksNoLaterNotice) {
    // the logic announces an achievement, and a room is entered before the interface saw it
    const std::string id = notify(0, "Lamp lit", true);
    content.emit("Game", "in_new_room");
    frame(1);
    EXPECT_FALSE(has(id, "notification"));
    EXPECT_FALSE(image(id));
    content.remove("Game", "in_new_room", true);

    notify(0, "Saved");
    frame(2);
    ASSERT_TRUE(image(id));
    EXPECT_FALSE(image(id + "_star")) << "a plain notice";
    EXPECT_EQ(content.get<Image>(id + "_back", "image")->width(),
              100 + 40 + image(id)->width());
    frame(2.25);
    EXPECT_EQ(int(image(id)->alpha()), 170);
}

TEST_F(Interface_notifications_test, EndRequestWithoutANotificationIsDropped) {
    const std::string shown = notify(0, "Saved");
    frame(1);
    content.emit("Notification_7", "end_notification");
    frame(2);
    EXPECT_FALSE(has("Notification_7", "end_notification"));
    EXPECT_TRUE(image(shown)) << "the other banner stays";
    EXPECT_TRUE(has(shown, "notification"));

    // nor does a later notice in that slot find it
    notify(7, "Loaded");
    frame(3);
    EXPECT_TRUE(image("Notification_7"));
}

TEST_F(Interface_notifications_test, BannersShowTheirColoursOnScreen) {
    notify(0, "Saved");
    notify(1, "Lamp lit", true);
    frame(1);
    frame(1.25);
    graphic.run();

    // the left ends: 25 x 50 on screen from (20, top)
    expect_near(pixel(30, 45), over_black(white_pill, 170));
    const Rgb yellow = over_black(yellow_pill, 191);
    expect_near(pixel(30, 95 + 40), yellow);
    // the star (30 x 30 on screen, centred 70 from the left) over the yellow pill
    const Rgb star{(star_red.r * 191 + yellow.r * 64) / 255,
                   (star_red.g * 191 + yellow.g * 64) / 255,
                   (star_red.b * 191 + yellow.b * 64) / 255};
    expect_near(pixel(70, 90 + 25), star);
    expect_near(pixel(10, 45), Rgb{0, 0, 0});

    // the text: black on white, dark brown on yellow; its darkest pixel (right of the star)
    // tells the hue
    auto darkest = [&](int n) {
        const std::string id = "Notification_" + std::to_string(n);
        const Point centre = at(id);
        const int w = int(image(id)->width() * image(id)->scale());
        Rgb best{255, 255, 255};
        for (int x = std::max(int(centre.x()) - w / 2, 90); x < int(centre.x()) + w / 2; ++x) {
            const Rgb p = pixel(x, int(centre.y()));
            if (p.r + p.g + p.b < best.r + best.g + best.b)
                best = p;
        }
        return best;
    };
    const Rgb plain_text = darkest(0);
    EXPECT_EQ(plain_text.r, plain_text.g) << plain_text;
    EXPECT_EQ(plain_text.g, plain_text.b) << plain_text;
    EXPECT_LT(plain_text.r, 100) << plain_text;
    const Rgb brown_text = darkest(1);
    EXPECT_GT(brown_text.r, brown_text.b + 30) << brown_text;
    EXPECT_GT(brown_text.g, brown_text.b + 20) << brown_text;
    EXPECT_LT(brown_text.r, yellow.r - 40) << brown_text;
}

class Interface_notificationsDeathTest : public Orvane::Test::Sdl_test {};

TEST_F(Interface_notificationsDeathTest, BannerNeedsItsPictures) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* missing;
        bool achievement;
    };
    for (const Case& c : {Case{"Interface:font", false}, Case{"White_left_circle:image", false},
                          Case{"Star:image", true}, Case{"Yellow_right_circle:image", true}}) {
        SCOPED_TRACE(c.missing);
        EXPECT_EXIT(
            {
                Content content;
                Engine::create_fixed_components(content);
                content.set_fac<Component::Simple<double>>(Slot::CLOCK_TIME, "Clock", "time", 0.0);
                banner_parts(content);
                const std::string key = c.missing;
                content.remove(key.substr(0, key.find(':')), key.substr(key.find(':') + 1));
                content.set<Component::Simple<std::string>>("Notification_0", "notification",
                                                            "Saved");
                if (c.achievement)
                    content.emit("Notification_0", "is_achievement");
                Interface interface(content);
                interface.update_notifications(Page_record{});
                std::exit(0);
            },
            ::testing::ExitedWithCode(1), std::string("Cannot find ") + c.missing);
    }
}

/// The logic's side: a "You got" notice that the logic files, the interface builds, the logic
/// ends when its time is up, and whose slot the next notice takes again.
class Interface_notifications_logic_test : public Orvane::Test::Sdl_test {};

TEST_F(Interface_notifications_logic_test, NoticeOfANewItemComesAndGoesWithTheLogic) {
    Orvane::Test::Logic_store store;
    banner_parts(store.content);
    store.content.set_fac<Component::Simple<Input_mode>>(Slot::INTERFACE_INPUT_MODE, "Interface",
                                                         "input_mode", Input_mode::MOUSE);
    store.content.set<Component::Simple<std::string>>("rope", "state", "room");
    store.content.set<Component::Simple<std::string>>("rope", "name", "Rope");
    store.content.set<Image>("rope", "image", 40, 20);
    store.content.set<Component::Simple<std::string>>("You_got", "text", "You got");
    Interface interface(store.content);

    auto script = store.action("script", {{"set", {"rope", "inventory"}}});
    script->launch();
    store.frame(1);
    ASSERT_EQ(store.text("Notification_0", "notification"), "You got Rope.");
    interface.update_notifications(Page_record{});
    ASSERT_TRUE(store.content.request<Image>("Notification_0", "image"));

    store.frame(3.9);
    interface.update_notifications(Page_record{});
    EXPECT_TRUE(store.content.request<Image>("Notification_0", "image")) << "three seconds";

    store.frame(4.1);
    EXPECT_TRUE(store.content.signal("Notification_0", "end_notification"));
    interface.update_notifications(Page_record{});
    EXPECT_FALSE(store.content.request<Image>("Notification_0", "image"));
    EXPECT_TRUE(store.content.request<Image>("Notification_0_old", "image")) << "fading out";
    EXPECT_FALSE(store.has("Notification_0", "notification"));

    EXPECT_EQ(store.logic->push_notification("Saved", 2.0), "Notification_0") << "slot freed";
}

} // namespace
} // namespace Orvane::System
