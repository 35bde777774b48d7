// The play's game controller: buttons pressed, the player steered with the left stick, and the
// highlight moved onto a room object, a bar item, a menu entry, a dialog line or a code button.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

#include <SDL.h>

#include <Orvane/Component/Code.h>
#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Ground_map.h>
#include <Orvane/Keys.h>

#include "Play__player.h"

namespace Orvane::Play {

// Returns true when a virtual controller is attached. Otherwise it records what was missing in
// waited_for and returns false, so callers stop with a reason instead of using an empty pad.
bool Player::Impl::need_pad() {
    if (pad)
        return true;
    waited_for = "a controller (the play names none)";
    return false;
}

bool Player::Impl::press(const std::string& name) {
    if (!need_pad())
        return false;
    // Takes SDL's own button names, such as the "rightshoulder" and "leftshoulder" that select
    // passes. An unknown name fails before any frame runs.
    const auto button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) {
        waited_for = "a controller button named \"" + name + "\"";
        return false;
    }
    // The button is held for one frame and released for another, so the engine reads the press and
    // the release in separate frames. Each press costs two frames.
    pad->set_button(button, true);
    run(1);
    pad->set_button(button, false);
    run(1);
    return true;
}

bool Player::Impl::steer(const Point& target, const std::function<bool()>& done, int budget) {
    Content& c = content();
    const std::string player = c.value<Text>(Key::player_name, std::string());
    bool reached = false;
    std::vector<Point> walk;
    // Runs budget / 6 legs of six frames each; a budget of 600 gives 100 legs. Each leg reads the
    // player's place again, so the aim follows the walk.
    for (int leg = 0; leg < budget / 6 && !reached && !input.ended(); ++leg) {
        const Point from = player_at();
        Point aim = target;
        auto second = c.request<Component::Boolean>(player, "uses_2nd_map");
        // The second ground map is used only when the player's uses_2nd_map flag is set. Without a
        // map, the stick aims straight at the target.
        if (auto map = c.request<Component::Ground_map>(
                "background", second && second->value() ? "2nd_ground_map" : "ground_map")) {
            walk.clear();
            map->find_path(from, target, walk);
            // Path corners within 4 units of the player are skipped, because aiming at the point
            // the player already stands on gives no direction.
            for (const Point& corner : walk)
                if (std::hypot(corner.x() - from.x(), corner.y() - from.y()) > 4) {
                    aim = corner;
                    break;
                }
        }
        const double dx = aim.x() - from.x();
        const double dy = aim.y() - from.y();
        const double length = std::hypot(dx, dy);
        // Under 1 unit from the aim, the direction would divide by a near-zero length, so steering
        // stops.
        if (length < 1)
            break;
        // The unit direction is scaled to 30000, inside Sint16's range. For dx = 3 and dy = 4, the
        // length is 5 and the axes are 18000 and 24000.
        pad->set_axis(SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(dx / length * 30000));
        pad->set_axis(SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(dy / length * 30000));
        reached = until(done, 6, "");
    }
    // The stick returns to rest and two frames let the player stop. done() is tested again because
    // the final frames can satisfy it.
    pad->set_axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad->set_axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    run(2);
    return reached || done();
}

void Player::Impl::push_stick(double dx, double dy) {
    // Held for two frames, then at rest for two frames; the rest lets the next push register as a
    // new one.
    pad->set_axis(SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(dx * 30000));
    pad->set_axis(SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(dy * 30000));
    run(2);
    pad->set_axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad->set_axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    run(2);
}

bool Player::Impl::move_highlight(const std::function<std::string()>& current,
                                  const std::string& want,
                                  const std::vector<std::function<void()>>& steps,
                                  const std::string& what) {
    // Each step direction is tried in turn. A direction is dropped when the highlight shows a
    // value already seen under it, which happens when it wraps (A→B→C→A after three presses) or
    // does not move. The next direction is then tried, with at most 16 steps each.
    for (const auto& step : steps) {
        std::set<std::string> seen;
        for (int i = 0; i < 16; ++i) {
            if (current() == want)
                return true;
            if (!seen.insert(current()).second)
                break;
            step();
        }
    }
    // Checked once more because the last step() of the last direction is not tested inside the
    // loop.
    if (current() == want)
        return true;
    waited_for = what + " (it is on \"" + current() + "\")";
    return false;
}

bool Player::Impl::select(const Step& s) {
    if (!need_pad())
        return false;
    // w[1] is the target kind and w[2] its name; check_step has already made sure both words
    // exist.
    const auto& w = s.words;
    const std::string& kind = w[1];
    const std::string& name = w[2];
    Content& c = content();
    const auto shoulder = [&](bool right) {
        return [this, right] { press(right ? "rightshoulder" : "leftshoulder"); };
    };
    const auto stick = [&](double dx, double dy) {
        return [this, dx, dy] { push_stick(dx, dy); };
    };
    if (kind == "object" || kind == "item") {
        // a room object first within reach, steered toward
        if (kind == "object" && !listed(c, name)) {
            const auto view = view_of(name);
            if (!view)
                return false;
            if (!steer(*view, [&] { return listed(c, name); }, budget_of(s))) {
                waited_for = name + " to come within reach (the player stands at " +
                             std::to_string(player_at().X()) + ", " +
                             std::to_string(player_at().Y()) + ")";
                return false;
            }
        }
        return move_highlight(
            [&] { return c.value<Text>(Key::interface_active_object, std::string()); }, name,
            {shoulder(true), shoulder(false)}, name + " to be the current object");
    }
    if (kind == "entry")
        return move_highlight(
            [&] { return c.value<Text>(Key::interface_gamepad_active_menu_item, std::string()); },
            name, {stick(0, 1), stick(0, -1)}, "the menu highlight on " + name);
    if (kind == "line") {
        const auto line = [&] {
            auto choices = c.request<Names>(Key::dialog_choices);
            const int at = c.value<Component::Simple<int>>(Key::interface_active_dialog_item, -1);
            if (!choices || at < 0 || at >= int(choices->value().size()))
                return std::string();
            return choices->value()[std::size_t(at)];
        };
        // Waits until the dialog is on top and a valid line is highlighted. Then it matches the
        // name as written if it is offered, else its translation, since choices can be shown in
        // the current language.
        if (!until([&] { return top_is(Status::DIALOG) && !line().empty(); }, budget_of(s),
                   "a dialog line highlighted"))
            return false;
        // get is safe here only because a non-empty line() proves the choices exist.
        const auto& offered = c.get<Names>(Key::dialog_choices)->value();
        const bool as_named = std::find(offered.begin(), offered.end(), name) != offered.end();
        return move_highlight(line, as_named ? name : translated(c, name),
                              {shoulder(true), shoulder(false)},
                              "the dialog highlight on \"" + name + "\"");
    }
    if (kind == "button") {
        const auto button = [&] {
            auto code = c.request<Component::Code>(Key::game_code);
            if (!code || code->hovered() < 0 ||
                code->hovered() >= std::int64_t(code->buttons().size()))
                return std::string();
            return code->buttons()[std::size_t(code->hovered())].value;
        };
        // Tries all four stick directions, since a code button may lie beside or above the hovered
        // one.
        return move_highlight(button, name, {stick(1, 0), stick(-1, 0), stick(0, 1), stick(0, -1)},
                              "the code highlight on " + name);
    }
    // Corner, tab, verb and ground pass check_step but cannot be selected; they end here.
    waited_for = "a target the controller can select";
    return false;
}

} // namespace Orvane::Play
