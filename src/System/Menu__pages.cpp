#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <Orvane/Component/Image.h>
#include <Orvane/Component/Menu.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Menu.h>

#include "Menu__layout.h"

namespace Orvane::System {

using Component::Collision_type;
using Component::Image;
using Component::Position;
using Vertex = Component::Menu::Vertex_wrapper;

namespace {

using Text = Component::Simple<std::string>;

/// The pages made of a title, a text and buttons: (page, title, text, Ok alone), and what the
/// page says in a game whose texts lack its own (none: the text must be there).
struct Text_page {
    std::string_view page;
    const char* title;
    std::string_view text;
    bool alone;
    const char* fallback = nullptr;
};

/// What the page of a failed save says in a game whose texts have no "Save_failed".
constexpr const char* save_failed_fallback = "The game could not be saved.";
/// What the page of a failed load says in a game whose texts have no "Load_failed".
constexpr const char* load_failed_fallback = "The saved game could not be loaded.";

/// The Exit page's logo ends at most this far below Menu:reference, clear of the first
/// entry's text (centred 220 below it).
constexpr double logo_bottom = 190;
/// The support line stands in the panel beside the pages' column (which starts at
/// Menu:reference), this far from the panel's edges and from the column, its button this far
/// under it.
constexpr double support_margin = 20;
constexpr double support_gap = 10;

/// Hides an image and places it over the menus' panel: depth z, anchored at its centre.
void centre(const std::shared_ptr<Image>& image, int z) {
    image->z() = z;
    image->on() = false;
    image->set_relative_origin(0.5, 0.5);
}

/// A translucent black bar of width x 50 under a button's icon.
std::shared_ptr<Image> store_bar(Content& content, const std::string& entity, int width) {
    auto bar = content.set<Image>(entity, "image", width, 50, 0, 0, 0, 64);
    centre(bar, Config::MENU_BUTTONS);
    return bar;
}

/// Stores <entity>:position on another position, with no offset.
std::shared_ptr<Position> store_on(Content& content, const std::string& entity,
                                   const std::shared_ptr<Position>& on) {
    return content.set<Component::Relative_position>(entity, "position", on);
}

/// The scale of a page's text block.
constexpr double page_text_scale = 0.5;

/// The text block of a page: `text` (already translated) as one image per line, each line
/// ended by a line break (an empty one drawn as a space), or the whole text when it has none;
/// the images are named <entity>_0, <entity>_1 and so on, the first at y 220 on the panel.
void store_lines(Content& content, Vertex vertex, const std::string& entity,
                 const std::string& text) {
    auto font = content.get<Component::Font>(Key::interface_light_font);
    std::vector<std::string> lines;
    if (text.find('\n') == std::string::npos) {
        lines.push_back(text);
    } else {
        // only lines ended by a line break are shown
        std::size_t start = 0;
        for (std::size_t end = text.find('\n'); end != std::string::npos;
             end = text.find('\n', start)) {
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
    }

    vertex.split(Split_direction::VERTICALLY, lines.size());
    std::vector<std::shared_ptr<Image>> images;
    for (std::size_t i = 0; i < lines.size(); ++i)
        images.push_back(Menu_layout::store_text(content, entity + "_" + std::to_string(i), font,
                                                 lines[i], page_text_scale, 0, 0));
    // one under the other at the font's own line step, so that no line touches the next
    const double step = page_text_scale * font->line_step(false, images);
    for (std::size_t i = 0; i < lines.size(); ++i)
        vertex[i].init(images[i], Menu_layout::store_position(content, images[i]->entity(), 35,
                                                              220 + step * double(i)));
}

} // namespace

namespace Menu_layout {

std::shared_ptr<Image> store_text(Content& content, const std::string& entity,
                                  const std::shared_ptr<Component::Font>& font,
                                  const std::string& text, double scale, double fx, double fy) {
    auto image =
        content.set<Image>(entity, "image", font, "FFFFFF", text.empty() ? " " : text, false);
    image->z() = Config::MENU_TEXTS;
    image->on() = false;
    image->set_scale(scale);
    image->set_relative_origin(fx, fy);
    image->set_collision(Collision_type::UNCLICKABLE);
    return image;
}

std::shared_ptr<Position> store_position(Content& content, const std::string& entity, double x,
                                         double y) {
    return content.set<Component::Relative_position>(
        entity, "position", content.get<Position>(Key::menu_reference), Orvane::Vector(x, y));
}

} // namespace Menu_layout

void Menu::init() {
    // A game without menus never shows a page: none is built, and none of their texts and
    // icons is asked for.
    if (signal(Key::game_no_menu))
        return;
    auto exit = new_page({"Exit", "menu"});
    exit->split(Split_direction::VERTICALLY, 10);
    set<Component::Relative_position>(Key::menu_reference,
                                      m_content.get<Position>(Key::menu_background_position),
                                      Orvane::Vector(-240, -420));

    make_exit_menu_logo((*exit)[0], 130);
    for (std::size_t i = 0; i < Config::exit_menu_items.size(); ++i)
        make_exit_menu_item((*exit)[i + 1], Config::exit_menu_items[i], 220 + 90 * int(i));
    make_oknotok_item((*exit)[8], true);
    make_support_item(exit, 9);

    auto text_page = [this](const Text_page& p) {
        const Store_key key{p.page, "menu"};
        auto page = new_page(key);
        page->split(Split_direction::VERTICALLY, 3);
        make_text_menu_title((*page)[0], p.title);
        const std::string text(p.text);
        // a game whose texts do not say it gets the plain English line, as it is
        if (p.fallback && !m_content.request<Text>(text, "text"))
            store_lines(m_content, (*page)[1], text, p.fallback);
        else
            make_text_menu_text((*page)[1], text);
        make_oknotok_item((*page)[2], p.alone);
    };
    for (const Text_page& p : {Text_page{"New_game", "New_game", "Wanna_restart", false},
                               Text_page{"Wanna_save", "Save", "Wanna_save", false},
                               Text_page{Key::wanna_load_menu.entity, "Load", "Wanna_load", false},
                               Text_page{"Saved", "Save", "Saved", true},
                               Text_page{Key::save_failed_menu.entity, "Save",
                                         Key::save_failed_text.entity, true, save_failed_fallback},
                               Text_page{Key::load_failed_menu.entity, "Load",
                                         Key::load_failed_text.entity, true, load_failed_fallback}})
        text_page(p);
    init_controls_menu();
    text_page({"Phone", "Phone", "No_number_text", true});
    init_loadsave_menus();
    new_page(Key::message_menu);
    new_page(Key::end_menu);

    auto settings = new_page({"Settings", "menu"});
    settings->split(Split_direction::VERTICALLY, 8);
    make_text_menu_title((*settings)[0], "Settings");
    const char* rows[] = {"Language",   "Fullscreen",   "Interface_scale",
                          "Text_speed", "Music_volume", "Sound_volume"};
    for (std::size_t i = 0; i < 6; ++i)
        make_settings_item((*settings)[i + 1], rows[i], 135 + 115 * int(i));
    make_oknotok_item((*settings)[7], true);

    auto overlay = set<Image>(Key::menu_overlay_image, Config::world_width, Config::world_height,
                              0, 0, 0, 64);
    overlay->on() = false;
    overlay->z() = Config::MENU_OVERLAY;
    overlay->set_collision(Collision_type::UNCLICKABLE);
    set<Component::Absolute_position>(Key::menu_overlay_position, Point(0, 0), true);
    // every page is new: what the ones before showed goes now, not with the frame
    put_out_replaced();
}

void Menu::make_exit_menu_logo(Vertex vertex, int y) {
    // raised, or made smaller, as much as it takes to end above the first entry
    auto logo = m_content.get<Image>(Key::menu_logo_image);
    centre(logo, Config::MENU_TEXTS);
    if (logo->height() > logo_bottom)
        logo->set_scale(logo_bottom / logo->height());
    const double half = 0.5 * logo->height() * logo->scale();
    vertex.init(logo, set<Component::Relative_position>(
                          Key::menu_logo_position, m_content.get<Position>(Key::menu_reference),
                          Orvane::Vector(240, std::min(double(y), logo_bottom - half))));
}

void Menu::make_exit_menu_item(Vertex vertex, const std::string& id, int y) {
    auto reference = m_content.get<Position>(Key::menu_reference);
    const std::string label_id = "Exit_" + id;
    const std::string icon_id = Key::icon(id);
    auto font = m_content.get<Component::Font>(Key::interface_font);
    const std::string text = locale_get(id, "text");
    vertex.split(Split_direction::SINGLE, 1);
    Vertex row = vertex[0];
    row.split(Split_direction::HORIZONTALLY, 2);
    auto icon = m_content.get<Image>(icon_id, "image");

    std::shared_ptr<Image> label = m_content.request<Image>(label_id, "image");
    std::shared_ptr<Position> label_position;
    std::shared_ptr<Position> icon_position;
    if (label) {
        label_position = m_content.get<Position>(label_id, "position");
        icon_position = m_content.get<Position>(icon_id, "position");
    } else {
        label = Menu_layout::store_text(m_content, label_id, font, text, 0.5, 0, 0.5);
        label_position = Menu_layout::store_position(m_content, label_id, 150, y);
        icon_position = Menu_layout::store_position(m_content, icon_id, 90, y);
    }
    row[0].init(icon, icon_position);
    row[1].init(label, label_position);

    const std::string button_id = Key::button(id);
    std::shared_ptr<Image> button = m_content.request<Image>(button_id, "image");
    std::shared_ptr<Position> button_position;
    if (button) {
        button_position = m_content.get<Position>(button_id, "position");
    } else {
        button = set<Image>(button_id, "image",
                            m_content.get<Image>(Key::menu_main_button_image));
        centre(button, Config::MENU_BUTTONS);
        button_position = Menu_layout::store_position(m_content, button_id, 240, y);
    }
    vertex.init(button, button_position);
    set<Text>(id, "effect", id);
}

void Menu::make_support_item(const std::shared_ptr<Component::Menu>& menu, std::size_t index) {
    Vertex vertex = (*menu)[index];
    vertex.split(Split_direction::SINGLE, 1);
    const std::string text(Key::support_text_image.entity);
    const std::string button(Key::support_button_image.entity);
    auto line = m_content.get<Image>(Key::support_text_image);
    auto link = m_content.get<Image>(Key::support_button_image);

    // In the panel's top-left corner, beside the column of the pages, made smaller where the
    // room there is narrower than the line; the button under the line, so that, lit when it
    // is pointed at, it never lies under the line's words. A panel without room beside the
    // column has the line in the top-left corner of the screen.
    auto panel = m_content.get<Image>(Key::menu_background_image);
    const Point centre_of_panel = m_content.get<Position>(Key::menu_background_position)->value();
    const double left = centre_of_panel.x() - panel->origin().x() * panel->scale();
    const double top = centre_of_panel.y() - panel->origin().y() * panel->scale();
    // the column, or the logo where it is wider
    auto logo = m_content.get<Image>(Key::menu_logo_image);
    const double column = std::min(m_content.get<Position>(Key::menu_reference)->value().x(),
                                   m_content.get<Position>(Key::menu_logo_position)->value().x() -
                                       logo->origin().x() * logo->scale());
    const double room = column - left - 2 * support_margin;
    const double widest = std::max(line->width(), link->width());
    Point at(335, 90);
    double scale = 1;
    if (widest > 0 && room >= widest / 3) {
        scale = std::min(1.0, room / widest);
        at = Point(left + support_margin + 0.5 * room,
                   top + support_margin + 0.5 * line->height() * scale);
    }
    line->set_scale(scale);
    link->set_scale(scale);
    auto position = set<Component::Absolute_position>(text, "position", at, true);
    vertex[0].init(line, position);
    vertex.init(link, set<Component::Relative_position>(
                          button, "position", position,
                          Orvane::Vector(0, 0.5 * (line->height() + link->height()) * scale +
                                                support_gap)));
    set<Text>("Support", "effect", std::string("Support"));
}

void Menu::make_oknotok_item(Vertex vertex, bool alone) {
    if (!m_content.request<Image>("Ok_alone_icon", "image")) {
        auto ok = m_content.get<Image>(Key::icon("Ok"), "image");
        centre(ok, Config::MENU_TEXTS);
        ok->set_collision(Collision_type::UNCLICKABLE);
        set<Image>("Ok_alone_icon", "image", ok);
        auto ok_position = Menu_layout::store_position(m_content, Key::icon("Ok"), 120, 858);
        auto alone_position = Menu_layout::store_position(m_content, "Ok_alone_icon", 240, 858);
        store_bar(m_content, "Ok_button", 230);
        store_bar(m_content, "Ok_alone_button", 460);
        store_on(m_content, "Ok_button", ok_position);
        store_on(m_content, "Ok_alone_button", alone_position);
        set<Text>("Ok", "effect", std::string("Ok"));
        set<Text>("Ok_alone", "effect", std::string("Ok"));
        auto cancel = m_content.get<Image>(Key::icon("Cancel"), "image");
        centre(cancel, Config::MENU_TEXTS);
        cancel->set_collision(Collision_type::UNCLICKABLE);
        auto cancel_position =
            Menu_layout::store_position(m_content, Key::icon("Cancel"), 360, 858);
        store_bar(m_content, "Cancel_button", 230);
        store_on(m_content, "Cancel_button", cancel_position);
        set<Text>("Cancel", "effect", std::string("Cancel"));
    }

    auto place = [this](Vertex v, const std::string& entity) {
        v.init(m_content.get<Image>(entity, "image"), m_content.get<Position>(entity, "position"));
    };
    if (alone) {
        vertex.split(Split_direction::SINGLE, 1);
        place(vertex, "Ok_alone_button");
        place(vertex[0], "Ok_alone_icon");
        return;
    }
    vertex.split(Split_direction::HORIZONTALLY, 2);
    for (std::size_t i = 0; i < 2; ++i)
        vertex[i].split(Split_direction::SINGLE, 1);
    place(vertex[0], "Ok_button");
    place(vertex[0][0], Key::icon("Ok"));
    place(vertex[1], "Cancel_button");
    place(vertex[1][0], Key::icon("Cancel"));
}

void Menu::make_text_menu_title(Vertex vertex, const std::string& id) {
    const std::string entity = "Title_" + id;
    const std::string text = locale_get(id, "text");
    // Pages that share a title share its image: a new one would replace, in the store, the
    // one the other pages hold, and only the stored image is drawn.
    auto image = m_content.request<Image>(entity, "image");
    auto made_from = m_title_texts.find(id);
    if (!image || made_from == m_title_texts.end() || made_from->second != text) {
        image = Menu_layout::store_text(m_content, entity,
                                        m_content.get<Component::Font>(Key::interface_font), text,
                                        0.75, 0.5, 0.5);
        m_title_texts[id] = text;
        Menu_layout::store_position(m_content, entity, 240, 90);
    }
    vertex.init(image, m_content.get<Position>(entity, "position"));
}

void Menu::make_text_menu_text(Vertex vertex, const std::string& id) {
    // through the variable of Message:text: the lines are named after the text it points at
    auto source = m_content.get<Text>(id, "text");
    store_lines(m_content, vertex, source->entity(), locale(source->value()));
}

} // namespace Orvane::System
