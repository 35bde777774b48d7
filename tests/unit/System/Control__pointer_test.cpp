// The pointer's hit test and idle play: which image a point hits as the images are drawn
// (camera, zoom, relative positions, scaled masks), the inventory strip, and what a click or a
// touch on the ground or an object does.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Config.h>
#include <Orvane/System/Control.h>

#include "support/Control_fixture.h"
#include "support/Picture.h"

namespace {

using namespace Orvane;
using S = Orvane::Status;
using Component::Collision_type;
using Orvane::Test::Control_world;

// The interface scale for one test, put back after it.
struct Interface_scale {
    // The scale lives in the global Config::interface_scale, which tab() reads, so this must be
    // built before any setup that draws the tab. The destructor writes 1.0 back rather than
    // whatever was set before, so the tests assume 1.0 is the default.
    explicit Interface_scale(double scale) { Config::interface_scale = scale; }
    ~Interface_scale() { Config::interface_scale = 1.0; }
};

// A 10 x 10 mask: 2 x 2 solid blocks in the corners, the rest clear.
const std::vector<std::string> corner_mask = {
    "##......##", "##......##", "..........", "..........", "..........",
    "..........", "..........", "..........", "##......##", "##......##",
};

// A pixel-perfect image of the corner mask at `at` (interface), drawn at `scale`.
void masked(Control_world& w, Point at, double scale) {
    // The `true` makes this an interface image, so neither camera position nor zoom moves it. Only
    // the scale changes which screen pixels fall on which mask pixels.
    w.image("sign", at, 10, Collision_type::PIXEL_PERFECT, true,
            Orvane::Test::masked_picture(corner_mask))
        ->set_scale(scale);
}

// A row of the hit-test table. An expected value of "" means the pointer hits no image at all.
struct Hit_case {
    const char* name;
    std::function<void(Control_world&)> setup;
    Point pointer;
    std::string expected;
    // the hit test's filter; every image when null
    std::function<bool(const std::string&)> accept = nullptr;
};

const std::vector<Hit_case> hit_cases = {
    {"depth 20 over depth 10",
     [](Control_world& w) {
         // The cases take the test picture as 10 x 10: a box at 100 covers 100 to 109, so 105 is
         // inside and 110 is outside. Depth decides the winner whatever order the images are added
         // in.
         w.image("a", {100, 100}, 10);
         w.image("b", {100, 100}, 20);
     },
     {105, 105}, "b"},
    {"depth 20 over depth 10, the other way round",
     [](Control_world& w) {
         // This swaps which entity has the higher depth, showing the result follows depth and not
         // the order of creation.
         w.image("a", {100, 100}, 20);
         w.image("b", {100, 100}, 10);
     },
     {105, 105}, "a"},
    {"the top one refused: the one below",
     [](Control_world& w) {
         // The filter rejects "b", so the search goes on to the next image down instead of
         // returning nothing.
         w.image("a", {100, 100}, 10);
         w.image("b", {100, 100}, 20);
     },
     {105, 105}, "a", [](const std::string& e) { return e != "b"; }},
    {"an image that is off is never hit",
     [](Control_world& w) {
         w.image("a", {100, 100}, 10);
         // on() is a writable reference, so setting it false here hides the top image and the
         // lower one wins.
         w.image("b", {100, 100}, 20)->on() = false;
     },
     {105, 105}, "a"},
    {"an UNCLICKABLE image is never hit",
     [](Control_world& w) {
         w.image("a", {100, 100}, 10);
         // UNCLICKABLE takes this image out of the hit test even though it is on and drawn above
         // "a".
         w.image("b", {100, 100}, 20, Collision_type::UNCLICKABLE);
     },
     {105, 105}, "a"},
    {"outside every box", [](Control_world& w) { w.image("a", {100, 100}, 10); }, {110, 105},
     ""},
    {"the box's left and top edges are in", [](Control_world& w) { w.image("a", {100, 100}, 10); },
     {100, 100}, "a"},
    {"a room image at 2500 with the camera at 1000 is at 1500",
     [](Control_world& w) {
         // Room images are drawn at position minus camera: 2500 - 1000 = 1500, so the pointer at
         // 1505 falls inside 1500 to 1509.
         w.camera({1000, 0});
         w.image("a", {2500, 300}, 10, Collision_type::BOX, false);
     },
     {1505, 305}, "a"},
    {"an interface image is not moved by the camera",
     [](Control_world& w) {
         // This is the same spot as the previous case, but as an interface image it stays at 2500,
         // so 1505 misses.
         w.camera({1000, 0});
         w.image("a", {2500, 300}, 10, Collision_type::BOX, true);
     },
     {1505, 305}, ""},
    {"zoom 2: a room image is drawn twice as far and twice as large",
     [](Control_world& w) {
         // At zoom 2 the room image is drawn at 200 and spans 20 pixels, 200 to 219, so 219 is its
         // last pixel.
         w.camera({0, 0}, 2.0);
         w.image("a", {100, 100}, 10, Collision_type::BOX, false);
     },
     {219, 219}, "a"},
    {"zoom 2: not where it would lie unzoomed",
     [](Control_world& w) {
         // The unzoomed box would cover 105, but the drawn one starts at 200.
         w.camera({0, 0}, 2.0);
         w.image("a", {100, 100}, 10, Collision_type::BOX, false);
     },
     {105, 105}, ""},
    {"zoom 2 leaves interface images alone",
     [](Control_world& w) {
         // At zoom 2 this interface image keeps its 100 to 109 box.
         w.camera({0, 0}, 2.0);
         w.image("a", {100, 100}, 10, Collision_type::BOX, true);
     },
     {105, 105}, "a"},
    {"a shaken camera: the box follows it by the fraction",
     [](Control_world& w) {
         // 1500 - 1007.5 = 492.5, so the box runs from 492.5 up to 502.5 and pixel 493 is its
         // first whole pixel.
         w.camera({1007.5, 0});
         w.image("a", {1500, 300}, 10, Collision_type::BOX, false);
     },
     {493, 300}, "a"},
    {"a shaken camera: the pixel it left is out",
     [](Control_world& w) {
         // Pixel 492 ends where the shifted box begins, so the fractional camera offset pushes it
         // out.
         w.camera({1007.5, 0});
         w.image("a", {1500, 300}, 10, Collision_type::BOX, false);
     },
     {492, 300}, ""},
    {"a camera moved down: room images are shown higher",
     [](Control_world& w) {
         // 300 - 40 = 260 vertically and 1500 - 1000 = 500 horizontally, so (505, 265) lies inside
         // the 10 x 10 box.
         w.camera({1000, 40});
         w.image("a", {1500, 300}, 10, Collision_type::BOX, false);
     },
     {505, 265}, "a"},
    {"a relative room position goes through the camera",
     [](Control_world& w) {
         w.camera({1000, 0});
         // The anchor is a room position (`false`), and the relative offset is added before the
         // camera: 2000 + 500 - 1000 = 1500.
         auto anchor = w.content.set<Component::Absolute_position>("anchor", "position",
                                                                   Point(2000, 300), false);
         w.content.set<Component::Image>("a", "image", Orvane::Test::control_picture(), 10,
                                         Collision_type::BOX);
         w.content.set<Component::Relative_position>("a", "position", anchor, Vector(500, 0));
     },
     {1505, 305}, "a"},
    {"an image's origin and scale place its box",
     [](Control_world& w) {
         // Scale 3 makes the box 30 x 30. Origin (0.5, 1.0) puts the anchor at the bottom centre,
         // so the box spans x 85 to 114 and y 70 to 99. That makes (114, 99) its bottom-right
         // pixel.
         auto image = w.image("a", {100, 100}, 10);
         image->set_relative_origin(0.5, 1.0);
         image->set_scale(3.0);
     },
     {114, 99}, "a"},
    // the corner mask at scale 1: the picture's own pixels
    {"scale 1, top-left corner", [](Control_world& w) { masked(w, {100, 100}, 1.0); },
     {100, 100}, "sign"},
    {"scale 1, bottom-right corner", [](Control_world& w) { masked(w, {100, 100}, 1.0); },
     {109, 109}, "sign"},
    {"scale 1, a clear pixel", [](Control_world& w) { masked(w, {100, 100}, 1.0); }, {102, 102},
     ""},
    {"scale 1, beside the box", [](Control_world& w) { masked(w, {100, 100}, 1.0); }, {110, 100},
     ""},
    // at 2 the picture covers 20 x 20: its last pixels lie beyond the mask's own size
    {"scale 2, top-left corner", [](Control_world& w) { masked(w, {100, 100}, 2.0); },
     {100, 100}, "sign"},
    {"scale 2, bottom-right corner", [](Control_world& w) { masked(w, {100, 100}, 2.0); },
     {119, 119}, "sign"},
    {"scale 2, top-right corner", [](Control_world& w) { masked(w, {100, 100}, 2.0); },
     {119, 100}, "sign"},
    {"scale 2, a clear pixel", [](Control_world& w) { masked(w, {100, 100}, 2.0); }, {104, 104},
     ""},
    {"scale 2, beside the box", [](Control_world& w) { masked(w, {100, 100}, 2.0); }, {120, 100},
     ""},
    // at 0.7 it covers 7 x 7: the last drawn pixel shows picture pixel 8
    {"scale 0.7, top-left corner", [](Control_world& w) { masked(w, {100, 100}, 0.7); },
     {100, 100}, "sign"},
    {"scale 0.7, bottom-right corner", [](Control_world& w) { masked(w, {100, 100}, 0.7); },
     {106, 106}, "sign"},
    {"scale 0.7, bottom-left corner", [](Control_world& w) { masked(w, {100, 100}, 0.7); },
     {100, 106}, "sign"},
    {"scale 0.7, a clear pixel", [](Control_world& w) { masked(w, {100, 100}, 0.7); }, {102, 102},
     ""},
    {"scale 0.7, beside the box", [](Control_world& w) { masked(w, {100, 100}, 0.7); },
     {107, 100}, ""},
};

// Each row gets a fresh world in idle mouse mode, so no state carries from one case to the next.
TEST(ControlPointerTest, TheHitTestMatchesTheDrawing) {
    for (const Hit_case& c : hit_cases) {
        SCOPED_TRACE(c.name);
        Control_world w(S::IDLE, Input_mode::MOUSE);
        c.setup(w);
        System::Control control(w.content);
        w.cursor(c.pointer);
        // The hit test takes the cursor's Position component and returns the hit image's entity
        // name, or "" for none.
        auto cursor = w.content.get<Component::Position>("Cursor", "position");
        const std::string hit =
            control.first_collision(cursor, [&](std::shared_ptr<Component::Image> image) {
                return !c.accept || c.accept(image->entity());
            });
        EXPECT_EQ(hit, c.expected);
    }
}

// One frame of idle pointer play.
struct Idle_case {
    // The name is also passed to SCOPED_TRACE, so a failing check shows which row it came from.
    const char* name;
    Input_mode mode;
    // The interface scale is set before the world is built and holds until the case has been
    // checked.
    double scale;
    // Setup runs after control.init() and before the single control.run(), so it acts as the input
    // for that one frame.
    std::function<void(Control_world&)> setup;
    std::function<void(Control_world&)> check;
};

// The inventory's tab as the interface builds it: already at the interface scale.
void tab(Control_world& w, int width) {
    // The tab's top lies at 1080 - 50 * scale: 1030 at scale 1 and 980 at scale 2. The cases show
    // that top row itself stays idle, while one pixel lower is on the tab. Callers pass a width
    // already multiplied by the scale, 300 or 600. The depth 1000000 puts the tab above room
    // objects at depth 100.
    w.image("Inventory_label_background", {0, 1080 - 50 * Config::interface_scale}, 1000000,
            Collision_type::BOX, true, Orvane::Test::texture_less_picture(width, 50));
}

// A room object: named, state "default", a 10 x 10 box image at `at`.
void object(Control_world& w, const std::string& id, Point at) {
    // Objects sit at depth 100 in room space. The name and a "default" state are what the hover
    // cases below depend on: the "item" case marks rope as an item by changing this state to
    // "inventory_rope".
    w.image(id, at, 100, Collision_type::BOX, false);
    w.content.set<Component::Simple<std::string>>(id, "name", id);
    w.content.set<Component::Simple<std::string>>(id, "state", std::string("default"));
}

// Every case built from this helper draws a 300-wide tab first, so strip and tab checks all share
// the same layout. A click gives a click event, while the default gives only a cursor move.
std::function<void(Control_world&)> pointer_at(Point p, bool click = false) {
    return [p, click](Control_world& w) {
        tab(w, 300);
        if (click)
            w.click(p);
        else
            w.cursor(p);
    };
}

std::function<void(Control_world&)> expect_status(S expected) {
    return [expected](Control_world& w) { EXPECT_EQ(w.status->value(), expected); };
}

// The cases show that below y 1070 the strip counts as inventory, with 1070 itself still idle and
// 1070.5 already inside.
const std::vector<Idle_case> idle_cases = {
    {"y 1070 is above the strip", Input_mode::MOUSE, 1.0, pointer_at({1500, 1070}),
     expect_status(S::IDLE)},
    {"y 1070.5 is in the strip", Input_mode::MOUSE, 1.0, pointer_at({1500, 1070.5}),
     expect_status(S::IN_INVENTORY)},
    {"(299, 1031) is on the tab", Input_mode::MOUSE, 1.0, pointer_at({299, 1031}),
     expect_status(S::IN_INVENTORY)},
    {"(300, 1031) is beside it", Input_mode::MOUSE, 1.0, pointer_at({300, 1031}),
     expect_status(S::IDLE)},
    {"(1500, 1075) is in the strip", Input_mode::MOUSE, 1.0, pointer_at({1500, 1075}),
     expect_status(S::IN_INVENTORY)},
    {"(10, 1030) is above the tab", Input_mode::MOUSE, 1.0, pointer_at({10, 1030}),
     expect_status(S::IDLE)},
    {"hovering the strip opens the bar without cancelling", Input_mode::MOUSE, 1.0,
     pointer_at({1500, 1075}),
     [](Control_world& w) {
         // Hovering alone changes the status but must not cancel a walk that is under way.
         EXPECT_EQ(w.status->value(), S::IN_INVENTORY);
         EXPECT_FALSE(w.signalled("Cancel", "action"));
     }},
    {"a click in the strip opens the bar and cancels the walk", Input_mode::MOUSE, 1.0,
     pointer_at({1500, 1075}, true),
     [](Control_world& w) {
         // A click in the strip cancels the current action but is not passed on as a walk, so
         // Cursor "clicked" stays unsignalled.
         EXPECT_EQ(w.status->value(), S::IN_INVENTORY);
         EXPECT_TRUE(w.signalled("Cancel", "action"));
         EXPECT_FALSE(w.signalled("Cursor", "clicked"));
     }},
    // at scale 2 the tab is built 600 wide and 100 high, its own scale 1
    {"scale 2: on the drawn tab", Input_mode::MOUSE, 2.0,
     [](Control_world& w) {
         // At scale 2 the tab is 600 x 100 starting at y 980, so (599, 990) is its last column.
         tab(w, 600);
         w.cursor({599, 990});
     },
     expect_status(S::IN_INVENTORY)},
    {"scale 2: beside the drawn tab", Input_mode::MOUSE, 2.0,
     [](Control_world& w) {
         tab(w, 600);
         w.cursor({600, 990});
     },
     expect_status(S::IDLE)},
    {"scale 2: not as far as twice the drawn tab", Input_mode::MOUSE, 2.0,
     [](Control_world& w) {
         tab(w, 600);
         // 1100 lies within twice 600 but beyond the drawn 600, so the tab's width is not scaled a
         // second time.
         w.cursor({1100, 990});
     },
     expect_status(S::IDLE)},
    {"scale 2: above the drawn tab", Input_mode::MOUSE, 2.0,
     [](Control_world& w) {
         tab(w, 600);
         w.cursor({10, 980});
     },
     expect_status(S::IDLE)},
    {"hovering an object makes it active", Input_mode::MOUSE, 1.0,
     [](Control_world& w) {
         // Hovering makes the object active but leaves the status idle, so no verbs open.
         object(w, "rope", {500, 500});
         w.cursor({505, 505});
     },
     [](Control_world& w) {
         EXPECT_EQ(w.text("Interface", "active_object"), "rope");
         EXPECT_EQ(w.status->value(), S::IDLE);
     }},
    {"hovering nothing drops the active object", Input_mode::MOUSE, 1.0,
     [](Control_world& w) {
         object(w, "rope", {500, 500});
         // A leftover active object is cleared once the pointer is over nothing.
         w.content.set<Component::Simple<std::string>>("Interface", "active_object", "rope");
         w.cursor({600, 505});
     },
     [](Control_world& w) { EXPECT_FALSE(w.has("Interface", "active_object")); }},
    {"an unnamed image, a no_interact object, an item: not hovered", Input_mode::MOUSE, 1.0,
     [](Control_world& w) {
         // Three images share one spot: sky has no name, gull is marked no_interact, and rope's
         // state marks it as an item. None of them may become active.
         w.image("sky", {500, 500}, 10, Collision_type::BOX, false);
         object(w, "gull", {500, 500});
         w.content.emit("gull", "no_interact");
         object(w, "rope", {500, 500});
         w.content.get<Component::Simple<std::string>>("rope", "state")->set("inventory_rope");
         w.cursor({505, 505});
     },
     [](Control_world& w) { EXPECT_FALSE(w.has("Interface", "active_object")); }},
    {"a ground click walks there", Input_mode::MOUSE, 1.0,
     [](Control_world& w) { w.click({700, 700}); },
     [](Control_world& w) {
         // A ground click cancels the current action and emits Cursor "clicked" again as the walk
         // order. No click sound plays.
         EXPECT_TRUE(w.signalled("Cancel", "action"));
         EXPECT_TRUE(w.signalled("Cursor", "clicked")) << "emitted again for the walk";
         EXPECT_FALSE(w.signalled("Click", "play_sound"));
         EXPECT_EQ(w.status->value(), S::IDLE);
     }},
    {"a ground click with an item held only puts it back", Input_mode::MOUSE, 1.0,
     [](Control_world& w) {
         // Holding an item turns a ground click into putting the item back. It clears
         // source_object, starts no walk and triggers no action.
         w.hold("key");
         w.click({700, 700});
     },
     [](Control_world& w) {
         EXPECT_TRUE(w.signalled("Cancel", "action"));
         EXPECT_FALSE(w.signalled("Cursor", "clicked"));
         EXPECT_FALSE(w.has("Interface", "source_object"));
         EXPECT_EQ(w.triggered(), "<none>");
     }},
    {"a click on an object opens its verbs", Input_mode::MOUSE, 1.0,
     [](Control_world& w) {
         // Clicking an object opens the verb choice for it and clears the hover highlight. It
         // plays the click sound and does not walk.
         object(w, "rope", {500, 500});
         w.click({505, 505});
     },
     [](Control_world& w) {
         EXPECT_EQ(w.status->value(), S::ACTION);
         EXPECT_EQ(w.text("Interface", "action_choice_target"), "rope");
         EXPECT_TRUE(w.signalled("Click", "play_sound"));
         EXPECT_FALSE(w.has("Interface", "active_object"));
         EXPECT_FALSE(w.signalled("Cursor", "clicked"));
     }},
    {"a walk-to object goes at once", Input_mode::MOUSE, 1.0,
     [](Control_world& w) {
         object(w, "exit", {500, 500});
         // exit_goto carries a "right" Boolean. With its action registered, the click fires
         // exit_goto directly and the status stays idle, so no verb choice opens.
         w.content.set<Component::Boolean>("exit_goto", "right", true);
         w.action("exit_goto");
         w.click({505, 505});
     },
     [](Control_world& w) {
         EXPECT_EQ(w.triggered(), "exit_goto");
         EXPECT_EQ(w.status->value(), S::IDLE) << "no verbs";
         EXPECT_TRUE(w.signalled("Click", "play_sound"));
     }},
    {"a walk-to object without its own action: Default_goto", Input_mode::MOUSE, 1.0,
     [](Control_world& w) {
         object(w, "exit", {500, 500});
         // Here the flag is false and no exit_goto action is registered, so the click falls back
         // to Default_goto, which run_idle registers.
         w.content.set<Component::Boolean>("exit_goto", "right", false);
         w.click({505, 505});
     },
     [](Control_world& w) { EXPECT_EQ(w.triggered(), "Default_goto"); }},
    {"the key on the door: door_inventory_key", Input_mode::MOUSE, 1.0,
     [](Control_world& w) {
         object(w, "door", {500, 500});
         // The action name joins target, "_inventory_" and the held item: door + key gives
         // door_inventory_key.
         w.action("door_inventory_key");
         w.hold("key");
         w.click({505, 505});
     },
     [](Control_world& w) {
         EXPECT_EQ(w.triggered(), "door_inventory_key");
         EXPECT_EQ(w.text("Click", "target"), "door");
         EXPECT_TRUE(w.signalled("Click", "play_sound"));
         EXPECT_FALSE(w.has("Interface", "source_object"));
         EXPECT_EQ(w.status->value(), S::IDLE);
     }},
    {"the key on a door without that action: Default_inventory", Input_mode::MOUSE, 1.0,
     [](Control_world& w) {
         object(w, "door", {500, 500});
         // Without door_inventory_key the click falls back to Default_inventory, with Click
         // "target" still set to door.
         w.hold("key");
         w.click({505, 505});
     },
     [](Control_world& w) {
         EXPECT_EQ(w.triggered(), "Default_inventory");
         EXPECT_EQ(w.text("Click", "target"), "door");
     }},
    {"an item held: a walk-to object is not offered", Input_mode::MOUSE, 1.0,
     [](Control_world& w) {
         object(w, "exit", {500, 500});
         // While an item is held the exit is not taken, and the held item is still put back.
         w.content.set<Component::Boolean>("exit_goto", "right", true);
         w.hold("key");
         w.click({505, 505});
     },
     [](Control_world& w) {
         EXPECT_EQ(w.triggered(), "<none>");
         EXPECT_FALSE(w.has("Interface", "source_object")) << "a click beside: put back";
     }},
    {"a touch at y 1031 opens the bar", Input_mode::TOUCHSCREEN, 1.0,
     [](Control_world& w) { w.click({900, 1031}); }, expect_status(S::IN_INVENTORY)},
    {"a touch at y 1030 walks", Input_mode::TOUCHSCREEN, 1.0,
     [](Control_world& w) { w.click({900, 1030}); },
     [](Control_world& w) {
         EXPECT_EQ(w.status->value(), S::IDLE);
         EXPECT_TRUE(w.signalled("Cursor", "clicked"));
     }},
    {"without a touch nothing is acted on", Input_mode::TOUCHSCREEN, 1.0,
     [](Control_world& w) { w.cursor({900, 1031}); }, expect_status(S::IDLE)},
};

// Objects within the player's reach for touch play: door (its label image door_label over it)
// and crate, both beside mara.
void within_reach(Control_world& w) {
    w.object_at("door", 50, 0, 300);
    w.object_at("crate", -50, 0, 700);
    for (const char* id : {"door", "crate"}) {
        // These images are switched to box collision and turned on, since the touch cases need
        // both to be hit at the pointer.
        w.content.get<Component::Image>(id, "image")->set_collision(Collision_type::BOX);
        w.content.get<Component::Image>(id, "image")->on() = true;
    }
    // door_label is an interface image above the tab's depth. A touch on it acts on door, not on
    // the label itself.
    w.image("door_label", {1200, 100}, 1000005);
    // This flag lets the first touch case show that a touch clears not_moved_yet.
    w.content.emit("Player", "not_moved_yet");
}

const std::vector<Idle_case> touch_cases = {
    {"a touch on door_label acts on door", Input_mode::TOUCHSCREEN, 1.0,
     [](Control_world& w) {
         within_reach(w);
         w.click({1205, 105});
     },
     [](Control_world& w) {
         EXPECT_EQ(w.status->value(), S::ACTION);
         EXPECT_EQ(w.text("Interface", "action_choice_target"), "door");
         EXPECT_FALSE(w.has("Player", "not_moved_yet")) << "a touch counts as moving";
     }},
    {"a touch on an object within reach", Input_mode::TOUCHSCREEN, 1.0,
     [](Control_world& w) {
         within_reach(w);
         w.click({705, 305});
     },
     [](Control_world& w) {
         EXPECT_EQ(w.text("Interface", "action_choice_target"), "crate");
     }},
    {"a touch on an object out of reach walks", Input_mode::TOUCHSCREEN, 1.0,
     [](Control_world& w) {
         within_reach(w);
         object(w, "lamp", {100, 100});
         // Lamp is not one of the within-reach objects, so touching it walks there instead of
         // opening its verbs.
         w.click({105, 105});
     },
     [](Control_world& w) {
         EXPECT_EQ(w.status->value(), S::IDLE);
         EXPECT_TRUE(w.signalled("Cursor", "clicked"));
     }},
};

// Order matters: the scale comes first because tab() reads it. The two fallback actions are
// registered before anything else. Control is built and initialised before setup, so setup's
// clicks and images are seen only by the one run() call. The scale is reset when this function
// returns, after the check.
void run_idle(const Idle_case& c) {
    SCOPED_TRACE(c.name);
    const Interface_scale scale(c.scale);
    Control_world w(S::IDLE, c.mode);
    w.action("Default_goto");
    w.action("Default_inventory");
    System::Control control(w.content);
    control.init();
    c.setup(w);
    control.run();
    c.check(w);
}

// Both tables go through the same runner, each case in its own fresh world.
TEST(ControlPointerTest, IdlePointerPlay) {
    for (const Idle_case& c : idle_cases)
        run_idle(c);
    for (const Idle_case& c : touch_cases)
        run_idle(c);
}

} // namespace
