/*
 * Tests how the interface labels room objects and inventory items. The cases cover which kind of
 * label appears for each game status, input mode and walk-to choice, where it lies against its
 * anchor, how a mouse label flips near the right edge, and how controller labels grow and dim as
 * the current object changes. They also check when every label is reset and how the room-entry
 * layout pushes overlapping label points apart. Each test builds objects as content components,
 * drives the Interface through update_active_objects, create_object_label or update_object_labels,
 * and reads the resulting images and positions back. offsets_of and box_of restate the expected
 * geometry so results can be compared as numbers.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Condition.h>
#include <Orvane/Component/GUI_animation.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Interface.h>

#include "support/Interface_fixture.h"
#include "support/Screen_box.h"

namespace Orvane::System {
namespace {

using Component::Collision_type;
using Component::Image;
using Test::Screen_box;
using Type = Interface::Label_type;

// Shared fixture: the Interface is initialised once per test, and helpers build objects and read
// label geometry back out of the content.
class Interface_object_labels_test : public Orvane::Test::Interface_fixture {
  protected:
    void SetUp() override {
        // The base SetUp runs first so init works on the content it prepared; later reads such as
        // the "Chamfer" position depend on init having run.
        Interface_fixture::SetUp();
        interface.init();
    }
    // A room object with a picture, a name, a state and an absolute label point.
    void object(const std::string& id, const std::string& name, const Point& label,
                const std::string& state = "here") {
        content.set<Image>(id, "image", 40, 40, 200, 200, 200);
        text(id, "name", name);
        text(id, "state", state);
        // The label point is what labels anchor to; the walk position sits 100 pixels below it
        // unless a test overrides it.
        content.set<Component::Absolute_position>(id, "label", label, false);
        content.set<Component::Absolute_position>(id, "position", label + Vector(0, 100), false);
    }
    void walk_to(const std::string& id, bool right) {
        // The "right" boolean on the object's go-to entity picks walking right over left; removing
        // it, as the first test does, means no walk-to at all.
        content.set<Component::Boolean>(Key::go_to(id), "right", right);
    }
    // The Interface's "active_object" text names the object under the pointer, or the current one
    // for a controller.
    void active(const std::string& id) { text("Interface", "active_object", id); }
    void active_list(const std::vector<std::string>& ids) {
        // The list of objects in reach, which controller and touch modes label all at once.
        content.set<Component::Vector<std::string>>(Key::interface_active_objects, ids);
    }
    // Centre x of the label's background, which the tests use as the label's place.
    double back_x(const std::string& id) { return at(id + "_label_back").x(); }
    double back_width(const std::string& id) {
        // The background image's width multiplied by the interface scale.
        return image(id + "_label_back")->width() * Config::interface_scale;
    }
    unsigned char highlight(const std::string& id) {
        // the highlight is printed with the image's state
        const std::string s = image(id)->str_value();
        // The image's printed state holds "highlight=<n>"; the 10 skips that prefix and stoi reads
        // the number after it.
        return static_cast<unsigned char>(std::stoi(s.substr(s.find("highlight=") + 10)));
    }
    // Runs every running animation of these entities to its end and removes it, as the
    // animation system does.
    void finish(const std::vector<std::string>& entities) {
        for (const auto& e : entities)
            if (auto a = content.request<Component::GUI_animation>(e, "animation")) {
                // Updating one second past the current clock carries the animation to its end
                // state before it is removed.
                a->update(clock->value() + 1);
                content.remove(a);
            }
    }
};

// The text's offset from the back and the back's offset from the anchor, by label type.
struct Offsets {
    // Horizontal offset of the background's centre from the anchor.
    double back;
    // Horizontal offset of the text's centre from the anchor; text minus back gives the text's
    // place on the background.
    double text;
};
Offsets offsets_of(Type type, double back_width, double k, Input_mode mode) {
    // A quarter of the background width at this size, rounded first: width 201 with k 0.75 gives
    // lround(150.75) = 151, so q = 37.75.
    const double q = std::lround(back_width * k) * 0.25;
    // A walk-to label puts its text 30 * k further out, except with the mouse, where it gets no
    // extra offset.
    const double away = mode == MOUSE ? 0 : 30 * k;
    switch (type) {
    // Open labels hang off one side of the anchor with the text 5 pixels further out; a width of
    // 200 at k 1 gives back +50 and text +55.
    case Type::OPEN_LEFT:
        return {q, q + 5};
    case Type::OPEN_RIGHT:
        // The right-hand variants mirror the left ones with negative offsets.
        return {-q, -q - 5};
    case Type::GOTO_LEFT:
        return {q, q + away};
    case Type::GOTO_RIGHT:
        return {-q, -q - away};
    default:
        // Any other type, PLAIN included, is centred on its anchor.
        return {0, 0};
    }
}

TEST_F(Interface_object_labels_test, ObjectLabelByStatusModeAndObject) {
    // One case per combination of status, input mode, walk-to choice, held item and cursor
    // position, with the label type, size factor k, collision, anchor and text alpha expected.
    struct Case {
        const char* name;
        Status status;
        Input_mode mode;
        bool current;
        int walk_to; // -1 none, 0 left, 1 right
        bool item_held;
        double cursor_x;
        Type type;
        // Size factor of the label: the text's scale is expected to be 0.5 * k, so 0.75 for a
        // controller object that is not current.
        double k;
        Collision_type collision;
        int anchor; // 0 the item in the bar, 1 the cursor, 2 the swaying label point
        unsigned char text_alpha;
    };
    // At cursor x 1800 the mouse label opens to the left (the RIGHT types) instead of the right; a
    // held item in OBJECT status gives a plain label over the item in the bar.
    const std::vector<Case> cases = {
        {"bar, mouse", Status::IN_INVENTORY, MOUSE, true, -1, false, 960, Type::PLAIN, 1,
         Collision_type::UNCLICKABLE, 0, 255},
        {"bar, second object, controller", Status::OBJECT, GAMEPAD, false, 1, false, 960,
         Type::PLAIN, 1, Collision_type::UNCLICKABLE, 0, 255},
        {"mouse", Status::IDLE, MOUSE, true, -1, false, 960, Type::OPEN_LEFT, 1,
         Collision_type::UNCLICKABLE, 1, 255},
        {"mouse, walk left", Status::IDLE, MOUSE, true, 0, false, 960, Type::GOTO_LEFT, 1,
         Collision_type::UNCLICKABLE, 1, 255},
        {"mouse, walk right", Status::IDLE, MOUSE, true, 1, false, 960, Type::GOTO_RIGHT, 1,
         Collision_type::UNCLICKABLE, 1, 255},
        {"mouse near the edge", Status::IDLE, MOUSE, true, -1, false, 1800, Type::OPEN_RIGHT, 1,
         Collision_type::UNCLICKABLE, 1, 255},
        {"mouse near the edge, walk right", Status::IDLE, MOUSE, true, 1, false, 1800,
         Type::GOTO_RIGHT, 1, Collision_type::UNCLICKABLE, 1, 255},
        {"mouse near the edge, walk right, item held", Status::OBJECT, MOUSE, true, 1, true,
         1800, Type::PLAIN, 1, Collision_type::UNCLICKABLE, 0, 255},
        {"mouse near the edge, walk left, item held", Status::IDLE, MOUSE, true, 0, true, 1800,
         Type::OPEN_RIGHT, 1, Collision_type::UNCLICKABLE, 1, 255},
        {"mouse near the edge, walk left", Status::IDLE, MOUSE, true, 0, false, 1800,
         Type::OPEN_RIGHT, 1, Collision_type::UNCLICKABLE, 1, 255},
        {"mouse near the edge, walk right, item held", Status::IDLE, MOUSE, true, 1, true,
         1800, Type::GOTO_RIGHT, 1, Collision_type::UNCLICKABLE, 1, 255},
        {"touch", Status::IDLE, TOUCHSCREEN, true, -1, false, 960, Type::PLAIN, 1,
         Collision_type::BOX, 2, 255},
        {"touch, walk left", Status::IDLE, TOUCHSCREEN, false, 0, false, 960, Type::GOTO_LEFT,
         1, Collision_type::BOX, 2, 255},
        {"controller, current", Status::IDLE, GAMEPAD, true, -1, false, 960, Type::PLAIN, 1,
         Collision_type::UNCLICKABLE, 2, 255},
        {"controller, other", Status::IDLE, GAMEPAD, false, -1, false, 960, Type::PLAIN, 0.75,
         Collision_type::UNCLICKABLE, 2, 192},
        {"controller, other, walk right", Status::IDLE, GAMEPAD, false, 1, false, 960,
         Type::GOTO_RIGHT, 0.75, Collision_type::UNCLICKABLE, 2, 192},
    };
    // A camera offset of (100, 50) puts the label point (600, 400) at screen (500, 350), which is
    // the swaying anchor expected below.
    camera->set(Point(100, 50));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses a fresh Interface so no label state carries over; the shared content is
        // reset by hand before and after.
        Interface fresh(content);
        object("crate", "crate", Point(600, 400));
        // The position set here overrides the one object() derives, placing the item at (900,
        // 1000) for the bar cases.
        content.set<Component::Absolute_position>("crate", "position", Point(900, 1000));
        // Clears any walk-to choice left by the previous case before this case sets its own.
        content.remove(Key::go_to("crate"), "right", true);
        if (c.walk_to >= 0)
            walk_to("crate", c.walk_to == 1);
        // Clears any held item left by the previous case.
        content.remove(Key::interface_source_object, true);
        if (c.item_held)
            text("Interface", "source_object", "key");
        game_status->push(c.status);
        mode->set(c.mode);
        cursor->set(Point(c.cursor_x, 700));
        // A current controller object must go through update_active_objects, which chooses it as
        // current; every other case asks for the label directly.
        if (c.current && c.mode == GAMEPAD) {
            active("crate");
            active_list({"crate"});
            fresh.update_active_objects(page()); // makes crate the current object
        } else {
            fresh.create_object_label("crate");
        }

        auto text_image = image("crate_label");
        ASSERT_TRUE(text_image);
        EXPECT_DOUBLE_EQ(text_image->scale(), 0.5 * c.k);
        EXPECT_EQ(text_image->collision(), c.collision);
        EXPECT_EQ(image("crate_label_back")->collision(), c.collision);
        // Controller objects that are not current get text alpha 192 instead of 255.
        EXPECT_EQ(int(text_image->alpha()), int(c.text_alpha));
        // fading in from nothing
        ASSERT_TRUE(content.request<Component::GUI_animation>("crate_label", "animation"));

        Point anchor;
        double tolerance = 1e-9;
        if (c.anchor == 0) {
            // Bar anchor: the item's position raised by 40 and then by 75 more.
            anchor = Point(900, 1000 - 40 - 75);
        } else if (c.anchor == 1) {
            anchor = cursor->value();
        } else {
            anchor = Point(600 - 100, 400 - 50);
            tolerance = 2.5 + 1e-9; // the sway, half of 5 pixels each way
            // Swaying labels are checked against the label's global position, within half the sway
            // either way.
            EXPECT_NEAR(at("crate_label", "global_position").x(), anchor.x(), tolerance);
            EXPECT_NEAR(at("crate_label", "global_position").y(), anchor.y(), tolerance);
        }
        const Offsets o = offsets_of(c.type, image("crate_label_back")->width(), c.k, c.mode);
        EXPECT_NEAR(back_x("crate"), anchor.x() + o.back, tolerance);
        // The text and its background sway together, so their distance is exact even where the
        // anchor is only known within 2.5 pixels.
        EXPECT_NEAR(at("crate_label").x() - back_x("crate"), o.text - o.back, 1e-9);
        // Undoes this case's status and drops both fade-ins, so the next case's check for a new
        // animation sees only its own.
        game_status->pop();
        content.remove("crate_label", "animation", true);
        content.remove("crate_label_back", "animation", true);
    }
}

// An item label in the bar keeps 50 pixels right of the chamfer, 20 scaled pixels clear of the
// right edge, and otherwise sits centred above its item.
TEST_F(Interface_object_labels_test, ItemLabelsStayClearOfTheChamferAndTheRightEdge) {
    game_status->push(Status::IN_INVENTORY);
    for (double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        // interface_scale is global, so init runs again afterwards to rebuild the interface at
        // that size before the chamfer is read.
        Config::interface_scale = scale;
        interface.init();
        const double chamfer = at("Chamfer").x();
        object("key", "old brass key", Point(0, 0), "inventory");
        content.set<Component::Absolute_position>("key", "position", Point(10, 1000));
        interface.create_object_label("key");
        // Left end of the background (centre minus a quarter of its width, scaled) lands exactly
        // at chamfer + 50.
        EXPECT_NEAR(back_x("key") - 0.25 * image("key_label_back")->width() * scale,
                    chamfer + 50, 1e-9);

        content.set<Component::Absolute_position>("key", "position", Point(1910, 1000));
        interface.create_object_label("key");
        // Right end of the background plus a 20-pixel margin, both scaled, lands exactly at 1920.
        EXPECT_NEAR(back_x("key") + (0.25 * image("key_label_back")->width() + 20) * scale,
                    1920, 1e-9);

        // in the middle of the bar, right above the item
        content.set<Component::Absolute_position>("key", "position", Point(960, 1000));
        interface.create_object_label("key");
        EXPECT_DOUBLE_EQ(back_x("key"), 960);
        // The background is raised by 40 scaled pixels and then 75 more above the item's position.
        EXPECT_DOUBLE_EQ(at("key_label_back").y(), 1000 - 40 * scale - 75);
    }
}

// The mouse label flips to the cursor's left once its right end passes 1895, and flips back only
// below 1870; the 25-pixel gap keeps it from flickering at the edge.
TEST_F(Interface_object_labels_test, MouseLabelFlipsPast1895AndBackBelow1870) {
    object("crate", "crate", Point(600, 400));
    active("crate");
    cursor->set(Point(1000, 500));
    interface.update_active_objects(page());
    ASSERT_EQ(interface.labelled(), "crate");
    EXPECT_EQ(highlight("crate"), 255);
    const double w = back_width("crate");
    // The label opens to the right when its background's centre lies right of the cursor.
    auto hangs_right = [&] { return back_x("crate") > cursor->value().x(); };
    ASSERT_TRUE(hangs_right());

    // rightwards: the label's right end (cursor + w / 2) passes 1895
    double flipped_at = -1;
    // Moves the cursor right one pixel per frame and records the first x where the label has
    // flipped.
    for (double x = 1000; x < 1920 && flipped_at < 0; x += 1) {
        cursor->set(Point(x, 500));
        interface.update_active_objects(page());
        if (!hangs_right())
            flipped_at = x;
    }
    // The first whole x with x + w / 2 > 1895; for w = 200 that is floor(1795) + 1 = 1796.
    EXPECT_EQ(flipped_at, std::floor(1895 - w / 2) + 1);

    // leftwards: back only once cursor + w / 2 is below 1870
    double back_at = -1;
    // Moves back left from the flip point until the label opens to the right again.
    for (double x = flipped_at; x > 0 && back_at < 0; x -= 1) {
        cursor->set(Point(x, 500));
        interface.update_active_objects(page());
        if (hangs_right())
            back_at = x;
    }
    // The first whole x with x + w / 2 < 1870; for w = 200 that is ceil(1770) - 1 = 1769.
    EXPECT_EQ(back_at, std::ceil(1870 - w / 2) - 1);
}

// A walk-right label always hangs left of the cursor, from x 100 to the right edge; the edge flip
// never applies to it.
TEST_F(Interface_object_labels_test, WalkRightLabelNeverFlips) {
    object("door", "door", Point(600, 400));
    walk_to("door", true);
    active("door");
    for (double x = 100; x < 1920; x += 10) {
        cursor->set(Point(x, 500));
        interface.update_active_objects(page());
        ASSERT_LT(back_x("door"), x) << "at x = " << x;
    }
}

TEST_F(Interface_object_labels_test, SideCheckIsSkippedWhenTheLabelIsGone) {
    object("crate", "crate", Point(600, 400));
    active("crate");
    interface.update_active_objects(page());
    // Deleting the label and removing its background's position leaves nothing for the side check
    // to measure on the next update.
    interface.delete_label("crate_label", false);
    content.remove("crate_label_back", "position");
    // The object is unchanged, so no label is built again and the labelled object stays the same.
    interface.update_active_objects(page()); // same object, no back to measure: nothing happens
    EXPECT_FALSE(content.request<Component::Group>("crate_label", "group"));
    EXPECT_EQ(interface.labelled(), "crate");
}

// Controller fixture: four objects in a row, three of them in reach with "anchor" current and
// "drum" out of reach, with every fade finished so tests start from a settled state.
class Interface_controller_labels_test : public Interface_object_labels_test {
  protected:
    void SetUp() override {
        Interface_object_labels_test::SetUp();
        mode->set(GAMEPAD);
        for (const auto& [id, x] : std::vector<std::pair<std::string, double>>{
                 {"anchor", 300}, {"bell", 700}, {"chest", 1100}, {"drum", 1500}})
            object(id, id, Point(x, 400));
        active_list({"anchor", "bell", "chest"});
        active("anchor");
        interface.update_active_objects(page());
        finish({"anchor_label", "anchor_label_back", "bell_label", "bell_label_back",
                "chest_label", "chest_label_back"});
    }
    std::shared_ptr<Component::Group> group(const std::string& id) {
        // A label's group component exists only while the label is shown, so comparing these
        // pointers tells a kept label from a rebuilt one.
        return content.request<Component::Group>(id + "_label", "group");
    }
    // scale and alpha of the text once its animations are over
    void expect_look(const std::string& id, bool current) {
        SCOPED_TRACE(id);
        finish({id + "_label", id + "_label_back"});
        // The current object's text is at full scale 0.5; the others are at 0.375 (0.5 * 0.75),
        // alpha 192, with the object's highlight dimmed to match.
        EXPECT_DOUBLE_EQ(image(id + "_label")->scale(), current ? 0.5 : 0.375);
        EXPECT_EQ(int(image(id + "_label")->alpha()), current ? 255 : 192);
        EXPECT_EQ(int(highlight(id)), current ? 255 : 192);
    }
};

TEST_F(Interface_controller_labels_test, CurrentObjectIsBigAndBright) {
    EXPECT_EQ(interface.labelled(), "anchor");
    // labelled_list keeps the order of the active list.
    EXPECT_EQ(interface.labelled_list(), (std::vector<std::string>{"anchor", "bell", "chest"}));
    expect_look("anchor", true);
    expect_look("bell", false);
    expect_look("chest", false);
    // An object outside the active list gets no label.
    EXPECT_FALSE(group("drum"));
}

TEST_F(Interface_controller_labels_test, SwitchingTheCurrentObjectCreatesNoLabel) {
    // Group pointers taken before the switch, to show that the labels are kept rather than
    // rebuilt.
    const auto a = group("anchor");
    const auto b = group("bell");
    const auto c = group("chest");
    active("bell");
    interface.update_active_objects(page());
    EXPECT_EQ(group("anchor"), a);
    EXPECT_EQ(group("bell"), b);
    EXPECT_EQ(group("chest"), c);
    // both zoom over a quarter second
    EXPECT_TRUE(content.request<Component::GUI_animation>("anchor_label", "animation"));
    EXPECT_TRUE(content.request<Component::GUI_animation>("bell_label", "animation"));
    EXPECT_FALSE(content.request<Component::GUI_animation>("chest_label", "animation"));
    expect_look("anchor", false);
    expect_look("bell", true);
    expect_look("chest", false);

    // and back
    active("anchor");
    interface.update_active_objects(page());
    expect_look("anchor", true);
    expect_look("bell", false);
    EXPECT_EQ(group("anchor"), a);
}

// A new current object from outside the old list gets a label, and "chest", now out of reach,
// fades out; reordering the same objects updates the list but keeps every label.
TEST_F(Interface_controller_labels_test, NewCurrentObjectAndReorderedList) {
    const auto a = group("anchor");
    const auto b = group("bell");
    active_list({"anchor", "bell", "drum"});
    active("drum");
    interface.update_active_objects(page());
    EXPECT_FALSE(group("chest"));
    // A dropped label is renamed with "_old" for its fade-out, and the object's highlight goes to
    // 0.
    EXPECT_TRUE(content.request<Image>("chest_label_old", "image")) << "chest fades out";
    EXPECT_EQ(int(highlight("chest")), 0);
    expect_look("drum", true);
    expect_look("anchor", false);
    expect_look("bell", false);
    EXPECT_EQ(group("anchor"), a);

    // the same objects in another order: the list counts as changed, no label is made again
    const auto d = group("drum");
    active_list({"drum", "bell", "anchor"});
    interface.update_active_objects(page());
    EXPECT_EQ(interface.labelled_list(), (std::vector<std::string>{"drum", "bell", "anchor"}));
    EXPECT_EQ(group("anchor"), a);
    EXPECT_EQ(group("bell"), b);
    EXPECT_EQ(group("drum"), d);
}

TEST_F(Interface_controller_labels_test, EveryLabelIsResetOnModeMenuAndRoom) {
    struct Case {
        const char* name;
        std::function<void()> cause;
        std::function<void()> undo;
    };
    // Each cause must remove every controller label; its undo restores the state so the next case
    // starts from the same point.
    const std::vector<Case> cases = {
        {"mode change", [&] { content.emit(Key::input_mode_changed); },
         [&] { content.receive(Key::input_mode_changed); }},
        {"menu", [&] { open_page(); }, [&] { close_page(); }},
        // a pause over a page: the page stands, whatever the status on top
        {"pause over a page",
         [&] {
             open_page();
             game_status->push(Status::PAUSE);
         },
         [&] {
             game_status->pop();
             close_page();
         }},
        {"room entry", [&] { content.emit(Key::game_in_new_room); },
         [&] { content.receive(Key::game_in_new_room); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        active_list({"anchor", "bell", "chest"});
        active("anchor");
        // Labels are rebuilt at the start of each case, since the previous case's cause removed
        // them.
        interface.update_active_objects(page());
        ASSERT_TRUE(group("anchor"));
        c.cause();
        interface.update_active_objects(page());
        for (const char* id : {"anchor", "bell", "chest"}) {
            EXPECT_FALSE(group(id)) << id;
            EXPECT_EQ(int(highlight(id)), 0) << id;
            // Each background fades out under an "_old" name.
            EXPECT_TRUE(content.request<Image>(std::string(id) + "_label_back_old", "image"));
        }
        EXPECT_TRUE(interface.labelled().empty());
        EXPECT_TRUE(interface.labelled_list().empty());
        c.undo();
    }
}

// The single mouse label is reset by a mode change, an opened page or entering a room, just as
// controller labels are.
TEST_F(Interface_object_labels_test, MouseLabelIsResetOnModeMenuAndRoom) {
    object("crate", "crate", Point(600, 400));
    for (int cause = 0; cause < 3; ++cause) {
        SCOPED_TRACE(cause);
        active("crate");
        interface.update_active_objects(page());
        ASSERT_TRUE(content.request<Component::Group>("crate_label", "group"));
        if (cause == 0)
            content.emit(Key::input_mode_changed);
        else if (cause == 1)
            open_page();
        else
            content.emit(Key::game_in_new_room);
        interface.update_active_objects(page());
        EXPECT_FALSE(content.request<Component::Group>("crate_label", "group"));
        EXPECT_TRUE(interface.labelled().empty());
        EXPECT_EQ(int(highlight("crate")), 0);
        // Clears both signals and closes any page, whatever the cause, so the next round starts
        // clean.
        content.receive(Key::input_mode_changed);
        content.receive(Key::game_in_new_room);
        if (cause == 1)
            close_page();
    }
}

// Choosing a verb for an item fades its label out; the item stays labelled, so no new label is
// built during the choice or after the bar is back.
TEST_F(Interface_object_labels_test, ItemLabelFadesAndStaysAwayWhileAVerbIsChosen) {
    object("key", "key", Point(0, 0), "inventory");
    content.set<Component::Absolute_position>("key", "position", Point(500, 1000));
    game_status->push(Status::IN_INVENTORY);
    active("key");
    interface.update_active_objects(page());
    // The item label exists before the verb choice starts.
    ASSERT_TRUE(content.request<Component::Group>("key_label", "group"));

    game_status->push(Status::INVENTORY_ACTION);
    interface.update_active_objects(page());
    EXPECT_FALSE(content.request<Component::Group>("key_label", "group"));
    EXPECT_TRUE(content.request<Image>("key_label_old", "image"));
    EXPECT_EQ(interface.labelled(), "key");
    // Several frames in a row must not bring the label back.
    for (int frame = 0; frame < 3; ++frame) {
        interface.update_active_objects(page());
        EXPECT_FALSE(content.request<Component::Group>("key_label", "group"));
    }
    // the verb is chosen, the bar is back: the same item, still no label
    game_status->pop();
    interface.update_active_objects(page());
    EXPECT_FALSE(content.request<Component::Group>("key_label", "group"));
}

// Two objects sharing one label point must have stacked labels that never meet, in touch and
// controller modes, in either order in the active list, with any current object and at any sway
// time.
TEST_F(Interface_object_labels_test, LabelsOfOnePointStackWhateverTheOrderInReach) {
    // a door and the doorway it opens onto: one label point in the game data
    object("door", "Lighthouse door", Point(900, 400));
    object("doorway", "Lighthouse", Point(900, 400));
    walk_to("doorway", true);
    object("bench", "Bench", Point(1500, 600));
    // The room-loaded signal lets update_object_labels run its layout; equal points are left in
    // place, so stacking must happen when labels are drawn.
    content.emit(Key::game_new_room_loaded);
    interface.update_object_labels();
    for (Input_mode m : {TOUCHSCREEN, GAMEPAD})
        for (const std::vector<std::string>& order :
             {std::vector<std::string>{"door", "doorway", "bench"},
              std::vector<std::string>{"bench", "doorway", "door"}}) {
            SCOPED_TRACE(std::string(m == TOUCHSCREEN ? "touch" : "pad") + ", " + order.front() +
                         " first");
            mode->set(m);
            // A mode change followed by an update clears the previous pass's labels; the signal is
            // then removed so it does not reset them again.
            content.emit(Key::input_mode_changed);
            interface.update_active_objects(page());
            content.remove(Key::input_mode_changed);
            active_list(order);
            active(order.back());
            interface.update_active_objects(page());
            // and with the current one changed, zoomed at its new size
            for (const std::string& current :
                 {order.back(), std::string("door"), std::string("doorway")}) {
                active(current);
                interface.update_active_objects(page());
                // Finishes the zoom animations, including those on the doorway's "_pos" entities,
                // so label boxes are measured at their final size.
                finish({"door_label", "door_label_back", "doorway_label", "doorway_label_back",
                        "doorway_label_back_pos", "doorway_label_pos"});
                for (double t : {0.0, 1.0, 2.0, 3.0}) {
                    // Samples the sway at four clock times.
                    clock->set(10 + t);
                    // In controller mode a label that is not current is drawn at 0.75 size, and
                    // its box is measured at that size.
                    const double k_door = m == GAMEPAD && current != "door" ? 0.75 : 1;
                    const double k_way = m == GAMEPAD && current != "doorway" ? 0.75 : 1;
                    const Orvane::Box a = interface.label_box("door_label", k_door);
                    const Orvane::Box b = interface.label_box("doorway_label", k_way);
                    EXPECT_TRUE(a.ymax <= b.ymin || b.ymax <= a.ymin)
                        << "the labels meet: " << a.ymin << ".." << a.ymax << " and " << b.ymin
                        << ".." << b.ymax;
                }
            }
            // the door keeps its own point; the doorway stands above it
            EXPECT_LT(at("doorway_label_back").y(), at("door_label_back").y());
            // The door label keeps the game data's point; only the doorway moves up.
            EXPECT_NEAR(at("door_label", "base_global_position").y(), 400, 1e-9);
        }
}

// The layout's box of a label point: a plain label as it is drawn, 5 pixels of margin.
Screen_box box_of(const Content& content, const Point& p, const std::string& name) {
    // Width w + 10 and height 60 around p: for w = 100 at (900, 400) the box is 845..955 by
    // 370..430.
    const double w = Interface::label_width(content, name);
    return {p.x() - w / 2 - 5, p.y() - 30, p.x() + w / 2 + 5, p.y() + 30};
}

// The layout runs only on the room-loaded signal and takes it; labels that overlap are pushed
// apart, a lone label stays put, the original point is kept as "label_backup", and laying out
// again gives the same points.
TEST_F(Interface_object_labels_test, LayoutPushesOverlappingLabelsApartAndRepeatsTheSame) {
    object("lamp", "lamp", Point(900, 400));
    object("hatch", "hatch", Point(930, 420));
    object("note", "note", Point(1500, 400));
    interface.update_object_labels(); // no signal: nothing
    // Without the signal no layout runs, so no backup exists yet.
    EXPECT_FALSE(content.request<Component::Base>("lamp", "label_backup"));

    content.emit(Key::game_new_room_loaded);
    interface.update_object_labels();
    EXPECT_FALSE(content.signal(Key::game_new_room_loaded)) << "the signal is taken";
    const Point lamp = at("lamp", "label");
    const Point hatch = at("hatch", "label");
    EXPECT_FALSE(box_of(content, lamp, "lamp").meets(box_of(content, hatch, "hatch")));
    EXPECT_EQ(at("note", "label"), Point(1500, 400)) << "a label alone stays";
    EXPECT_EQ(at("lamp", "label_backup"), Point(900, 400));
    // The two overlapping labels move apart: the left one further left and the right one further
    // right.
    EXPECT_LT(lamp.x(), 900);
    EXPECT_GT(hatch.x(), 930);

    // a forced refresh lays out again from the game data's points: the same result
    content.emit(Key::interface_force_refresh);
    interface.update_object_labels();
    EXPECT_EQ(at("lamp", "label"), lamp);
    EXPECT_EQ(at("hatch", "label"), hatch);
}

// The layout keeps each label box 5 pixels inside the background's width, or 1920 with no
// background, and inside 0..1080 vertically; points already inside stay.
TEST_F(Interface_object_labels_test, LayoutBoundsEqualPointsAndOthersLeftAlone) {
    struct Case {
        const char* name;
        int background_width; // 0: none
        Point label;
        Point expected;
    };
    // "crate": a plain label as drawn, the text "Crate" at half size between its margins and
    // its two ends; half of it, and the 5-pixel margin
    const Image drawn_name("Crate_text", "image", content.get<Component::Font>(Key::interface_font),
                           "FFFFFF", "Crate");
    // Half the label box: a quarter of the full drawn width (text, margins and both end circles),
    // plus the 5-pixel margin.
    const double half = 0.25 * (drawn_name.width() + 2 * Interface::label_margin(Type::PLAIN) +
                                content.get<Image>(Key::left_circle_image)->width() +
                                content.get<Image>(Key::right_circle_image)->width()) +
                        5;
    // Checks that this sum matches Interface::label_width, so the expected points below rest on
    // the same width.
    ASSERT_DOUBLE_EQ(2 * (half - 5), Interface::label_width(content, "crate"));
    // With a 400-wide background, the label at 390 moves to 400 - 5 - half so that its box's right
    // end is at 395; top and bottom come out at 35 and 1045, 30 plus 5 from each edge.
    const std::vector<Case> cases = {
        {"past the background", 400, Point(390, 500), Point(400 - 5 - half, 500)},
        {"inside the background", 400, Point(200, 500), Point(200, 500)},
        {"no background: 1920", 0, Point(1910, 500), Point(1920 - 5 - half, 500)},
        {"left edge", 0, Point(10, 500), Point(5 + half, 500)},
        {"top edge", 0, Point(500, 0), Point(500, 35)},
        {"bottom edge", 0, Point(500, 1080), Point(500, 1045)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the background and the previous backup so each case lays out from its own point.
        content.remove(Key::background_image, true);
        if (c.background_width)
            content.set<Image>(Key::background_image, c.background_width, 100);
        object("crate", "crate", c.label);
        content.remove("crate", "label_backup", true);
        content.emit(Key::game_new_room_loaded);
        interface.update_object_labels();
        EXPECT_NEAR(at("crate", "label").x(), c.expected.x(), 1e-9);
        EXPECT_NEAR(at("crate", "label").y(), c.expected.y(), 1e-9);
    }

    // equal points of the game data are never pushed apart; relative labels, carried items
    // and unnamed entities are left alone
    content.remove(Key::background_image, true);
    content.remove("crate", "label_backup", true);
    object("crate", "crate", Point(800, 500));
    object("barrel", "barrel", Point(800, 500));
    // The "inventory_1" state marks a carried item, which the layout skips even though it is only
    // 10 pixels from the crate.
    object("key", "key", Point(810, 500), "inventory_1");
    // "stray" has a label point but no name, so it is left alone.
    content.set<Component::Absolute_position>("stray", "label", Point(805, 500), false);
    // A label point defined relative to another position is not moved either.
    content.set<Component::Relative_position>(
        "rope", "label", content.get<Component::Position>("crate", "label"), Vector(5, 0));
    text("rope", "name", "rope");
    text("rope", "state", "here");
    content.emit(Key::game_new_room_loaded);
    interface.update_object_labels();
    EXPECT_EQ(at("crate", "label"), Point(800, 500));
    EXPECT_EQ(at("barrel", "label"), Point(800, 500));
    EXPECT_EQ(at("key", "label"), Point(810, 500));
    EXPECT_EQ(at("stray", "label"), Point(805, 500));
    EXPECT_FALSE(content.request<Component::Base>("key", "label_backup"));
    EXPECT_FALSE(content.request<Component::Base>("rope", "label_backup"));
}

// Thirty labels in a background 150 wide cannot all fit, so the layout stops with overlaps left
// and, started again from the game data's points, ends with the same positions.
TEST_F(Interface_object_labels_test, LayoutStopsAfterAHundredRoundsWithOverlapsLeft) {
    // thirty labels in a room too narrow and too low for them: the overlaps never end
    content.set<Image>(Key::background_image, 150, 100);
    for (int i = 0; i < 30; ++i)
        object("box" + std::to_string(i), "crate", Point(75, 500 + i));
    content.emit(Key::game_new_room_loaded);
    interface.update_object_labels();
    std::vector<Point> first;
    bool overlaps = false;
    for (int i = 0; i < 30; ++i) {
        first.push_back(at("box" + std::to_string(i), "label"));
        // Checks every pair for overlap, using the same box as the layout.
        for (int j = 0; j < i; ++j)
            overlaps = overlaps || box_of(content, first[i], "crate")
                                       .meets(box_of(content, first[j], "crate"));
    }
    EXPECT_TRUE(overlaps);
    // it ended, and from the game data's points it ends the same way again
    content.emit(Key::game_new_room_loaded);
    interface.update_object_labels();
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(at("box" + std::to_string(i), "label"), first[i]);
}

} // namespace
} // namespace Orvane::System
