#include <Orvane/System/Required_texts.h>

namespace Orvane::System {

namespace {

using Required_when = Required_text::When;

// In the order the check names what a game lacks.
constexpr Required_text required_entries[] = {
    // the hint of the key or buttons that switch between objects, built at start
    {"Switch_target", Required_when::always},
    // the controller's action selector: acting on the object in reach, confirming or leaving
    // a choice (a second object, a window, a code, the inventory bar), going on in a page;
    // with menus, Ok and Cancel are also the buttons of every page, with their icons
    {"Action", Required_when::always},
    {"Ok", Required_when::always, Required_when::with_menus},
    {"Cancel", Required_when::always, Required_when::with_menus},
    {"Continue", Required_when::always},
    // notifications: asking to skip a cutscene, the "save" step, an item put in the inventory
    {"Skip_cutscene", Required_when::always},
    {"Saving", Required_when::always},
    {"You_got", Required_when::always},
    // the word before an achievement's name when it is unlocked
    {"Achievement", Required_when::with_achievements},
    // the rows of the exit page (also the titles of their pages), with their icons
    {"Phone", Required_when::with_menus, Required_when::with_menus},
    {"Settings", Required_when::with_menus, Required_when::with_menus},
    {"Controls", Required_when::with_menus, Required_when::with_menus},
    {"New_game", Required_when::with_menus, Required_when::with_menus},
    {"Load", Required_when::with_menus, Required_when::with_menus},
    {"Save", Required_when::with_menus, Required_when::with_menus},
    {"Quit", Required_when::with_menus, Required_when::with_menus},
    // the support link of the exit page opens this address
    {"Support_url", Required_when::with_menus},
    // the questions and answers of the confirmation pages
    {"Wanna_restart", Required_when::with_menus},
    {"Wanna_save", Required_when::with_menus},
    {"Wanna_load", Required_when::with_menus},
    {"Saved", Required_when::with_menus},
    // the phone page without numbers, and opened where no call can be made
    {"No_number_text", Required_when::with_menus},
    {"No_phone_allowed", Required_when::with_menus},
    // the load and save pages
    {"No_savegame", Required_when::with_menus},
    {"Free_slot", Required_when::with_menus},
    {"Game_time", Required_when::with_menus},
    // the controls page, for each input mode, and its rows for a controller
    {"Controls_mouse", Required_when::with_menus},
    {"Controls_touchscreen", Required_when::with_menus},
    {"Controls_gamepad", Required_when::with_menus},
    {"Gamepad_style", Required_when::with_menus},
    {"Gamepad_orient", Required_when::with_menus},
    // the rows of the settings page
    {"Language", Required_when::with_menus},
    {"Fullscreen", Required_when::with_menus},
    {"Interface_scale", Required_when::with_menus},
    {"Text_speed", Required_when::with_menus},
    {"Music_volume", Required_when::with_menus},
    {"Sound_volume", Required_when::with_menus},
    // the end page, which a script opens with "trigger: [End]", and its rows with their icons
    {"End", Required_when::with_menus},
    {"End_message", Required_when::with_menus},
    {"End_new_game", Required_when::with_menus, Required_when::with_menus},
    {"End_quit", Required_when::with_menus, Required_when::with_menus},
};

} // namespace

std::span<const Required_text> required_texts() { return required_entries; }

} // namespace Orvane::System
