#include <cstddef>
#include <memory>
#include <string>

#include <Orvane/Component/GUI_animation.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Inventory.h>
#include <Orvane/Component/Page.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Interface.h>
#include <Orvane/Utils/error.h>

namespace Orvane::System {

namespace {

using Component::GUI_position_animation;
using Component::Image;
using Component::Position;
using Slot = Fast_access_component;

/// The slides of the bar's origin and of the selector anchor.
constexpr Store_key bar_slide{"Inventory", "animation"};
constexpr Store_key selector_slide{"Gamepad_action_selector", "animation"};
/// Seconds a slide of the bar or of the selector anchor takes.
constexpr double slide_seconds = 0.25;
/// Top of the bar when it is open: the view less the bar.
constexpr double open_y = Config::world_height - Config::inventory_height;

/// Slides `position` to `target`: a running slide turns towards the new target (it keeps its
/// start and its interval), otherwise a new one starts at t. Nothing happens when the position
/// already has the target's height.
void slide(Content& content, const Store_key& animation, const std::shared_ptr<Position>& position,
           const Point& target, double t) {
    if (position->value().y() == target.y())
        return;
    if (auto running = content.request<GUI_position_animation>(animation))
        running->update(target);
    else
        content.set<GUI_position_animation>(animation, t, t + slide_seconds, position, target);
}

/// x of the bar's slot `slot` (0 to 8) from the bar's left edge: nine slots from 272 to 1648.
double slot_x(std::size_t slot) { return int(double(slot + 1) / 10 * 1720) + 100; }

} // namespace

bool Interface::bar_label_meets_verbs(const std::string& active, int verbs_of, Position& selector,
                                      double raised, double& selector_y) {
    Bar_label_check& c = m_bar_check;
    if (c.active != active || c.verbs_of != verbs_of) {
        // named again only when the item or the status changes
        c = Bar_label_check{};
        c.active = active;
        c.verbs_of = verbs_of;
        c.names.push_back(active + "_label_back");
        // any of the verbs' labels: which one hangs low depends on the controller's sides
        if (verbs_of == 1)
            for (const char* verb : {"combine", "look", "use", "Cancel"})
                c.names.push_back(active + "_" + verb + "_label_back");
        if (verbs_of == 2)
            for (const char* name : {"oknotok_Ok_label_back", "oknotok_Cancel_label_back"})
                c.names.emplace_back(name);
    }
    auto label = m_content.request<Image>(c.names.front(), "image");
    if (!label)
        return false; // no label: the selector stays where it is
    selector_y = raised;

    // the backs and their places as they are now; compared again only when any differs
    bool same = c.compared;
    const Point anchor = selector.value();
    same = same && anchor == c.anchor;
    for (std::size_t i = 0; i < c.names.size(); ++i) {
        auto back = i == 0 ? label : m_content.request<Image>(c.names[i], "image");
        const auto place = m_content.request<Position>(c.names[i], "position");
        const Point at = back && place ? place->value() : Point(0, 0);
        same = same && c.seen[i].first == back && c.seen[i].second == at;
        c.seen[i] = {std::move(back), at};
    }
    if (same)
        return c.overlap;
    c.anchor = anchor;
    c.compared = true;

    // the selector's labels hang on the anchor: tried at the new height, then put back
    selector.set(Point(anchor.x(), raised));
    const Point label_at = m_content.get<Position>(c.names.front(), "position")->value();
    c.overlap = false;
    for (std::size_t i = 1; i < c.names.size() && !c.overlap; ++i)
        if (c.seen[i].first)
            c.overlap = backs_meet(*label, label_at, *c.seen[i].first,
                                   m_content.get<Position>(c.names[i], "position")->value());
    selector.set(anchor);
    return c.overlap;
}

void Interface::update_inventory(const Page_record& page) {
    auto game_status = status();
    ORVANE_CHECK(game_status, "Cannot find Game:status");
    const double s = Config::interface_scale;
    const double t = m_content.value<Component::Simple<double>>(Slot::CLOCK_TIME);
    auto origin = m_content.get<Position>(Key::inventory_origin);
    auto selector = m_content.get<Position>(Key::gamepad_action_selector_position);
    const double hidden_y = Config::world_height + 50 * s;
    // the tab stands int(50 s) high on the bar's top edge
    m_bar_tab_shown = origin->value().y() - int(50 * s) < Config::world_height;
    // under a menu page (open, or the game paused over it) the bar and its tab slide out of the
    // page's way, and the selector anchor with them; the items keep their state
    if (page.stands) {
        slide(m_content, bar_slide, origin, Point(0, hidden_y), t);
        slide(m_content, selector_slide, selector, Point(0, hidden_y) + selector_corner(s), t);
        return;
    }

    const Input_mode mode =
        m_content.value<Component::Simple<Input_mode>>(Slot::INTERFACE_INPUT_MODE);
    auto inventory = m_content.get<Component::Inventory>(Key::game_inventory);
    const std::string active =
        m_content.value<Component::Simple<std::string>>(Key::interface_active_object, "");
    const std::string source =
        m_content.value<Component::Simple<std::string>>(Key::interface_source_object, "");

    double bar_y = 0;
    double selector_y = selector->value().y();
    if (game_status->is(Status::IN_INVENTORY, Status::OBJECT, Status::INVENTORY_ACTION)) {
        bar_y = open_y;
        const int verbs_of = game_status->is(Status::IN_INVENTORY) ? 1
                             : game_status->is(Status::OBJECT)     ? 2
                                                                   : 0;
        if (bar_label_meets_verbs(active, verbs_of, *selector, open_y - 120 * s, selector_y))
            selector_y -= 75 * s;
    } else {
        // idle without a controller only the tab shows, along the bottom edge; otherwise bar and
        // tab are below the view
        bar_y = mode != Input_mode::GAMEPAD && game_status->is(Status::IDLE) ? Config::world_height
                                                                             : hidden_y;
        selector_y = bar_y + selector_corner(s).y();
    }

    slide(m_content, bar_slide, origin, Point(0, bar_y), t);
    slide(m_content, selector_slide, selector, Point(selector_corner(s).x(), selector_y), t);

    const std::size_t first = inventory->position();
    const std::size_t size = inventory->size();
    for (std::size_t i = 0; i < size; ++i) {
        const std::string& item = inventory->data()[i];
        auto image = m_content.get<Image>(item, "image");
        if (i < first || i >= first + Component::Inventory::shown_items) {
            image->on() = false;
            continue;
        }
        double scale = 0.7;
        unsigned char highlight = 0;
        unsigned char alpha = 255;
        if (item == active) {
            scale = 0.9;
            highlight = 255;
        }
        if (item == source) { // the item in use: small and dimmed
            scale = 0.5;
            alpha = 128;
            highlight = 0;
        }
        image->on() = true;
        image->set_scale(scale);
        image->set_alpha(alpha);
        image->set_highlight(highlight);
        const Vector slot(slot_x(i - first), 75);
        const auto place = m_content.request<Position>(item, "position");
        // placed in the bar already: it follows the slot it has now
        if (auto in_bar = Component::cast<Component::Relative_position>(place);
            in_bar && in_bar->reference() == origin) {
            in_bar->set(slot);
            continue;
        }
        // the bar's slot replaces the item's place in its room, which is kept for the item's
        // return there (a script's "set" to a state of the room puts it back)
        if (auto room = Component::cast<Component::Absolute_position>(place))
            m_content.set<Component::Variable>(Key::room_position(item), room);
        m_content.set<Component::Relative_position>(item, "position", origin, slot);
    }

    m_content.get<Image>(Key::left_arrow_image)->on() = first != 0;
    m_content.get<Image>(Key::right_arrow_image)->on() =
        size > first + Component::Inventory::shown_items;
}

} // namespace Orvane::System
