/*
 * Tests the action selector: up to four verb buttons with labels that the interface shows around a
 * target. Cases choose its type from game status, input mode and idle time. Others check which
 * verbs fill the four slots and which button faces they show for each controller brand, and when a
 * request reuses verbs, rebuilds them or fades them out under "_old" names. The rest check
 * placement at the screen edges, in the inventory bar and beside menu pages. The fixture sets the
 * clock and the last-input time to 1000, so idle ages are differences from that, and picture_of
 * compares a button's face with a probe label of the given text.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/GUI_animation.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Menu.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/System/Interface.h>
#include <Orvane/Third_party/Gamepad.h>

#include "support/Interface_fixture.h"

namespace Orvane::System {
namespace {

using Component::Group;
using Component::Image;
using Component::Position;
using Selector = Interface::Selector_type;

// Fixture with a clock and last-input time of 1000, a default target "box" and helpers for
// controllers, slots and button faces.
class Interface_selector_test : public Orvane::Test::Interface_fixture {
  protected:
    void SetUp() override {
        Interface_fixture::SetUp();
        interface.init();
        clock->set(1000);
        // With the last input at the current time the player counts as just active, which tests
        // lower to make them idle.
        latest_active->set(1000);
        // "box" is the default verb target; its label point is where the room selector appears.
        content.set<Component::Absolute_position>("box", "label", Point(900, 500), false);
    }
    void use_controller(const std::string& name) {
        mode->set(GAMEPAD);
        // The Gamepad "id" text names the entity whose gamepad component describes the controller
        // in use; its name picks the button faces.
        text("Gamepad", "id", "1:2");
        content.set<Component::Simple<Gamepad_info>>("1:2", "gamepad", Gamepad_info(1, 2, name));
    }
    void choose_verb_for(const std::string& target, Status status = Status::ACTION) {
        // The target must be set before the status is pushed; without it, ACTION makes the
        // interface exit, as the death test shows.
        text("Interface", "action_choice_target", target);
        game_status->push(status);
    }
    std::vector<std::string> slots() const { return slots_of(interface); }
    // Reads the four slots in order; an empty string means an empty slot.
    static std::vector<std::string> slots_of(const Interface& interface) {
        return {interface.action_slot(0), interface.action_slot(1), interface.action_slot(2),
                interface.action_slot(3)};
    }
    // The picture that a label of this text shows.
    Third_party::SDL::Image_handle picture_of(const std::string& words) {
        // Builds or replaces the "probe" label with these words; tests compare image handles to
        // check that a button shows the same picture as this text.
        interface.create_label("probe", words, Interface::Label_type::OPAQUE,
                               Component::Collision_type::BOX, 1);
        return image("probe")->core();
    }
    // Ends the glides of the verbs' buttons, as 0.25 seconds of animation frames would.
    void finish_glides() { finish_glides_of(interface); }
    void finish_glides_of(const Interface& shown) {
        for (const auto& slot : slots_of(shown))
            if (auto glide = content.request<Component::GUI_animation>(slot + "_button",
                                                                       "animation"))
                glide->update(clock->value() + 1);
    }
    Point button(const std::string& key) { return at(key + "_button", "global_position"); }
    static void expect_near(const Point& got, const Point& want, double tolerance) {
        EXPECT_NEAR(got.x(), want.x(), tolerance) << to_string(got) << " vs " << to_string(want);
        EXPECT_NEAR(got.y(), want.y(), tolerance) << to_string(got) << " vs " << to_string(want);
    }
};

// Picks the selector type, and the object it points at, from the mode, the status, the idle time,
// the age of the first-idle mark, the launch signal and whether a menu page stands.
TEST_F(Interface_selector_test, TypeByStatusModeAndIdleness) {
    struct Case {
        const char* name;
        Input_mode input;
        Status status;
        // Subtracted from the clock's 1000 to set the time of the last input.
        double idle;                   // seconds since the last input
        std::optional<double> first;   // age of First_idle:time
        bool just_launched;
        Selector type;
        std::string id;
        bool first_kept;
        bool page = false; // the menu system's record says a page stands
    };
    // Idle needs strictly more than 5 seconds; a first-idle mark under 60 seconds old shows the
    // idle verbs and is kept, and at 60 it is dropped; the mouse never gets idle verbs.
    const std::vector<Case> cases = {
        {"idle 5 s exactly", GAMEPAD, Status::IDLE, 5.0, {}, false, Selector::NONE, "", false},
        {"idle 5.1 s", GAMEPAD, Status::IDLE, 5.1, {}, false, Selector::IDLE, "door", false},
        {"first idle 59 s old", GAMEPAD, Status::IDLE, 0, 59.0, false, Selector::IDLE, "door",
         true},
        {"first idle 60 s old", GAMEPAD, Status::IDLE, 0, 60.0, false, Selector::NONE, "", false},
        {"first idle 60 s old, idle", GAMEPAD, Status::IDLE, 10, 60.0, false, Selector::IDLE,
         "door", false},
        {"just launched", GAMEPAD, Status::IDLE, 0, {}, true, Selector::IDLE, "door", false},
        {"just launched, old first idle kept", GAMEPAD, Status::IDLE, 0, 70.0, true,
         Selector::IDLE, "door", true},
        {"inventory open", GAMEPAD, Status::IN_INVENTORY, 0, {}, false, Selector::IN_INVENTORY,
         "door", false},
        {"verb", GAMEPAD, Status::ACTION, 0, {}, false, Selector::ACTION_CHOICE, "box", false},
        {"second object", GAMEPAD, Status::OBJECT, 0, {}, false, Selector::OKNOTOK, "", false},
        {"window", GAMEPAD, Status::IN_WINDOW, 0, {}, false, Selector::OKNOTOK, "", false},
        {"code", GAMEPAD, Status::IN_CODE, 0, {}, false, Selector::OKNOTOK, "", false},
        {"menu", GAMEPAD, Status::IN_MENU, 0, {}, false, Selector::OKCONTINUE, "", false, true},
        // the frame Control asks for a page, before the menu system records it
        {"menu asked for", GAMEPAD, Status::IN_MENU, 0, {}, false, Selector::NONE, "", false},
        {"pause over a page", GAMEPAD, Status::PAUSE, 0, {}, false, Selector::OKCONTINUE, "",
         false, true},
        {"pause over play", GAMEPAD, Status::PAUSE, 0, {}, false, Selector::NONE, "", false},
        {"item verb", GAMEPAD, Status::INVENTORY_ACTION, 0, {}, false, Selector::NONE, "", false},
        {"mouse idle", MOUSE, Status::IDLE, 100, {}, true, Selector::NONE, "", false},
        {"mouse verb", MOUSE, Status::ACTION, 0, {}, false, Selector::ACTION_CHOICE, "box",
         false},
        {"touch item verb", TOUCHSCREEN, Status::INVENTORY_ACTION, 0, {}, false,
         Selector::INVENTORY_ACTION_CHOICE, "box", false},
        {"mouse in menu", MOUSE, Status::IN_MENU, 0, {}, false, Selector::NONE, "", false, true},
    };
    content.set<Component::Absolute_position>("box", "position", Point(300, 1000));
    text("Interface", "active_object", "door");
    text("Interface", "action_choice_target", "box");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Interface fresh(content);
        mode->set(c.input);
        if (c.status != Status::IDLE)
            game_status->push(c.status);
        // latest_active = 1000 - idle puts the last input that many seconds before now.
        latest_active->set(1000 - c.idle);
        content.remove("First_idle", "time", true);
        if (c.first)
            content.set<Component::Simple<double>>("First_idle", "time", 1000 - *c.first);
        content.remove("Game", "just_launched", true);
        // The launch signal is cleared and set per case, so only "just launched" cases see it.
        if (c.just_launched)
            content.emit("Game", "just_launched");
        // The idle verbs take this signal; every other type leaves it, which the check below
        // relies on.
        content.emit("Player", "not_moved_yet");
        Page_record record;
        record.stands = c.page;
        // The menu system's record decides whether a page stands, so IN_MENU alone gives no
        // selector until it says so.
        content.set<Component::Simple<Page_record>>(Key::page_record, record);

        fresh.update_action_selector(page());
        EXPECT_EQ(fresh.selector_type(), c.type);
        EXPECT_EQ(fresh.selector_id(), c.id);
        // The mark survives when the case keeps it, or when a launch came with an old mark.
        EXPECT_EQ(bool(content.request<Component::Base>("First_idle", "time")),
                  c.first_kept || (c.first && c.just_launched));
        EXPECT_EQ(content.signal("Player", "not_moved_yet"), c.type != Selector::IDLE);
        if (c.status != Status::IDLE)
            game_status->pop();
        // Clears the selector so the fresh Interface of the next case starts from nothing.
        fresh.reset_action_selector();
    }
}

// With no object, the idle verbs are buttons without text, faded to alpha 128, except the
// inventory verb, which stays lit with its label.
TEST_F(Interface_selector_test, IdleVerbsWithoutAnObjectAreFadedButtonsWithoutText) {
    use_controller("Xbox Wireless Controller");
    latest_active->set(990);
    interface.update_action_selector(page());
    EXPECT_EQ(slots(), (std::vector<std::string>{"Default_move", "Default_look",
                                                 "Default_inventory", "Default_take"}));
    for (const char* verb : {"Default_take", "Default_look", "Default_move"}) {
        SCOPED_TRACE(verb);
        EXPECT_FALSE(content.request<Group>(std::string(verb) + "_label", "group"));
        EXPECT_FALSE(image(std::string(verb) + "_button")->on());
        EXPECT_EQ(image(std::string(verb) + "_button_back")->alpha(), 128);
    }
    // Xbox faces: take is X, look B, move Y, inventory A.
    EXPECT_EQ(image("Default_take_button")->core(), picture_of("X"));
    EXPECT_EQ(image("Default_look_button")->core(), picture_of("B"));
    EXPECT_EQ(image("Default_move_button")->core(), picture_of("Y"));
    EXPECT_TRUE(image("Default_inventory_button")->on());
    EXPECT_EQ(image("Default_inventory_button")->core(), picture_of("A"));
    EXPECT_EQ(image("Default_inventory_button_back")->alpha(), 255);
    EXPECT_EQ(image("Default_inventory_label")->core(), picture_of("Inventory it"));

    // the controller's corner: the verbs stand around the anchor without gliding, raised as
    // much as keeps the lowest label 20 pixels above the bottom edge
    const Point anchor = at("Gamepad_action_selector");
    // The buttons stand around a centre 40 pixels above the inventory button: take 40 to its left,
    // move 40 above.
    const Point centre = button("Default_inventory") - Vector(0, 40);
    EXPECT_LE(centre.y(), anchor.y());
    // The inventory label's background, its centre plus 30, stays at or above 1060.
    EXPECT_LE(at("Default_inventory_label_back").y() + 25 + 5, 1060 + 1e-9);
    expect_near(button("Default_take"), centre + Vector(-40, 0), 10.01);
    expect_near(button("Default_move"), centre + Vector(0, -40), 10.01);

    text("Interface", "active_object", "door");
    interface.update_action_selector(page());
    // Once an object is active, slot 1 holds its "Action" verb with a label.
    EXPECT_EQ(interface.action_slot(1), "door_Action");
    EXPECT_EQ(image("door_Action_label")->core(), picture_of("Action"));
    EXPECT_TRUE(image("door_Action_button")->on());
}

// Which slot holds Ok and which Cancel depends on the controller: Xbox and PlayStation put Ok in
// slot 2 and Cancel in slot 1, Nintendo swaps them, and the mouse uses the Xbox sides with no face
// pictures.
TEST_F(Interface_selector_test, OkAndCancelSidesFollowTheController) {
    struct Case {
        const char* name;
        std::optional<std::string> controller; // none: the mouse
        std::size_t ok_slot;
        std::string ok_text;
        std::size_t cancel_slot;
        std::string cancel_text;
    };
    const std::vector<Case> cases = {
        {"Xbox", "Xbox Wireless Controller", 2, "A", 1, "B"},
        {"Nintendo", "Nintendo Switch Pro Controller", 1, "A", 2, "B"},
        {"PlayStation", "PS4 Controller", 2, "Playstation_cross", 1, "Playstation_circle"},
        {"mouse, Nintendo plugged", {}, 2, "", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.controller) {
            use_controller(*c.controller);
        } else {
            use_controller("Nintendo Switch Pro Controller");
            // A Nintendo pad stays plugged in while the mouse is used, to show the plugged pad
            // does not decide the sides.
            mode->set(MOUSE);
        }
        Interface fresh(content);
        fresh.set_action_selector(Selector::OKNOTOK, "");
        EXPECT_EQ(fresh.action_slot(c.ok_slot), "oknotok_Ok");
        EXPECT_EQ(fresh.action_slot(c.cancel_slot), "oknotok_Cancel");
        for (const auto& [key, words] : {std::pair{std::string("oknotok_Ok"), c.ok_text},
                                         std::pair{std::string("oknotok_Cancel"), c.cancel_text}}) {
            // Empty words mean no button image at all; PlayStation faces are shared images named
            // after the symbol.
            if (words.empty())
                EXPECT_FALSE(image(key + "_button"));
            else if (words.starts_with("Playstation_"))
                EXPECT_EQ(image(key + "_button")->core(), image(words)->core());
            else
                EXPECT_EQ(image(key + "_button")->core(), picture_of(words));
        }
        EXPECT_EQ(image("oknotok_Cancel_label")->core(), picture_of("Cancel"));
        // Continue takes the cancel slot and Ok keeps the ok slot.
        fresh.set_action_selector(Selector::OKCONTINUE, "");
        EXPECT_EQ(fresh.action_slot(c.cancel_slot), "okcontinue_Continue");
        EXPECT_EQ(fresh.action_slot(c.ok_slot), "okcontinue_Ok");
        fresh.reset_action_selector();
    }
}

// The selector tracks the controller in use even for an identical request.
TEST_F(Interface_selector_test, VerbsShownNameTheButtonsOfTheControllerInUseAtOnce) {
    // the same request, no refresh asked for: another controller in use, or the one in use
    // given the other confirm side, builds the verbs again with its buttons
    struct Case {
        const char* name;
        Selector type;
        std::string id;
    };
    const std::vector<Case> cases = {
        {"play", Selector::IDLE, "door"},
        {"inventory", Selector::IN_INVENTORY, "key"},
        {"window or second object", Selector::OKNOTOK, ""},
        {"over a page", Selector::OKCONTINUE, ""},
        {"verbs of an object", Selector::ACTION_CHOICE, "box"},
    };
    content.set<Component::Absolute_position>("box", "position", Point(900, 600));
    inventory->add("key");
    using Pad = Component::Simple<Gamepad_info>;
    // The face images of every filled slot, in slot order.
    const auto faces = [&](const Interface& shown) {
        std::vector<Third_party::SDL::Image_handle> out;
        for (const std::string& slot : slots_of(shown))
            if (!slot.empty())
                out.push_back(image(slot + "_button")->core());
        return out;
    };
    // True when any shown face is this picture.
    const auto names = [](const std::vector<Third_party::SDL::Image_handle>& shown,
                          const Third_party::SDL::Image_handle& face) {
        return std::count(shown.begin(), shown.end(), face) > 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        use_controller("Xbox Wireless Controller");
        Interface fresh(content);
        fresh.set_action_selector(c.type, c.id);
        const auto letter_a = picture_of("A");
        EXPECT_TRUE(names(faces(fresh), letter_a));

        // a PlayStation pad plugged in: the input system makes it the one in use
        text("Gamepad", "id", "3:4");
        content.set<Pad>("3:4", "gamepad", Gamepad_info(3, 4, "PS4 Controller"));
        fresh.set_action_selector(c.type, c.id);
        const auto cross = image("Playstation_cross")->core();
        EXPECT_TRUE(names(faces(fresh), cross)) << "the verbs still name the Xbox pad's buttons";
        EXPECT_FALSE(names(faces(fresh), letter_a));

        // the Xbox pad in use again, now with its confirm button on the right
        text("Gamepad", "id", "1:2");
        Gamepad_info right = content.get<Pad>("1:2", "gamepad")->value();
        // With the confirm button not at the bottom, the Xbox pad's Ok and Cancel swap slots, so
        // the verbs must be built again.
        right.ok_down = false;
        content.set<Pad>("1:2", "gamepad", right);
        fresh.set_action_selector(c.type, c.id);
        EXPECT_TRUE(names(faces(fresh), letter_a));
        EXPECT_FALSE(names(faces(fresh), cross));
        if (c.type == Selector::OKNOTOK) {
            EXPECT_EQ(fresh.action_slot(1), "oknotok_Ok");
            EXPECT_EQ(fresh.action_slot(2), "oknotok_Cancel");
        }
        fresh.reset_action_selector(false);
    }
}

// With a single item the combine verb is a faded placeholder and slot 2 holds Cancel; a second
// item gives a real combine verb with a label.
TEST_F(Interface_selector_test, InventoryVerbsCombineOnlyWithTwoItemsAndCancelBelow) {
    use_controller("Nintendo Switch Pro Controller");
    inventory->add("key");
    interface.set_action_selector(Selector::IN_INVENTORY, "key");
    EXPECT_EQ(slots(),
              (std::vector<std::string>{"key_use", "key_look", "key_Cancel", "Default_combine"}));
    // Nintendo's cancel face is B.
    EXPECT_EQ(image("key_Cancel_button")->core(), picture_of("B"));
    EXPECT_EQ(image("Default_combine_button_back")->alpha(), 128);

    inventory->add("rope");
    interface.set_action_selector(Selector::IN_INVENTORY, "rope");
    EXPECT_EQ(interface.action_slot(3), "rope_combine");
    EXPECT_TRUE(content.request<Group>("rope_combine_label", "group"));
}

TEST_F(Interface_selector_test, SameRequestRebuildsNothingUnlessRefreshIsForced) {
    interface.set_action_selector(Selector::ACTION_CHOICE, "box");
    // The group pointer identifies this build of the verb; a rebuild gives a different pointer.
    auto group = content.get<Group>("box_take_label", "group");
    interface.set_action_selector(Selector::ACTION_CHOICE, "box");
    EXPECT_EQ(content.get<Group>("box_take_label", "group"), group);
    content.emit("Interface", "force_refresh");
    interface.set_action_selector(Selector::ACTION_CHOICE, "box");
    auto rebuilt = content.get<Group>("box_take_label", "group");
    EXPECT_NE(rebuilt, group);
    // the verbs built again take the old ones' place at once: fading, those would lie under
    // them
    EXPECT_FALSE(image("box_take_label_old"));

    // another target: the old verbs go, the new ones come
    interface.set_action_selector(Selector::ACTION_CHOICE, "door");
    EXPECT_FALSE(content.request<Group>("box_take_label", "group"));
    EXPECT_FALSE(image("box_take_label_old"));
    EXPECT_EQ(interface.action_slot(3), "door_take");

    // nothing in their place: the verbs fade out under other names, and verbs built before the
    // fade is over take it away
    interface.set_action_selector(Selector::NONE, "");
    EXPECT_TRUE(image("door_take_label_old"));
    EXPECT_TRUE(image("door_take_button_back_old"));
    interface.set_action_selector(Selector::ACTION_CHOICE, "door");
    EXPECT_FALSE(image("door_take_label_old"));
    EXPECT_FALSE(image("door_take_button_back_old"));
    EXPECT_EQ(interface.action_slot(3), "door_take");

    // a cutscene takes the verbs away, and forgets them: afterwards the same request brings
    // them back
    game_status->push(Status::CUTSCENE);
    interface.update_action_selector(page());
    EXPECT_EQ(slots(), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(interface.selector_type(), Selector::NONE);
    interface.set_action_selector(Selector::ACTION_CHOICE, "door");
    EXPECT_EQ(interface.action_slot(3), "door_take");
}

// For each locked status in turn, the verbs are removed and then return unchanged once play
// resumes on the same object.
TEST_F(Interface_selector_test, ControllerVerbsComeBackAfterACutsceneOnTheSameObject) {
    use_controller("Xbox Controller");
    text("Interface", "active_object", "door");
    // The launch signal brings up the idle verbs without waiting for idleness.
    content.emit("Game", "just_launched");
    interface.update_action_selector(page());
    ASSERT_EQ(interface.selector_type(), Selector::IDLE);
    const std::vector<std::string> shown = slots();
    ASSERT_NE(shown, (std::vector<std::string>{"", "", "", ""}));

    for (Status locked : {Status::CUTSCENE, Status::LOCKED, Status::DIALOG}) {
        game_status->push(locked);
        interface.update_action_selector(page());
        EXPECT_EQ(slots(), (std::vector<std::string>{"", "", "", ""}));
        game_status->pop();
        // The signal is sent again each round because the idle verbs take it.
        content.emit("Game", "just_launched");
        interface.update_action_selector(page());
        EXPECT_EQ(slots(), shown) << "after " << int(locked);
    }
}

// Hovering any part of a verb (label, label background or button background) lights that verb's
// button background; other names, or an object outside the selector, light none.
TEST_F(Interface_selector_test, HoveredVerbLightsItsButton) {
    choose_verb_for("box");
    struct Case {
        const char* hovered;
        const char* lit; // "" for none
    };
    for (const Case& c : {Case{"box_look_label_back", "box_look"},
                          Case{"box_take_button_back", "box_take"},
                          Case{"box_move_label", "box_move"}, Case{"box_inventory", ""},
                          Case{"door", ""}}) {
        SCOPED_TRACE(c.hovered);
        text("Interface", "active_button", c.hovered);
        interface.update_action_selector(page());
        for (const auto& slot : slots())
            EXPECT_EQ(image(slot + "_button_back")->highlight(), slot == c.lit ? 255 : 0)
                << slot;
    }
    // With no hovered button, every highlight returns to 0.
    content.remove("Interface", "active_button");
    interface.update_action_selector(page());
    EXPECT_EQ(image("box_look_button_back")->highlight(), 0);
}

TEST_F(Interface_selector_test, ControllerPutsTheCursorOnTheTargetAndTheSelectorAroundIt) {
    use_controller("Xbox Wireless Controller");
    camera->set(Point(100, 50));
    choose_verb_for("box");
    interface.update_action_selector(page());
    // A controller moves the cursor to the target's screen point: label (900, 500) minus camera
    // (100, 50) gives (800, 450).
    EXPECT_EQ(cursor->value(), Point(800, 450));
    EXPECT_EQ(at("Action_selector"), Point(800, 450));
    EXPECT_EQ(image("box_look_button")->core(), picture_of("B"));
    finish_glides();
    // After the glides end, look stands 40 right of the anchor and inventory 40 below it.
    expect_near(button("box_look"), Point(840, 450), 5.01);
    expect_near(button("box_inventory"), Point(800, 490), 5.01);
}

// Near an edge the mouse selector turns its verbs into a fan facing inward; corners, touch and
// controller keep the cross, and every part stays 20 pixels inside the view.
TEST_F(Interface_selector_test, RoomSelectorAtTheEdges) {
    struct Case {
        const char* name;
        Input_mode input;
        Point click;
        // expected button offsets from the final anchor: take, look, move, inventory
        std::vector<Vector> buttons;
    };
    // The default cross: take left, look right, move up, inventory down, each 40 pixels from the
    // anchor.
    const std::vector<Vector> cross = {Vector(-40, 0), Vector(40, 0), Vector(0, -40),
                                       Vector(0, 40)};
    const std::vector<Case> cases = {
        {"middle", MOUSE, Point(900, 500), cross},
        {"bottom, mouse", MOUSE, Point(900, 1050),
         {Vector(-60, 0), Vector(60, 0), Vector(-28.25, -50), Vector(28.25, -50)}},
        {"top, mouse", MOUSE, Point(900, 10),
         {Vector(-60, 0), Vector(60, 0), Vector(-28.25, 50), Vector(28.25, 50)}},
        {"left, mouse", MOUSE, Point(15, 500),
         {Vector(50, -28.25), Vector(50, 28.25), Vector(0, -60), Vector(0, 60)}},
        {"right, mouse", MOUSE, Point(1890, 500),
         {Vector(-50, -28.25), Vector(-50, 28.25), Vector(0, -60), Vector(0, 60)}},
        {"bottom right corner, mouse", MOUSE, Point(1890, 1050), cross},
        {"top left corner, touch", TOUCHSCREEN, Point(5, 5), cross},
        {"bottom, controller", GAMEPAD, Point(900, 1050), cross},
        {"right, controller", GAMEPAD, Point(1890, 500), cross},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mode->set(c.input);
        cursor->set(c.click);
        content.set<Component::Absolute_position>("box", "label", c.click, false);
        Interface fresh(content);
        fresh.set_action_selector(Selector::ACTION_CHOICE, "box");
        const Point anchor = at("Action_selector");
        const double s = Config::interface_scale;
        // the slots follow the verbs, whatever their places
        EXPECT_EQ(slots_of(fresh),
                  (std::vector<std::string>{"box_move", "box_look", "box_inventory", "box_take"}));
        finish_glides_of(fresh);
        // every label and button keeps 20 pixels from the edges (1900 and 1060 on the right
        // and bottom), give or take its sway; the anchor moves in no more than that takes
        for (const char* verb : {"take", "look", "move", "inventory"})
            for (const char* part : {"_label", "_button"}) {
                SCOPED_TRACE(std::string(verb) + part);
                const std::string entity = std::string("box_") + verb + part + "_back";
                auto back = image(entity);
                const Point p = at(entity);
                // Half the background's width and height at this size, with image scale 0.5 taken
                // as 0.25 of the pixel size.
                const double hw = 0.25 * back->width() * s;
                const double hh = 0.25 * back->height() * s;
                EXPECT_GE(p.x() - hw, 20 - 5.01);
                EXPECT_GE(p.y() - hh, 20 - 5.01);
                EXPECT_LE(p.x() + hw, 1900 + 5.01);
                EXPECT_LE(p.y() + hh, 1060 + 5.01);
            }
        if (c.click == Point(900, 500)) {
            // In the middle the anchor stays on the click.
            EXPECT_EQ(anchor, c.click);
        }
        if (c.input != GAMEPAD && c.buttons != cross) {
            // A fan moves the anchor inward by less than 80 pixels.
            EXPECT_LT((anchor - c.click).length(), 80) << "moved in further than the verbs need";
        }
        const char* verbs[] = {"take", "look", "move", "inventory"};
        for (std::size_t i = 0; i < 4; ++i)
            expect_near(button(std::string("box_") + verbs[i]), anchor + c.buttons[i], 5.01);
        fresh.reset_action_selector();
    }
}

TEST_F(Interface_selector_test, FarLabelIsPushedBackInsideTheView) {
    cursor->set(Point(15, 500));
    interface.set_action_selector(Selector::ACTION_CHOICE, "box");
    auto back = image("box_move_label_back");
    // Left end of the move label's background, from its centre minus a quarter of its width.
    const double left = at("box_move_label_back").x() - 0.25 * back->width();
    EXPECT_GT(left, 19);
    // Pushed in to 20 pixels from the edge, with up to one more sway amplitude of room.
    EXPECT_LE(left, 20 + 5); // the sway may add its amplitude once more
}

// In the bar the selector stands 37.5 above the inventory origin, its combine label clear of the
// chamfer by 50 and its look label inside 1900, at the left, middle and right of the bar.
TEST_F(Interface_selector_test, InventorySelectorKeepsClearOfTheTabAndTheRightEdge) {
    content.get<Position>("Inventory", "origin")->set(Point(0, 930));
    const double chamfer = at("Chamfer").x();
    for (double x : {60.0, 960.0, 1900.0}) {
        SCOPED_TRACE(x);
        content.set<Component::Absolute_position>("key", "position", Point(x, 1000));
        Interface fresh(content);
        fresh.set_action_selector(Selector::INVENTORY_ACTION_CHOICE, "key");
        EXPECT_EQ(fresh.action_slot(3), "key_combine");
        EXPECT_EQ(fresh.action_slot(1), "key_look");
        EXPECT_EQ(fresh.action_slot(0), "key_use");
        // With the mouse, slot 2 stays empty and no face-button pictures are made.
        EXPECT_EQ(fresh.action_slot(2), "");
        EXPECT_FALSE(image("key_look_button")); // no face-button text with the pointer
        const Point anchor = at("Action_selector");
        EXPECT_EQ(anchor.y(), 930 - 37.5);
        // x of a verb label's left (side -1) or right (side +1) end.
        auto edge = [&](const char* verb, double side) {
            const std::string entity = std::string("key_") + verb + "_label_back";
            return at(entity).x() + side * 0.25 * image(entity)->width();
        };
        if (x == 960.0) {
            // In the middle of the bar the anchor stays above the item.
            EXPECT_EQ(anchor.x(), 960);
        }
        EXPECT_GE(edge("combine", -1), chamfer + 50 - 1e-6);
        EXPECT_LE(edge("look", 1), 1900 + 1e-6);
        fresh.reset_action_selector();
    }
}

// Every verb, however long its word, lies wholly inside the view with every selector, at the
// largest interface size too; verbs that fit keep their full size.
TEST_F(Interface_selector_test, LongVerbsStayInsideTheViewAtEverySize) {
    struct Case {
        const char* name;
        Selector type;
        Input_mode input;
        Point place; // the click, the object's label point, or the item's place in the bar
    };
    const std::vector<Case> cases = {
        {"room, middle", Selector::ACTION_CHOICE, MOUSE, Point(960, 540)},
        {"room, left edge", Selector::ACTION_CHOICE, MOUSE, Point(30, 540)},
        {"room, bottom right", Selector::ACTION_CHOICE, TOUCHSCREEN, Point(1890, 1050)},
        {"room, controller", Selector::ACTION_CHOICE, GAMEPAD, Point(960, 540)},
        {"bar, first item", Selector::INVENTORY_ACTION_CHOICE, MOUSE, Point(272, 1005)},
        {"bar, middle item", Selector::INVENTORY_ACTION_CHOICE, MOUSE, Point(960, 1005)},
        {"bar, last item", Selector::INVENTORY_ACTION_CHOICE, MOUSE, Point(1648, 1005)},
        {"bar, controller", Selector::IN_INVENTORY, GAMEPAD, Point(960, 1005)},
        {"idle, controller", Selector::IDLE, GAMEPAD, Point(960, 540)},
    };
    struct Words {
        const char* name;
        std::string suffix;
        bool fits;
    };
    // Short verbs must keep full size; long ones, including one longer than the view, may shrink
    // but must still fit.
    const std::vector<Words> lengths = {
        {"short", " it", true},
        {"long", " it with whatever lies nearest", false},
        {"longer than the view", " it" + std::string(60, 'w'), false},
    };
    use_controller("Xbox Wireless Controller");
    content.get<Position>("Inventory", "origin")->set(Point(0, 930));
    inventory->add("key");
    inventory->add("rope");
    for (double scale : {1.0, 2.0})
        for (const Words& words : lengths)
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + ", " + words.name + " verbs, scale " +
                             std::to_string(scale));
                Config::interface_scale = scale;
                interface.init();
                // Sets every default verb's word to the verb plus the suffix, so every verb shown
                // has that length.
                for (const char* verb : Config::possible_actions)
                    text(std::string("Default_") + verb, "label", verb + words.suffix);
                mode->set(c.input);
                cursor->set(c.place);
                content.set<Component::Absolute_position>("box", "label", c.place, false);
                content.set<Component::Absolute_position>("key", "position", c.place);
                const std::string target =
                    c.type == Selector::ACTION_CHOICE || c.type == Selector::IDLE ? "box" : "key";
                Interface fresh(content);
                fresh.set_action_selector(c.type, target);
                // at rest: every glide and fade over
                for (const auto& [id, component] : content.components("animation"))
                    if (auto animation =
                            std::dynamic_pointer_cast<Component::GUI_animation>(component))
                        animation->update(clock->value() + 1);
                int shown = 0;
                bool full_size = true;
                for (const std::string& slot : slots_of(fresh))
                    for (const std::string& part : {slot + "_label", slot + "_button"})
                        for (const std::string& entity : {part, part + "_back"}) {
                            auto picture = image(entity);
                            // Empty slots and parts with no picture are skipped; at least 6 parts
                            // must still be found.
                            if (slot.empty() || !picture)
                                continue;
                            ++shown;
                            const Box box = Interface::image_box(*picture, at(entity));
                            EXPECT_GE(box.xmin, 0) << entity;
                            EXPECT_GE(box.ymin, 0) << entity;
                            EXPECT_LE(box.xmax, Config::world_width) << entity;
                            EXPECT_LE(box.ymax, Config::world_height) << entity;
                            // Full size means each background's scale is 0.5 times the interface
                            // scale.
                            if (entity == part + "_back" &&
                                std::abs(picture->scale() - 0.5 * scale) > 1e-9)
                                full_size = false;
                        }
                EXPECT_GE(shown, 6);
                if (words.fits) {
                    EXPECT_TRUE(full_size) << "verbs that fit were made smaller";
                }
                // Reset without fading, so no "_old" pictures are left to be counted in the next
                // case.
                fresh.reset_action_selector(false);
            }
}

// Over a menu page the controller's hints stand right of the page's pictures: when the page
// gains a picture, is built anew or another page opens, they follow its new edge.
TEST_F(Interface_selector_test, HintsFollowThePageEdgeWhenThePageChanges) {
    use_controller("Xbox Wireless Controller");
    // Builds a menu page with a 100-by-50 panel placed at right - 100 on x.
    auto make_page = [this](const std::string& name, double right) {
        auto tree = content.set<Component::Menu>(name, "menu");
        tree->root().init(std::make_shared<Image>(name + "_panel", "image", 100, 50),
                          std::make_shared<Component::Absolute_position>(
                              name + "_panel", "position", Point(right - 100, 300)));
        return tree;
    };
    // The leftmost x of every shown hint's label and button backgrounds.
    auto hints_left = [this]() {
        double left = 1e9;
        for (const std::string& slot : slots())
            for (const std::string& part : {slot + "_label_back", slot + "_button_back"})
                if (auto picture = image(part); picture && !slot.empty())
                    left = std::min(left, Interface::image_box(*picture, at(part)).xmin);
        return left;
    };
    auto shown = make_page("Test_page", 1300);
    open_page("Test_page");
    interface.update_action_selector(page());
    const double free = hints_left();
    // The hints start more than 20 pixels right of the first page's edge, and left of the 1650
    // edge that the wider picture brings below.
    ASSERT_GT(free, 1300 + 20);
    ASSERT_LT(free, 1650);

    // a picture added to the page standing
    shown->split(Split_direction::VERTICALLY, 1);
    // A 150-wide picture at x 1500 pushes the page's edge out while the page stays open.
    shown->root()[0].init(
        std::make_shared<Image>("Wide", "image", 150, 50),
        std::make_shared<Component::Absolute_position>("Wide", "position", Point(1500, 300)));
    interface.update_action_selector(page());
    EXPECT_GE(hints_left(), 1650 + 20 - 5.01);

    // the page built anew, narrower
    make_page("Test_page", 1300);
    interface.update_action_selector(page());
    // Rebuilding the page without the wide picture brings the hints back to where they were.
    EXPECT_NEAR(hints_left(), free, 5.01);

    // another page standing
    make_page("Other_page", 1660);
    open_page("Other_page");
    interface.update_action_selector(page());
    EXPECT_GE(hints_left(), 1660 + 20 - 5.01);
}

// compute_action_positions maps each of the 16 orientations to a slot, label and button offsets
// from the anchor, a glide start offset and a label type, all offsets scaled by interface_scale.
TEST(Interface_placement_test, SixteenPlacesWithTheirSlotsAndOffsets) {
    Content content;
    Interface interface(content);
    using O = Interface::Button_orientation;
    using T = Interface::Label_type;
    struct Case {
        O orientation;
        std::size_t slot;
        Vector label;
        Vector button;
        Vector start;
        T type;
    };
    const std::vector<Case> cases = {
        {O::UP, 0, {0, -80}, {0, -40}, {0, -14}, T::SQUARE},
        {O::RIGHT, 1, {40, 0}, {40, 0}, {14, 0}, T::RIGHT_OF_BUTTON},
        {O::DOWN, 2, {0, 80}, {0, 40}, {0, 14}, T::SQUARE},
        {O::LEFT, 3, {-40, 0}, {-40, 0}, {-14, 0}, T::LEFT_OF_BUTTON},
        {O::UP_FAR, 0, {0, -100}, {0, -60}, {0, -14}, T::SQUARE},
        {O::UP_RIGHT, 3, {50, -28.25}, {50, -28.25}, {-14, 0}, T::RIGHT_OF_BUTTON},
        {O::DOWN_RIGHT, 1, {50, 28.25}, {50, 28.25}, {14, 0}, T::RIGHT_OF_BUTTON},
        {O::DOWN_FAR, 2, {0, 100}, {0, 60}, {0, 14}, T::SQUARE},
        {O::DOWN_LEFT, 1, {-50, 28.25}, {-50, 28.25}, {14, 0}, T::LEFT_OF_BUTTON},
        {O::UP_LEFT, 3, {-50, -28.25}, {-50, -28.25}, {-14, 0}, T::LEFT_OF_BUTTON},
        {O::LEFT_FAR, 3, {-60, 0}, {-60, 0}, {-14, 0}, T::LEFT_OF_BUTTON},
        {O::RIGHT_FAR, 1, {60, 0}, {60, 0}, {14, 0}, T::RIGHT_OF_BUTTON},
        {O::UP_LEFT_STEEP, 0, {-28.25, -90}, {-28.25, -50}, {0, -14}, T::SQUARE},
        {O::UP_RIGHT_STEEP, 2, {28.25, -90}, {28.25, -50}, {0, 14}, T::SQUARE},
        {O::DOWN_LEFT_STEEP, 0, {-28.25, 90}, {-28.25, 50}, {0, -14}, T::SQUARE},
        {O::DOWN_RIGHT_STEEP, 2, {28.25, 90}, {28.25, 50}, {0, 14}, T::SQUARE},
    };
    for (double scale : {1.0, 1.5}) {
        Config::interface_scale = scale;
        for (const Case& c : cases) {
            SCOPED_TRACE(int(c.orientation));
            // Starts at 9, which no case expects, so each case shows the call wrote the slot.
            std::size_t slot = 9;
            Vector label;
            Vector button;
            Vector start;
            T type = T::SQUARE; // kept where the place does not decide it
            interface.compute_action_positions(c.orientation, slot, label, button, start, type);
            EXPECT_EQ(slot, c.slot);
            EXPECT_EQ(label, c.label * scale);
            EXPECT_EQ(button, c.button * scale);
            EXPECT_EQ(start, c.start * scale);
            EXPECT_EQ(type, c.type);
        }
    }
    // interface_scale is global, so it goes back to 1 for the tests that follow.
    Config::interface_scale = 1.0;
}

using Interface_selector_DeathTest = Interface_selector_test;

TEST_F(Interface_selector_DeathTest, MissingDataIsNamed) {
    // The threadsafe style re-executes the test binary for each death test, so the child starts
    // from a clean process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Without the "Continue" text, building the ok-continue verbs exits with code 1 and names the
    // missing key.
    content.remove("Continue", "text");
    EXPECT_EXIT(interface.set_action_selector(Selector::OKCONTINUE, ""),
                ::testing::ExitedWithCode(1), "Cannot find Continue:text");
    use_controller("Xbox Wireless Controller");
    // A gamepad id that points to an entity with no gamepad component also exits.
    content.remove("1:2", "gamepad");
    EXPECT_EXIT(interface.set_action_selector(Selector::OKNOTOK, ""),
                ::testing::ExitedWithCode(1), "Cannot find 1:2:gamepad");
    mode->set(MOUSE);
    // An ACTION status with no target set exits when the selector updates.
    game_status->push(Status::ACTION);
    EXPECT_EXIT(interface.update_action_selector(page()), ::testing::ExitedWithCode(1),
                "Cannot find Interface:action_choice_target");
}

} // namespace
} // namespace Orvane::System
