#include "Interface__selector.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <Orvane/Component/Image.h>
#include <Orvane/Component/Inventory.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Interface.h>
#include <Orvane/Third_party/Gamepad.h>
#include <Orvane/Third_party/SDL_events.h>

namespace Orvane::System {

namespace {
// the width limit of a verb's label: none, as the selector fits its verbs by their size
constexpr double whole_verb = std::numeric_limits<double>::infinity();
} // namespace

using Component::Image;
using Component::Position;
using Orientation = Interface::Button_orientation;
using Style = Interface::Animation_style;
using Type = Interface::Selector_type;
using Selector_layout::end_page;
using Selector_layout::view_edge;

namespace {

// The controller stays idle this long before the selector shows its verbs (seconds).
constexpr double idle_delay = 5.0;

// Where each orientation puts its verb: slot, label offset, button offset, start offset, and
// whether the label sits beside the button (and on which side).
struct Placement {
    std::size_t slot;
    Vector label;
    Vector button;
    Vector start;
    int side; // 0: the caller's type; 1: right of the button; -1: left of it
};

const std::array<Placement, 16> placements = {{
    {0, {0, -80}, {0, -40}, {0, -14}, 0},            // UP
    {1, {40, 0}, {40, 0}, {14, 0}, 1},               // RIGHT
    {2, {0, 80}, {0, 40}, {0, 14}, 0},               // DOWN
    {3, {-40, 0}, {-40, 0}, {-14, 0}, -1},           // LEFT
    {0, {0, -100}, {0, -60}, {0, -14}, 0},           // UP_FAR
    {3, {50, -28.25}, {50, -28.25}, {-14, 0}, 1},    // UP_RIGHT
    {1, {50, 28.25}, {50, 28.25}, {14, 0}, 1},       // DOWN_RIGHT
    {2, {0, 100}, {0, 60}, {0, 14}, 0},              // DOWN_FAR
    {1, {-50, 28.25}, {-50, 28.25}, {14, 0}, -1},    // DOWN_LEFT
    {3, {-50, -28.25}, {-50, -28.25}, {-14, 0}, -1}, // UP_LEFT
    {3, {-60, 0}, {-60, 0}, {-14, 0}, -1},           // LEFT_FAR
    {1, {60, 0}, {60, 0}, {14, 0}, 1},               // RIGHT_FAR
    {0, {-28.25, -90}, {-28.25, -50}, {0, -14}, 0},  // UP_LEFT_STEEP
    {2, {28.25, -90}, {28.25, -50}, {0, 14}, 0},     // UP_RIGHT_STEEP
    {0, {-28.25, 90}, {-28.25, 50}, {0, -14}, 0},    // DOWN_LEFT_STEEP
    {2, {28.25, 90}, {28.25, 50}, {0, 14}, 0},       // DOWN_RIGHT_STEEP
}};

// The controller's verbs keep this far above the version line of the menus...
constexpr double above_version = 10;
// ...and this far right of a menu page's pictures.
constexpr double beside_page = 20;

// Over a menu page the verbs are drawn above the page's panel at the page's own depths: raised
// by this much, their backs come to the page's buttons' depth, their writing above, each part
// keeping its order.
constexpr int verbs_over_page_rise = Config::MENU_BUTTONS - Config::INTERFACE_ITEMS;

} // namespace

void Interface::compute_action_positions(const Button_orientation& orientation, std::size_t& slot,
                                         Vector& label_offset, Vector& button_offset,
                                         Vector& start_offset, Label_type& type) {
    const Placement& p = placements[std::size_t(orientation) % placements.size()];
    const double s = Config::interface_scale;
    slot = p.slot;
    label_offset = p.label * s;
    button_offset = p.button * s;
    start_offset = p.start * s;
    if (p.side > 0)
        type = Label_type::RIGHT_OF_BUTTON;
    else if (p.side < 0)
        type = Label_type::LEFT_OF_BUTTON;
}

void Interface::update_action_selector(const Page_record& page) {
    auto game_status = status();
    auto string_of = [this](const Store_key& key) {
        auto c = m_content.request<Component::Simple<std::string>>(key);
        return c ? c->value() : std::string();
    };
    if (game_status->is(Status::CUTSCENE, Status::LOCKED, Status::DIALOG)) {
        if (!m_action_slots[0].empty())
            reset_action_selector();
        // the verbs are gone: the same request afterwards must build them again
        m_selector_type = Type::NONE;
        m_selector_id.clear();
        return;
    }

    if (input_mode() == GAMEPAD) {
        if (page.stands) {
            // over a page, and through a pause over it, the page's answers; the End page's cancel
            // ends the game, and its verb says so
            keep_page_edge(page.name);
            set_action_selector(Type::OKCONTINUE,
                                m_end_page ? std::string(end_page) : std::string());
            fit_verbs_beside_page();
        } else if (game_status->is(Status::IDLE)) {
            // the play's verbs come once the inventory bar has gone below the view: while it
            // slides away they would stand over it, or lift the objects' labels into each other
            if (m_bar_tab_shown) {
                set_action_selector(Type::NONE, "");
                return;
            }
            if (!signal(Key::game_just_launched)) {
                const double now = clock_time();
                if (idle_seconds(now) <= idle_delay) {
                    set_action_selector(Type::NONE, "");
                    return;
                }
            }
            set_action_selector(Type::IDLE, string_of(Key::interface_active_object));
            remove(Key::player_not_moved_yet, true);
        } else if (game_status->is(Status::IN_INVENTORY)) {
            set_action_selector(Type::IN_INVENTORY, string_of(Key::interface_active_object));
        } else if (game_status->is(Status::ACTION)) {
            set_action_selector(Type::ACTION_CHOICE, value<Component::Simple<std::string>>(
                                                         Key::interface_action_choice_target));
        } else if (game_status->is(Status::OBJECT, Status::IN_WINDOW, Status::IN_CODE)) {
            set_action_selector(Type::OKNOTOK, "");
        } else {
            set_action_selector(Type::NONE, "");
        }
        return;
    }

    if (game_status->is(Status::ACTION))
        set_action_selector(Type::ACTION_CHOICE, value<Component::Simple<std::string>>(
                                                     Key::interface_action_choice_target));
    else if (game_status->is(Status::INVENTORY_ACTION))
        set_action_selector(
            Type::INVENTORY_ACTION_CHOICE,
            value<Component::Simple<std::string>>(Key::interface_action_choice_target));
    else
        set_action_selector(Type::NONE, "");
    highlight_hovered_verb();
}

void Interface::highlight_hovered_verb() {
    if (m_action_slots[0].empty())
        return;
    auto active = m_content.request<Component::Simple<std::string>>(Key::interface_active_button);
    std::string hovered = active ? active->value() : std::string();
    std::size_t cut = hovered.find("_button_");
    if (cut == std::string::npos)
        cut = hovered.find("_label");
    hovered = cut == std::string::npos ? std::string() : hovered.substr(0, cut);
    for (const std::string& slot : m_action_slots)
        if (!slot.empty())
            m_content.get<Image>(slot + "_button_back", "image")
                ->set_highlight(slot == hovered ? 255 : 0);
}

std::optional<Interface::Verbs_pad> Interface::verbs_pad() const {
    if (input_mode() != GAMEPAD)
        return Verbs_pad{};
    auto pad = m_content.request<Component::Simple<std::string>>(Key::gamepad_id);
    if (!pad)
        return std::nullopt;
    // read in place: a copy of the record would copy the pad's name, an allocation a frame
    const auto record = m_content.get<Component::Simple<Gamepad_info>>(pad->value(), "gamepad");
    return Verbs_pad{record->value().labels, record->value().ok_down};
}

void Interface::set_action_selector(const Selector_type& type, const std::string& id) {
    // the input system owns the controller in use: one of another kind, or its layout chosen
    // anew, names other buttons, and the verbs shown are built again in the same frame; one
    // gone leaves them as they are until the pointer takes over
    const std::optional<Verbs_pad> in_use = verbs_pad();
    if (type == m_selector_type && id == m_selector_id && (!in_use || *in_use == m_verbs_pad) &&
        !signal(Key::interface_force_refresh))
        return;
    const Verbs_pad pad = in_use.value_or(Verbs_pad{});
    // verbs going fade out only where none come in their place: faded, they would be drawn
    // under the ones coming (a page's, a choice's, the play's, the same ones built again), or
    // through a page's panel; under a controller only the play's own verbs fade, as the
    // objects' labels, which keep clear of the verbs shown, come back where a choice's stood.
    // What still fades of verbs gone before goes now.
    const bool fade =
        type == Type::NONE && (input_mode() != GAMEPAD ? m_selector_type != Type::OKCONTINUE
                                                       : m_selector_type == Type::IDLE);
    reset_action_selector(fade);
    if (type != Type::NONE)
        drop_going_verbs();
    m_selector_type = type;
    m_selector_id = id;
    m_verbs_pad = pad;
    if (type != Type::OKCONTINUE)
        m_verbs_factor = 1;
    m_verbs_room = -1;
    auto bar_anchor = m_content.get<Position>(Key::gamepad_action_selector_position);
    if (type == Type::NONE)
        return;
    // the room and inventory selectors place themselves, and fit themselves inside the view
    if (type == Type::ACTION_CHOICE || type == Type::INVENTORY_ACTION_CHOICE) {
        build_selector(type, id, bar_anchor, pad);
        return;
    }
    // the controller's verbs follow the bar's anchor, held inside the view and above the
    // menus' version line, which stand in the corner where the anchor rests, and over a menu
    // page right of its pictures as far as the view leaves room
    auto extent = std::make_shared<Box>();
    const bool over_page = type == Type::OKCONTINUE;
    std::shared_ptr<Position> anchor = kept_inside(
        "Gamepad_action_selector", "kept_position", bar_anchor, extent,
        [this, over_page](const Box& placed) {
            Box room = verbs_room(over_page);
            room.xmin =
                std::max(view_edge, std::min(room.xmin, room.xmax - (placed.xmax - placed.xmin)));
            return room;
        });
    build_selector(type, id, anchor, pad);
    // verbs too long for the view are built smaller, as large as fits
    for (int build = 1; build < Selector_layout::fitting_builds; ++build) {
        const double part = Selector_layout::fitting_size(selector_box(), verbs_room(false));
        if (part >= 1 || part <= 0)
            break;
        m_verbs_factor *= part * Selector_layout::fitting_headroom;
        reset_action_selector(false);
        build_selector(type, id, anchor, pad);
    }
    // the verbs stand still about their anchor: measured now, they hold it in from now on
    const Box b = selector_box();
    const Point at = anchor->value();
    *extent = {b.xmin - at.x(), b.ymin - at.y(), b.xmax - at.x(), b.ymax - at.y()};
}

void Interface::build_selector(const Selector_type& type, const std::string& id,
                               const std::shared_ptr<Position>& anchor, const Verbs_pad& pad) {
    // the controller in use; with the mouse, a controller without labels that confirms below
    const Gamepad_info info("", pad.labels, pad.ok_down);
    auto text = [&info](Event_value button) { return gamepad_label(info, button); };
    Orientation ok = Orientation::DOWN;
    Event_value ok_button = Event_value::SOUTH;
    Orientation cancel = Orientation::RIGHT;
    Event_value cancel_button = Event_value::EAST;
    if (!pad.ok_down) {
        std::swap(ok, cancel);
        std::swap(ok_button, cancel_button);
    }

    auto answers = [&](const std::string& owner, const std::string& no) {
        generate_action("", "take", Orientation::LEFT, text(Event_value::WEST), anchor,
                        Style::FADE_IN_PLACE);
        generate_action(owner, "Ok", ok, text(ok_button), anchor, Style::FADE_IN_PLACE);
        generate_action("", "move", Orientation::UP, text(Event_value::NORTH), anchor,
                        Style::FADE_IN_PLACE);
        generate_action(owner, no, cancel, text(cancel_button), anchor, Style::FADE_IN_PLACE);
    };

    switch (type) {
    case Type::NONE:
        break;
    case Type::IDLE:
        generate_action("", "take", Orientation::LEFT, text(Event_value::WEST), anchor,
                        Style::FADE_IN_PLACE);
        generate_action(id, id.empty() ? "look" : "Action", Orientation::RIGHT,
                        text(Event_value::EAST), anchor, Style::FADE_IN_PLACE);
        generate_action("", "move", Orientation::UP, text(Event_value::NORTH), anchor,
                        Style::FADE_IN_PLACE);
        generate_action(Key::default_object, "inventory", Orientation::DOWN,
                        text(Event_value::SOUTH), anchor, Style::FADE_IN_PLACE);
        break;
    case Type::OKNOTOK:
        answers("oknotok", "Cancel");
        break;
    case Type::OKCONTINUE:
        // above the page's panel; cancel leaves the page, or on the End page quits the game,
        // named as that page's row that quits
        answers("okcontinue", id == end_page ? "End_quit" : "Continue");
        for (const std::string& slot : m_action_slots)
            for (const std::string& part : {slot + "_label", Key::button(slot)})
                if (auto group = m_content.request<Component::Group>(part, "group"))
                    group->apply<Image>([](const std::shared_ptr<Image>& image) {
                        image->z() += verbs_over_page_rise;
                    });
        break;
    case Type::ACTION_CHOICE:
        place_room_selector(id, {text(Event_value::WEST), text(Event_value::EAST),
                                 text(Event_value::NORTH), text(Event_value::SOUTH)});
        break;
    case Type::INVENTORY_ACTION_CHOICE:
        place_inventory_selector(id);
        break;
    case Type::IN_INVENTORY: {
        const bool can_combine =
            m_content.get<Component::Inventory>(Key::game_inventory)->size() >= 2;
        generate_action(can_combine ? id : "", "combine", Orientation::LEFT,
                        text(Event_value::WEST), anchor, Style::FADE_IN_PLACE);
        generate_action(id, "look", Orientation::RIGHT, text(Event_value::EAST), anchor,
                        Style::FADE_IN_PLACE);
        generate_action(id, "use", Orientation::UP, text(Event_value::NORTH), anchor,
                        Style::FADE_IN_PLACE);
        // the way back out of the bar is always the bottom button
        generate_action(id, "Cancel", Orientation::DOWN, text(Event_value::SOUTH), anchor,
                        Style::FADE_IN_PLACE);
        break;
    }
    }
    // a page's answers are drawn only over the page, and the other verbs only over play: the
    // frame a page comes or goes, which this system meets a frame late, shows neither over the
    // other
    const Component::Shown_over over =
        type == Type::OKCONTINUE ? Component::Shown_over::PAGE : Component::Shown_over::PLAY;
    for (const std::string& slot : m_action_slots)
        if (!slot.empty()) {
            bind_label(slot + "_label", over);
            bind_label(Key::button(slot), over);
        }
}

Box Interface::verbs_room(bool by_page) const {
    double bottom = Config::world_height - view_edge;
    auto version = m_content.request<Image>(Key::game_info_image);
    if (version && version->on()) {
        const double top = m_content.get<Position>(Key::game_info_position)->value().y() -
                           version->origin().y() * version->scale();
        bottom = std::min(bottom, top - above_version);
    }
    const double left = by_page ? std::max(view_edge, page_right_edge() + beside_page) : view_edge;
    return Box{left, view_edge, Config::world_width - view_edge, bottom};
}

Box Interface::selector_room() const {
    return Box{view_edge, view_edge, Config::world_width - view_edge,
               Config::world_height - view_edge};
}

Box Interface::selector_box() const {
    // at the size they were built
    const double k = m_verbs_factor;
    const double swing = 5 * Config::interface_scale * k;
    Box b{1e9, 1e9, -1e9, -1e9};
    for (const std::string& slot : m_action_slots) {
        if (slot.empty())
            continue;
        for (const std::string& part : {slot + "_label", Key::button(slot)}) {
            if (!m_content.request<Image>(part + "_back", "image"))
                continue;
            const Box p = label_box(part, k);
            b = {std::min(b.xmin, p.xmin - swing), std::min(b.ymin, p.ymin - swing),
                 std::max(b.xmax, p.xmax + swing), std::max(b.ymax, p.ymax + swing)};
        }
    }
    return b;
}

void Interface::reset_action_selector(bool fade) {
    ++m_verbs_built;
    for (std::string& slot : m_action_slots) {
        if (slot.empty())
            continue;
        for (std::string part : {slot + "_label", Key::button(slot)}) {
            delete_label(part, fade);
            if (fade)
                m_going_verbs.push_back(std::move(part));
        }
        slot.clear();
    }
}

void Interface::drop_going_verbs() {
    for (const std::string& going : m_going_verbs)
        drop_going_label(going);
    m_going_verbs.clear();
}

Interface::Verb Interface::make_verb(const std::string& id, const std::string& action,
                                     const Button_orientation& orientation,
                                     const std::string& button, double size) {
    using String = Component::Simple<std::string>;
    const double s = Config::interface_scale * size;
    const std::string key = id + "_" + action;

    // a capitalised action is one of the interface's own words
    std::shared_ptr<String> text = m_content.request<String>(key, "label");
    if (!action.empty() && action[0] >= 'A' && action[0] <= 'Z')
        text = m_content.get<String>(action, "text");
    if (!text)
        text = m_content.get<String>(Key::default_reaction(action), "label");

    std::size_t slot = 0;
    Vector label_offset;
    Vector button_offset;
    Vector start_offset;
    Label_type type = Label_type::PLAIN;
    compute_action_positions(orientation, slot, label_offset, button_offset, start_offset, type);

    if (id.empty()) {
        // a verb without an action of its own: a faded button without text
        Verb verb{Key::default_reaction(action), "", button, type, size, true};
        const std::string button_name = Key::button(verb.key);
        create_label(button_name, button, Label_type::OPAQUE, Component::Collision_type::BOX, 1.0,
                     s);
        if (auto face = m_content.request<Image>(button_name, "image"))
            face->on() = false;
        m_content.get<Image>(button_name + "_back", "image")->set_alpha(128);
        return verb;
    }
    Verb verb{key, locale(text->value()), button, type, size, false};
    // a verb keeps its whole word: the selector makes all its verbs smaller where they do not fit
    create_label(key + "_label", verb.text, type, Component::Collision_type::BOX, 1.0, s,
                 whole_verb);
    create_label(Key::button(key), button, Label_type::OPAQUE, Component::Collision_type::BOX, 1.0,
                 s);
    return verb;
}

void Interface::place_verb(Verb& verb, const Button_orientation& orientation,
                           const std::shared_ptr<Position>& anchor, const Animation_style& style) {
    const double s = Config::interface_scale * verb.size;
    std::size_t slot = 0;
    Vector label_offset;
    Vector button_offset;
    Vector start_offset;
    Label_type type = Label_type::PLAIN;
    compute_action_positions(orientation, slot, label_offset, button_offset, start_offset, type);
    label_offset = label_offset * verb.size;
    button_offset = button_offset * verb.size;
    start_offset = start_offset * verb.size;
    m_action_slots[slot] = verb.key;
    if (style != Animation_style::MOVE)
        start_offset = button_offset;

    if (!verb.disabled) {
        const std::string label = verb.key + "_label";
        // a label beside its button has the same back on either side
        auto beside = [](Label_type t) {
            return t == Label_type::LEFT_OF_BUTTON || t == Label_type::RIGHT_OF_BUTTON;
        };
        if (type != verb.type && !(beside(type) && beside(verb.type))) {
            create_label(label, verb.text, type, Component::Collision_type::BOX, 1.0, s,
                         whole_verb);
            verb.type = type;
        }
        auto position = wriggly_position(label, "global_position", anchor, label_offset,
                                         orientation, true, false, s);
        update_label(label, type, position, 1.0, s);

        // far and steep labels are pushed back inside the view, or beside their button
        const double x = m_content.get<Position>(label + "_back", "position")->value().x();
        const double half = 0.25 * m_content.get<Image>(label + "_back", "image")->width() * s;
        double shift = 0;
        switch (orientation) {
        case Orientation::UP_FAR:
        case Orientation::DOWN_FAR:
            if (x - half < 20)
                shift = 20 - x + half;
            else if (x + half > 1900)
                shift = 1900 - x - half;
            shift = std::trunc(shift);
            break;
        case Orientation::UP_LEFT_STEEP:
        case Orientation::DOWN_LEFT_STEEP:
            shift = -half + 20;
            break;
        case Orientation::UP_RIGHT_STEEP:
        case Orientation::DOWN_RIGHT_STEEP:
            shift = half - 20;
            break;
        default:
            break;
        }
        if (shift != 0) {
            const Vector to_back(anchor->value(),
                                 m_content.get<Position>(label + "_back", "position")->value());
            position->set(wriggly_position(label, "global_position", anchor,
                                           Vector(to_back.x() + shift, to_back.y()), orientation,
                                           false, false, s)
                              ->function());
        }
        animate_label(label, style, false, Point(0, 0), s);
    }

    const std::string button_name = Key::button(verb.key);
    auto position = wriggly_position(button_name, "global_position", anchor, button_offset,
                                     orientation, true, false, s);
    update_label(button_name, Label_type::OPAQUE, position, 1.0, s);
    // gliding buttons start near the centre
    if (style == Animation_style::MOVE)
        position->set(anchor->value() + start_offset);
    animate_label(button_name, style, true, anchor->value() + button_offset, s);
}

void Interface::generate_action(const std::string& id, const std::string& action,
                                const Button_orientation& orientation, const std::string& button,
                                const std::shared_ptr<Position>& anchor,
                                const Animation_style& style) {
    Verb verb = make_verb(id, action, orientation, button, m_verbs_factor);
    place_verb(verb, orientation, anchor, style);
}
} // namespace Orvane::System
