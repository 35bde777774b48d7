/*
 * Implements script step functions on Logic, each called with the step's arguments. They push and
 * pop the game status stack, switch the player and follower, send signals, launch actions onto
 * run_list and schedule waits. They also change item numbers, lists and states, including moving
 * items into and out of the inventory. Most return true. A message shown through the menu, any
 * wait, and a trigger of a dialog return false.
 */
#include <cstdint>
#include <memory>
#include <string>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Dialog.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Inventory.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Logic.h>
#include <Orvane/Utils/error.h>
#include <Orvane/Utils/helpers.h>
#include <Orvane/Utils/integer.h>

namespace Orvane::System {

using Component::Action;
using String = Component::Simple<std::string>;

// The previous player's state goes back to "default" and the new one's becomes "player". A second
// argument sets the follower, and without it any follower is removed.
bool Logic::function_control(const Arguments& args) {
    const std::string& player = args[0];
    if (auto name = m_content.request<String>(Key::player_name)) {
        m_content.get<String>(name->value(), "state")->set("default");
        name->set(player);
    } else
        m_content.set<String>(Key::player_name, player);
    m_content.get<String>(player, "state")->set("player");
    if (args.size() == 2)
        m_content.set<String>(Key::follower_name, args[1]);
    else
        remove(Key::follower_name, true);
    return true;
}

bool Logic::function_cutscene(const Arguments& /*args*/) {
    // Any pending time_speedup signal is received before CUTSCENE is pushed.
    receive(Key::time_speedup);
    status()->push(Status::CUTSCENE);
    return true;
}

bool Logic::function_emit(const Arguments& args) {
    emit(args[0], "signal");
    return true;
}

bool Logic::function_exit(const Arguments& /*args*/) {
    emit(Key::game_exit);
    return true;
}

// Arguments are the room and the origin in it. A CUTSCENE status is replaced by LOCKED.
bool Logic::function_load(const Arguments& args) {
    m_content.set<String>(Key::game_new_room, args[0]);
    m_content.set<String>(Key::game_new_room_origin, args[1]);
    auto game_status = status();
    if (game_status->is(Status::CUTSCENE))
        game_status->pop();
    game_status->push(Status::LOCKED);
    return true;
}

bool Logic::function_lock(const Arguments& /*args*/) {
    status()->push(Status::LOCKED);
    return true;
}

bool Logic::function_loop(const Arguments& /*args*/) {
    // The running action is stopped and launched again from its start.
    current_action->stop();
    launch_action(current_action);
    return true;
}

bool Logic::function_message(const Arguments& args) {
    m_content.get<String>(args[0], "text");
    if (signal(Key::game_no_menu)) {
        // no page would show the message, nor close it and let the script go on
        if (!message_without_menu_warned)
            warning("The message " + args[0] +
                    " is not shown: the game has no menus (no_menu in data/init.yaml)");
        // The warning is given once per Logic, and the step counts as done.
        message_without_menu_warned = true;
        return true;
    }
    // The stored component itself: a text that follows the language stays one.
    m_content.set<Component::Variable>(Key::message_text,
                                       m_content.request<Component::Base>(args[0], "text"));
    m_content.set<String>(Key::game_triggered_menu, std::string(Key::message_menu.entity));
    emit(Key::show_menu);
    return false;
}

// The signal is the first argument. If it is set, the action to launch is args[1], otherwise
// args[2]: {"door", "A", "B"} launches A when "door" is set and B when not. A named but missing
// action leaves the signal unreceived.
bool Logic::function_receive(const Arguments& args) {
    const std::size_t started = signal(args[0], "signal") ? 1 : 2;
    std::shared_ptr<Action> action;
    if (args.size() > started) {
        action = m_content.request<Action>(args[started], "action");
        if (!action) {
            warn_at_step(not_here(args[started], "action") + ": the step does nothing");
            return true;
        }
    }
    receive(args[0], "signal");
    if (action) {
        launch_action(action);
        run_list.push_back(action);
    }
    return true;
}

bool Logic::function_save(const Arguments& /*args*/) {
    emit(Key::game_save);
    m_content.set<String>(Key::savegame_id, "auto");
    push_notification(locale_get("Saving", "text"), 2.0);
    return true;
}

bool Logic::function_timer(const Arguments& args) {
    // The current time is stored under the timer's name, and a two-argument wait counts from it.
    m_content.set<Component::Simple<double>>(Key::timer_init_value(args[0]), now);
    return true;
}

// Lookup order is dialog, then action, then menu page. A one-argument trigger run from the
// character's action makes the new action the character's action.
bool Logic::function_trigger(const Arguments& args) {
    const std::string& id = args[0];
    if (m_content.request<Component::Dialog>(id, "dialog"))
        return subfunction_trigger_dialog(args);
    if (auto action = m_content.request<Action>(id, "action")) {
        const bool from_player =
            current_action && m_content.request<Action>(Key::character_action) == current_action;
        launch_action(action);
        run_list.push_back(action);
        if (args.size() == 1 && from_player)
            m_content.set<Component::Variable>(Key::character_action, action);
        return true;
    }
    // a game without menus drops the request; in one with menus, a page the menu system built
    if (!signal(Key::game_no_menu) && !m_content.request<Component::Base>(id, "menu")) {
        warn_at_step(not_here(id, "action, dialog or menu page") + ": the step does nothing");
        return true;
    }
    m_content.set<String>(Key::game_triggered_menu, id);
    emit(Key::show_menu);
    return true;
}

std::string Logic::not_here(const std::string& id, const std::string& what) const {
    // a verb's action of an item of the room whose state gives it no script
    if (m_content.request<Component::Base>(id, "action"))
        return id + " has no script in the state its item is in";
    auto room = m_content.request<String>(Key::game_current_room);
    return id + " is no " + what + (room ? " in the room " + room->value() : std::string(" here"));
}

bool Logic::function_unlock(const Arguments& /*args*/) {
    status()->pop();
    return true;
}

bool Logic::function_wait(const Arguments& args) {
    if (args.empty())
        return false;
    double due = 0;
    if (args.size() == 1)
        due = now + to_double(args[0]);
    else {
        due = value<Component::Simple<double>>(Key::timer_init_value(args[0])) + to_double(args[1]);
        // What the action still waited for ends now, as if cancelled.
        end_scheduled(current_action);
    }
    current_action->schedule(due, Action::Kind::wait,
                             std::make_shared<Component::Base>("wait", "wait"));
    return false;
}

namespace {

// An integer "add" or "set" of `script` whose result lies beyond the int range.
void warn_saturated(const std::shared_ptr<Component::Action>& script, const std::string& keyword,
                    const std::vector<std::string>& args, int held) {
    warning((script ? script->id().str() : std::string("A script")) + ": \"" + keyword +
            "\" of " + args[1] + " on " + args[0] +
            " goes beyond the integer range; the value is held at " + std::to_string(held));
}

} // namespace

// An item with an int value gets a saturating sum and runs its bound action. Otherwise the
// argument is appended to its list, created if absent.
bool Logic::function_add(const Arguments& args) {
    const std::string& id = args[0];
    if (auto number = m_content.request<Component::Simple<int>>(id, "value")) {
        const Saturated_int sum = saturating_add(number->value(), args[1]);
        if (sum.saturated)
            warn_saturated(current_action, "add", args, sum.value);
        number->set(sum.value);
        run_bound_action(id, number->value());
        return true;
    }
    auto list = m_content.get_or_set<Component::Vector<std::string>>(id, "list");
    // A list change does not mark the list as altered.
    const bool altered = list->was_altered();
    std::vector<std::string> items = list->value();
    items.push_back(args[1]);
    list->set(items);
    if (!altered)
        list->mark_as_unaltered();
    return true;
}

bool Logic::function_randomize(const Arguments& args) {
    auto state = m_content.get<String>(args[0], "state");
    // The first argument names the item, and the picked index starts at 1, so the item's own name
    // is never picked.
    state->set(args[static_cast<std::size_t>(random_int(1, static_cast<int>(args.size())))]);
    return true;
}

bool Logic::function_remove(const Arguments& args) {
    m_content.get_or_set<Component::Vector<std::string>>(args[0], "list")->remove(args[1]);
    return true;
}

// Ints take the leading integer of the argument, saturated. For states, {id, from, to} changes the
// state only when it equals from, so {door, closed, open} does nothing to an open door.
bool Logic::function_set(const Arguments& args) {
    const std::string& id = args[0];
    if (auto number = m_content.request<Component::Simple<int>>(id, "value")) {
        const Saturated_int value = leading_int(args[1]);
        if (value.saturated)
            warn_saturated(current_action, "set", args, value.value);
        number->set(value.value);
        run_bound_action(id, number->value());
        return true;
    }
    auto state = m_content.request<String>(id, "state");
    if (!state)
        return true;
    std::string next = args[1];
    if (args.size() == 3) {
        if (state->value() != args[1])
            return true;
        next = args[2];
    }

    const bool was_carried = Key::is_carried(state->value());
    const bool carried = Key::is_carried(next);
    // the inventory bar shows the item's picture and name, read only where the item is loaded
    // (its pictures by state, whichever its state shows now)
    if (carried && !m_content.request<Component::Base>(id, "image")) {
        warn_at_step(id +
                     " is not in this room (its name and picture are read with a room that lists "
                     "it), so it cannot be put in the inventory: the step does nothing");
        return true;
    }
    // Leaving the inventory removes the item from the bar and restores the room position saved for
    // it.
    if (was_carried && !carried) {
        m_content.get<Component::Inventory>(Key::game_inventory)->remove(id);
        // back in the room: at the place it had there (its file's, or where a step last put
        // it), which the bar's slot had replaced; its picture of the new state keeps the
        // origin and depth of the room
        if (auto place = m_content.request<Component::Absolute_position>(Key::room_position(id))) {
            m_content.set(place);
            remove(Key::room_position(id));
        }
    }
    state->set(next);
    if (carried) {
        // Entering the inventory adds the item and scrolls the bar to its end. A notification
        // shows unless the game is entering a new room.
        if (!was_carried) {
            auto inventory = m_content.get<Component::Inventory>(Key::game_inventory);
            inventory->add(id);
            // Scrolled to the end, so that the new item shows.
            while (inventory->next()) {
            }
            if (!signal(Key::game_in_new_room))
                push_notification(
                    locale_get("You_got", "text") + " " + locale_get(id, "name") + ".", 3.0);
        }
        // A carried item's picture is centred, set to interface depth and hidden from the room.
        auto image = m_content.get<Component::Image>(id, "image");
        image->set_relative_origin(0.5, 0.5);
        image->z() = Config::Depth::INTERFACE_ITEMS;
        image->on() = false;
    }
    return true;
}

} // namespace Orvane::System
