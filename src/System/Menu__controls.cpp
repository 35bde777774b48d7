/*
 * Builds the Controls, Phone and End pages and decides which phone numbers the Phone page may
 * list. init_controls_menu picks its rows by input mode and adds the gamepad style and orientation
 * settings only for a gamepad. update_phone_menu keeps only the numbers that phone_label accepts,
 * and rebuilds the page only when the stored layout no longer matches them. phone_label warns once
 * for each distinct message. update_end_menu recomputes the play time and rebuilds its rows on
 * every call, and all text images are placed relative to Menu:reference through Menu_layout.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Menu.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Menu.h>
#include <Orvane/Third_party/Gamepad.h>
#include <Orvane/Utils/error.h>
#include <Orvane/Utils/helpers.h>

#include "Menu__layout.h"

namespace Orvane::System {

using Component::Image;

namespace {

using Text = Component::Simple<std::string>;
using Seconds = Component::Simple<double>;

/// Longest controller name shown in full, in bytes.
constexpr std::size_t max_name_bytes = 20;

/// The controller's name for the Controls page: past max_name_bytes, cut at the last whole
/// UTF-8 character that fits and followed by "...".
std::string shown_name(const std::string& name) {
    if (name.size() <= max_name_bytes)
        return name;
    // Walks back from the cut over continuation bytes so that a multi-byte character is never
    // split: for a 25-byte name whose three-byte character starts at byte 19, end moves from 20 to
    // 19, so 19 bytes are kept before "...".
    std::size_t end = max_name_bytes;
    // continuation bytes (10xxxxxx) belong to the character that began before them
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.substr(0, end) + "...";
}

/// The help text and the closing text: one image of several lines, top-left anchored.
std::shared_ptr<Image> store_page_text(Content& content, const std::string& entity,
                                       const std::string& text) {
    return Menu_layout::store_text(content, entity,
                                   content.get<Component::Font>(Key::interface_light_font), text,
                                   0.4, 0, 0);
}

/// Phone entries are 100 pixels apart, the first at 135.
int number_y(std::size_t rank) { return 135 + 100 * (int(rank) - 1); }

} // namespace

void Menu::init_controls_menu() {
    auto page = new_page({"Controls", "menu"});
    const Input_mode mode =
        m_content.value<Component::Simple<Input_mode>>(Fast_access_component::INTERFACE_INPUT_MODE);
    const bool gamepad = mode == Input_mode::GAMEPAD;
    // A gamepad gets five rows (title, text, style, orientation, Ok); the other modes get three
    // (title, text, Ok).
    page->split(Split_direction::VERTICALLY, gamepad ? 5 : 3);
    make_text_menu_title((*page)[0], "Controls");

    // Any mode other than mouse or touchscreen falls through to the gamepad text.
    std::string text = locale_get(mode == Input_mode::MOUSE         ? "Controls_mouse"
                                  : mode == Input_mode::TOUCHSCREEN ? "Controls_touchscreen"
                                                                    : "Controls_gamepad",
                                  "text");
    std::shared_ptr<Component::Simple<Gamepad_info>> pad;
    if (gamepad) {
        // The controller line is added only when a gamepad id is stored; otherwise pad stays null,
        // and the settings rows below are made without their current values.
        if (auto id = m_content.request<Text>(Key::gamepad_id)) {
            pad = m_content.get<Component::Simple<Gamepad_info>>(id->value(), "gamepad");
            text += "\n " + shown_name(pad->value().name) + " (" + pad->value().id + ")";
        }
    }
    (*page)[1].init(store_page_text(m_content, "Controls_text", text),
                    Menu_layout::store_position(m_content, "Controls_text", 28, 135));

    if (gamepad) {
        make_settings_item((*page)[2], "Gamepad_style", 595);
        make_settings_item((*page)[3], "Gamepad_orient", 710);
        if (pad) {
            const Gamepad_info& info = pad->value();
            // Any label style other than the three named ones is shown as "Empty".
            page->update_setting("Gamepad_style",
                                 info.labels == Gamepad_labels::NINTENDO      ? "Nintendo"
                                 : info.labels == Gamepad_labels::PLAYSTATION ? "Playstation"
                                 : info.labels == Gamepad_labels::XBOX        ? "Xbox"
                                                                              : "Empty");
            page->update_setting("Gamepad_orient", info.ok_down ? "Ok_down" : "Ok_right");
        }
    }
    // The Ok row takes the last slot of the split above: 4 with a gamepad, 2 otherwise.
    make_oknotok_item((*page)[gamepad ? 4 : 2], true);
}

void Menu::update_phone_menu() {
    // Unless the status was IDLE, the page holds only a refusal text and Ok, and no numbers are
    // read.
    if (!status()->was(Status::IDLE)) {
        auto page = new_page({"Phone", "menu"});
        page->split(Split_direction::VERTICALLY, 3);
        make_text_menu_title((*page)[0], "Phone");
        make_text_menu_text((*page)[1], "No_phone_allowed");
        make_oknotok_item((*page)[2], true);
        return;
    }
    auto list = m_content.request<Component::Vector<std::string>>(Key::phone_numbers_list);
    // With no numbers list stored, the page already built is left unchanged.
    if (!list)
        return;
    // the numbers whose label, in the player's language, parts a name from the digits
    std::vector<std::string> numbers;
    std::vector<std::string> labels;
    for (const std::string& number : list->value()) {
        const std::optional<std::string> label = phone_label(number);
        if (!label)
            continue;
        numbers.push_back(number);
        labels.push_back(*label);
    }

    auto current = m_content.get<Component::Menu>("Phone", "menu");
    // The page counts as current only if it has a title, one entry per number and Ok, for instance
    // five children for three numbers, and each entry still has its two texts and a stored button
    // named after its number.
    bool shown = current->nb_children() == numbers.size() + 2;
    for (std::size_t i = 0; shown && i < numbers.size(); ++i) {
        const Component::Menu::Vertex_wrapper entry = (*current)[i + 1];
        const std::shared_ptr<Image> button = entry.image();
        shown = entry.nb_children() == 2 && button && button->entity() == Key::button(numbers[i]) &&
                m_content.request<Image>(button->entity(), button->component());
    }
    // Returning here avoids replacing images that match the list, which would otherwise happen on
    // every call.
    if (shown)
        return;

    auto page = new_page({"Phone", "menu"});
    page->split(Split_direction::VERTICALLY, numbers.size() + 2);
    make_text_menu_title((*page)[0], "Phone");
    for (std::size_t i = 1; i <= numbers.size(); ++i) {
        const std::string& number = numbers[i - 1];
        const std::string& label = labels[i - 1];
        // phone_label only returns labels that contain a space, so space is never npos. With "Mum
        // Home 0123", the last space gives the name "Mum Home" and the digits "0123".
        const std::size_t space = label.rfind(' ');
        const int y = number_y(i);

        Component::Menu::Vertex_wrapper entry = (*page)[i];
        const auto [button, position] = make_settings_button(number, y);
        entry.init(button, position);
        // The button's effect is the number itself, so a press reports which entry was chosen.
        set<Text>(number, "effect", number);
        entry.split(Split_direction::VERTICALLY, 2);
        const auto [name, name_position] =
            make_settings_title(number, "name", y, label.substr(0, space));
        entry[0].init(name, name_position);
        const auto [digits, digits_position] =
            make_settings_subtitle(number, "number", y, label.substr(space + 1));
        entry[1].init(digits, digits_position);
    }
    make_oknotok_item((*page)[numbers.size() + 1], true);
}

std::optional<std::string> Menu::phone_label(const std::string& number) {
    auto label = m_content.request<Text>(number, "label");
    // A missing label becomes the empty string, which has no space and so takes the warning path
    // below.
    const std::string shown = label ? locale(label->value()) : std::string();
    if (shown.find(' ') != std::string::npos)
        return shown;
    // the reader refuses such a label where a script learns the number; a translation, or a
    // number a save brings, is only met here
    std::string said = "the phone number " + number;
    // When the number's action comes from a file, that file opens the message so the label can be
    // traced to it.
    if (auto action = m_content.request<Component::Action>(number, "action");
        action && !action->file().empty())
        said = action->file() + ": " + said;
    if (!label)
        said += " has no label, which the Phone page shows";
    else
        said += "'s label reads \"" + shown + "\"" +
                (shown != label->value()
                     ? " in " + m_content.value<Text>(Fast_access_component::GAME_CURRENT_LOCALE)
                     : std::string()) +
                ", with no space between its name and its digits";
    said += ": the Phone page leaves it out";
    // insert fails for a message already stored, so each distinct message is warned at most once,
    // while the number is still skipped on every call.
    if (m_warned_numbers.insert(said).second)
        warning(said);
    return std::nullopt;
}

void Menu::update_end_menu() {
    auto page = new_page(Key::end_menu);
    page->split(Split_direction::VERTICALLY, 4);
    make_text_menu_title((*page)[0], "End");

    // Play time is the saved time plus the current clock minus the discounted time, for instance
    // 3600 + 120 - 20 = 3700 seconds.
    const double play_time = m_content.value<Seconds>(Fast_access_component::CLOCK_SAVED_TIME) +
                             m_content.value<Seconds>(Fast_access_component::CLOCK_TIME) -
                             m_content.value<Seconds>(Fast_access_component::CLOCK_DISCOUNTED_TIME);
    std::string elapsed = locale_get("Game_time", "text");
    capitalize(elapsed);
    const std::string text = locale_get("End_message", "text") + "\n" + elapsed + " = " +
                             time_to_string(play_time);
    (*page)[1].init(store_page_text(m_content, "End_message_text", text),
                    Menu_layout::store_position(m_content, "End_message_text", 28, 135));

    // The rows' labels are made anew each time, in the current language: a change of language
    // rebuilds the other pages, but this one only when it is shown.
    const char* rows[] = {"End_new_game", "End_quit"};
    const int ys[] = {480, 595};
    for (std::size_t i = 0; i < 2; ++i) {
        // make_exit_menu_item reuses a stored label image, so removing it first forces a new label
        // in the current language.
        remove("Exit_" + std::string(rows[i]), "image", true);
        make_exit_menu_item((*page)[i + 2], rows[i], ys[i]);
    }
}

} // namespace Orvane::System
