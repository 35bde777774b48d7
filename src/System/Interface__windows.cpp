#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <Orvane/Component/Code.h>
#include <Orvane/Component/Condition.h>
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

using Component::Image;
using String = Component::Simple<std::string>;

namespace {

// Windows grow in and shrink away in this time (seconds).
constexpr double window_time = 0.25;
// No dialog line is wider than this on screen.
constexpr double widest_line = 1900;
// The lowest dialog line rests on this y; the panel reaches 20 pixels above the highest.
constexpr int lowest_line = 1070;

// The panel behind the dialog choices.
constexpr Store_key choices_panel{"Dialog_choice_background", "image"};
constexpr Store_key choices_panel_position{"Dialog_choice_background", "position"};

std::string line_entity(std::size_t i, const char* look) {
    return "Dialog_choice_" + std::to_string(i) + "_" + look;
}

} // namespace

void Interface::animate_window(const std::shared_ptr<Image>& window, double start, double end,
                               bool growing) {
    m_content.set<Component::GUI_image_animation>(
        window->entity(), "animation", start, end, window, growing ? 0 : 1, growing ? 1 : 0,
        static_cast<unsigned char>(growing ? 0 : 255),
        static_cast<unsigned char>(growing ? 255 : 0), false);
    m_window_picture = window;
    m_window_growing = growing;
}

void Interface::follow_window_language() {
    if (!m_window_picture)
        return;
    auto window = m_content.request<Image>(Key::game_window);
    // the same picture, or another window's (which its own opening sets up)
    if (!window || window == m_window_picture || window->entity() != m_window_picture->entity())
        return;
    // Another language was chosen (on a page standing over the window): the window's picture
    // in that language has taken over how the one shown stood (its variants are one picture),
    // and goes on growing in or shrinking away where that one was doing so.
    auto running = m_content.request<Component::GUI_animation>(window->entity(), "animation");
    if (running) {
        animate_window(window, running->start(), running->end(), m_window_growing);
        return;
    }
    m_window_picture = window;
}

void Interface::update_code_hover() {
    const double t = clock_time();
    if (receive(Key::interface_show_window)) {
        // the window's picture, in the language chosen now, switched on to grow in
        auto window = m_content.get<Image>(Key::game_window);
        window->on() = true;
        animate_window(window, t, t + window_time, true);
    } else {
        follow_window_language();
    }
    if (receive(Key::interface_hide_window))
        animate_window(m_content.get<Image>(Key::game_window), t, t + window_time, false);

    if (!receive(Key::code_hover)) {
        // with the mouse the mark lives while the pointer stays on a button
        if (input_mode() == MOUSE)
            remove(Key::code_hover_image, true);
        return;
    }
    const std::string player = value<String>(Key::player_name);
    auto code = m_content.get<Component::Code>(Key::game_code);
    auto window = m_content.get<Image>(Key::game_window);
    const Point centre = m_content.get<Component::Position>(window->entity(), "position")->value();
    const RGB_color color = color_from_string(value<String>(player, "color"));
    auto mark = m_content.set<Image>(Key::code_hover_image, code->xmax() - code->xmin(),
                                     code->ymax() - code->ymin(), color[0], color[1], color[2],
                                     128);
    mark->set_collision(Component::Collision_type::UNCLICKABLE);
    mark->z() = Config::INTERFACE_ITEMS;
    // the window's position is its centre; the button's bounds count from its top-left corner
    m_content.set<Component::Absolute_position>(
        "Code_hover", "position",
        centre + Vector(code->xmin(), code->ymin()) -
            Vector(0.5 * window->width(), 0.5 * window->height()),
        true);
}

void Interface::remove_dialog_lines() {
    if (!m_content.request<Image>(choices_panel))
        return;
    // the lines that were built go, whatever the list holds now: the logic may have replaced
    // the list since (a dialog started by another action)
    for (std::size_t i = m_dialog_lines; i-- > 0;)
        for (const char* look : {"off", "on"}) {
            remove(line_entity(i, look), "image", true);
            remove(line_entity(i, look), "position", true);
        }
    remove(choices_panel);
    remove(choices_panel_position);
    m_dialog_lines = 0;
}

void Interface::update_dialog_choices() {
    if (receive(Key::dialog_clean))
        remove_dialog_lines();

    auto game_status = status();
    const bool current = game_status->is(Status::DIALOG);
    if (!current && !game_status->was(Status::DIALOG))
        return;

    auto background = m_content.request<Image>(choices_panel);
    if (!background) {
        const double s = Config::interface_scale;
        auto font = m_content.get<Component::Font>(Key::dialog_font);
        const std::string color = value<String>(value<String>(Key::player_name), "color");
        const std::vector<std::string> choices =
            value<Component::Vector<std::string>>(Key::dialog_choices);
        int h = lowest_line;
        for (std::size_t i = choices.size(); i-- > 0;) {
            const std::string text = locale(choices[i]);
            auto off = m_content.set<Image>(line_entity(i, "off"), "image", font, "FFFFFF", text);
            auto on = m_content.set<Image>(line_entity(i, "on"), "image", font, color, text);
            double scale = 0.75 * s;
            if (off->width() * scale > widest_line)
                scale = widest_line / off->width();
            for (const auto& image : {off, on}) {
                image->z() = Config::DIALOG_LINES;
                image->set_scale(scale);
                image->set_relative_origin(0, 1);
            }
            h = int(h - off->height() * scale);
        }
        background = m_content.set<Image>(choices_panel, Config::world_width, 1100 - h, 0, 0, 0,
                                          192);
        background->set_relative_origin(0, 1);
        m_content.set<Component::Absolute_position>(choices_panel_position,
                                                    Point(0, Config::world_height), true);
        m_dialog_lines = choices.size();
    }

    // a pause or a menu over the dialog hides the lines without destroying them
    background->on() = current;
    for (std::size_t i = 0; i < m_dialog_lines; ++i)
        for (const char* look : {"off", "on"})
            m_content.get<Image>(line_entity(i, look), "image")->on() = current;
    if (!current)
        return;

    auto active = m_content.request<Component::Simple<int>>(Key::interface_active_dialog_item);
    const int highlighted = active ? active->value() : -1;
    double y = lowest_line;
    for (std::size_t i = m_dialog_lines; i-- > 0;) {
        auto off = m_content.get<Image>(line_entity(i, "off"), "image");
        auto on = m_content.get<Image>(line_entity(i, "on"), "image");
        for (const char* look : {"off", "on"})
            m_content.set<Component::Absolute_position>(line_entity(i, look), "position",
                                                        Point(10, y), true);
        off->on() = int(i) != highlighted;
        on->on() = int(i) == highlighted;
        y = int(y - off->height() * off->scale());
    }
}

std::shared_ptr<Image> Interface::held_picture() const {
    auto source = m_content.request<String>(Key::interface_source_object);
    // an item used up or turned into a state without a picture has nothing to show
    return source ? m_content.request<Image>(source->value(), "image") : nullptr;
}

void Interface::show_carried_item(bool touch) {
    // the bar shows it itself while it is open
    const bool shown =
        touch && !status()->is(Status::IN_INVENTORY, Status::OBJECT, Status::INVENTORY_ACTION);
    std::shared_ptr<Image> picture = shown ? held_picture() : nullptr;
    if (!picture) {
        if (m_carried_picture)
            remove(carried_item_key, true);
        m_carried_picture.reset();
        return;
    }
    // the same picture: as it stands; another one (the item changed state) takes its place
    if (picture == m_carried_picture)
        return;
    m_carried_picture = picture;
    // beside the bar's tab, right of its chamfer, as high as the tab leaves room for
    const double s = Config::interface_scale;
    const std::string entity(carried_item_key.entity);
    auto image = std::make_shared<Image>(entity, "image", picture);
    const double tab = 50 * s;
    const double scale = std::min(0.5 * s, 0.8 * tab / std::max(1, image->height()));
    image->on() = true;
    image->set_alpha(255);
    image->set_highlight(0);
    image->set_scale(scale);
    image->set_relative_origin(0.5, 0.5);
    image->set_collision(Component::Collision_type::UNCLICKABLE);
    image->z() = Config::INTERFACE_ITEMS;
    // play's: not drawn over a menu page
    image->set_shown_over(Component::Shown_over::PLAY);
    m_content.set(image);
    auto origin = m_content.get<Component::Position>(Key::inventory_origin);
    const Point chamfer = m_content.get<Component::Position>(Key::chamfer_position)->value();
    const double chamfer_right =
        chamfer.x() + m_content.get<Image>(Key::chamfer_image)->width() * s - origin->value().x();
    m_content.set<Component::Relative_position>(
        entity, "position", origin,
        Vector(chamfer_right + 10 * s + 0.5 * image->width() * scale, -0.5 * tab));
}

void Interface::update_cursor(const Page_record& page) {
    const Input_mode mode = input_mode();
    auto state = m_content.get<String>(Key::cursor_state);
    auto set_state = [&](const std::string& s) {
        if (state->value() != s)
            state->set(s);
    };
    if (mode != MOUSE) {
        set_state("none");
        remove(Key::selected_object_image, true);
        m_selected_picture.reset();
        show_carried_item(mode == TOUCHSCREEN);
        return;
    }
    show_carried_item(false);

    auto game_status = status();
    // the plain pointer over a page, and wherever the pointer works the menus: from the frame
    // Control opens a page, which this system meets a frame later
    if (page.stands || game_status->is(Status::IN_MENU)) {
        set_state("default");
    } else if (auto picture = held_picture()) {
        // built once per hold, and again when the held item's picture changes with its state
        if (state->value() != "selected" || picture != m_selected_picture) {
            set_state("selected");
            m_selected_picture = picture;
            // the carried object on the cursor, shown while the cursor's state says so
            auto image =
                std::make_shared<Image>(std::string(Key::selected_object_image.entity),
                                        std::string(Key::selected_object_image.component), picture);
            image->set_alpha(255);
            image->set_scale(0.28 * Config::interface_scale);
            image->set_collision(Component::Collision_type::UNCLICKABLE);
            image->z() = Config::FAST_FORWARD;
            // play's: not drawn over a menu page, where the pointer is plain
            image->set_shown_over(Component::Shown_over::PLAY);
            m_content
                .set<Component::Simple_conditional<std::string>>(Key::selected_object_image, state)
                ->add("selected", image);
        }
    } else {
        // nothing held, or a held item without a picture, which Control drops
        if (state->value() == "selected")
            remove(Key::selected_object_image, true);
        m_selected_picture.reset();
        if (game_status->is(Status::INVENTORY_ACTION)) {
            set_state("default");
        } else if (!labelled_object.empty()) {
            auto right = m_content.request<Component::Boolean>(Key::go_to(labelled_object),
                                                               "right");
            set_state(right ? (right->value() ? "goto_right" : "goto_left") : "object");
        } else {
            set_state("default");
        }
    }
    if (auto cursor = m_content.request<Image>(Key::cursor_image))
        cursor->set_scale(0.5 * Config::interface_scale);
}

} // namespace Orvane::System
