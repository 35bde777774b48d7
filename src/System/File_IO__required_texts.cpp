#include <string>
#include <vector>

#include <Orvane/Component/Image.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Keys.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/Utils/error.h>

namespace Orvane::System {

namespace {

/// When the engine asks for a fixed text or icon.
enum class Needed {
    always,            ///< in every game
    with_achievements, ///< when the init file lists an achievement
    with_menus,        ///< unless the init file says no_menu: true
};

/// A fixed text `<id>:text` (from the init file's list "text"), or with `icon` the picture
/// `<id>_icon:image` of the same entry, that the engine asks for by its id.
struct Required {
    const char* id;
    bool icon;
    Needed when;
};

/// Every fixed text and icon that the interface, the logic and the menus ask for, at start or
/// later in play: the one list the start-up check reads. A game that lacks any of them stops
/// once, at start, naming them all, instead of when the player first meets each one.
constexpr Required required[] = {
    // the hint of the key or buttons that switch between objects, built at start
    {"Switch_target", false, Needed::always},
    // the controller's action selector: acting on the object in reach, confirming or leaving
    // a choice (a second object, a window, a code, the inventory bar), going on in a page
    {"Action", false, Needed::always},
    {"Ok", false, Needed::always},
    {"Cancel", false, Needed::always},
    {"Continue", false, Needed::always},
    // notifications: asking to skip a cutscene, the "save" step, an item put in the inventory
    {"Skip_cutscene", false, Needed::always},
    {"Saving", false, Needed::always},
    {"You_got", false, Needed::always},
    // the word before an achievement's name when it is unlocked
    {"Achievement", false, Needed::with_achievements},
    // the rows of the exit page (also the titles of their pages), with their icons
    {"Phone", false, Needed::with_menus},
    {"Phone", true, Needed::with_menus},
    {"Settings", false, Needed::with_menus},
    {"Settings", true, Needed::with_menus},
    {"Controls", false, Needed::with_menus},
    {"Controls", true, Needed::with_menus},
    {"New_game", false, Needed::with_menus},
    {"New_game", true, Needed::with_menus},
    {"Load", false, Needed::with_menus},
    {"Load", true, Needed::with_menus},
    {"Save", false, Needed::with_menus},
    {"Save", true, Needed::with_menus},
    {"Quit", false, Needed::with_menus},
    {"Quit", true, Needed::with_menus},
    // the Ok and Cancel buttons of every page
    {"Ok", true, Needed::with_menus},
    {"Cancel", true, Needed::with_menus},
    // the support link of the exit page opens this address
    {"Support_url", false, Needed::with_menus},
    // the questions and answers of the confirmation pages
    {"Wanna_restart", false, Needed::with_menus},
    {"Wanna_save", false, Needed::with_menus},
    {"Wanna_load", false, Needed::with_menus},
    {"Saved", false, Needed::with_menus},
    // the phone page without numbers, and opened where no call can be made
    {"No_number_text", false, Needed::with_menus},
    {"No_phone_allowed", false, Needed::with_menus},
    // the load and save pages
    {"No_savegame", false, Needed::with_menus},
    {"Free_slot", false, Needed::with_menus},
    {"Game_time", false, Needed::with_menus},
    // the controls page, for each input mode, and its rows for a controller
    {"Controls_mouse", false, Needed::with_menus},
    {"Controls_touchscreen", false, Needed::with_menus},
    {"Controls_gamepad", false, Needed::with_menus},
    {"Gamepad_style", false, Needed::with_menus},
    {"Gamepad_orient", false, Needed::with_menus},
    // the rows of the settings page
    {"Language", false, Needed::with_menus},
    {"Fullscreen", false, Needed::with_menus},
    {"Interface_scale", false, Needed::with_menus},
    {"Text_speed", false, Needed::with_menus},
    {"Music_volume", false, Needed::with_menus},
    {"Sound_volume", false, Needed::with_menus},
    // the end page, which a script opens with "trigger: [End]"
    {"End", false, Needed::with_menus},
    {"End_message", false, Needed::with_menus},
    {"End_new_game", false, Needed::with_menus},
    {"End_new_game", true, Needed::with_menus},
    {"End_quit", false, Needed::with_menus},
    {"End_quit", true, Needed::with_menus},
};

std::string joined(const std::vector<std::string>& ids) {
    std::string out;
    for (const std::string& id : ids)
        out += (out.empty() ? "" : ", ") + id;
    return out;
}

} // namespace

void File_IO::check_required_texts() const {
    const bool menus = !signal(Key::game_no_menu);
    auto listed = m_content.request<Component::Vector<std::string>>(Key::achievements_list);
    const bool achievements = listed && !listed->value().empty();
    auto has_text = [this](const std::string& id) {
        return m_content.request<Component::Simple<std::string>>(id, "text") != nullptr;
    };

    std::vector<std::string> texts;
    std::vector<std::string> icons;
    for (const Required& r : required) {
        if ((r.when == Needed::with_menus && !menus) ||
            (r.when == Needed::with_achievements && !achievements))
            continue;
        if (!r.icon) {
            if (!has_text(r.id))
                texts.push_back(r.id);
        } else if (!m_content.request<Component::Image>(Key::icon(r.id), "image")) {
            // an entry missing whole is named once, with what it lacks
            if (has_text(r.id))
                icons.push_back(r.id);
            else
                for (std::string& id : texts)
                    if (id == r.id)
                        id += " (with an icon)";
        }
    }
    if (texts.empty() && icons.empty())
        return;

    std::string message = "data/init.yaml: ";
    if (!texts.empty())
        message += "the list text lacks entries the game shows: " + joined(texts);
    if (!icons.empty())
        message += std::string(texts.empty() ? "" : "; ") +
                   "these entries of the list text need an icon: " + joined(icons);
    ORVANE_FAIL(message);
}

} // namespace Orvane::System
