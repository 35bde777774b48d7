#include <algorithm>
#include <string>

#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Interface.h>

#include "Interface__selector.h"

// The verbs above an item of the open inventory bar: clear of the bar's tab and inside the
// view, made smaller where they are too long for the view.

namespace Orvane::System {

using Component::Image;
using Component::Position;
using Orientation = Interface::Button_orientation;
using Style = Interface::Animation_style;
using Selector_layout::view_edge;

void Interface::place_inventory_selector(const std::string& target) {
    const double is = Config::interface_scale;
    const Point start(m_content.get<Position>(target, "position")->value().x(),
                      m_content.get<Position>(Key::inventory_origin)->value().y() - 37.5 * is);
    auto anchor = m_content.set<Component::Absolute_position>(Key::action_selector_position, start);
    auto move_anchor = [&](const Vector& by) { anchor->set(anchor->value() + by); };
    const Point chamfer = m_content.get<Position>(Key::chamfer_position)->value();

    Verb combine;
    Verb look;
    Verb use;
    for (int build = 1;; ++build) {
        const double s = is * m_verbs_factor;
        anchor->set(start);
        // each verb is made once, then placed still while it is measured
        combine = make_verb(target, "combine", Orientation::LEFT, "", m_verbs_factor);
        look = make_verb(target, "look", Orientation::RIGHT, "", m_verbs_factor);
        use = make_verb(target, "use", Orientation::UP, "", m_verbs_factor);
        auto edge = [&](const char* verb, double side) {
            const std::string entity = target + "_" + verb + "_label_back";
            return m_content.get<Position>(entity, "position")->value().x() +
                   side * 0.25 * m_content.get<Image>(entity, "image")->width() * s;
        };

        // combine stays clear of the bar's tab
        place_verb(combine, Orientation::LEFT, anchor, Style::NONE);
        const double left = edge("combine", -1) - (chamfer.x() + 50);
        if (left < 0) {
            move_anchor(Vector(-left, 0));
            place_verb(combine, Orientation::LEFT, anchor, Style::NONE);
        }
        // look stays inside the view's right edge
        place_verb(look, Orientation::RIGHT, anchor, Style::NONE);
        const double right = 1920 - (edge("look", 1) + 20 * s);
        if (right < 0) {
            move_anchor(Vector(right, 0));
            place_verb(look, Orientation::RIGHT, anchor, Style::NONE);
            place_verb(combine, Orientation::LEFT, anchor, Style::NONE);
        }
        place_verb(use, Orientation::UP, anchor, Style::NONE);

        // where the view's width leaves no room for both beside the tab, the verbs rise above
        // it, and there they keep inside the view's left edge
        if (edge("combine", -1) < chamfer.x() + 50 - 1) {
            const Box shown = label_box(target + "_combine_label", m_verbs_factor);
            move_anchor(Vector(0, std::min(0.0, chamfer.y() - view_edge - shown.ymax)));
            const Box whole = selector_box();
            if (whole.xmin < 0 || whole.xmax > Config::world_width)
                move_anchor(Vector(
                    shift_into(whole.xmin, whole.xmax, view_edge, Config::world_width - view_edge),
                    0));
        }

        // verbs too long for the view are made smaller, as large as fits
        const double part = Selector_layout::fitting_size(selector_box(), selector_room());
        if (part >= 1 || part <= 0 || build == Selector_layout::fitting_builds)
            break;
        m_verbs_factor *= part * Selector_layout::fitting_headroom;
    }

    // and they stay inside the view, whatever their length
    const Box whole = selector_box();
    move_anchor(
        Vector(0, shift_into(whole.ymin, whole.ymax, view_edge, Config::world_height - view_edge)));
    place_verb(combine, Orientation::LEFT, anchor, Style::MOVE);
    place_verb(look, Orientation::RIGHT, anchor, Style::MOVE);
    place_verb(use, Orientation::UP, anchor, Style::MOVE);
}

} // namespace Orvane::System
