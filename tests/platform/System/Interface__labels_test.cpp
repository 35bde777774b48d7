/*
 * Tests the interface's labels, each a text image plus a back image joined from end pictures.
 * create_label builds both under one group, update_label places them around an anchor and
 * animate_label runs fades, moves and zooms on them through GUI_animation components. delete_label
 * either drops them or hands them to "_old" names that fade out, and wriggly_position gives the
 * swaying anchor. Calls must come in order: create, then update, then animate, with animate_to
 * setting the shared clock and stepping each animation. Config::interface_scale is global state
 * that some tests change between cases.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Condition.h>
#include <Orvane/Component/GUI_animation.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/System/Interface.h>

#include "support/Interface_fixture.h"

namespace Orvane::System {
namespace {

using Component::Collision_type;
using Component::Group;
using Component::Image;
using Component::Position;
using Type = Interface::Label_type;
using Style = Interface::Animation_style;
using Orientation = Interface::Button_orientation;

// Adds helpers for placing anchors, stepping animations and drawing images to the fixture's
// content, clock, input mode and drawing surface.
class Interface_labels_test : public Orvane::Test::Interface_fixture {
  protected:
    // Each call makes a new position of entity "Anchor" and key "position"; it is only returned,
    // not stored in content.
    std::shared_ptr<Position> anchor_at(const Point& p) {
        return std::make_shared<Component::Absolute_position>("Anchor", "position", p);
    }
    // Runs the label's running animations to time t, as the animation system does.
    void animate_to(double t, const std::vector<std::string>& entities) {
        // The clock is set before stepping, so code that reads the clock sees the same time that
        // update receives.
        clock->set(t);
        // request yields nothing when no animation runs, so lists may name entities that never
        // animate or no longer exist.
        for (const auto& entity : entities)
            if (auto a = content.request<Component::GUI_animation>(entity, "animation"))
                a->update(t);
    }
    // Draws an image where the graphic system would: its origin on its position, scaled.
    void draw(const std::string& entity) {
        auto image = content.get<Image>(entity, "image");
        const Point p = at(entity);
        const double scale = image->scale();
        // Top-left is the position minus the scaled origin: a 200×100 image with origin (100, 50)
        // at (500, 400) and scale 0.5 covers x 450 to 550 and y 375 to 425.
        sdl.draw(image->core(), image->alpha(), 0, 0, 0, image->width(), image->height(),
                 p.x() - image->origin().x() * scale, p.y() - image->origin().y() * scale,
                 image->width() * scale, image->height() * scale);
    }
};

// One table row per label type and input mode checks the back's width, depths, alphas, scale and
// where back and text sit around an anchor at (500, 400).
TEST_F(Interface_labels_test, EndsWidthDepthsAlphasAndOffsetsByType) {
    struct Case {
        const char* name;
        Type type;
        std::string text;
        // Scale factor passed to both create_label and update_label; images end up at 0.5·k.
        double k;
        Input_mode mode;
        // When true, Interface gets a "source_object" text before the label is built.
        bool choosing_second_object;
        int left;        // native width of the left end (0: none)
        int right;       // the same on the right
        int margin;      // half-width beyond half the text; -1: from the byte count
        // Expected depth of the text; the back is always expected one below it.
        int text_z;
        unsigned char back_alpha;
        unsigned char text_alpha;
        double text_shift; // text offset beyond the back's, in pixels
        double back_side;  // back offset in quarters of w: 0 centred, +1 right, -1 left
        double back_extra; // added to the back offset
    };
    // Example: "opaque" with "Tab" has margin -1, so h = 20·3 − 20 = 40 and the back is 50 + 80 +
    // 50 = 180 wide. "dimmed" has text alpha 191, which is 255·0.75 rounded down, and "dimmed
    // goto" shifts its text 22.5, which is 30·0.75.
    const std::vector<Case> cases = {
        {"plain", Type::PLAIN, "look", 1, MOUSE, false, 50, 50, 20, 1000002, 100, 255, 0, 0, 0},
        {"opaque", Type::OPAQUE, "Tab", 1, MOUSE, false, 50, 50, -1, 1000003, 255, 255, 0, 0, 0},
        {"square", Type::SQUARE, "switch", 1, MOUSE, false, 0, 0, 60, 1000002, 100, 255, 0, 0, 0},
        {"open left", Type::OPEN_LEFT, "wide", 1, MOUSE, false, 0, 50, 40, 1000002, 100, 255, 5,
         1, 0},
        {"open right", Type::OPEN_RIGHT, "wide", 1, MOUSE, false, 50, 0, 40, 1000002, 100, 255,
         -5, -1, 0},
        {"right of button", Type::RIGHT_OF_BUTTON, "look", 1, MOUSE, false, 50, 50, 40, 1000002,
         100, 255, -5, 1, -25},
        {"left of button", Type::LEFT_OF_BUTTON, "take", 1, MOUSE, false, 50, 50, 40, 1000002,
         100, 255, 5, -1, 25},
        {"goto left, mouse", Type::GOTO_LEFT, "door", 1, MOUSE, false, 0, 50, 20, 1000002, 100,
         255, 0, 1, 0},
        {"goto left, controller", Type::GOTO_LEFT, "door", 1, GAMEPAD, false, 60, 50, 20,
         1000002, 100, 255, 30, 1, 0},
        {"goto right, mouse", Type::GOTO_RIGHT, "door", 1, MOUSE, false, 50, 0, 20, 1000002, 100,
         255, 0, -1, 0},
        {"goto right, touch", Type::GOTO_RIGHT, "door", 1, TOUCHSCREEN, false, 50, 60, 20,
         1000002, 100, 255, -30, -1, 0},
        {"second object", Type::PLAIN, "look", 1, MOUSE, true, 50, 50, 60, 1000002, 100, 255, 0,
         0, 0},
        {"second object, opaque", Type::OPAQUE, "Tab", 1, MOUSE, true, 50, 50, -1, 1000003, 255,
         255, 0, 0, 0},
        {"one letter", Type::PLAIN, "a", 1, MOUSE, false, 50, 50, -1, 1000002, 100, 255, 0, 0, 0},
        {"glyph", Type::OPAQUE, "Playstation_cross", 1, GAMEPAD, false, 50, 50, -1, 1000003, 255,
         255, 0, 0, 0},
        {"dimmed", Type::PLAIN, "lamp", 0.75, GAMEPAD, false, 50, 50, 20, 1000002, 100, 191, 0,
         0, 0},
        {"dimmed goto", Type::GOTO_LEFT, "lamp", 0.75, GAMEPAD, false, 60, 50, 20, 1000002, 100,
         191, 22.5, 1, 0},
    };
    // Each row rebuilds the same id "l", so the two-member group check also shows that earlier
    // rows leave no members behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The input mode is set before building because the ends depend on it: a mouse GOTO_LEFT
        // has no left end, while a controller one has a 60-wide left end.
        mode->set(c.mode);
        // With a source object, a PLAIN label expects a margin of 60 instead of 20.
        if (c.choosing_second_object)
            text("Interface", "source_object", "key");
        else
            content.remove("Interface", "source_object", true);
        interface.create_label("l", c.text, c.type, Collision_type::BOX, c.k);
        interface.update_label("l", c.type, anchor_at(Point(500, 400)), c.k);

        auto text = image("l");
        auto back = image("l_back");
        ASSERT_TRUE(text);
        ASSERT_TRUE(back);
        EXPECT_EQ(content.get<Group>("l", "group")->members().size(), 2u);
        const double s = c.k;
        // A negative margin derives the half-width from the byte count. The 17-byte
        // "Playstation_cross" counts as one letter, so single letters and glyphs get h = 0 and a
        // 100-wide back made of the ends alone.
        int h = c.margin < 0 ? 20 * int(c.text.size() == 17 ? 1 : c.text.size()) - 20
                             : text->width() / 2 + c.margin;
        // For k ≠ 1 the expected half-width is rounded up to a multiple of 4; for example, 61
        // becomes 64.
        if (c.k != 1)
            while (h % 4 != 0)
                ++h;
        EXPECT_EQ(back->width(), c.left + 2 * h + c.right) << "half-width " << h;
        EXPECT_EQ(back->height(), 100);
        EXPECT_EQ(text->z(), c.text_z);
        EXPECT_EQ(back->z(), c.text_z - 1);
        EXPECT_EQ(back->alpha(), c.back_alpha);
        EXPECT_EQ(text->alpha(), c.text_alpha);
        EXPECT_DOUBLE_EQ(text->scale(), 0.5 * s);
        EXPECT_DOUBLE_EQ(back->scale(), 0.5 * s);
        // The text's origin is its centre, so its position is where its centre is drawn.
        EXPECT_EQ(text->origin(), Point(text->width() / 2.0, text->height() / 2.0));
        EXPECT_EQ(back->collision(), Collision_type::BOX);
        EXPECT_TRUE(back->on());
        EXPECT_TRUE(text->on());

        // w is the native back width times k, rounded, so w/4 is half the back's drawn width
        // (native·0.5·k/2). A back_side of ±1 therefore puts one edge of the back on the anchor.
        const double w = double(std::lround(back->width() * s));
        // Example: "right of button" puts the back at 500 + w/4 − 25 and its text at 500 + w/4 −
        // 5, so back_extra moves the back alone.
        EXPECT_EQ(at("l_back"), Point(500 + c.back_side * w / 4 + c.back_extra, 400));
        EXPECT_EQ(at("l"), Point(500 + c.back_side * w / 4 + c.text_shift, 400));
    }
}

// An empty PLAIN label has no text image and only its two 50-wide ends. Its text entity still gets
// a position at the anchor.
TEST_F(Interface_labels_test, EmptyTextIsTwoEndsWithPositionsOnlyWhenCentred) {
    interface.create_label("e", "", Type::PLAIN, Collision_type::UNCLICKABLE, 1);
    EXPECT_FALSE(image("e"));
    EXPECT_EQ(image("e_back")->width(), 100);
    EXPECT_EQ(content.get<Group>("e", "group")->members().size(), 1u);
    interface.update_label("e", Type::PLAIN, anchor_at(Point(10, 20)), 1);
    EXPECT_EQ(at("e"), Point(10, 20));

    interface.create_label("r", "", Type::RIGHT_OF_BUTTON, Collision_type::UNCLICKABLE, 1);
    interface.update_label("r", Type::RIGHT_OF_BUTTON, anchor_at(Point(10, 20)), 1);
    EXPECT_FALSE(content.request<Position>("r", "position"));
    // For RIGHT_OF_BUTTON the text entity gets no position. The 100-wide back goes w/4 = 25 right
    // and then 25 back, landing on the anchor.
    EXPECT_EQ(at("r_back"), Point(10 + 25 - 25, 20));
}

// Runs a label whose text was emptied through placement, every animation style, zoom, intersection
// and fading deletion, for all nine types under mouse and controller.
TEST_F(Interface_labels_test, EmptyTextGoesThroughEveryOperationOfEveryType) {
    const std::vector<Type> types = {Type::PLAIN,          Type::OPAQUE,     Type::SQUARE,
                                     Type::OPEN_LEFT,      Type::OPEN_RIGHT, Type::RIGHT_OF_BUTTON,
                                     Type::LEFT_OF_BUTTON, Type::GOTO_LEFT,  Type::GOTO_RIGHT};
    // Lists every entity an animation might be attached to; animate_to skips the ones without one.
    const std::vector<std::string> animated = {"door_label", "door_label_back", "door_label_label",
                                               "door_label_star", "door_label_back_pos",
                                               "door_label_pos"};
    for (Input_mode input : {MOUSE, GAMEPAD})
        for (Type type : types) {
            SCOPED_TRACE("type " + std::to_string(int(type)) +
                         (input == MOUSE ? ", mouse" : ", controller"));
            mode->set(input);
            // an arrow-tipped object label, so that a zoom also moves its back
            content.set<Component::Boolean>("door_goto", "right", type != Type::GOTO_LEFT);
            clock->set(1.0);
            auto anchor = anchor_at(Point(800, 300));
            // built with a text, then again without one (a translation changed): no text left
            interface.create_label("door_label", "door", type, Collision_type::BOX, 1);
            interface.create_label("door_label", "", type, Collision_type::BOX, 1);
            EXPECT_FALSE(image("door_label"));
            auto back = image("door_label_back");
            ASSERT_TRUE(back);
            EXPECT_GT(back->width(), 0);
            EXPECT_EQ(content.get<Group>("door_label", "group")->members().size(), 1u);
            // The label gets a global position tied to the anchor, as an object label would have.
            content.set<Component::Relative_position>("door_label", "global_position", anchor);
            interface.update_label("door_label", type, anchor, 1);
            EXPECT_DOUBLE_EQ(back->scale(), 0.5);
            // The back's alpha after placement is the value every style must leave it at once 0.25
            // s have passed.
            const int back_alpha = back->alpha();

            // every style, in place and gliding, runs on the back alone
            for (Style style : {Style::NONE, Style::MOVE, Style::FADE, Style::FADE_IN_PLACE})
                for (bool glide : {false, true}) {
                    // Each style starts from time 1.0, and 1.25 is the 0.25 s after which the
                    // other tests find animations finished.
                    clock->set(1.0);
                    interface.animate_label("door_label", style, glide, Point(820, 300));
                    animate_to(1.25, animated);
                    EXPECT_EQ(back->alpha(), back_alpha)
                        << "style " << int(style) << ", glide " << glide;
                    EXPECT_DOUBLE_EQ(back->scale(), 0.5);
                }
            // to the selected look, then to the unselected one
            for (double end : {0.5, 0.375}) {
                clock->set(1.0);
                // Whichever scale is set before the zoom, the back is strictly between 0.375 and
                // 0.5 at the halfway point and returns to that set scale at the end.
                back->set_scale(end);
                interface.animate_label("door_label", Style::ZOOM, false, Point(0, 0));
                animate_to(1.125, animated);
                EXPECT_GT(back->scale(), 0.375);
                EXPECT_LT(back->scale(), 0.5);
                animate_to(1.25, animated);
                EXPECT_DOUBLE_EQ(back->scale(), end);
            }
            // A label intersects itself even with no text.
            EXPECT_TRUE(interface.labels_intersect("door_label", "door_label"));
            // Fading deletion moves the back to "door_label_back_old" and frees "door_label_back"
            // at once.
            interface.delete_label("door_label", true);
            EXPECT_FALSE(image("door_label_back"));
            EXPECT_TRUE(image("door_label_back_old"));
            // Animations are cleared so the next type starts with none left on these names.
            for (const auto& entity : animated)
                content.remove(entity, "animation", true);
        }
}

// A SQUARE label has no ends, so with no text its back is switched on yet must leave no visible
// pixel after fading in.
TEST_F(Interface_labels_test, EmptySquareLabelDrawsNothing) {
    interface.create_label("s", "", Type::SQUARE, Collision_type::UNCLICKABLE, 1);
    interface.update_label("s", Type::SQUARE, anchor_at(Point(500, 300)), 1);
    interface.animate_label("s", Style::FADE, false, Point(0, 0));
    // 0.25 s carries the fade to its end.
    animate_to(0.25, {"s", "s_back"});
    auto back = image("s_back");
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->on());
    // over a grey stage, which a dark bar would darken and a light one lighten
    const Orvane::Test::Rgb stage{128, 128, 128};
    sdl.begin();
    // The stage is grey, so a bar of any colour or darkness would change some pixels.
    sdl.draw_rectangle(0, 0, Config::world_width, Config::world_height, stage.r, stage.g, stage.b,
                       255, true);
    draw("s_back");
    // The drawn half-width is a quarter of the native width, plus 2 pixels of slack. The 54-pixel
    // height is the 50 drawn pixels plus 2 above and below.
    const int half_w = int(0.25 * back->width()) + 2;
    int changed = 0;
    for (const auto& c : read(500 - half_w, 300 - 27, 2 * half_w, 54))
        changed += !(c == stage);
    EXPECT_EQ(changed, 0) << "pixels drawn by a label of no text and no ends";
}

// "look" and "Look" share one image core, so the text is capitalised before rendering. A glyph
// name shows the glyph entity's own picture, and that entity stays switched off.
TEST_F(Interface_labels_test, TextIsCapitalisedAndGlyphsShowTheirPicture) {
    interface.create_label("a", "look", Type::PLAIN, Collision_type::BOX, 1);
    interface.create_label("b", "Look", Type::PLAIN, Collision_type::BOX, 1);
    EXPECT_EQ(image("a")->core(), image("b")->core());
    interface.create_label("g", "Playstation_cross", Type::OPAQUE, Collision_type::BOX, 1);
    EXPECT_EQ(image("g")->core(), image("Playstation_cross")->core());
    EXPECT_FALSE(image("Playstation_cross")->on());
}

// An update in the middle of a fade ends the animations, sets the final alphas and applies the new
// k.
TEST_F(Interface_labels_test, UpdateFinishesARunningFadeBeforePlacingTheLabelAnew) {
    mode->set(GAMEPAD);
    interface.create_label("l", "lamp", Type::PLAIN, Collision_type::BOX, 1);
    auto anchor = anchor_at(Point(500, 400));
    interface.update_label("l", Type::PLAIN, anchor, 1);
    interface.animate_label("l", Style::FADE, false, Point(0, 0));
    animate_to(0.1, {"l", "l_back"}); // switched again a tenth of a second into the fade-in
    // Both alphas are still below their end values, which proves the fade is still running.
    ASSERT_LT(image("l_back")->alpha(), 100);
    ASSERT_LT(image("l")->alpha(), 255);

    // The text alpha stays 255 although k is 0.75. In the table's "dimmed" row, where create_label
    // also got 0.75, the text alpha was 191. Scale becomes 0.5·0.75 = 0.375.
    interface.update_label("l", Type::PLAIN, anchor, 0.75);
    EXPECT_FALSE(content.request<Component::Base>("l", "animation"));
    EXPECT_FALSE(content.request<Component::Base>("l_back", "animation"));
    EXPECT_EQ(image("l_back")->alpha(), 100);
    EXPECT_EQ(image("l")->alpha(), 255);
    EXPECT_DOUBLE_EQ(image("l")->scale(), 0.375);
    EXPECT_DOUBLE_EQ(image("l_back")->scale(), 0.375);
}

// The last argument of create_label is the room allowed. At 100000 the 90-letter text is not cut,
// and the back keeps margin 20 and both 50-wide ends.
TEST_F(Interface_labels_test, LongBackSpansItsWholeText) {
    // allowed wider than the view, so that nothing is cut
    const std::string words(90, 'w');
    interface.create_label("n", words, Type::PLAIN, Collision_type::BOX, 1,
                           Config::interface_scale, 100000);
    const int text_width = image("n")->width();
    // The text must be wider than the bound the message names, so that the back goes past it.
    ASSERT_GT(text_width, 2 * 2622) << "the text must need a bar wider than 2621 pixels";
    EXPECT_EQ(image("n_back")->width(), 50 + 2 * (text_width / 2 + 20) + 50);

    // With no end pictures, the back is just its middle: 6000 wide and 100 high.
    auto bar = Interface::join_label_back("x", nullptr, 6000, nullptr);
    EXPECT_EQ(bar->width(), 6000);
    EXPECT_EQ(bar->height(), 100);
    auto ends = Interface::join_label_back("x", image("Left_circle"), 0, image("Goto_right"));
    // The middle is 0 wide here, so Goto_right is 110 − 50 = 60 wide, the same as the controller
    // arrow end in the table.
    EXPECT_EQ(ends->width(), 110);
    EXPECT_EQ(image("Left_circle")->width(), 50); // the ends themselves are untouched
}

// Checks that a 105-character name is shortened to fit the widest label at four interface scales
// and four types. A short name is kept whole, and a smaller room passed in is respected.
TEST_F(Interface_labels_test, TooLongATextIsCutShortToTheWidestLabel) {
    const std::string name = "The harbour master's old storm lantern with its cracked green glass, "
                             "bent handle and forty years of salt.";
    ASSERT_EQ(name.size(), 105u);
    auto font = content.get<Component::Font>("Interface", "font");
    for (double scale : {4.0 / 6, 1.0, 1.5, 2.0})
        for (Type type : {Type::PLAIN, Type::OPEN_LEFT, Type::GOTO_RIGHT, Type::SQUARE}) {
            SCOPED_TRACE(std::to_string(scale) + " type " + std::to_string(int(type)));
            // Config::interface_scale is global; it is set back to 1 after the loop.
            Config::interface_scale = scale;
            interface.create_label("n", name, type, Collision_type::BOX, 1);
            // Drawn width is the native back width at image scale 0.5, times the interface scale.
            const double drawn = image("n_back")->width() * 0.5 * scale;
            EXPECT_LE(drawn, Interface::widest_label() + 1);
            // The widest label leaves at least 20·scale on each side of 1920; at scale 2 that is
            // at most 1840.
            EXPECT_LE(Interface::widest_label(), 1920 - 2 * 20 * scale + 1e-9);
            // cut from the normal size up, and only as much as it must: a character more
            // would not fit
            const Image whole("whole", "image", font, "FFFFFF", name);
            // At scale 4/6 the full name may fit, so being cut is only required from scale 1 up.
            if (scale >= 1) {
                EXPECT_LT(image("n")->width(), whole.width());
            }
            if (image("n")->width() < whole.width()) {
                // When cut, the label comes within 0.5·scale·120 of the limit, which is 60 pixels
                // at scale 1. This shows that no more was removed than needed.
                EXPECT_GT(drawn, Interface::widest_label() - 0.5 * scale * 120);
            }
            // a short one is drawn whole
            interface.create_label("n", "Lamp", type, Collision_type::BOX, 1);
            const Image lamp("lamp", "image", font, "FFFFFF", "Lamp");
            EXPECT_EQ(image("n")->width(), lamp.width());
            // a narrower room given: no wider than it
            interface.create_label("n", name, type, Collision_type::BOX, 1,
                                   Config::interface_scale, 700);
            // The room of 700 bounds the drawn width, with 1 pixel of rounding.
            EXPECT_LE(image("n_back")->width() * 0.5 * scale, 700 + 1);
        }
    Config::interface_scale = 1;
    // the layout measures a name as it is drawn, shortened as well
    interface.create_label("n", name, Type::PLAIN, Collision_type::BOX, 1);
    // label_width reports the shortened name's drawn width: half the native back width at scale 1.
    EXPECT_NEAR(Interface::label_width(content, name), 0.5 * image("n_back")->width(), 1);
    // For a short name it is half of the capitalised text plus two PLAIN margins plus both circle
    // ends.
    EXPECT_DOUBLE_EQ(Interface::label_width(content, "lamp"),
                     0.5 * (Image("t", "image", font, "FFFFFF", "Lamp").width() +
                            2 * Interface::label_margin(Type::PLAIN) +
                            image("Left_circle")->width() + image("Right_circle")->width()));
}

// Per interface scale and k, the back's half-width is the SQUARE text's half-width plus 60,
// rounded up to the next multiple of |step|.
TEST_F(Interface_labels_test, HalfWidthIsRaisedToAMultipleOfTheScaleStep) {
    struct Case {
        double scale;
        double k;
        int step;
    };
    // A negative step checks the same thing as its absolute value: h % step is zero exactly when h
    // % |step| is. Example: with step 2, a base of 83 must give h = 84.
    for (const Case& c : {Case{1, 0.75, 4}, Case{0.5, 1, 2}, Case{4.0 / 6, 1, 3},
                          Case{1.5, 1, -2}, Case{2, 1, -1}, Case{1.5, 0.75, -8}}) {
        SCOPED_TRACE(std::to_string(c.scale) + " x " + std::to_string(c.k));
        Config::interface_scale = c.scale;
        for (const char* word : {"Lamp", "Lamps", "Lampss", "Lampsss"}) {
            interface.create_label("l", word, Type::SQUARE, Collision_type::BOX, c.k);
            const int h = image("l_back")->width() / 2;
            EXPECT_EQ(h % c.step, 0) << word;
            EXPECT_GE(h, image("l")->width() / 2 + 60);
            EXPECT_LT(h, image("l")->width() / 2 + 60 + std::abs(c.step));
        }
    }
}

// A wriggly position sits at base plus offset, (110, 190) here, and swings along a direction by an
// amount that varies over time as sin(t/0.75 + phase).
TEST_F(Interface_labels_test, WrigglySwingsOutwardAndBackAlongItsButton) {
    constexpr double pi = std::numbers::pi;
    auto base = anchor_at(Point(100, 200));
    struct Case {
        const char* name;
        Input_mode input;
        Status top;
        Orientation orientation;
        bool random;
        Vector direction;
    };
    const std::vector<Case> cases = {
        {"mouse, right", MOUSE, Status::IDLE, Orientation::RIGHT, false, Vector(1, 0)},
        {"mouse, up-left steep", MOUSE, Status::ACTION, Orientation::UP_LEFT_STEEP, false,
         Vector(-0.5, -0.866025404)},
        {"controller idle: phase 0", GAMEPAD, Status::IDLE, Orientation::DOWN, false,
         Vector(0, 1)},
        {"controller choosing: phase of the clock", GAMEPAD, Status::ACTION,
         Orientation::DOWN_RIGHT, false, Vector(0.866025404, 0.5)},
        {"random, up", MOUSE, Status::IDLE, Orientation::UP, true, Vector(0, 1)},
        {"random, sideways", GAMEPAD, Status::IDLE, Orientation::LEFT_FAR, true, Vector(1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mode->set(c.input);
        if (c.top != Status::IDLE)
            game_status->push(c.top);
        // The clock at creation fixes the phase used by mouse and by controller while choosing.
        const double t0 = 3.0;
        clock->set(t0);
        auto p = interface.wriggly_position("w", "global_position", base, Vector(10, -10),
                                            c.orientation, true, c.random);
        // With the flag true, the position is also stored in content under the given entity and
        // key.
        EXPECT_EQ(content.request<Position>("w", "global_position"), p);
        EXPECT_TRUE(p->is_interface());
        // Example: at t = 3 the sine is sin(−π/2 − 0.25) = −cos 0.25 ≈ −0.969, so the amount is
        // (0.5·−0.969 + 0.5)·5 ≈ 0.08. A new position therefore starts almost at rest.
        double phase = t0 / -0.75 - pi / 2 - 0.25;
        // A controller that is not choosing uses phase 0 whatever the clock; at t = 3 the sine is
        // sin 4 ≈ −0.757.
        if (c.input == GAMEPAD && c.top != Status::ACTION)
            phase = 0;
        if (c.random)
            phase = double(std::hash<std::string>{}("w")) / 18446744073709551616.0 * 2 * pi;
        for (double t : {3.0, 3.4, 4.7, 10.0}) {
            clock->set(t);
            const double u = std::sin(t / 0.75 + phase);
            const double amount = c.random ? 0.5 * u * 5 : (0.5 * u + 0.5) * 5;
            const Point expected = Point(110, 190) + c.direction * amount;
            EXPECT_NEAR(p->value().x(), expected.x(), 1e-9) << "t = " << t;
            EXPECT_NEAR(p->value().y(), expected.y(), 1e-9) << "t = " << t;
        }
        // The status pushed for this case is popped so the next case starts idle.
        if (c.top != Status::IDLE)
            game_status->pop();
    }
    // a new position starts close to its resting point
    mode->set(MOUSE);
    clock->set(7.0);
    auto fresh = interface.wriggly_position("f", "p", base, Vector(0, 0), Orientation::RIGHT,
                                            false, false);
    // At t = 7 the same formula gives an amount of about 0.08 to the right, below the 0.1 allowed.
    EXPECT_LT(fresh->value().x() - 100, 0.1);
    // With the flag false, nothing is stored in content.
    EXPECT_FALSE(content.request<Position>("f", "p"));
}

// A fading delete removes the label's group, global position, images and positions at once. The
// images live on as "_old" entities that fade out, so the id can be reused immediately.
TEST_F(Interface_labels_test, FadedOutLabelLivesOnUnderOldNamesAndTheIdIsFreeAtOnce) {
    interface.create_label("l", "lamp", Type::PLAIN, Collision_type::BOX, 1);
    auto anchor = anchor_at(Point(500, 400));
    content.set<Component::Relative_position>("l", "global_position", anchor);
    interface.update_label("l", Type::PLAIN, anchor, 1);
    auto back = image("l_back");

    interface.delete_label("l", true);
    EXPECT_FALSE(content.request<Component::Base>("l", "group"));
    EXPECT_FALSE(content.request<Component::Base>("l", "global_position"));
    for (const char* gone : {"l", "l_back"}) {
        EXPECT_FALSE(image(gone));
        EXPECT_FALSE(content.request<Position>(gone, "position"));
    }
    auto old_back = image("l_back_old");
    ASSERT_TRUE(old_back);
    // The old back keeps the same image core and the last placed position.
    EXPECT_EQ(old_back->core(), back->core());
    EXPECT_EQ(at("l_back_old"), Point(500, 400));
    EXPECT_TRUE(image("l_old"));
    auto fade = content.get<Component::GUI_animation>("l_back_old", "animation");
    EXPECT_TRUE(fade->remove_after());
    // The fade is set to be removed when it ends; at 0.25 it has run its full length, leaving the
    // old back transparent and switched off.
    fade->update(0.25);
    EXPECT_EQ(old_back->alpha(), 0);
    EXPECT_FALSE(old_back->on());

    // The group is already gone, so a second delete changes nothing.
    interface.delete_label("l", true); // no group any more: nothing happens
    interface.create_label("l", "lamp", Type::PLAIN, Collision_type::BOX, 1);
    interface.update_label("l", Type::PLAIN, anchor, 1);
    EXPECT_TRUE(image("l_back"));

    interface.delete_label("l", false);
    EXPECT_FALSE(image("l"));
    EXPECT_FALSE(image("l_back"));
    // A delete without fading removes the images but leaves their positions in place.
    EXPECT_EQ(at("l_back"), Point(500, 400)); // without fading, the positions stay
}

// Backs at image scale 0.5 are compared as boxes whose edges count as overlapping.
TEST_F(Interface_labels_test, BacksIntersectWhenTheyOverlapOrTouch) {
    auto place = [&](const std::string& id, const std::string& words, const Point& p) {
        interface.create_label(id, words, Type::PLAIN, Collision_type::BOX, 1);
        interface.update_label(id, Type::PLAIN, anchor_at(p), 1);
    };
    place("a", "lamp", Point(500, 400));
    // A quarter of the native width is half the drawn width, so centres 2·half apart put the edges
    // exactly together.
    const double half = 0.25 * image("a_back")->width();
    place("b", "lamp", Point(500 + 2 * half, 400)); // touching
    place("c", "lamp", Point(500 + 2 * half + 1, 400));
    // The drawn height is 100·0.5 = 50, so 50 pixels below touches and 51 does not.
    place("d", "lamp", Point(500, 400 + 50));  // touching below
    place("f", "lamp", Point(500, 400 + 51));
    EXPECT_TRUE(interface.labels_intersect("a", "a"));
    EXPECT_TRUE(interface.labels_intersect("a", "b"));
    EXPECT_FALSE(interface.labels_intersect("a", "c"));
    EXPECT_TRUE(interface.labels_intersect("a", "d"));
    EXPECT_FALSE(interface.labels_intersect("a", "f"));
    // An id with no label never intersects.
    EXPECT_FALSE(interface.labels_intersect("a", "nothing"));
}

// Each style is checked at its start (time 2.0) and end (2.25), with the controller in use.
TEST_F(Interface_labels_test, AnimationsByStyle) {
    mode->set(GAMEPAD);
    clock->set(2.0);
    auto anchor = anchor_at(Point(500, 400));
    auto make = [&](const std::string& id) {
        interface.create_label(id, "lamp", Type::PLAIN, Collision_type::BOX, 1);
        interface.update_label(id, Type::PLAIN, anchor, 1);
    };
    make("f");
    // Fading in place while gliding starts no animation on the text.
    interface.animate_label("f", Style::FADE_IN_PLACE, true, Point(0, 0));
    EXPECT_FALSE(content.request<Component::Base>("f", "animation"));
    interface.animate_label("f", Style::FADE_IN_PLACE, false, Point(0, 0));
    animate_to(2.0, {"f", "f_back"});
    // The fade starts fully transparent and ends at the placed alphas: 255 for the text and 100
    // for the back.
    EXPECT_EQ(image("f")->alpha(), 0);
    EXPECT_EQ(image("f_back")->alpha(), 0);
    animate_to(2.25, {"f", "f_back"});
    EXPECT_EQ(image("f")->alpha(), 255);
    EXPECT_EQ(image("f_back")->alpha(), 100);

    clock->set(2.0);
    make("m");
    interface.animate_label("m", Style::MOVE, false, Point(0, 0));
    animate_to(2.0, {"m", "m_back"});
    // A move starts at a tenth of the final scale, 0.05, and grows to 0.5.
    EXPECT_DOUBLE_EQ(image("m")->scale(), 0.05);
    animate_to(2.25, {"m", "m_back"});
    EXPECT_DOUBLE_EQ(image("m")->scale(), 0.5);

    clock->set(2.0);
    make("g");
    auto global = interface.wriggly_position("g", "global_position", anchor, Vector(0, 0),
                                             Orientation::UP, true, false);
    // The glide starts from the global position set here and runs toward the point given to
    // animate_label.
    global->set(Point(480, 400));
    interface.animate_label("g", Style::MOVE, true, Point(540, 400));
    animate_to(2.0, {"g", "g_back", "g_label"});
    EXPECT_NEAR(image("g_back")->scale(), 0.177, 1e-12);
    EXPECT_EQ(image("g")->alpha(), 0);
    animate_to(2.25, {"g", "g_back", "g_label"});
    EXPECT_DOUBLE_EQ(image("g_back")->scale(), 0.5);
    EXPECT_EQ(image("g")->alpha(), 100);
    // Once the glide is over, the global position sways again instead of staying on its target.
    EXPECT_NE(global->value(), Point(540, 400)); // handed back to its sway
}

// While zooming, an arrow label's arrow-side edge must stay still, for an arrow on either side and
// for a zoom from either scale.
TEST_F(Interface_labels_test, ZoomKeepsTheArrowEndInPlace) {
    mode->set(GAMEPAD);
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "arrow right" : "arrow left");
        content.set<Component::Boolean>("door_goto", "right", right);
        const Type type = right ? Type::GOTO_RIGHT : Type::GOTO_LEFT;
        clock->set(1.0);
        interface.create_label("door_label", "door", type, Collision_type::BOX, 1);
        interface.update_label("door_label", type, anchor_at(Point(800, 300)), 1);
        auto back = image("door_label_back");
        auto arrow_edge = [&] {
            // The back's drawn half-width; the arrow edge is its centre plus or minus this.
            const double half = back->scale() * back->width() / 2;
            return at("door_label_back").x() + (right ? half : -half);
        };
        const std::vector<std::string> animated = {"door_label", "door_label_back",
                                                   "door_label_back_pos", "door_label_pos"};

        // to the selected look, then from it
        for (double from : {0.5, 0.375}) {
            clock->set(1.0);
            image("door_label")->set_scale(from);
            back->set_scale(from);
            const double edge = arrow_edge();
            interface.animate_label("door_label", Style::ZOOM, false, Point(0, 0));
            for (double t : {1.0, 1.05, 1.125, 1.2, 1.25}) {
                animate_to(t, animated);
                EXPECT_NEAR(arrow_edge(), edge, 1e-6) << "from " << from << ", t = " << t;
            }
            // The zoom ends at the scale it started from. The text alpha is 255 at 0.5 and 192 at
            // 0.375.
            const double end = from == 0.5 ? 0.5 : 0.375;
            EXPECT_DOUBLE_EQ(image("door_label")->scale(), end);
            EXPECT_DOUBLE_EQ(back->scale(), end);
            EXPECT_EQ(image("door_label")->alpha(), end == 0.5 ? 255 : 192);
        }
    }
}

// update_label_position anchors an object label at the object's "label" point minus the camera.
// Its base is read against the camera at each access, and the swaying global position moves around
// that base.
TEST_F(Interface_labels_test, ObjectLabelIsAnchoredAtItsPointAsSeenNow) {
    mode->set(GAMEPAD);
    camera->set(Point(100, 0));
    content.set<Component::Absolute_position>("door", "label", Point(700, 300), false);
    content.set<Component::Boolean>("door_goto", "right", false);
    interface.create_label("door_label", "door", Type::GOTO_LEFT, Collision_type::BOX, 1);
    interface.update_label_position("door", 1);
    // (700, 300) seen from a camera at (100, 0) gives (600, 300).
    EXPECT_EQ(at("door_label", "base_global_position"), Point(600, 300));
    const Point sway = at("door_label", "global_position");
    // The sway moves only along x and stays within 2.5 of the base.
    EXPECT_NEAR(sway.x(), 600, 2.5);
    EXPECT_EQ(sway.y(), 300);
    const double w = image("door_label_back")->width();
    // As in the table's controller GOTO_LEFT row, the back is centred half its drawn width right
    // of the anchor.
    EXPECT_DOUBLE_EQ(at("door_label_back").x(), sway.x() + w / 4);
    camera->set(Point(0, 0)); // anchored on the point as it was, seen from the camera now
    EXPECT_EQ(at("door_label", "base_global_position"), Point(700, 300));

    // In the inventory, an update does not give the label a new global position.
    game_status->push(Status::IN_INVENTORY);
    content.remove("door_label", "global_position");
    interface.update_label_position("door", 1);
    EXPECT_FALSE(content.request<Position>("door_label", "global_position"));
}

// Draws a PLAIN label and a right-arrow label and checks their pixels; each colour channel may
// differ by up to 2.
TEST_F(Interface_labels_test, PlainAndArrowLabelsOnScreen) {
    mode->set(GAMEPAD);
    interface.create_label("p", "Ab", Type::PLAIN, Collision_type::BOX, 1);
    interface.update_label("p", Type::PLAIN, anchor_at(Point(500, 300)), 1);
    interface.create_label("g", "Ab", Type::GOTO_RIGHT, Collision_type::BOX, 1);
    interface.update_label("g", Type::GOTO_RIGHT, anchor_at(Point(1200, 700)), 1);
    sdl.begin();
    for (const char* entity : {"p_back", "p", "g_back", "g"})
        draw(entity);

    auto near = [](const Orvane::Test::Rgb& got, const Orvane::Test::Rgb& want) {
        return std::abs(got.r - want.r) <= 2 && std::abs(got.g - want.g) <= 2 &&
               std::abs(got.b - want.b) <= 2;
    };
    const Orvane::Test::Rgb dim_blue{0, 0, 100};
    const Orvane::Test::Rgb dim_green{0, 100, 0};
    const Orvane::Test::Rgb dim_magenta{100, 0, 100};
    const Orvane::Test::Rgb unlit{0, 0, 0};
    // plain: circle ends at a quarter of the back's width from the anchor, translucent
    const int p_half = image("p_back")->width() / 4;
    EXPECT_TRUE(near(pixel(500 - p_half + 3, 300), dim_blue)) << pixel(500 - p_half + 3, 300);
    EXPECT_TRUE(near(pixel(500 + p_half - 3, 300), dim_green)) << pixel(500 + p_half - 3, 300);
    EXPECT_TRUE(near(pixel(500 - p_half - 3, 300), unlit));
    // 26 pixels above the centre is outside a back drawn 50 pixels high.
    EXPECT_TRUE(near(pixel(500, 300 - 26), unlit)); // 50 pixels high
    int bright = 0;
    // The row skips 25 pixels at each end so that only the middle, where the text is drawn, is
    // searched for white.
    for (const auto& c : read(500 - p_half + 25, 300, 2 * p_half - 50, 1))
        bright += c.r > 200 && c.g > 200 && c.b > 200;
    EXPECT_GT(bright, 0) << "no white text between the ends";

    // arrow to the right: the back ends at the anchor, the arrow just left of it
    const int g_width = image("g_back")->width();
    // The right-arrow back ends at the anchor: the arrow colour is just left of 1200, and nothing
    // is drawn just right of it.
    EXPECT_TRUE(near(pixel(1200 - 3, 700), dim_magenta)) << pixel(1200 - 3, 700);
    EXPECT_TRUE(near(pixel(1200 + 3, 700), unlit));
    // Half the native width is the full drawn width, so the left end starts that far left of the
    // anchor.
    EXPECT_TRUE(near(pixel(1200 - g_width / 2 + 3, 700), dim_blue))
        << pixel(1200 - g_width / 2 + 3, 700);
    EXPECT_TRUE(near(pixel(1200 - g_width / 2 - 3, 700), unlit));
}

using Interface_labels_DeathTest = Interface_labels_test;

// Missing pieces end the process with code 1 and a message naming the entity and key. An update of
// an unknown label fails on its back image first. A PLAIN label needs Right_circle, while a SQUARE
// one, with no ends, fails only on the font.
TEST_F(Interface_labels_DeathTest, MissingPicturesAndBacksAreNamed) {
    // The threadsafe style runs each death test in a freshly started process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(interface.update_label("nothing", Type::PLAIN, anchor_at(Point(0, 0)), 1),
                ::testing::ExitedWithCode(1), "Cannot find nothing_back:image");
    content.remove("Right_circle", "image");
    EXPECT_EXIT(interface.create_label("l", "x", Type::PLAIN, Collision_type::BOX, 1),
                ::testing::ExitedWithCode(1), "Cannot find Right_circle:image");
    content.remove("Interface", "font");
    EXPECT_EXIT(interface.create_label("l", "x", Type::SQUARE, Collision_type::BOX, 1),
                ::testing::ExitedWithCode(1), "Cannot find Interface:font");
    EXPECT_EXIT(interface.update_label_position("door", 1), ::testing::ExitedWithCode(1),
                "Cannot find door:label");
}

} // namespace
} // namespace Orvane::System
