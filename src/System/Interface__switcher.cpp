#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <Orvane/Component/GUI_animation.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Interface.h>
#include <Orvane/Utils/helpers.h>

namespace Orvane::System {

namespace {

// The controller hint shows after this many seconds without input (seconds).
constexpr double hint_delay = 5.0;
// After the game starts, controller play shows the hint this long (seconds).
constexpr double first_idle_span = 60.0;
// Label backs fade to this alpha, everything else to full.
constexpr unsigned char hint_back_alpha = 100;

} // namespace

double Interface::idle_seconds(double now) {
    if (auto first = m_content.request<Component::Simple<double>>(Key::first_idle_time)) {
        if (now - first->value() < first_idle_span)
            return 100;
        remove(Key::first_idle_time);
    }
    return now - value<Component::Simple<double>>(Key::clock_latest_active);
}

void Interface::update_object_switcher(const Page_record& page) {
    bool hide = true;
    auto objects = m_content.request<Component::Vector<std::string>>(Key::interface_active_objects);
    if (input_mode() == GAMEPAD && !page.stands && objects && objects->value().size() >= 2) {
        if (receive(Key::game_just_launched))
            m_content.set<Component::Simple<double>>(Key::first_idle_time, clock_time());
        hide = false;
    }
    const double now = clock_time();
    const double d = idle_seconds(now);

    auto left = m_content.get<Component::Image>("Gamepad_switcher_left", "image");
    if (m_bar_tab_shown ||
        (m_selector_type != Selector_type::NONE && m_selector_type != Selector_type::IDLE)) {
        // a page's or a choice's hints stand in its place, or the inventory bar's tab in its
        // corner: the play's hint goes at once, not fading under them, and shows again once
        // they are gone
        if (left->on() || left->alpha() != 0)
            m_content.get<Component::Group>(Key::gamepad_switcher_group)
                ->apply<Component::Image>([this](const std::shared_ptr<Component::Image>& image) {
                    m_content.remove(image->entity(), "animation", true);
                    image->set_alpha(0);
                    image->on() = false;
                });
    } else if (hide || d < hint_delay) {
        if (left->alpha() == 0)
            left->on() = false;
        else
            fade_action_selector("Gamepad_switcher", false);
    } else {
        if (left->alpha() != 255) {
            left->on() = true;
            fade_action_selector("Gamepad_switcher", true);
        }
        keep_switcher_clear_of_verbs();
    }
}

Point Interface::switcher_rest() {
    const double s = Config::interface_scale;
    return Point(25 * s, Config::world_height - 25 * s);
}

void Interface::keep_switcher_clear_of_verbs() {
    const double s = Config::interface_scale;
    const Point rest = switcher_rest();
    double lift = 0;
    if (m_selector_type == Selector_type::IDLE) {
        Switcher_clearance& held = m_clearance;
        // the hint's pictures, taken once per build of the hint
        if (held.base != m_switcher_base) {
            held.base = m_switcher_base;
            held.hint.clear();
            m_content.get<Component::Group>(Key::gamepad_switcher_group)
                ->apply<Component::Image>([&](const std::shared_ptr<Component::Image>& image) {
                    held.hint.emplace_back(
                        image, m_content.get<Component::Position>(image->entity(), "position"));
                });
        }
        // each verb's label and button backs, taken once per build of the verbs
        if (!held.verbs_taken || held.verbs_built != m_verbs_built) {
            held.verbs_taken = true;
            held.verbs_built = m_verbs_built;
            held.verbs.clear();
            for (const std::string& slot : m_action_slots)
                if (!slot.empty())
                    for (const char* part : {"_label_back", "_button_back"}) {
                        auto image = m_content.request<Component::Image>(slot + part, "image");
                        auto place =
                            m_content.request<Component::Position>(slot + part, "position");
                        if (image && place)
                            held.verbs.emplace_back(std::move(image), std::move(place));
                    }
        }

        if (clear_without_measuring(held, rest)) {
            if (m_switcher_base->value() != rest)
                m_switcher_base->set(rest);
            return;
        }

        // the hint as it stands at rest, as far as it swings
        const double raised = rest.y() - m_switcher_base->value().y();
        const double swing = 2.5 * s;
        Box hint{1e9, 1e9, -1e9, -1e9};
        for (const auto& [image, place] : held.hint) {
            const Box b = image_box(*image, place->value());
            hint = {std::min(hint.xmin, b.xmin), std::min(hint.ymin, b.ymin + raised - swing),
                    std::max(hint.xmax, b.xmax), std::max(hint.ymax, b.ymax + raised + swing)};
        }
        // each verb's label and button, as far as they swing
        const double k = m_verbs_factor;
        const double verb_swing = 5 * s * k;
        std::vector<Box>& verbs = held.verb_boxes;
        verbs.clear();
        for (const auto& [image, place] : held.verbs) {
            // as label_box measures a back: drawn at 0.5 x k x the interface scale
            const Point c = place->value();
            const double half_w = 0.25 * k * s * image->width() + verb_swing;
            const double half_h = 0.25 * k * s * image->height() + verb_swing;
            verbs.push_back({c.x() - half_w, c.y() - half_h, c.x() + half_w, c.y() + half_h});
        }
        // it rises no further than it must to clear each verb it would stand on
        const double gap = 5 * s;
        for (bool moved = true; moved;) {
            moved = false;
            for (const Box& v : verbs)
                if (hint.xmax > v.xmin && hint.xmin < v.xmax && hint.ymax - lift > v.ymin - gap &&
                    hint.ymin - lift < v.ymax + gap) {
                    lift = hint.ymax - (v.ymin - gap);
                    moved = true;
                }
        }
    }
    const Point at(rest.x(), rest.y() - lift);
    if (m_switcher_base->value() != at)
        m_switcher_base->set(at);
}

bool Interface::clear_without_measuring(Switcher_clearance& held, const Point& rest) {
    // Nothing here moves but by its swing, a few pixels about its place, unless the verbs are
    // built again, the interface changes size or the verbs' anchor moves: the hint and the
    // verbs are measured once, with room to swing and move a little, and while those boxes
    // stand apart the hint rests and nothing is measured. Within `margin` of each other, or
    // once the verbs moved further, every frame measures as below.
    const double s = Config::interface_scale;
    const double margin = 40 * s;
    if (held.verbs.empty())
        return false;
    const Point probe = held.verbs.front().second->value();
    // a picture made again in place (another language) measures anew
    std::uint64_t sizes = 0;
    for (const auto* placed : {&held.hint, &held.verbs})
        for (const auto& [image, place] : *placed)
            sizes = sizes * 31 + std::uint64_t(image->width()) * 7 + std::uint64_t(image->height());
    const bool same = held.apart_known && held.apart_base == held.base &&
                      held.apart_sizes == sizes && held.apart_verbs_built == m_verbs_built &&
                      held.apart_factor == m_verbs_factor && held.apart_scale == s &&
                      std::abs(probe.x() - held.apart_probe.x()) <= margin / 2 &&
                      std::abs(probe.y() - held.apart_probe.y()) <= margin / 2;
    if (same)
        return held.apart;
    held.apart_known = true;
    held.apart_base = held.base;
    held.apart_verbs_built = m_verbs_built;
    held.apart_factor = m_verbs_factor;
    held.apart_scale = s;
    held.apart_probe = probe;
    held.apart_sizes = sizes;
    // the hint at rest, the verbs where they stand, each grown by the margin
    const double raised = rest.y() - m_switcher_base->value().y();
    Box hint{1e9, 1e9, -1e9, -1e9};
    for (const auto& [image, place] : held.hint) {
        const Box b = image_box(*image, place->value());
        hint = {std::min(hint.xmin, b.xmin - margin), std::min(hint.ymin, b.ymin + raised - margin),
                std::max(hint.xmax, b.xmax + margin),
                std::max(hint.ymax, b.ymax + raised + margin)};
    }
    const double k = m_verbs_factor;
    held.apart = true;
    for (const auto& [image, place] : held.verbs) {
        const Point c = place->value();
        const double half_w = 0.25 * k * s * image->width() + margin;
        const double half_h = 0.25 * k * s * image->height() + margin;
        if (hint.xmax > c.x() - half_w && hint.xmin < c.x() + half_w &&
            hint.ymax > c.y() - half_h && hint.ymin < c.y() + half_h)
            held.apart = false;
    }
    return held.apart;
}

void Interface::fade_action_selector(const std::string& id, bool fade_in) {
    // a fade runs to its end before another starts
    if (m_content.request<Component::GUI_image_animation>(id + "_left", "animation"))
        return;
    const double t0 = clock_time();
    m_content.get<Component::Group>(id, "group")
        ->apply<Component::Image>([&](const std::shared_ptr<Component::Image>& image) {
            const std::string& entity = image->entity();
            const bool label_back =
                entity.find("_label") != std::string::npos && !endswith(entity, "_label");
            const unsigned char a = label_back ? hint_back_alpha : 255;
            image->on() = true;
            m_content.set<Component::GUI_image_animation>(
                entity, "animation", t0, t0 + 0.25, image, image->scale(), image->scale(),
                static_cast<unsigned char>(fade_in ? 0 : a),
                static_cast<unsigned char>(fade_in ? a : 0), false);
        });
}

} // namespace Orvane::System
