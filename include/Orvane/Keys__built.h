#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <Orvane/Store_key.h>

/// The keys made of ids the engine does not know in advance, a game's ids or names it numbers
/// itself: a helper per suffix builds each name, and a Component_key per fixed component held
/// under such names builds its key. Each entry as Keys.h describes, and checked with them.
namespace Orvane::Key {

// Names made of a game's ids: one helper per suffix

/// Read by Control and Interface. "<id>_goto": the walk-to verb of an object (its "right" flag, its
/// action), which File_IO's object reader files under the object's id.
inline std::string go_to(std::string_view id) { return joined_name({id, "_goto"}); }
/// Written by File_IO (character reader); set by Animation; read by Animation, File_IO (the
/// character reader's head and label positions follow its place and scale; the save writer's
/// hidden characters), Control (the player's place: the objects within its reach), Graphic, Logic,
/// Sound and Component::Debug. "<id>_body": a character's body image and position.
inline std::string body(std::string_view id) { return joined_name({id, "_body"}); }
/// As body(id), written into `out`, a buffer kept between calls so that a hot path allocates
/// nothing; returns `out`.
inline const std::string& body(std::string& out, std::string_view id) {
    return out.assign(id).append("_body");
}
/// Written by File_IO (character reader); set by Animation; read by Animation, File_IO (the
/// character reader's positions: the head's own from its gaps, the mouth's and the view's from the
/// side it faces, its place and scale; the save writer: the side each character faces) and Logic.
/// "<id>_head": a character's head image and position.
inline std::string head(std::string_view id) { return joined_name({id, "_head"}); }
/// Written by File_IO (character reader); set by Animation (while it walks); read by File_IO (the
/// character reader's head position adds it). "<id>_head_move": the offset of a character's head
/// while it walks.
inline std::string head_move(std::string_view id) { return joined_name({id, "_head_move"}); }
/// Written by File_IO (character reader); set by Animation; read by Animation and File_IO (the
/// character reader's mouth position: its gaps from the head). "<id>_mouth": a character's mouth
/// image and position.
inline std::string mouth(std::string_view id) { return joined_name({id, "_mouth"}); }
/// Written by File_IO (character reader); read by Animation. "<id>_idle": the idle positions of a
/// character.
inline std::string idle(std::string_view id) { return joined_name({id, "_idle"}); }
/// Written by File_IO (code-lock reader), Menu (its entries) and Interface (the selector's verb
/// buttons); set by Logic (the lock's keypad); read by Menu and Interface (the verb buttons' groups
/// and boxes); removed by Interface (the verb buttons go). "<id>_button": a code lock's keypad
/// image, position and sound; a menu entry's button; a verb's button, "<target>_<verb>_button".
inline std::string button(std::string_view id) { return joined_name({id, "_button"}); }
/// Written by File_IO (init file's texts); read by File_IO (the start-up check of the texts asks
/// for the icons the game shows); read and set by Menu (its pages place and scale them).
/// "<id>_icon": the icon of the init file's text <id>.
inline std::string icon(std::string_view id) { return joined_name({id, "_icon"}); }
/// Written by File_IO (the save slots' records, and "unusable", a signal for a slot whose file
/// cannot be used) and Menu (the Save page's entries, named after their slots); read, removed and
/// received by File_IO (a record brought up to what its file holds now; a save that fills the
/// slot takes that signal); read by Menu (the load and save pages; the Save page asks before
/// saving over an unusable slot). "Save_<slot>": the record (room name,
/// play time, date) of a used save slot, "info"; the Save page's entry for the slot.
inline std::string save_slot(std::string_view slot) { return joined_name({"Save_", slot}); }
/// Written by File_IO (locale file); read by Menu (the Settings page). "Locale_<id>": the
/// description of a language.
inline std::string locale_entity(std::string_view id) { return joined_name({"Locale_", id}); }
/// Written by File_IO (init file: each verb's label and its reaction, "action"); read by Control
/// (the action a verb runs where its object has none of its own) and Interface (the label of a
/// verb button without text of its own). "Default_<verb>": the default reaction to a verb.
inline std::string default_reaction(std::string_view verb) {
    return joined_name({"Default_", verb});
}
/// Read by Control (the action run when a carried item is used on an object, by the pointer or
/// the controller). "<object>_inventory_<item>": the reaction of an object to an item used on
/// it, which File_IO's object reader files from the object's "inventory" entries.
inline std::string inventory_reaction(std::string_view object, std::string_view item) {
    return joined_name({object, "_inventory_", item});
}

// Names the engine numbers or derives itself

/// Written, read and removed by Logic (speech: each line's text image and place; a new bubble
/// removes the last one; a line under a page is said again in a new language or size).
/// "Comment_<n>": line n, from 0, of the speech bubble on screen.
inline std::string comment(std::size_t n) { return "Comment_" + std::to_string(n); }
/// Tested by File_IO (the cleaning between rooms takes the entities it holds for true away with
/// the room, though their names are capitalised). Whether the name begins with "Comment": true
/// for every line of the speech bubble, as comment() names them ("Comment_<n>"), and as well for
/// any other name that begins so ("Comments", a game's "Commentator").
inline bool is_comment(std::string_view entity) { return entity.starts_with("Comment"); }
/// Written by Logic (a notice or an achievement put up: the first number whose entity holds no
/// notification). "Notification_<n>": the n-th notice on screen, from 0, whose marks follow.
inline std::string notification_entity(std::size_t n) {
    return "Notification_" + std::to_string(n);
}
/// Written by Logic (an action that goes on or holds scheduled items after another took its key,
/// and a bound action that holds scheduled items). "Finishing_<entity>": the action of that
/// entity, kept under this name until it ends.
inline std::string finishing(std::string_view entity) {
    return joined_name({"Finishing_", entity});
}
/// Tested by File_IO (the cleaning between rooms takes them away with the room). Whether the name
/// is one that finishing() builds.
inline bool is_finishing(std::string_view entity) { return entity.starts_with("Finishing_"); }

// Components held under such names

/// Written by Logic (the text of a notice put up); read by Logic (the first free number) and
/// Interface (builds its banner; the banners up, walked by this name).
/// <Notification_n>:notification.
inline constexpr Component_key notification{"notification"};
/// Signal emitted by Logic (a notice's time is up, or notices are cleared); received by Interface
/// (its banner goes); read by Interface (an end for a notice that is not up is dropped).
/// <Notification_n>:end_notification.
inline constexpr Component_key end_notification{"end_notification"};
/// Signal emitted by Logic (the notice is an achievement's); received by Interface (a star and the
/// yellow ends on its banner); removed by Interface (a notice ended before it was shown).
/// <Notification_n>:is_achievement.
inline constexpr Component_key notification_is_achievement{"is_achievement"};
/// Written by Interface (its banner built: the Clock:time); read by Logic (an ordinary clear spares
/// a notice put up a moment ago). <Notification_n>:creation_time.
inline constexpr Component_key notification_creation_time{"creation_time"};
/// Written by Interface (a banner kept off the screen over a page: the Clock:time it went off);
/// read by Logic (a notice kept off does not end); read and removed by Interface (it shows
/// again). <Notification_n>:hidden.
inline constexpr Component_key notification_hidden{"hidden"};
/// Written and read by Interface (the seconds a banner was kept off the screen, added up); read by
/// Logic (a notice ends later by that much); removed by Interface (its banner goes).
/// <Notification_n>:held.
inline constexpr Component_key notification_held{"held"};
/// Written by Interface (an item put in the inventory bar: the place it had in its room); read and
/// removed by Logic (an item that leaves the inventory goes back to that place).
/// <id>:room_position: the room place of the carried item <id>, which its slot in the bar replaced.
inline constexpr Component_key room_position{"room_position"};
/// Written by Logic (the timer step: the time a script's timer starts); read by Logic (the timer's
/// end; a page's time is added to every one). <id>:init_value: the start of the timer <id>.
inline constexpr Component_key timer_init_value{"init_value"};

// What a name held in the store means

/// Tested by Control, File_IO, Interface and Logic. Whether an item in this state (its
/// <id>:state) is carried: a state that begins with "inventory" puts the item in the inventory.
inline bool is_carried(std::string_view state) { return state.starts_with("inventory"); }

} // namespace Orvane::Key
