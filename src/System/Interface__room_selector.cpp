#include <array>
#include <string>

#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Interface.h>

#include "Interface__selector.h"

// The verbs around an object of the room: placed to stay clear of the view's edges, made
// smaller where they are too long for the view.

namespace Orvane::System {

using Component::Image;
using Component::Position;
using Orientation = Interface::Button_orientation;
using Style = Interface::Animation_style;
using Selector_layout::view_edge;

namespace {

// The verbs of the room selector, in the order they are built.
constexpr std::array<const char*, 4> room_verbs = {"take", "look", "move", "inventory"};

} // namespace

void Interface::place_room_selector(const std::string& target,
                                    const std::array<std::string, 4>& buttons) {
    const bool gamepad = input_mode() == GAMEPAD;
    auto cursor = m_content.request<Position>(Fast_access_component::CURSOR_POSITION);
    if (gamepad)
        cursor->set(m_content.get<Position>(target, "label")->value() -
                    Vector(m_content.get<Position>(Key::camera_position)->value()));
    auto anchor =
        m_content.set<Component::Absolute_position>(Key::action_selector_position, cursor->value());

    const std::array<Orientation, 4> cross = {Orientation::LEFT, Orientation::RIGHT,
                                              Orientation::UP, Orientation::DOWN};
    std::array<Orientation, 4> places = cross;
    std::array<Verb, 4> verbs;
    // each verb is made once, then placed still to be measured; the last placing glides out
    auto place = [&](Style style) {
        for (std::size_t i = 0; i < verbs.size(); ++i)
            place_verb(verbs[i], places[i], anchor, style);
    };
    auto move_anchor = [&](const Vector& by) { anchor->set(anchor->value() + by); };

    for (int build = 1;; ++build) {
        const double s = Config::interface_scale * m_verbs_factor;
        anchor->set(cursor->value());
        places = cross;
        for (std::size_t i = 0; i < verbs.size(); ++i)
            verbs[i] = make_verb(target, room_verbs[i], places[i], buttons[i], m_verbs_factor);
        place(Style::NONE);

        // the label backs just placed, read when each test runs
        auto back = [&](const char* verb) {
            const std::string entity = target + "_" + verb + "_label_back";
            auto image = m_content.get<Image>(entity, "image");
            return std::make_pair(m_content.get<Position>(entity, "position")->value(), image);
        };
        bool changed = false;

        auto [inventory_at, inventory_image] = back("inventory");
        const double b = 1060 - (inventory_at.y() + 0.25 * inventory_image->height() * s);
        if (b < 0) {
            changed = true;
            if (gamepad)
                move_anchor(Vector(0, b));
            else
                places = {Orientation::LEFT_FAR, Orientation::RIGHT_FAR, Orientation::UP_LEFT_STEEP,
                          Orientation::UP_RIGHT_STEEP};
        }
        auto [move_at, move_image] = back("move");
        const double t = move_at.y() - 20 - 0.25 * move_image->height() * s;
        if (t < 0) {
            changed = true;
            if (gamepad)
                move_anchor(Vector(0, -t));
            else
                places = {Orientation::LEFT_FAR, Orientation::RIGHT_FAR,
                          Orientation::DOWN_LEFT_STEEP, Orientation::DOWN_RIGHT_STEEP};
        }
        auto [take_at, take_image] = back("take");
        const double l = take_at.x() - 20 - 0.25 * take_image->width() * s;
        if (l < 0) {
            changed = true;
            if (gamepad)
                move_anchor(Vector(-l, 0));
            else
                places = {Orientation::UP_RIGHT, Orientation::DOWN_RIGHT, Orientation::UP_FAR,
                          Orientation::DOWN_FAR};
        }
        auto [look_at, look_image] = back("look");
        const double r = 1900 - 0.25 * look_image->width() * s - look_at.x();
        if (r < 0) {
            changed = true;
            if (gamepad)
                move_anchor(Vector(r, 0));
            else
                places = {Orientation::UP_LEFT, Orientation::DOWN_LEFT, Orientation::UP_FAR,
                          Orientation::DOWN_FAR};
        }

        // in a corner the plain cross fits once the anchor is moved in on both sides
        if (!gamepad && (t < 0 || b < 0) && (l < 0 || r < 0)) {
            move_anchor(Vector(l < 0 ? -l : r, t < 0 ? -t : b));
            places = cross;
        }
        if (changed)
            place(Style::NONE);

        // verbs too long for the view are made smaller, as large as fits
        const double part = Selector_layout::fitting_size(selector_box(), selector_room());
        if (part >= 1 || part <= 0 || build == Selector_layout::fitting_builds)
            break;
        m_verbs_factor *= part * Selector_layout::fitting_headroom;
    }

    // whatever the edges chose, the whole selector stays inside the view: a verb pushed to
    // the far side of its button may still reach out where the anchor stands by the edge
    const Box whole = selector_box();
    const Box room = selector_room();
    move_anchor(Vector(shift_into(whole.xmin, whole.xmax, room.xmin, room.xmax),
                       shift_into(whole.ymin, whole.ymax, room.ymin, room.ymax)));
    place(Style::MOVE);
}

} // namespace Orvane::System
