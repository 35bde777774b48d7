/*
 * Turns controller input into choices on the action menu, the inventory bar, the item-pairing
 * choice, the code lock, the message window and the dialog list. Each per-state handler reads the
 * shoulder switch, the stick and one face or action verb for the frame, acts on them, then flushes
 * the gamepad keys. stick_direction latches in m_stick_latch, so each push of the stick gives one
 * step. Which face button means "ok" follows the pad's ok_down setting. The selection lives in the
 * content store under the interface keys: the active object, the source and target objects, and
 * the active dialog item.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <Orvane/Component/Code.h>
#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Inventory.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Control.h>
#include <Orvane/Third_party/Gamepad.h>
#include <Orvane/Utils/geometry.h>

namespace Orvane::System {

namespace {

using Text = Component::Simple<std::string>;
using Number = Component::Simple<int>;

// The rumble of a code button pressed: intensity, then seconds.
constexpr double code_rumble_intensity = 0.05;
constexpr double code_rumble_seconds = 0.05;

} // namespace

// Every key in the list is checked in turn, with no early exit. The result is the component name
// of the last key received, or empty when none came.
std::string Control::gamepad_verb() {
    // the later in this order wins when two buttons come in one frame
    std::string verb;
    for (const Store_key& key :
         {Key::action_move, Key::action_take, Key::action_inventory, Key::action_look})
        if (receive(key))
            verb = key.component;
    return verb;
}

// Without a stored pad id, ok_down stays true and "inventory" is the ok verb. With a pad whose
// ok_down is false, "look" is ok and "inventory" is not.
bool Control::is_ok(const std::string& verb) {
    bool ok_down = true;
    if (auto pad = m_content.request<Text>(Key::gamepad_id))
        ok_down = m_content.get<Component::Simple<Gamepad_info>>(pad->value(), "gamepad")
                      ->value()
                      .ok_down;
    return verb == (ok_down ? "inventory" : "look");
}

// Only the two face verbs are ever ok or not ok. "move", "take" or an empty verb give false here
// and from is_ok alike.
bool Control::is_notok(const std::string& verb) {
    if (verb != "inventory" && verb != "look")
        return false;
    return !is_ok(verb);
}

// A direction is returned only on the first stick event after rest. Later events give (0, 0) until
// one reports a zero direction, which clears the latch. When no stick event comes, the latch is
// left as it is.
Vector Control::stick_direction() {
    if (!receive(Key::stick_moved))
        return Vector(0, 0);
    const Vector direction =
        m_content.value<Component::Simple<Vector>>(Fast_access_component::STICK_DIRECTION);
    if (!m_stick_latch) {
        m_stick_latch = true;
        return direction;
    }
    // one push, one step: the stick must come back to rest first
    if (direction.x() == 0 && direction.y() == 0)
        m_stick_latch = false;
    return Vector(0, 0);
}

// Only x is read, so a diagonal push counts as its horizontal side.
Event_value Control::stick_left_right() {
    const Vector d = stick_direction();
    if (d.x() == 0)
        return Event_value::NONE;
    return d.x() > 0 ? Event_value::RIGHT : Event_value::LEFT;
}

Event_value Control::stick_up_down() {
    const Vector d = stick_direction();
    if (d.y() == 0)
        return Event_value::NONE;
    // scene y grows downward
    return d.y() > 0 ? Event_value::DOWN_ARROW : Event_value::UP_ARROW;
}

// The larger axis wins and a tie goes vertical. For example, (3, -3) has equal magnitudes and y <
// 0, so it gives UP_ARROW.
Event_value Control::stick_left_right_up_down() {
    const Vector d = stick_direction();
    if (d.x() == 0 && d.y() == 0)
        return Event_value::NONE;
    if (std::abs(d.x()) > std::abs(d.y()))
        return d.x() > 0 ? Event_value::RIGHT : Event_value::LEFT;
    return d.y() > 0 ? Event_value::DOWN_ARROW : Event_value::UP_ARROW;
}

void Control::action_choice_gamepad() {
    receive(Key::stick_moved);
    // A switch in either direction closes the action choice. Its value is not read.
    if (auto right = m_content.request<Component::Boolean>(Key::switch_right)) {
        status()->pop();
        remove(right);
    } else if (const std::string verb = gamepad_verb(); !verb.empty()) {
        action_choice_sub_triggered(verb);
    }
    flush_gamepad_keys();
}

// Choosing "inventory" keeps the target as interface_target_object and opens the item choice, so
// an item can be used on it. Any other verb acts at once. For example, target "door" with verb
// "look" gives the action "door_look".
void Control::action_choice_sub_triggered(const std::string& verb) {
    status()->pop();
    const std::string target = value<Text>(Key::interface_action_choice_target);
    if (verb == "inventory") {
        set<Text>(Key::interface_target_object, target);
        status()->push(Orvane::Status::OBJECT);
    } else {
        set_action(target + "_" + verb, Key::default_reaction(verb));
        remove(Key::interface_action_choice_target, true);
    }
    click_and_rumble();
}

// The switch and the horizontal stick both step the item, and both can act in the same frame.
void Control::gamepad_sub_switch_item() {
    if (auto right = m_content.request<Component::Boolean>(Key::switch_right)) {
        inventory_sub_switch_active_object(right->value());
        remove(right);
    }
    if (const Event_value stick = stick_left_right(); stick != Event_value::NONE)
        inventory_sub_switch_active_object(stick == Event_value::RIGHT);
}

void Control::object_choice_gamepad() {
    gamepad_sub_switch_item();
    if (const std::string verb = gamepad_verb(); !verb.empty())
        object_choice_sub_triggered(verb);
    flush_gamepad_keys();
}

void Control::inventory_gamepad() {
    gamepad_sub_switch_item();
    if (const std::string verb = gamepad_verb(); !verb.empty())
        inventory_sub_triggered(verb);
    flush_gamepad_keys();
}

// Steps one place along the inventory without wrapping, and stops at either end. For example, with
// items [a, b, c, d], source b and current a, a step right first picks b. Because b is the source,
// the step becomes 2 and c is chosen. With [a, b], source b and current a, the jump would pass the
// end, so the step is 0 and a stays.
void Control::inventory_sub_switch_active_object(bool right) {
    auto inventory = m_content.get<Component::Inventory>(Key::game_inventory);
    // without a current item (nothing could be chosen on entry) there is nothing to move
    auto current = m_content.request<Text>(Key::interface_active_object);
    if (!current)
        return;
    const std::vector<std::string>& items = inventory->data();
    const auto found = std::find(items.begin(), items.end(), current->value());
    // A current item that is no longer in the inventory leaves everything unchanged.
    if (found == items.end())
        return;
    const std::string source = m_content.value<Text>(Key::interface_source_object, "");
    const auto n = static_cast<std::ptrdiff_t>(items.size());
    const std::ptrdiff_t i = found - items.begin();

    std::ptrdiff_t step = 0;
    if (right && i < n - 1)
        step = 1;
    else if (!right && i > 0)
        step = -1;
    // the item being combined is never its own partner: jump over it, or stay
    if (step != 0 && items[static_cast<std::size_t>(i + step)] == source) {
        if (right)
            step = i < n - 2 ? 2 : 0;
        else
            step = i >= 2 ? -2 : 0;
    }
    const std::ptrdiff_t k = i + step;
    current->set(items[static_cast<std::size_t>(k)]);

    // the bar pages until the new item is in view: two pages when the combined item was jumped
    inventory->show(static_cast<std::size_t>(k));
}

// The item choice is reached either from the action menu, with a target set, or from the
// inventory's "take", with a source set. Both reaction keys put the object acted on first and the
// item applied second.
void Control::object_choice_sub_triggered(const std::string& verb) {
    auto current = m_content.request<Text>(Key::interface_active_object);
    if (is_ok(verb)) {
        // nothing chosen, nothing to use: the player may still cancel
        if (!current)
            return;
        const std::string item = current->value();
        if (auto target = m_content.request<Text>(Key::interface_target_object)) {
            set_action(Key::inventory_reaction(target->value(), item),
                       Key::default_reaction("inventory"));
            remove(target);
        } else if (auto source = m_content.request<Text>(Key::interface_source_object)) {
            set_action(Key::inventory_reaction(item, source->value()),
                       Key::default_reaction("inventory"));
            remove(source);
        }
        // neither (the held item went): the choice ends with nothing used
    } else if (is_notok(verb)) {
        remove(Key::interface_target_object, true);
        remove(Key::interface_source_object, true);
    } else {
        // Verbs that are neither ok nor not ok leave the state open: no pop and no click.
        return;
    }
    // The last highlighted item is kept as the previous active inventory object, and the highlight
    // is cleared.
    status()->pop();
    if (current) {
        set<Text>(Key::interface_previous_active_inventory_object, current->value());
        remove(current);
    }
    click_and_rumble();
}

void Control::inventory_sub_triggered(const std::string& verb) {
    auto current = m_content.request<Text>(Key::interface_active_object);
    const auto leave = [&] {
        status()->pop();
        if (current) {
            set<Text>(Key::interface_previous_active_inventory_object, current->value());
            remove(current);
        }
        click_and_rumble();
    };
    // "move" maps to the "use" action.
    if (verb == "look" || verb == "move") {
        // without a current item there is nothing to look at or use; the bar stays open
        if (!current)
            return;
        const std::string act = verb == "look" ? "look" : "use";
        set_action(current->value() + "_" + act, Key::default_reaction(act));
        leave();
    } else if (verb == "take") {
        if (!current || m_content.get<Component::Inventory>(Key::game_inventory)->size() < 2)
            return;
        status()->pop();
        status()->push(Orvane::Status::OBJECT);
        set<Text>(Key::interface_source_object, current->value());
        click_and_rumble();
    } else {
        // closing the inventory never needs an item
        leave();
    }
}

void Control::window_gamepad() {
    // Either face button closes the window, whatever the ok setting.
    receive(Key::stick_moved);
    if (const std::string verb = gamepad_verb(); verb == "look" || verb == "inventory") {
        emit(Key::interface_hide_window);
        status()->pop();
    }
    flush_gamepad_keys();
}

void Control::code_gamepad() {
    auto code = m_content.get<Component::Code>(Key::game_code);
    // Each stick push moves the lock's hover by the stick's direction.
    if (const Vector d = stick_direction(); d.x() != 0 || d.y() != 0) {
        code->move(d.x(), d.y());
        emit(Key::code_hover);
    }
    const std::string verb = gamepad_verb();
    // Not ok closes the lock and clears its entered state and hover image. Ok presses only when
    // press_hovered reports a hovered button.
    if (is_notok(verb)) {
        emit(Key::interface_hide_window);
        code->reset();
        remove(Key::code_hover_image, true);
        status()->pop();
    } else if (is_ok(verb) && code->press_hovered()) {
        // the logic plays the lock's own sounds: a rumble only
        emit(Key::code_button_clicked);
        set<Component::Pair<double, double>>(Key::gamepad_rumble, code_rumble_intensity,
                                             code_rumble_seconds);
    }
    flush_gamepad_keys();
}

// Vertical stick and switch move through the choices. Either face button picks, with the same
// short rumble as a code button.
void Control::dialog_gamepad() {
    if (auto right = m_content.request<Component::Boolean>(Key::switch_right)) {
        dialog_sub_switch_active_object(right->value());
        remove(right);
    }
    if (const Event_value stick = stick_up_down(); stick != Event_value::NONE)
        dialog_sub_switch_active_object(stick == Event_value::DOWN_ARROW);
    if (const std::string verb = gamepad_verb(); verb == "look" || verb == "inventory") {
        dialog_sub_click();
        set<Component::Pair<double, double>>(Key::gamepad_rumble, code_rumble_intensity,
                                             code_rumble_seconds);
    }
    flush_gamepad_keys();
}

// Wraps at both ends. With n = 3, down from 2 goes to 0, and up from 0 goes to 2.
void Control::dialog_sub_switch_active_object(bool down) {
    const auto n = static_cast<int>(
        m_content.get<Component::Vector<std::string>>(Key::dialog_choices)->value().size());
    auto current = m_content.request<Number>(Key::interface_active_dialog_item);
    // A missing index starts at 0 and is stepped in the same call. So a first push down lands on
    // item 1, and a first push up lands on the last item.
    if (!current)
        current = set<Number>(Key::interface_active_dialog_item, 0);
    const int index = current->value();
    if (down)
        current->set(index < n - 1 ? index + 1 : 0);
    else
        current->set(index < 1 ? n - 1 : index - 1);
}

} // namespace Orvane::System
