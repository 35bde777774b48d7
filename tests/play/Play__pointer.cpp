// The play's mouse and finger: where each kind of target is shown, found through the store and
// the view, and the click, touch, hover and hold steps that point there once it stands still.

#include <algorithm>
#include <cstddef>

#include <SDL.h>

#include <Orvane/Component/Code.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Base.h>
#include <Orvane/Utils/View.h>

#include "Play__player.h"

namespace Orvane::Play {

namespace {

/// Frames a target must keep its place before it is pointed at: labels glide and the bar
/// slides, some of them at the animations' 12 frames per second (a step every 5 frames).
constexpr int still_frames = 6;
/// The top-right corner of the view, where a held finger fast-forwards.
const Point corner_point(1850, 70);
/// On the inventory's tab, along the bottom edge of the view: pointed at, it opens the bar, and
/// the open bar lies under it.
const Point tab_point(100, 1075);
/// How far from the view's edges a click on the floor stays, in view pixels.
constexpr double ground_margin = 40;

} // namespace

std::optional<Point> Player::Impl::locate(const std::vector<std::string>& w, std::size_t at) {
    Content& c = content();
    const std::string& kind = w[at];
    if (kind == "corner")
        return corner_point;
    if (kind == "tab")
        return tab_point;
    const std::string& name = w[at + 1];
    if (kind == "object" || kind == "item" || kind == "entry")
        return Test::Sdl_input::point_of(c, name);
    if (kind == "verb") {
        // a click on the fading copy of a label shown before cancels the choice: it must
        // be gone
        const std::string label = name + "_" + w[at + 2] + "_label";
        if (c.request<Component::Base>(label + "_old", "image") ||
            c.request<Component::Base>(label + "_back_old", "image"))
            return std::nullopt;
        return Test::Sdl_input::point_of(c, label + "_back");
    }
    if (kind == "ground") {
        // beyond the view's edge: the edge, toward it (the walk there brings the camera)
        const auto view = view_of(name);
        if (!view)
            return std::nullopt;
        const Point s = System::camera_view(c).to_screen(*view, false);
        return Point(std::clamp(s.x(), ground_margin, 1920 - ground_margin),
                     std::clamp(s.y(), ground_margin, 1080 - ground_margin));
    }
    if (kind == "line") {
        auto choices = c.request<Names>(Key::dialog_choices);
        if (!choices || !top_is(Status::DIALOG))
            return std::nullopt;
        const auto& offered = choices->value();
        auto found = std::find(offered.begin(), offered.end(), name);
        if (found == offered.end())
            found = std::find(offered.begin(), offered.end(), translated(c, name));
        if (found == offered.end())
            return std::nullopt;
        // a line is drawn plain ("_off") or, hovered, highlighted ("_on")
        const std::string line = "Dialog_choice_" + std::to_string(found - offered.begin());
        if (auto plain = Test::Sdl_input::point_of(c, line + "_off"))
            return plain;
        return Test::Sdl_input::point_of(c, line + "_on");
    }
    if (kind == "button") {
        if (!top_is(Status::IN_CODE))
            return std::nullopt;
        auto code = c.request<Component::Code>(Key::game_code);
        auto window = c.request<Component::Image>(Key::game_window);
        if (!code || !window)
            return std::nullopt;
        auto position = c.request<Component::Position>(window->entity(), "position");
        if (!position)
            return std::nullopt;
        for (const auto& b : code->buttons()) {
            if (b.value != name)
                continue;
            const auto [corner, scale] = System::camera_view(c).place(
                position->value(), window->origin(), window->scale(), position->is_interface());
            if (!(scale > 0))
                return std::nullopt;
            return Point(corner.x() + (b.x + b.w / 2.0) * scale,
                         corner.y() + (b.y + b.h / 2.0) * scale);
        }
    }
    return std::nullopt;
}

std::string Player::Impl::target_text(const std::vector<std::string>& w, std::size_t at) {
    std::string out;
    for (int i = 0; i < target_words(w, at); ++i)
        out += (i ? " " : "") + w[at + std::size_t(i)];
    return out;
}

std::optional<Point> Player::Impl::settled(const std::vector<std::string>& w, std::size_t at,
                                           int budget) {
    std::optional<Point> last;
    int still = 0;
    const bool done = until(
        [&] {
            const auto now = locate(w, at);
            still =
                (now && last && now->X() == last->X() && now->Y() == last->Y()) ? still + 1 : 0;
            last = now;
            return now && still >= still_frames;
        },
        budget, "the " + target_text(w, at) + " to be shown");
    if (!done && (w[at] == "entry" || w[at] == "verb" || w[at] == "line"))
        waited_for += "; shown: " + shown_choices();
    if (!done && (w[at] == "object" || w[at] == "item")) {
        auto image = content().request<Component::Image>(w[at + 1], "image");
        auto position = content().request<Component::Position>(w[at + 1], "position");
        waited_for += std::string("; its image is ") +
                      (!image ? "missing" : image->on() ? "on" : "off") + ", its position " +
                      (position ? position->str_value() : "missing") + ", the camera at " +
                      content().get<Component::Position>(Key::camera_position)->str_value();
    }
    return done ? last : std::nullopt;
}

std::string Player::Impl::shown_choices() {
    std::string out;
    for (const auto& [key, c] : content().components("image")) {
        const auto image = Component::cast<Component::Image>(c);
        const std::string& e = c->entity();
        const bool choice = e.find("_button") != std::string::npos ||
                            e.find("_arrow") != std::string::npos ||
                            e.find("_label_back") != std::string::npos ||
                            e.rfind("Dialog_choice_", 0) == 0;
        if (image && image->on() && choice)
            out += e + " ";
    }
    return out.empty() ? "nothing" : out;
}

bool Player::Impl::ground_in_view(const Point& view) {
    const Point s = System::camera_view(content()).to_screen(view, false);
    return s.x() >= ground_margin && s.x() <= 1920 - ground_margin && s.y() >= ground_margin &&
           s.y() <= 1080 - ground_margin;
}

bool Player::Impl::pointer_step(const Step& s) {
    const auto& w = s.words;
    // a floor point out of view: walked toward, leg after leg, until it comes into view
    for (int leg = 0; w[1] == "ground" && leg < 8; ++leg) {
        const auto view = view_of(w[2]);
        if (!view)
            return false;
        if (ground_in_view(*view))
            break;
        if (!pointer_once(s))
            return false;
        Point last = player_at();
        int still = 0;
        if (!until(
                [&] {
                    const Point now = player_at();
                    still = now.X() == last.X() && now.Y() == last.Y() ? still + 1 : 0;
                    last = now;
                    return still > 10;
                },
                budget_of(s), "the player to stop walking"))
            return false;
    }
    return pointer_once(s);
}

bool Player::Impl::pointer_once(const Step& s) {
    const auto& w = s.words;
    const std::string& how = w[0];
    const auto at = settled(w, 1, budget_of(s));
    if (!at)
        return false;
    int x = at->X();
    int y = at->Y();
    if (how == "hover" || how == "click") {
        input.mouse_motion(x, y);
        run(1);
        // hovered, a thing may change its look (a bar item grows): pointed at anew
        for (int i = 0; i < 3; ++i) {
            const auto now = locate(w, 1);
            if (!now || (now->X() == x && now->Y() == y))
                break;
            x = now->X();
            y = now->Y();
            input.mouse_motion(x, y);
            run(1);
        }
    }
    if (how == "click") {
        input.mouse_button(SDL_BUTTON_LEFT, true, x, y);
        input.mouse_button(SDL_BUTTON_LEFT, false, x, y);
        run(1);
    } else if (how == "touch") {
        input.touch(true, x, y);
        input.touch(false, x, y);
        run(1);
    } else if (how == "hold") {
        input.touch(true, x, y);
        run(to_int(w.back()));
        input.touch(false, x, y);
        run(1);
    }
    return true;
}

} // namespace Orvane::Play
