#pragma once

#include <Orvane/Store_key.h>

/// The keys that the input, control, interface and menu systems share among themselves and with
/// the data, logic and graphic systems; each entry as Keys.h describes, and checked with them.
namespace Orvane::Key {

// Other control signals
/// Signal emitted by Control (the player cancels); received by Logic (stops the player's running
/// action).
inline constexpr Store_key cancel_action{"Cancel", "action"};
/// Signal emitted by Control (a first escape in a cutscene); received by Logic (shows the skip
/// message).
inline constexpr Store_key skip_message_create{"Skip_message", "create"};

// Input and control
// The keys the input and control systems write and read among themselves and with the
// interface, menu and logic systems.

/// Signal emitted by Input (Escape, Android back, Start, Select; space in a cutscene) and Control
/// (the controller's back button in a menu page); tested and received by Control.
inline constexpr Store_key game_escape{"Game", "escape"};
/// Signal emitted by File_IO (init file: a game without menus); tested by File_IO (the start-up
/// check of the texts), Control (escape ends the game), Logic (message steps) and Menu.
inline constexpr Store_key game_no_menu{"Game", "no_menu"};
/// Written by Menu (the open page); read by Control (escape and the controller in a page) and
/// Menu.
inline constexpr Store_key game_current_menu{"Game", "current_menu"};
/// Written by Control (the page to open); read and removed by Menu.
inline constexpr Store_key menu_create{"Menu", "create"};
/// Written by Control (the page to close); read and removed by Menu.
inline constexpr Store_key menu_delete{"Menu", "delete"};
/// Signal emitted by Logic (a script asks for a menu); received by Control.
inline constexpr Store_key show_menu{"Show", "menu"};
/// Signal emitted, tested and received by Control (the cutscene's skip message is shown).
inline constexpr Store_key skip_message_exists{"Skip_message", "exists"};
/// Written by Input (the press time of space or the right button); read and removed by Input.
inline constexpr Store_key skip_or_speed_time{"Skip_or_speed", "time"};
/// Signal emitted by Input (the input mode changed, or a controller became current); tested by
/// Interface (object labels); received by Menu.
inline constexpr Store_key input_mode_changed{"Input_mode", "changed"};
/// Signals emitted by Input (the north, west, east and south face buttons); received by Control
/// (its controller handlers).
inline constexpr Store_key action_move{"Action", "move"};
inline constexpr Store_key action_take{"Action", "take"};
inline constexpr Store_key action_look{"Action", "look"};
inline constexpr Store_key action_inventory{"Action", "inventory"};
/// Written by Input (the last shoulder pressed: true for the right one); read and removed by
/// Control.
inline constexpr Store_key switch_right{"Switch", "right"};
/// Written and removed by Input (the model key of the current controller, until it goes); read by
/// Input (rumble), Control
/// (which face button confirms), Interface (the selector's button pictures) and Menu (Controls,
/// Settings).
inline constexpr Store_key gamepad_id{"Gamepad", "id"};
/// Written and removed by Control (the object under the pointer, the current active object or
/// inventory item); read by Control and Interface.
inline constexpr Store_key interface_active_object{"Interface", "active_object"};
/// Written and removed by Control (the objects within the player's reach, left to right); read by
/// Control and Interface (object labels, the switcher).
inline constexpr Store_key interface_active_objects{"Interface", "active_objects"};
/// Written, read and removed by Control (the current object when IDLE ended under the controller).
inline constexpr Store_key interface_previous_active_object{"Interface", "previous_active_object"};
/// Written by Control (its controller inventory handlers: the item left at); read and removed by
/// Control (the inventory entered again resumes at that item).
inline constexpr Store_key interface_previous_active_inventory_object{
    "Interface", "previous_active_inventory_object"};
/// Written, read and removed by Control (the item being used); read by Interface.
inline constexpr Store_key interface_source_object{"Interface", "source_object"};
/// Written, read and removed by Control (the second object of an item's use).
inline constexpr Store_key interface_target_object{"Interface", "target_object"};
/// Written and removed by Control (the object whose verbs are offered); read by Control and
/// Interface.
inline constexpr Store_key interface_action_choice_target{"Interface", "action_choice_target"};
/// Written, read and removed by Control (the highlighted dialog line); read by Interface.
inline constexpr Store_key interface_active_dialog_item{"Interface", "active_dialog_item"};
/// Written, read and removed by Control (the menu image under the pointer, written again only when
/// it changes; the controller's move); written by Menu (the controller's first entry); read by
/// Menu; removed by Menu (a page closes).
inline constexpr Store_key interface_active_menu_item{"Interface", "active_menu_item"};
/// Signal emitted by Control (a click on a menu image); received by Menu.
inline constexpr Store_key menu_clicked{"Menu", "clicked"};
/// Signal emitted by Control and Menu (a press that did something). Sound plays it as every
/// <id>:play_sound, with the Click:sound of the init file.
inline constexpr Store_key click_play_sound{"Click", "play_sound"};
/// Signal emitted by Control (the code lock's hovered button changed); received by Interface.
inline constexpr Store_key code_hover{"Code", "hover"};
/// Written by Interface (the mark over the hovered keypad button); removed by Interface, Control
/// (the player leaves the lock) and Logic (the lock closes).
inline constexpr Store_key code_hover_image{"Code_hover", "image"};
/// Tested by Control (escape skips the line) and Logic (a menu page's time is added to the time
/// the bubble on screen appeared). The first line of the speech bubble on screen, which Logic
/// writes under its built name, Key::comment(0).
inline constexpr Store_key comment_0_image{"Comment_0", "image"};

// Menus
// The keys the menu system shares with the data, control, interface and graphic systems.

/// Written by Menu (the entry it chose by itself for the controller); read and set by Control (its
/// controller navigation); removed by Menu (a page closes).
inline constexpr Store_key interface_gamepad_active_menu_item{"Interface",
                                                              "gamepad_active_menu_item"};
/// Written by Menu (the background's position moved by (-240, -420)); read by Menu (every page
/// builder).
inline constexpr Store_key menu_reference{"Menu", "reference"};
/// Written by File_IO (init file, hidden); switched by Menu; read by Interface (a banner keeps
/// above the page's panel) and Menu (the Exit page's support line stands in the panel's top-left
/// corner).
inline constexpr Store_key menu_background_image{"Menu_background", "image"};
/// Written by File_IO (init file); read by Menu (Menu:reference) and Interface (a banner keeps
/// above the page's panel).
inline constexpr Store_key menu_background_position{"Menu_background", "position"};
/// Written and read by Menu (the Message page, filled with Message:text when a script's "message"
/// step asks for it; its name, told apart from the other pages'); copied by Logic (the page a
/// script's "message" step asks for).
inline constexpr Store_key message_menu{"Message", "menu"};
/// Written by Logic (a script's "message" step: the text item it shows, as the stored component
/// itself, so that it follows the language); read by Menu (the Message page's lines). File_IO
/// files the init file's own text "Message" here first.
inline constexpr Store_key message_text{"Message", "text"};
/// Written and read by Menu (the End page, filled with the play time when it opens; its name, told
/// apart from the other pages'); read by Control (an escape on the End page quits) and Interface
/// (the selector's cancel on the End page quits, and says so).
inline constexpr Store_key end_menu{"End", "menu"};
/// Written by Menu (init: the page of a save that could not be written, shown when the save writer
/// reports so).
inline constexpr Store_key save_failed_menu{"Save_failed", "menu"};
/// Read by Menu (builds the Save_failed page from it, or from a plain English line). One of the
/// init file's texts, which File_IO files when the game has it.
inline constexpr Store_key save_failed_text{"Save_failed", "text"};
/// Written and read by Menu (the page that asks whether to load the chosen save; it stays, taking
/// no click, until Savegame:loaded tells the save's outcome, and gives way to the game or to
/// Load_failed).
inline constexpr Store_key wanna_load_menu{"Wanna_load", "menu"};
/// Written by Menu (init: the page of a load from the menu that could not be made, shown in the
/// place of Wanna_load when Savegame:loaded says the save was refused).
inline constexpr Store_key load_failed_menu{"Load_failed", "menu"};
/// Read by Menu (builds the Load_failed page from it, or from a plain English line). One of the
/// init file's texts, which File_IO files when the game has it.
inline constexpr Store_key load_failed_text{"Load_failed", "text"};
/// Written by Menu (the version line in the corner while a page is shown); removed by Menu (the
/// page closes); read by Interface (its controller hints stay above it).
inline constexpr Store_key game_info_image{"Game_info", "image"};
/// Written by Menu (the version line's place); read by Interface (its controller hints stay above
/// it).
inline constexpr Store_key game_info_position{"Game_info", "position"};
/// Written by Menu (its pages); switched by Menu (on and off as pages open and close).
inline constexpr Store_key menu_overlay_image{"Menu_overlay", "image"};
/// Written by Menu (its pages).
inline constexpr Store_key menu_overlay_position{"Menu_overlay", "position"};
/// Written by File_IO (init file's interface section, hidden); read and scaled by Menu (its pages:
/// the Exit page's logo fits above its entries).
inline constexpr Store_key menu_logo_image{"Menu_logo", "image"};
/// Written by Menu (the Exit page's logo, above its first entry); read by Menu (the support line
/// beside the logo).
inline constexpr Store_key menu_logo_position{"Menu_logo", "position"};
/// Written by File_IO (init file's interface section, hidden); read by Menu (the pages' buttons and
/// the Settings arrows).
inline constexpr Store_key menu_main_button_image{"Menu_main_button", "image"};
inline constexpr Store_key menu_settings_button_image{"Menu_settings_button", "image"};
inline constexpr Store_key menu_left_arrow_image{"Menu_left_arrow", "image"};
inline constexpr Store_key menu_right_arrow_image{"Menu_right_arrow", "image"};
/// Written by File_IO (init file, one picture per language where the game has them); read and
/// scaled by Menu (the Exit page).
inline constexpr Store_key support_text_image{"Support_text", "image"};
inline constexpr Store_key support_button_image{"Support_button", "image"};
/// Written by File_IO (init file); read by Menu (its pages).
inline constexpr Store_key interface_light_font{"Interface", "light_font"};
/// Written by File_IO (init file); read by Menu (version text) and Logic (the debug overlay).
inline constexpr Store_key debug_font{"Debug", "font"};
/// Written by File_IO (init file: engine and data versions); read by Menu.
inline constexpr Store_key version_string{"Version", "string"};
/// Written by File_IO (locale file: the locale ids in file order); read by File_IO and Menu (the
/// Language setting).
inline constexpr Store_key game_available_locales{"Game", "available_locales"};

} // namespace Orvane::Key
