#pragma once

#include <Orvane/Keys__built.h>
#include <Orvane/Keys__input_and_menus.h>
#include <Orvane/Store_key.h>

/// The store's fixed keys that more than one file uses, declared once: systems talk only
/// through the store, so each of these is a contract between a writer and its readers.
///
/// Each entry opens with one sentence of roles, clauses "<roles> by <owners>" split by "; ":
/// "Written by File_IO (init file); read by Interface and Menu (its pages)." Its owners are the
/// owners of every file that uses the key (through its name here, its fast-access slot or the
/// helper that builds it from an id): the ten systems by their names (File_IO, Input, Control,
/// Interface, Menu, Logic, Animation, Sound, Graphic, Time), Engine, System::Base,
/// Component::<class>, Content, Utils, Third_party, Assets, tools; "tests only" marks a key that
/// no file of the engine writes. Each thing an owner's files do to the key is named with a role
/// that says so, whatever else the owner is named for: writing it (set or emit it, or call a
/// changing method of the component they fetch) as "written", "set", "emitted", "moved",
/// "shown"...; reading it (fetch it and use its value, or compare its name) as "read", "tested" or
/// "copied"; removing or receiving it as "removed" or "received". Every role named must be borne
/// out by the owner's files, followed through the variables and the helpers of its own files that
/// the key is handed to. A detail goes in parentheses after its owner, anything else after the
/// sentence. tests/unit/Keys_test.cpp checks every entry against the sources.
///
/// The entries are kept in three headers, all included here: this one by entity, alphabetically;
/// Keys__input_and_menus.h, the keys that the input, control, interface and menu systems share
/// among themselves; and Keys__built.h, the helpers that build keys made of a game's ids (an
/// item's "image", a character's "<id>_body"), one per suffix, and the fixed component names
/// held under such ids.
namespace Orvane::Key {

// Achievements
/// Written by File_IO (init file); read by File_IO (the start-up check of the texts, the save
/// writer, and the cleaning between rooms, which keeps the listed achievements).
inline constexpr Store_key achievements_list{"Achievements", "list"};

// Blackscreen
/// Written by Interface (init); set by Animation (fades: shown, made clearer or darker, hidden) and
/// File_IO (a new game starts on black).
inline constexpr Store_key blackscreen_image{"Blackscreen", "image"};

// Camera
/// Written by Engine (at start-up, fast-access slot); set by Animation (shakes), Logic (camera
/// step) and File_IO (a new game, a save restored); read by Animation (following the player),
/// File_IO (save writer), Interface (labels, object labels, the controller's selector), Logic and
/// System::Base (camera_view(): the view every system draws and hits through).
inline constexpr Store_key camera_position{"Camera", "position"};
/// Written by Engine (at start-up, fast-access slot); set by Animation (a timed zoom), Logic (zoom
/// step, and the end of a skipped zoom) and File_IO (a new game); read by Logic (the start of a
/// timed zoom) and System::Base (camera_view()).
inline constexpr Store_key camera_zoom{"Camera", "zoom"};
/// Written by Logic (camera step: a glide of one second) and Animation (following the player); read
/// by Animation (a running glide is not retargeted).
inline constexpr Store_key camera_animation{"Camera", "animation"};
/// Written by Logic (timed zoom step); read and removed by Animation (at its end) and Logic (a
/// skipped cutscene).
inline constexpr Store_key camera_change_zoom{"Camera", "change_zoom"};
/// Written by Logic (fade steps); read and removed by Animation.
inline constexpr Store_key camera_fade{"Camera", "fade"};
/// Written by Logic (shake step, and the test hook Game:test); read by Animation and Logic (when
/// it ends or is skipped, the camera is set down at its x); removed by Logic (its end, a skip).
inline constexpr Store_key camera_shake{"Camera", "shake"};

// Chamfer
/// Written by File_IO (init file); set by Interface (its box and scale); read by Interface (its
/// width places the carried item right of the inventory's tab).
inline constexpr Store_key chamfer_image{"Chamfer", "image"};

// Character
/// Written by Logic (the player's running action); read and removed by Logic; removed by File_IO (a
/// new game).
inline constexpr Store_key character_action{"Character", "action"};
/// Written by Control (the player's choice), Logic (dialogs) and Menu (a phone call); read and
/// removed by Logic; removed by File_IO (a new game).
inline constexpr Store_key character_triggered_action{"Character", "triggered_action"};

// Click
/// Written by Control (an item used on an object); read and removed by Logic (walking); removed by
/// Control (on entering a room).
inline constexpr Store_key click_target{"Click", "target"};

// Clock
/// Written by Time (fast-access slot; 0 again for a new game) and File_IO (a save restored); read
/// by File_IO (save writer), Logic (the play time of the end achievements), Menu (the End page's
/// play time) and Component::Debug (the debug overlay).
inline constexpr Store_key clock_saved_time{"Clock", "saved_time"};
/// Written by Time (fast-access slot: the time spent in menus and loading, which is no play time);
/// read by Time (each period left out is added to it), File_IO (save writer), Logic (the play time
/// of the end achievements), Menu (the End page's play time) and Component::Debug (the debug
/// overlay).
inline constexpr Store_key clock_discounted_time{"Clock", "discounted_time"};
/// Written by Time (fast-access slot: the frame's time in seconds); read by Animation, Control,
/// File_IO (save writer), Input, Interface, Logic, Menu, Sound and Component::Debug (the debug
/// overlay).
inline constexpr Store_key clock_time{"Clock", "time"};
/// Written by Time (fast-access slot, at 0) and Input (the time of the player's last press or stick
/// move); read by Interface (the switcher hint shows after a while without input).
inline constexpr Store_key clock_latest_active{"Clock", "latest_active"};

// Cmdline
/// Written by Engine (the command line's --locale); read by File_IO (locale choice).
inline constexpr Store_key cmdline_locale{"Cmdline", "locale"};

// Cursor
/// Signal emitted by Input (a click or a tap) and Control (a click on the ground, passed on as the
/// order to walk); tested and received by Control; received by Logic (walking).
inline constexpr Store_key cursor_clicked{"Cursor", "clicked"};
/// Written by File_IO (init file, fast-access slot); moved by Input (the pointer) and Interface
/// (the controller's selector puts it on the object); read by Control, Interface and Logic
/// (walking).
inline constexpr Store_key cursor_position{"Cursor", "position"};
/// Written by File_IO (init file: "default"); read and set by Interface (the cursor's state, set
/// only when it changes). It selects the picture of Cursor:image.
inline constexpr Store_key cursor_state{"Cursor", "state"};
/// Written by File_IO (init file: a conditional over Cursor:state); scaled by Interface.
inline constexpr Store_key cursor_image{"Cursor", "image"};

// Default
/// Read by File_IO (the step checks accept it as a name) and Logic (a "look" at it turns nobody);
/// written, read and removed by Interface (the controller's selector's inventory verb: its word is
/// the label of Default_inventory, its pictures are built under this name). The object of the
/// default reactions (the actions Default_<verb>): a stand-in that is no item, named where a verb
/// has no object of its own.
inline constexpr const char* default_object = "Default";

// Dialog
/// Written by Control (a picked line); read and removed by Logic.
inline constexpr Store_key dialog_choice{"Dialog", "choice"};
/// Signal emitted by Control (a line was picked) and File_IO (the cleaning between rooms); received
/// by Interface (the choice lines go).
inline constexpr Store_key dialog_clean{"Dialog", "clean"};
/// Written by Logic (dialogs); read by Logic, Control (the controller's line choice) and Interface
/// (the choice lines).
inline constexpr Store_key dialog_choices{"Dialog", "choices"};
/// Written by Logic (dialogs); read by Logic (a spoken line is skipped a quarter of a second after
/// it shows at the earliest).
inline constexpr Store_key dialog_creation_time{"Dialog", "creation_time"};
/// Written by File_IO (init file); read by File_IO (text items of the rooms), Interface (the choice
/// lines) and Logic (speech).
inline constexpr Store_key dialog_font{"Dialog", "font"};
/// Written by File_IO (settings) and Menu (Settings); read by File_IO (settings writer), Logic
/// (reading time of a line) and Menu (Settings).
inline constexpr Store_key dialog_speed{"Dialog", "speed"};

// Follower
/// Written by File_IO (a save restored) and Logic (follow step); read by Control (controller),
/// File_IO (save writer) and Logic (walking, dialogs); removed by Logic and File_IO (a new game).
inline constexpr Store_key follower_name{"Follower", "name"};

// Force_load
/// Written by tests only; read by File_IO (the start-up room choice).
inline constexpr Store_key force_load_room{"Force_load", "room"};
/// Written by tests only; read by File_IO (the start-up room choice).
inline constexpr Store_key force_load_origin{"Force_load", "origin"};

// Game
/// Signal emitted by File_IO (the cleaning between rooms); received by Graphic.
inline constexpr Store_key game_clear_managers{"Game", "clear_managers"};
/// Signal emitted by File_IO (a room change) and Control (escape); received by Control (escape in a
/// cutscene) and Logic.
inline constexpr Store_key game_clear_notifications{"Game", "clear_notifications"};
/// Written by Logic (code-lock step); set by Control (the hovered and pressed buttons); read by
/// Interface (the keypad mark), Logic and Sound (the lock's sounds).
inline constexpr Store_key game_code{"Game", "code"};
/// Signal emitted by Menu (a setting changed); received by File_IO (writes the settings).
inline constexpr Store_key game_config_changed{"Game", "config_changed"};
/// Written by Logic (dialogs); read by File_IO (save writer); removed by Control (a line picked)
/// and File_IO (a new game).
inline constexpr Store_key game_current_dialog{"Game", "current_dialog"};
/// Written by File_IO (settings, fast-access slot); set by Menu (Settings, the Language row); read
/// by File_IO (locale file, settings writer, pictures per language), Logic (a line under a page is
/// said again in a new language), Menu (Settings) and System::Base (the warning of a missing
/// translation names the language).
inline constexpr Store_key game_current_locale{"Game", "current_locale"};
/// Written by File_IO (room reader); read by File_IO (save writer) and Logic (the room's own save
/// action).
inline constexpr Store_key game_current_room{"Game", "current_room"};
/// Written by File_IO (room reader); read by File_IO (save writer).
inline constexpr Store_key game_current_room_name{"Game", "current_room_name"};
/// Written by Time (fast-access slot: the debug component); read and set by Graphic (draws the
/// overlay when on, and times each frame's work for it); read by Logic (the overlay's text).
inline constexpr Store_key game_debug{"Game", "debug"};
/// Written by Logic (dialogs); read by File_IO (save writer).
inline constexpr Store_key game_dialog_position{"Game", "dialog_position"};
/// Signal emitted by Input (closing the window), Control (escape without menus, or on the End
/// page), Logic (exit step) and Menu (the Quit entry); received by Engine (ends the main loop).
inline constexpr Store_key game_exit{"Game", "exit"};
/// Signal emitted by File_IO (room reader); tested by Animation, Control, Input, Interface and
/// Logic; received by Animation.
inline constexpr Store_key game_in_new_room{"Game", "in_new_room"};
/// Written by File_IO (init file); read by File_IO (the start-up room choice) and Menu (new game).
inline constexpr Store_key game_init_new_room{"Game", "init_new_room"};
/// Written by File_IO (init file); read by File_IO (the start-up room choice) and Menu (new game).
inline constexpr Store_key game_init_new_room_origin{"Game", "init_new_room_origin"};
/// Written by Engine (at start-up); set by File_IO (a save restored, a new game), Logic (item
/// steps) and Control (the shown part of the bar); read by Control, File_IO (room reader, save
/// writer) and Interface (the inventory bar, the selector).
inline constexpr Store_key game_inventory{"Game", "inventory"};
/// Signal emitted by Engine (at start-up); tested and received by Interface (the selector, the
/// switcher hint's first minute).
inline constexpr Store_key game_just_launched{"Game", "just_launched"};
/// Signal emitted by Menu (the Wanna_load page's Ok, with Savegame:id); received by File_IO (checks
/// the save; only one it accepts resets the game, which Savegame:loaded makes known).
inline constexpr Store_key game_load{"Game", "load"};
/// Written by Engine; read by File_IO (room reader, between items).
inline constexpr Store_key game_loading_callback{"Game", "loading_callback"};
/// Written by File_IO (locale file, fast-access slot: a conditional over Game:current_locale); read
/// and set by System::Base (translations; a missing line is noted once).
inline constexpr Store_key game_locale{"Game", "locale"};
/// Written by Logic (music step); read and set by Sound (its mix where the player walks); read by
/// File_IO (room reader, save writer) and Graphic (the debug overlay's sound sources).
inline constexpr Store_key game_music{"Game", "music"};
/// Written by File_IO (init file); read by Graphic (window title).
inline constexpr Store_key game_name{"Game", "name"};
/// Signal emitted by File_IO (init file) and Menu (a language change); received by Graphic.
inline constexpr Store_key game_name_changed{"Game", "name_changed"};
/// Written by File_IO (start-up room choice, a save restored), Logic (room change) and Menu (new
/// game); read and removed by File_IO (room reader); read by Graphic and Time.
inline constexpr Store_key game_new_room{"Game", "new_room"};
/// Signal emitted by Logic (the room entry has run); tested by Time; received by Interface.
inline constexpr Store_key game_new_room_loaded{"Game", "new_room_loaded"};
/// Written by File_IO (start-up room choice, a save restored), Logic (room change) and Menu (new
/// game); read by File_IO; read and removed by Logic (the room entry).
inline constexpr Store_key game_new_room_origin{"Game", "new_room_origin"};
/// Signal emitted by Menu (the End page); received by Logic.
inline constexpr Store_key game_notify_end_achievements{"Game", "notify_end_achievements"};
/// Signal emitted by Menu (new game); tested by Logic and Time; received by File_IO. A load from
/// the menus is no such request: File_IO resets the game for a save it accepts (Savegame:loaded).
inline constexpr Store_key game_reset{"Game", "reset"};
/// Signal emitted by Logic (save step) and Menu (the Save page, quitting); tested by Menu, Sound
/// and Time; received by File_IO and Engine (a save asked for on quitting).
inline constexpr Store_key game_save{"Game", "save"};
/// Signal emitted by Control (a second escape in a cutscene); received by Logic.
inline constexpr Store_key game_skip_cutscene{"Game", "skip_cutscene"};
/// Signal emitted by Input and Control (a spoken line skipped); received by Logic.
inline constexpr Store_key game_skip_dialog{"Game", "skip_dialog"};
/// Written by Engine (at start-up, fast-access slot); read by System::Base (status(), through which
/// every system reads it), Animation, Graphic and Component::Debug (the debug overlay).
inline constexpr Store_key game_status{"Game", "status"};
/// Signal emitted by Menu (the Exit page's support button); received by Graphic (opens the link).
inline constexpr Store_key game_support{"Game", "support"};
/// Signal written by tests only (a hook for test runs: no file of the engine writes it); received
/// by Logic (answers it with a camera shake).
inline constexpr Store_key game_test{"Game", "test"};
/// Signal written by tests only; tested by File_IO (settings: a test run plays with music and
/// sounds at 0).
inline constexpr Store_key game_test_input_mode{"Game", "test_input_mode"};
/// Written by Logic (menu and message steps); read by Control (opens the page).
inline constexpr Store_key game_triggered_menu{"Game", "triggered_menu"};
/// Written by Engine (at start-up). No system reads it yet.
inline constexpr Store_key game_visited_rooms{"Game", "visited_rooms"};
/// Written by Logic (window and code-lock steps); set by Interface (shows it); read by Control,
/// Interface and Logic. A Variable on the window item's own image, which yields the picture of
/// the language chosen now.
inline constexpr Store_key game_window{"Game", "window"};

// Gamepad
/// Written by Logic (shake step and notifications) and Control (a press that did something); read
/// and removed by Input (rumbles the current controller).
inline constexpr Store_key gamepad_rumble{"Gamepad", "rumble"};

// Icon
/// Written by File_IO (init file); read by Graphic (window icon).
inline constexpr Store_key icon_filename{"Icon", "filename"};

// Interface
/// Written by File_IO (init file); read by Interface and Menu.
inline constexpr Store_key interface_font{"Interface", "font"};
/// Signal emitted by Logic (code locks) and Control (a window closed); received by Interface.
inline constexpr Store_key interface_hide_window{"Interface", "hide_window"};
/// Written by File_IO (settings, fast-access slot) and Input (the device last used); read by
/// Control, File_IO (settings writer, interface pictures, actions), Input (the events are taken as
/// the pointer's, the touchscreen's or the controller's; a mode change is signalled), Interface,
/// Logic and Menu.
inline constexpr Store_key interface_input_mode{"Interface", "input_mode"};
/// Written by File_IO (settings) and Menu (Settings); read by File_IO (settings writer), Logic (the
/// width of speech lines) and Menu.
inline constexpr Store_key interface_scale{"Interface", "scale"};
/// Signal emitted by Logic (window step); received by Interface (the window grows in).
inline constexpr Store_key interface_show_window{"Interface", "show_window"};
/// Signal emitted by Menu (language or scale changed); received by Interface (rebuilds its fixed
/// entities).
inline constexpr Store_key interface_reinit{"Interface", "reinit"};
/// Signal emitted by Menu (Settings); tested by Interface (every step of its next frame: the
/// selector and the labels rebuild); received by Interface (at that frame's end).
inline constexpr Store_key interface_force_refresh{"Interface", "force_refresh"};
/// Written, read and removed by Control (the hovered button or label back, written again only when
/// it changes); read by Interface (selector highlight).
inline constexpr Store_key interface_active_button{"Interface", "active_button"};

// Screen interface: the fixed entities Interface makes and the pictures its labels copy
/// Written by Interface (init, when absent; moved by its inventory bar); read by Interface.
inline constexpr Store_key inventory_origin{"Inventory", "origin"};
/// Written by Interface (init: the inventory tab's right end); read by Interface (inventory
/// selector, object labels).
inline constexpr Store_key chamfer_position{"Chamfer", "position"};
/// Written by Interface (init; moved by its inventory bar); read by Interface (action selector).
inline constexpr Store_key gamepad_action_selector_position{"Gamepad_action_selector", "position"};
/// Written by Interface (the room and inventory selectors' anchor, at every build).
inline constexpr Store_key action_selector_position{"Action_selector", "position"};
/// Written by Interface (init: stands for the cursor position).
inline constexpr Store_key selected_object_position{"Selected_object", "position"};
/// Written, read and removed by Interface (the held item on the mouse cursor, a conditional on
/// Cursor:state).
inline constexpr Store_key selected_object_image{"Selected_object", "image"};
/// Read by Interface (the switcher: its fades, and its images kept clear of the verbs; the
/// group of the controller's hint, gathered by name at its init).
inline constexpr Store_key gamepad_switcher_group{"Gamepad_switcher", "group"};
/// Written by Interface (the object switcher, on Game:just_launched); read and removed by Interface
/// (the action selector and switcher, after 60 seconds).
inline constexpr Store_key first_idle_time{"First_idle", "time"};
/// Read by Interface (the switcher hint's text). One of the init file's texts, which File_IO files
/// as <id>:text; its start-up check asks for this one.
inline constexpr Store_key switch_target_text{"Switch_target", "text"};
/// Written by File_IO (init file, hidden); copied by Interface (label ends).
inline constexpr Store_key left_circle_image{"Left_circle", "image"};
inline constexpr Store_key right_circle_image{"Right_circle", "image"};
/// Written by File_IO (init file, the cursor's arrows, hidden); copied by Interface (the arrow ends
/// of walk-to labels).
inline constexpr Store_key goto_left_image{"Goto_left", "image"};
inline constexpr Store_key goto_right_image{"Goto_right", "image"};

// Inventory
/// Written by File_IO (init file); read by Interface.
inline constexpr Store_key inventory_label{"Inventory", "label"};
/// Written by Interface (the inventory's tab in the bottom-left corner, built at its drawn size);
/// read by Control (hovering the tab opens the bar) and Interface (object labels keep clear of it).
inline constexpr Store_key inventory_label_background_image{"Inventory_label_background", "image"};
/// Written by File_IO (init file); shown and hidden by Interface (inventory bar).
inline constexpr Store_key left_arrow_image{"Left_arrow", "image"};
inline constexpr Store_key right_arrow_image{"Right_arrow", "image"};

// Loading_spin
/// Written by File_IO (init file, fast-access slot); set by Animation (turns it); read by Graphic
/// (draws it).
inline constexpr Store_key loading_spin_image{"Loading_spin", "image"};
/// Written by File_IO (init file, fast-access slot); read by Graphic.
inline constexpr Store_key loading_spin_position{"Loading_spin", "position"};

// Logic
/// Written by Logic (init: the action holding the scheduled steps that no other action holds); read
/// by Logic and File_IO; cleared by File_IO (a new game).
inline constexpr Store_key logic_action{"Logic", "action"};
/// Scheduled by Logic (the marker a script's schedule holds until a timed move, rescale or fade
/// ends; stored as a signal when its time has passed).
inline constexpr Store_key dummy_event{"Dummy", "event"};

// Music
/// Signal emitted by Animation (a new room, the player moved), Logic (source fades) and Sound (a
/// source fade still running); received by Sound (remixes the positional music).
inline constexpr Store_key music_adjust_mix{"Music", "adjust_mix"};
/// Written by Logic (music steps); read and removed by Sound.
inline constexpr Store_key music_fade{"Music", "fade"};
/// Signal emitted by Logic (music step); received by Sound.
inline constexpr Store_key music_start{"Music", "start"};
/// Signal emitted by Logic (music steps) and Menu (new game); received by Sound.
inline constexpr Store_key music_stop{"Music", "stop"};
/// Written by File_IO (settings) and Menu (Settings); read by File_IO (settings writer), Sound and
/// Menu.
inline constexpr Store_key music_volume{"Music", "volume"};
/// Signal emitted by Menu (Settings); received by Sound.
inline constexpr Store_key music_volume_changed{"Music", "volume_changed"};

// Narrator
/// Read by File_IO (the dialog reader and the step checks accept it as a speaker) and Logic (its
/// lines are put between stars and shown above the player). The narrator: a speaker that is no
/// character, named by the data in dialog lines and "talk" steps.
inline constexpr const char* narrator = "Hinter";
/// Written by Logic (at start: white). Logic reads it as the colour of the narrator's lines,
/// through the speaker's name.
inline constexpr Store_key narrator_color{narrator, "color"};

// Notifications
/// Written by Logic (init: the action holding the notifications' ends); read by Logic.
inline constexpr Store_key notifications_action{"Notifications", "action"};
/// Signal emitted by Logic (a skipped cutscene); received by Interface (the notifications that end
/// in its next frame leave the screen at once, without fading out).
inline constexpr Store_key notifications_end_at_once{"Notifications", "end_at_once"};
/// Written by File_IO (init file, hidden); copied by Interface (achievement banners).
inline constexpr Store_key star_image{"Star", "image"};
/// Written by File_IO (init file, hidden); copied by Interface (the ends of banners: yellow for
/// achievements, white for other notices).
inline constexpr Store_key yellow_left_circle_image{"Yellow_left_circle", "image"};
inline constexpr Store_key yellow_right_circle_image{"Yellow_right_circle", "image"};
inline constexpr Store_key white_left_circle_image{"White_left_circle", "image"};
inline constexpr Store_key white_right_circle_image{"White_right_circle", "image"};

// Page (a menu page standing over play)
// A page stands over play from the frame the menu system finds the status in a page (on top,
// or under a pause) to the frame it finds it no longer there: moving from page to page, or a
// pause over a page, neither opens nor closes one. The menu system decides it once a frame, at
// the end of its run, and keeps the one record of it; the systems after Menu meet a change in
// the same frame, those before it in the next.
/// Written by Menu (a Page_record: whether a page stands, which, since when, how long the last
/// one stood, how many were opened anew); read by Input (a double click's second press on a
/// page opened since its first), Logic (the spoken lines go off the screen and what stood still
/// comes later by the page's time), Interface (once a frame: the bar goes below the view, the
/// objects' labels and the switcher go, the controller's verbs are the page's and stand beside
/// its pictures, the pointer is plain, the banners stand above the page's panel and go back to
/// their rows), Animation (the game's animations stand still while a page stands), Graphic (what
/// is bound to a page is drawn only while one stands, what is bound to play only while none
/// does) and Time (the time a page stands is no play time).
inline constexpr Store_key page_record{"Page", "record"};

// Player
/// Read by File_IO (the step checks accept it as a name) and Logic ("talk" and "stop" steps: the
/// character that Player:name names). The player: a stand-in for whichever character the player
/// is, as in a function written for any of them.
inline constexpr const char* player = "Player";
/// Written by File_IO (a save restored) and Logic (player step); read by Animation, Control,
/// File_IO (save writer), Interface, Logic, Sound and Component::Debug (the debug overlay); removed
/// by File_IO (a new game).
inline constexpr Store_key player_name{player, "name"};
/// Signal emitted by File_IO (room reader: a room the player walks in); received by File_IO (a room
/// without a ground map); tested by Control; removed by Control (the first stick move or tap) and
/// Interface (the controller's selector shows).
inline constexpr Store_key player_not_moved_yet{player, "not_moved_yet"};

// Save
/// Written by tests only (a suffix for the per-user file names); read by File_IO (settings and save
/// file names).
inline constexpr Store_key save_suffix{"Save", "suffix"};

// Saved_game
/// Written by File_IO (a save restored: the saved room's restoring steps); read by File_IO (the
/// steps of a stale save are dropped) and Logic (the room entry runs it, then the room's own save
/// action).
inline constexpr Store_key saved_game_action{"Saved_game", "action"};
/// Written by File_IO (a save restored); read and removed by Logic (dialogs); removed by File_IO (a
/// stale step of the save is dropped).
inline constexpr Store_key saved_game_dialog_position{"Saved_game", "dialog_position"};

// Saves
/// Signal emitted by File_IO (a save was written, or a slot's file was found changed); received by
/// Menu (rebuilds its save and load pages).
inline constexpr Store_key saves_have_changed{"Saves", "have_changed"};
/// Signal emitted by Menu (the Load or Save page shown); received by File_IO (looks at every
/// slot's file again, so that the pages show what the files hold now).
inline constexpr Store_key saves_look_again{"Saves", "look_again"};

// Savegame
/// Written by Logic (save step) and Menu (the Save and Load pages, quitting); read and removed by
/// File_IO (save writer and loads).
inline constexpr Store_key savegame_id{"Savegame", "id"};
/// Boolean written by File_IO (save writer, with every save it was asked for: true once the file is
/// written, false when it could not be); read and removed by Menu (reports the outcome of a save
/// asked for from its pages).
inline constexpr Store_key savegame_written{"Savegame", "written"};
/// Boolean written and removed by File_IO (the outcome of a load asked for from the menus, kept
/// until its next run); read by Menu (the Wanna_load page gives way to the loaded game or to
/// Load_failed), Sound (the music of the game left fades out) and Time (play time goes on from the
/// save's). True once the game was reset to the save, which File_IO checked first; false when it
/// refused the save and the game goes on as it was. It stands for the rest of the frame of the
/// load, the room's loading screen included.
inline constexpr Store_key savegame_loaded{"Savegame", "loaded"};

// Sounds
/// Written by File_IO (settings) and Menu (Settings); read by File_IO (settings writer), Sound and
/// Menu.
inline constexpr Store_key sounds_volume{"Sounds", "volume"};

// Stick
/// Written by Input (fast-access slot); read by Input (set and signalled only when it changes; a
/// held stick keeps the player active), Control and Logic (walking).
inline constexpr Store_key stick_direction{"Stick", "direction"};
/// Signal emitted by Input (the stick or the arrows moved); tested and received by Control;
/// received by Logic (walking).
inline constexpr Store_key stick_moved{"Stick", "moved"};

// Test
/// Written by tests only (a console line to run); read and removed by Logic.
inline constexpr Store_key test_console_action{"Test", "console_action"};

// Time
/// Signal emitted by Input (while fast-forward is held); tested by Time (the clock runs faster);
/// received by Input (on release), File_IO (a room change), Logic (a cutscene starts) and Time (no
/// fast-forward in a cutscene).
inline constexpr Store_key time_speedup{"Time", "speedup"};
/// Signal emitted and received by Input (space or the right button held, not yet long enough to
/// fast-forward); tested by File_IO (the fast-forward button).
inline constexpr Store_key time_speedup_wanted{"Time", "speedup_wanted"};

// Unlocked
/// Written by Engine (at start-up: holds while the status is neither pause nor cutscene). The
/// conditions of the game's data read it.
inline constexpr Store_key unlocked_condition{"Unlocked", "condition"};

// Window
/// Written by File_IO (settings); set by Input (Alt+Enter) and Menu (Settings); read by File_IO
/// (settings writer), Graphic and Menu.
inline constexpr Store_key window_fullscreen{"Window", "fullscreen"};
/// Written by File_IO (settings); set by Input (a resize) and Graphic (the size the window opened
/// with, for the settings writer); read by File_IO (settings writer) and Graphic.
inline constexpr Store_key window_height{"Window", "height"};
/// Written by File_IO (settings); set by Input (a resize) and Graphic (the size the window opened
/// with, for the settings writer); read by File_IO (settings writer) and Graphic.
inline constexpr Store_key window_width{"Window", "width"};
/// Signal emitted by Engine (at start-up), Input (a resize) and File_IO (room reader); received by
/// Graphic.
inline constexpr Store_key window_rescaled{"Window", "rescaled"};
/// Signal emitted by Input (Alt+Enter) and Menu (Settings); received by Graphic.
inline constexpr Store_key window_toggle_fullscreen{"Window", "toggle_fullscreen"};

// background (the room's background)
/// Written by File_IO (room reader); read by File_IO (one picture for both maps: the second is
/// copied from it) and Graphic (the debug overlay).
inline constexpr Store_key background_ground_map{"background", "ground_map"};
/// Written by File_IO (room reader); read by Animation (the camera's bounds), File_IO (the object
/// reader warns about an object far outside it) and Interface (object labels).
inline constexpr Store_key background_image{"background", "image"};

// code (code locks)
/// Signal emitted by Control (a keypad button pressed); received by Logic.
inline constexpr Store_key code_button_clicked{"code", "button_clicked"};
/// Signal written by tests only; received by Logic (opens the lock).
inline constexpr Store_key code_cheat{"code", "cheat"};
/// Signal emitted by Logic; received by Sound.
inline constexpr Store_key code_play_click{"code", "play_click"};
/// Signal emitted by Logic; received by Sound.
inline constexpr Store_key code_play_failure{"code", "play_failure"};
/// Signal emitted by Logic; received by Sound.
inline constexpr Store_key code_play_success{"code", "play_success"};
/// Scheduled by Logic (after a lock's success or its closing); received by Logic (closes the lock).
inline constexpr Store_key code_quit{"code", "quit"};

// phone_numbers
/// Written by File_IO (a save restored); read by File_IO (each number's action is read from the
/// data, the cleaning between rooms keeps them, save writer) and Menu (the Phone page). The game's
/// scripts add numbers to it with the add step.
inline constexpr Store_key phone_numbers_list{"phone_numbers", "list"};

} // namespace Orvane::Key
