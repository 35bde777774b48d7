#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Menu.h>
#include <Orvane/Component/Page.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Menu.h>
#include <Orvane/Utils/error.h>
#include <Orvane/Utils/helpers.h>

namespace Orvane::System {

namespace {

using Text = Component::Simple<std::string>;
using Number = Component::Simple<int>;

/// s before the first occurrence of part; s itself when part does not occur.
std::string cut_at(const std::string& s, const char* part) {
    return s.substr(0, s.find(part));
}

/// The part of a slot entry's effect after its first "_" ("Load_auto" gives "auto").
std::string slot_of(const std::string& effect) { return effect.substr(effect.find('_') + 1); }

/// The name of the page that `page` (<page>:menu) holds.
std::string page_name(const Store_key& page) { return std::string(page.entity); }

/// Whether a page stands over play: the status in a page, on top or under a pause (a pause
/// over a page keeps it standing: the page is there when the game comes back).
bool stands_over_play(const Component::Status& game_status) {
    return game_status.is(Status::IN_MENU) ||
           (game_status.is(Status::PAUSE) && game_status.was(Status::IN_MENU));
}

/// Calls fn with every picture a page's tree holds: each entry's images, every value of a
/// setting row among them.
template <typename Fn> void for_each_picture(const Component::Menu& tree, const Fn& fn) {
    const auto& graph = tree.graph();
    for (std::size_t i = 0; i < graph.vertex_count(); ++i)
        for (const auto& image : graph.vertex(Component::Menu::Vertex_handle(i)).images)
            fn(image);
}

} // namespace

Menu::Menu(Content& content) : Base(content) {
    for (const char* item : Config::exit_menu_items)
        create_callback("Exit", item, [this](const std::string&, const std::string& effect) {
            hide_menu("Exit");
            show_menu(effect);
        });
    // replaces the entry above: quitting saves the game to the automatic slot
    create_callback("Exit", "Quit", [this](const std::string&, const std::string&) {
        emit(Key::game_exit);
        emit(Key::game_save);
        set<Text>(Key::savegame_id, std::string("auto"));
    });
    create_callback("Exit", "Support",
                    [this](const std::string&, const std::string&) { emit(Key::game_support); });
    for (const std::string& page :
         {std::string("Exit"), page_name(Key::message_menu), std::string("Saved"),
          page_name(Key::save_failed_menu), page_name(Key::load_failed_menu)})
        create_callback(page, "Ok", [this](const std::string& menu, const std::string&) {
            hide_menu(menu);
            status()->pop();
        });
    create_callback("New_game", "Ok",
                    [this](const std::string& menu, const std::string&) { restart(menu); });
    create_callback(page_name(Key::end_menu), "End_new_game",
                    [this](const std::string& menu, const std::string&) { restart(menu); });
    create_callback(page_name(Key::end_menu), "End_quit",
                    [this](const std::string&, const std::string&) { emit(Key::game_exit); });
    create_callback("New_game", "Cancel", [this](const std::string&, const std::string&) {
        hide_menu("New_game");
        show_menu_again("Exit");
    });
    create_callback("Wanna_save", "Ok",
                    [this](const std::string& menu, const std::string&) { save_from(menu); });
    create_callback("Wanna_save", "Cancel", [this](const std::string&, const std::string&) {
        hide_menu("Wanna_save");
        show_menu_again("Save");
    });
    // The one request of a load: the page stays until the data system has checked the save.
    create_callback(page_name(Key::wanna_load_menu), "Ok",
                    [this](const std::string&, const std::string&) {
                        emit(Key::game_load);
                        m_loading = Loading::asked;
                    });
    create_callback(page_name(Key::wanna_load_menu), "Cancel",
                    [this](const std::string& menu, const std::string&) {
                        hide_menu(menu);
                        show_menu_again("Load");
                    });
    for (const char* page : {"Controls", "Phone", "Settings", "Save", "Load"})
        create_callback(page, "Ok", [this](const std::string& menu, const std::string&) {
            hide_menu(menu);
            show_menu_again("Exit");
        });
    for (const char* id : Config::save_ids) {
        create_callback("Load", std::string("Load_") + id,
                        [this](const std::string&, const std::string& effect) {
                            set<Text>(Key::savegame_id, slot_of(effect));
                            hide_menu("Load");
                            show_menu(page_name(Key::wanna_load_menu));
                        });
        create_callback("Save", Key::save_slot(id),
                        [this](const std::string&, const std::string& effect) {
                            const std::string slot = slot_of(effect);
                            set<Text>(Key::savegame_id, slot);
                            // a slot holding a file, even one that cannot be used, is asked for
                            if (m_content.request<Component::Base>(Key::save_slot(slot), "info") ||
                                signal(Key::save_slot(slot), "unusable")) {
                                hide_menu("Save");
                                show_menu("Wanna_save");
                            } else {
                                save_from("Save");
                            }
                        });
    }
}

void Menu::create_callback(const std::string& menu, const std::string& effect,
                           const Callback& create) {
    m_callbacks.insert_or_assign(Component::Id(menu, effect), create);
}

void Menu::restart(const std::string& menu) {
    set<Component::Variable>(Key::game_new_room,
                             m_content.get<Text>(Key::game_init_new_room));
    set<Component::Variable>(Key::game_new_room_origin,
                             m_content.get<Text>(Key::game_init_new_room_origin));
    emit(Key::game_reset);
    emit(Key::music_stop);
    hide_menu(menu);
    status()->pop();
    status()->push(Status::LOCKED);
}

void Menu::save_from(const std::string& page) {
    // an outcome left by an earlier save (the scripts' automatic ones) is not this one's
    remove(Key::savegame_written, true);
    emit(Key::game_save);
    m_saving = page;
}

void Menu::report_save() {
    auto written = m_content.request<Component::Boolean>(Key::savegame_written);
    const bool saved = written && written->value();
    remove(Key::savegame_written, true);
    const std::string page = std::exchange(m_saving, std::string());
    // the player may have backed out of the menus in the meantime
    if (!status()->is(Status::IN_MENU) ||
        m_content.value<Text>(Key::game_current_menu, "") != page)
        return;
    hide_menu(page);
    show_menu(saved ? std::string("Saved") : page_name(Key::save_failed_menu));
    // a click of this frame was meant for the page that asked
    receive(Key::menu_clicked);
}

bool Menu::follow_load(const Component::Status& game_status) {
    if (m_loading == Loading::asked) {
        auto loaded = m_content.request<Component::Boolean>(Key::savegame_loaded);
        if (!loaded)
            return false;
        if (loaded->value()) {
            // The game is the save's and its reset left no page open: the page that asked
            // goes; one opened over the loaded game in this frame (an escape) stays.
            m_loading = Loading::none;
            if (m_content.value<Text>(Key::game_current_menu, "") == Key::wanna_load_menu.entity)
                hide_menu(page_name(Key::wanna_load_menu));
            else
                m_content.get<Component::Menu>(Key::wanna_load_menu)->hide();
            receive(Key::menu_clicked);
            return true;
        }
        m_loading = Loading::refused;
    }
    // paused over the page: told once the game comes back
    if (game_status.is(Status::PAUSE))
        return false;
    m_loading = Loading::none;
    // The player is told, whatever became of the page that asked. An escape of this frame has
    // closed it already (Control popped the menu status): the refusal opens in its place, over
    // what the escape went back to, and its Ok goes back there.
    if (game_status.is(Status::IN_MENU))
        hide_menu(m_content.value<Text>(Key::game_current_menu, page_name(Key::wanna_load_menu)));
    else
        status()->push(Status::IN_MENU);
    show_menu(page_name(Key::load_failed_menu));
    // a click of this frame was meant for the page that asked
    receive(Key::menu_clicked);
    return true;
}

void Menu::run() {
    // the status is filed once, at the engine's start: one look-up serves the frame
    const auto game_status = status();
    run_pages(*game_status);
    put_out_replaced();
    follow_page(*game_status);
}

std::shared_ptr<Component::Menu> Menu::new_page(const Store_key& page) {
    // Only what the old tree shows can be left on the screen: those pictures are noted, and the
    // tree goes with its replacement, so that the new page may reuse its memory.
    if (auto old = m_content.request<Component::Menu>(page))
        for_each_picture(*old, [this](const std::shared_ptr<Component::Image>& image) {
            if (image->on())
                m_lit.push_back(image);
        });
    return set<Component::Menu>(page);
}

void Menu::put_out_replaced() {
    if (m_lit.empty())
        return;
    std::sort(m_lit.begin(), m_lit.end());
    m_lit.erase(std::unique(m_lit.begin(), m_lit.end()), m_lit.end());
    // What the page standing over play holds stays as it is: the walk shows it (a page built
    // anew may take over an old picture, a row's button, a title, the lone Ok), and under a
    // pause it stays as it was. Everything else the old trees showed goes.
    std::vector<bool> kept(m_lit.size(), false);
    if (stands_over_play(*status()))
        if (auto tree = m_content.request<Component::Menu>(
                m_content.value<Text>(Key::game_current_menu, ""), "menu"))
            for_each_picture(*tree, [this, &kept](const std::shared_ptr<Component::Image>& image) {
                const auto at = std::lower_bound(m_lit.begin(), m_lit.end(), image);
                if (at != m_lit.end() && *at == image)
                    kept[std::size_t(at - m_lit.begin())] = true;
            });
    for (std::size_t i = 0; i < m_lit.size(); ++i)
        if (!kept[i])
            m_lit[i]->on() = false;
    m_lit.clear();
}

void Menu::follow_page(const Component::Status& game_status) {
    const bool stands = stands_over_play(game_status);
    Page_record& page = m_page;
    if (stands != page.stands) {
        auto clock =
            m_content.request<Component::Simple<double>>(Fast_access_component::CLOCK_TIME);
        const double now = clock ? clock->value() : 0;
        if (stands)
            page.since = now;
        else
            page.stood = now - page.since;
        page.stands = stands;
    }
    // written only when it changed: the readers compare it with what they saw last
    if (page == m_page_written)
        return;
    if (auto record = m_content.request<Component::Simple<Page_record>>(Key::page_record))
        record->set(page);
    else
        set<Component::Simple<Page_record>>(Key::page_record, page);
    m_page_written = page;
}

void Menu::run_pages(const Component::Status& game_status) {
    // A game without menus opens none and has no page to rebuild, but still takes the signals
    // of the saves and the input mode, so that neither stays for the other systems to find
    // every frame.
    const bool no_menu = signal(Key::game_no_menu);
    if (!no_menu) {
        if (auto create = m_content.request<Text>(Key::menu_create)) {
            show_menu(create->value());
            remove(Key::menu_create, true);
        }
        if (auto del = m_content.request<Text>(Key::menu_delete)) {
            hide_menu(del->value());
            remove(Key::menu_delete, true);
        }
    }
    // A page shown is built again under the player's eyes: the walk below shows the new tree,
    // and what the old one showed is put out at the frame's end (put_out_replaced).
    if (receive(Key::saves_have_changed) && !no_menu) {
        for (const char* page : {"Load", "Save"})
            delete_menu(page);
        init_loadsave_menus();
    }
    if (receive(Key::input_mode_changed) && !no_menu) {
        delete_menu("Controls");
        init_controls_menu();
    }
    if (m_loading != Loading::none && !no_menu && !follow_load(game_status)) {
        // Not tried yet, or refused while the game paused over the page: the page stays as it
        // is and takes no click.
        receive(Key::menu_clicked);
        return;
    }
    if (!m_saving.empty() && !no_menu) {
        // Not tried yet, or the game paused over the page: the page that asked stays as it
        // is and takes no click.
        if (signal(Key::game_save) || game_status.is(Status::PAUSE)) {
            receive(Key::menu_clicked);
            return;
        }
        report_save();
    }
    if (no_menu || !game_status.is(Status::IN_MENU))
        return;
    if (receive(Key::menu_clicked))
        menu_clicked();
    if (game_status.is(Status::IN_MENU))
        highlight_walk();
}

void Menu::highlight_walk() {
    const Input_mode mode =
        m_content.value<Component::Simple<Input_mode>>(Fast_access_component::INTERFACE_INPUT_MODE);
    const bool gamepad = mode == Input_mode::GAMEPAD;
    const bool touch = mode == Input_mode::TOUCHSCREEN;

    const std::string page = value<Text>(Key::game_current_menu);
    auto tree = m_content.get<Component::Menu>(page, "menu");
    const bool rows = page == "Settings" || page == "Controls";

    std::string active = m_content.value<Text>(Key::interface_active_menu_item, "");
    // the controller picks its first entry only while nothing is active
    const bool choosing = gamepad && active.empty();
    std::string base = active;
    if (contains(base, "_left_arrow"))
        base = cut_at(base, "_left_arrow");
    else if (contains(base, "_right_arrow"))
        base = cut_at(base, "_right_arrow");

    std::vector<Component::Menu::Vertex_wrapper> queue{tree->root()};
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const Component::Menu::Vertex_wrapper vertex = queue[next];
        for (std::size_t i = 0; i < vertex.nb_children(); ++i)
            queue.push_back(vertex[i]);
        const std::shared_ptr<Component::Image> image = vertex.image();
        if (!image)
            continue;
        const std::string& name = image->entity();
        if (choosing && active.empty()) {
            if (rows) {
                if (contains(name, "_left_arrow"))
                    active = cut_at(name, "_left_arrow");
            } else if (contains(name, "_button")) {
                active = name;
            }
        }
        const bool highlighted =
            name == active || (rows && !base.empty() && contains(name, base));
        image->on() = true;
        if (contains(name, "_button"))
            image->set_alpha(highlighted && !touch ? 255 : 0);
    }
    if (choosing) {
        set<Text>(Key::interface_active_menu_item, active);
        set<Text>(Key::interface_gamepad_active_menu_item, active);
    }
}

void Menu::show_menu(const std::string& name) {
    ++m_page.opened;
    show_page(name);
}

void Menu::show_menu_again(const std::string& name) { show_page(name); }

void Menu::show_page(const std::string& name) {
    set<Text>(Key::game_current_menu, name);
    m_page.name = name;
    auto tree = m_content.get<Component::Menu>(name, "menu");

    if (name == "Settings") {
        const std::string& locale =
            m_content.value<Text>(Fast_access_component::GAME_CURRENT_LOCALE);
        tree->update_setting("Language",
                             value<Text>(Key::locale_entity(locale), "description"));
        tree->update_setting(
            "Fullscreen",
            m_content.get<Component::Boolean>(Key::window_fullscreen)->value() ? "Yes" : "No");
        switch (value<Number>(Key::dialog_speed)) {
        case 18: tree->update_setting("Text_speed", "Slow"); break;
        case 12: tree->update_setting("Text_speed", "Medium_speed"); break;
        case 9: tree->update_setting("Text_speed", "Fast"); break;
        default: break;
        }
        switch (value<Number>(Key::interface_scale)) {
        case 4: tree->update_setting("Interface_scale", "Tiny"); break;
        case 6: tree->update_setting("Interface_scale", "Small"); break;
        case 9: tree->update_setting("Interface_scale", "Large"); break;
        case 12: tree->update_setting("Interface_scale", "Huge"); break;
        default: break;
        }
        tree->update_setting("Music_volume",
                             std::to_string(value<Number>(Key::music_volume) * 10));
        tree->update_setting("Sound_volume",
                             std::to_string(value<Number>(Key::sounds_volume) * 10));
    } else if (name == Key::message_menu.entity) {
        auto message = new_page(Key::message_menu);
        message->split(Split_direction::VERTICALLY, 2);
        make_text_menu_text((*message)[0], std::string(Key::message_text.entity));
        make_oknotok_item((*message)[1], true);
    } else if (name == "Phone") {
        update_phone_menu();
    } else if (name == "Load" || name == "Save") {
        // the files may have changed since they were last looked at
        emit(Key::saves_look_again);
    } else if (name == Key::end_menu.entity) {
        update_end_menu();
        emit(Key::game_notify_end_achievements);
    }

    m_content.get<Component::Image>(Key::menu_background_image)->on() = true;
    m_content.get<Component::Image>(Key::menu_overlay_image)->on() = true;

    auto info =
        set<Component::Image>(Key::game_info_image, m_content.get<Component::Font>(Key::debug_font),
                              "FFFFFF", value<Text>(Key::version_string), false);
    info->z() = Config::MENU_TEXTS;
    info->set_relative_origin(1, 1);
    info->set_scale(0.5);
    set<Component::Absolute_position>(Key::game_info_position, Point(1915, 1075), true);
}

void Menu::hide_menu(const std::string& name) {
    m_content.get<Component::Menu>(name, "menu")->hide();
    m_content.get<Component::Image>(Key::menu_background_image)->on() = false;
    m_content.get<Component::Image>(Key::menu_overlay_image)->on() = false;
    remove(Key::game_info_image, true);
    remove(Key::interface_active_menu_item, true);
    remove(Key::interface_gamepad_active_menu_item, true);
    if (name == "Settings")
        emit(Key::game_config_changed);
}

void Menu::delete_menu(const std::string& name) {
    // a snapshot first: removing images while the tree is walked is safe, but plain to read
    std::vector<std::shared_ptr<Component::Image>> language_bound;
    m_content.get<Component::Menu>(name, "menu")->apply(
        [&](const std::shared_ptr<Component::Image>& image) {
            std::string text = image->entity();
            if (contains(text, "Exit_"))
                text = text.substr(5);
            if (m_content.request<Text>(text, "text"))
                language_bound.push_back(image);
        });
    for (const auto& image : language_bound)
        remove(image->entity(), image->component(), true);
}

void Menu::menu_clicked() {
    std::string item = value<Text>(Key::interface_active_menu_item);
    if (contains(item, "_button"))
        item = cut_at(item, "_button");
    const std::string page = value<Text>(Key::game_current_menu);
    auto effect = m_content.request<Text>(item, "effect");

    if (page == "Settings" || page == "Controls") {
        if (effect && effect->value() != "Ok")
            return;
        if (!effect) {
            auto tree = m_content.get<Component::Menu>(page, "menu");
            std::string setting;
            std::string chosen;
            if (contains(item, "_left_arrow")) {
                setting = cut_at(item, "_left_arrow");
                chosen = tree->decrement(setting);
            } else if (contains(item, "_right_arrow")) {
                setting = cut_at(item, "_right_arrow");
                chosen = tree->increment(setting);
            } else {
                return;
            }
            apply_setting(setting, chosen);
            emit(Key::click_play_sound);
            return;
        }
    }
    if (!effect)
        return;

    const std::string what = effect->value();
    if (auto action = m_content.request<Component::Action>(what, "action")) {
        hide_menu(page);
        status()->pop();
        set<Component::Variable>(Key::character_triggered_action, action);
        return;
    }
    auto callback = m_callbacks.find(Component::Id(page, what));
    ORVANE_CHECK(callback != m_callbacks.end(), "Unknown menu effect: " + page + ":" + what);
    emit(Key::click_play_sound);
    // a copy: the callback may rebuild pages, but never the table
    const Callback call = callback->second;
    call(page, what);
}

} // namespace Orvane::System
