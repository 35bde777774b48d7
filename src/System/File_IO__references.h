#pragma once

// What the data system knows of the game's items, rooms and functions, so that each reference a
// file makes (a room, an origin, an item and its states in a step, a function, a package file)
// is checked when that file is read, naming the file, the line and the key.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <Orvane/Content.h>
#include <Orvane/Third_party/Yaml.h>

namespace Orvane::System {

struct Step_form;
struct Step_keyword;

/// " (did you mean <candidate>?)" with the candidate nearest to `word` (see closest_word), or
/// nothing when none is near.
std::string did_you_mean(const std::string& word, const std::vector<std::string>& candidates);

/// The names <name> of the package entries <prefix><name><suffix> that lie in the folder of
/// `prefix` itself (not in a folder below it), sorted: the candidates of a "did you mean" among
/// the files of one folder.
std::vector<std::string> packaged_names(const std::string& prefix, const std::string& suffix);

/// The entities that hold a component named `component`, sorted: the candidates of a "did you
/// mean" among the items of one kind that the store holds.
std::vector<std::string> entities_with(const Content& content, const std::string& component);

/// The package entry folder/subfolder/<value>.extension (folder/<value>.extension when
/// `subfolder` is empty) that the scalar `value` names. Fatal when the packages lack it, naming
/// the file, the line and the key of `value`, with the near names of that folder ("did you mean")
/// and, when the folder holds the name under another extension (a WAV sound), that one.
std::string packaged_file(const Third_party::Yaml::Node& value, const std::string& folder,
                          const std::string& subfolder, const std::string& extension);

/// The ids, kinds and states of the game's items, the actions their verbs declare, the rooms'
/// lists and the declared functions, learnt as cheaply as a check allows: an item named by a
/// file of its own is found in the package index; the rooms' files (for their inline items) are
/// read once, and only when a name is found nowhere else; an item's states and verbs come from
/// its own file, read once when a step names one of its states or actions.
class Reference_index {
  public:
    explicit Reference_index(const Content& content) : m_content(content) {}

    /// Notes the items that room `room` lists (file `root`), and learns its inline items.
    void learn_room(const std::string& room, const Third_party::Yaml::Node& root);
    /// Notes the global items of the init file (`root`).
    void learn_globals(const Third_party::Yaml::Node& root);
    /// Learns item `id` of `kind` from its description `node`: its kind, its states and, for an
    /// object or a character, the actions its verb entries declare.
    void learn_item(const std::string& kind, const std::string& id,
                    const Third_party::Yaml::Node& node);
    /// Notes a function of the init file, as its author wrote its id.
    void learn_function(const std::string& declared);

    /// Whether a function called `name` (as written in a "func" step) is declared. Fatal
    /// otherwise, naming `at` (the step), `where` (the script) and the nearest declared one.
    void check_function(const Third_party::Yaml::Node& at, const std::string& where,
                        const std::string& name) const;

    /// Checks the items and states that a step of `entry` with `args` names, the room and
    /// origin of a "load", and the numbers it reads; `at` is the step's node, `where` says
    /// which script it belongs to. Only the arguments for which `checked` is true are looked
    /// at, and those that one of them decides the reading of (an origin by its room, a state by
    /// its item, the y of a point or a walker's item by the first argument). In a function's
    /// own steps, an argument that reads as a number where the first argument, an "ARG<n>",
    /// decides whether it is one is left for the call. A room, an origin or an item that a
    /// step would stop the game on when it plays is fatal, and so is an empty name; an action
    /// (of "trigger" or "receive") must be an action item, a dialog where one may stand, a menu
    /// page a script opens (Config::script_menu_pages), or an action that a verb entry gives
    /// steps to; an action or dialog item, or a verb's item, must be loaded where the script
    /// plays (see set_reading_room). So must an object that a "set" puts in the inventory; a
    /// walk goes to an object or a character; a phone number that an "add" learns is an action
    /// file whose label parts its name and digits by a space; the player is not its own
    /// follower. An item or a state with which the step would do nothing, a
    /// "look" at an item that is none (the character turns toward the click instead), and a
    /// word where the step reads a number (as the number it reads: "soon" is 0 s) are warned
    /// about, saying how the step plays.
    void check_step(const Third_party::Yaml::Node& at, const std::string& where,
                    const Step_keyword& entry, const std::vector<std::string>& args,
                    const std::function<bool(std::size_t)>& checked);

    /// Fatal unless data/rooms/<room>.yaml exists and the room, or the global items, hold an
    /// action (a code lock's, or a verb's of one of its objects or characters) named `origin`
    /// to start it with, as the logic asks for when the room is entered from there. The message
    /// begins with `where`.
    void check_room(const std::string& where, const std::string& room, const std::string& origin);

    /// The room whose files (its own, its items', its carried items') are being read, whose
    /// objects are in the store while its scripts play; empty between rooms.
    void set_reading_room(const std::string& room) { m_reading_room = room; }

    /// While one stands, the scripts read are those of an object that can be carried (it lists
    /// a state whose id begins with "inventory"): they play in whatever room the object is
    /// carried to, so what they name is checked as a global item's scripts are, not against
    /// the room being read.
    class Carried_scripts {
      public:
        Carried_scripts(Reference_index& index, bool carried)
            : m_index(index), m_was(index.m_reading_carried) {
            index.m_reading_carried = carried;
        }
        ~Carried_scripts() { m_index.m_reading_carried = m_was; }
        Carried_scripts(const Carried_scripts&) = delete;
        Carried_scripts& operator=(const Carried_scripts&) = delete;

      private:
        Reference_index& m_index;
        bool m_was;
    };

    /// Whether item `id` lists a state in which it is carried (one whose id begins with
    /// "inventory"), in any of its descriptions.
    bool can_be_carried(const std::string& id);

    /// Whether the game's data describe an item `id` (what the store holds aside).
    bool is_game_item(const std::string& id);

    /// Whether an object or a character of the game, global or of any room, declares the action
    /// `name` by a verb entry that gives it steps: <id>_<verb>, or <id>_<verb>_<object> (an
    /// item's reaction on an object). Only the files of the item that the name can belong to
    /// are read, once; the rooms' inline items when that item has no file that declares it.
    bool declares_action(const std::string& name);

    /// Whether item `id` can be in state `state`: true also when nothing is known of its states.
    bool has_state(const std::string& id, const std::string& state);

    /// The states that item `id` lists (null when none of its descriptions lists any, or when
    /// it is an integer, whose "set" sets its value).
    const std::vector<std::string>* listed_states(const std::string& id);

    /// Whether the game's data describe `id` as a character (its own file, or a room's inline
    /// item): what a step may make the player or the follower, and what a save may name as
    /// either. The follower needs nothing more: one that cannot walk (written without a skin, or
    /// whose skin has no walk sheet, or not in the room) stays where it is.
    bool is_character(const std::string& id);

    /// Where the game describes `id` as a character without a skin (its own file, or the line
    /// of a room that writes it inline), when none of its descriptions, in any file, gives it
    /// one; nothing for a character with a skin, or for what the data describe as no character.
    std::optional<std::string> skinless_character(const std::string& id);

    /// What an item holds before anything changes it, as its reader files it: an integer's
    /// value, or the state an item with states starts in, with whether the reader counts
    /// that state as a change (which saves then record).
    struct Initial_fact {
        std::optional<int> value;
        std::string state;
        bool state_saved = false;
    };
    /// The initial fact of item `id` from its first description (its own file, else a room's
    /// inline item); nothing for an item with neither a value nor a state, or no item.
    std::optional<Initial_fact> initial_fact(const std::string& id);

  private:
    /// One step being checked (see check_step): where it is written, its arguments and the
    /// form they are read in, which are looked at, and which the step reads as numbers.
    struct Step_check;

    /// The room and the origin a step enters it from, each pair once both are known.
    void check_room_and_origin(const Step_check& c);
    /// The items, actions and dialogs the step names: fatal where it would stop the game, a
    /// warning where it would do nothing or turn elsewhere. False when the first argument
    /// names nothing the game has (its states are then not looked at).
    bool check_named_items(const Step_check& c);
    /// The action argument `i` names, which is no item of its own: an action item or a dialog
    /// held or described, else an action that a verb entry gives steps to, loaded where the
    /// script plays (see check_verb_loaded); fatal otherwise.
    void check_named_action(const Step_check& c, std::size_t i);
    /// Fatal when verb action `action` of the owners that declare it cannot be loaded where
    /// the script plays: from a room's own scripts, an owner neither listed by that room nor
    /// global (nor one that can be carried there); from any script, an owner that no room
    /// lists, that is not global and cannot be carried. What only play can know (a global
    /// script playing it in a room without its owner) is left to play.
    void check_verb_loaded(const Step_check& c, const std::string& action);
    /// The room whose scripts are being read, where they play: empty for the scripts of a
    /// global item, a function or an object that can be carried, which play wherever they are
    /// called or carried.
    std::string playing_room() const;
    /// Whether room `room_name` (the init file's global items when empty) lists `id` among its
    /// items of one of `kinds`.
    bool lists(const std::string& room_name, const std::string& id,
               std::initializer_list<const char*> kinds);
    /// The rooms that list `id` among their items of one of `kinds`, sorted.
    std::vector<std::string> rooms_listing(const std::string& id,
                                           std::initializer_list<const char*> kinds);
    /// Fatal when item `id` of `kind` (an action or a dialog), which the step plays, is listed
    /// by other rooms only, not by the room whose script plays it nor among the global items:
    /// it is not loaded there. An action with a label may be a phone number, loaded in every
    /// room once learnt, and one that no room lists is loaded as one if at all: play knows.
    void check_item_loaded(const Step_check& c, const std::string& id, const char* kind);
    /// Fatal when argument `i`, the item a walk goes to, has no view point: an item that is
    /// neither an object nor a character.
    void check_walked_to(const Step_check& c, std::size_t i);
    /// The phone numbers that an "add" to phone_numbers learns, each checked once (see
    /// check_phone_number).
    void check_phone_numbers(const Step_check& c);
    /// Fatal unless `number` is an action of its own file whose label holds a space, which
    /// parts the name the Phone page shows from the digits.
    void check_phone_number(const Step_check& c, const std::string& number);
    /// A character the step makes the player, which needs a skin; the follower, another one.
    void check_player_skins(const Step_check& c);
    /// The words where the step reads a number, and scales that make an item vanish.
    void check_numbers(const Step_check& c);
    /// The states the step gives the item its first argument names.
    void check_states(const Step_check& c);

    struct Item {
        std::set<std::string> kinds;
        /// the states its descriptions list, in the order first met
        std::vector<std::string> states;
        /// some description lists states (a character always does)
        bool stated = false;
        /// some description of it as a character gives it a skin
        bool skin = false;
        /// the first description of it as a character without a skin: its file (and line,
        /// when it is written inline)
        std::string skinless_at;
        /// from the first description that gives one
        std::optional<Initial_fact> initial;
        /// some description of it as an action gives it a label
        bool labelled = false;
    };

    /// Whether the store holds one of an item's components of `id` already (a global item's,
    /// or one a test put there).
    bool held(const std::string& id) const;
    /// The kinds of the game's files data/<kind>/<id>.yaml of `id` (null: none), indexed once.
    const std::set<std::string>* file_kinds(const std::string& id);
    /// Whether `id` is an item already learnt, or one with a file of its own (then learnt).
    bool has_item_file(const std::string& id);
    /// The files data/<kind>/<id>.yaml of every kind: the kinds noted, the states of those of
    /// kinds with states learnt. Once per id.
    void learn_files(const std::string& id);
    /// Every room file and every item file's name, once.
    void scan();
    /// The lists of a room: kind -> ids; null when the packages hold no such room.
    const std::map<std::string, std::set<std::string>>* room(const std::string& name);
    /// The lists of the init file's global items: learnt from data/init.yaml when nothing
    /// taught them yet (a data system that did not read the init file).
    const std::map<std::string, std::set<std::string>>& globals();
    /// Every id known, sorted, for "did you mean".
    std::vector<std::string> all_ids() const;
    /// Every character the game describes, sorted, for "did you mean".
    std::vector<std::string> all_characters();
    /// Every action that the verb entries of the game's objects and characters declare, sorted,
    /// for "did you mean": reads every such item's file.
    std::vector<std::string> all_declared_actions();
    /// Whether the game's data describe `id` as an item of `kind` (its own file, or a room's
    /// inline item).
    bool is_of_kind(const std::string& id, const char* kind);
    /// Whether step argument `i`, of a kind that is a number, is read as one by the step:
    /// always where the form allows nothing else; where it allows a name too, as the step's
    /// first argument decides (an integer's value rather than a state or an entry; a point
    /// after a first coordinate rather than a walker and an item; an item's depth and seconds
    /// rather than a character's facing, which comes last). False for an argument that
    /// cannot be a number, or when the first argument is not known yet (`first_known`).
    bool reads_number(const Step_form& form, const std::vector<std::string>& args, std::size_t i,
                      bool first_known);
    /// Fatal where a step of the room being read puts object `id` in the inventory (in state
    /// `state`) while the object's name and picture are not in the store there: neither a
    /// global item nor listed by that room.
    void check_carried(const Step_check& c, const std::string& id, const std::string& state);
    /// Whether action `id` has a label in one of its descriptions (a phone number has one).
    bool labelled(const std::string& id);

    const Content& m_content;
    std::unordered_map<std::string, Item> m_items;
    std::unordered_map<std::string, std::map<std::string, std::set<std::string>>> m_rooms;
    std::unordered_set<std::string> m_missing_rooms;
    std::map<std::string, std::set<std::string>> m_globals;
    std::unordered_set<std::string> m_files_read;
    /// the actions that the verb entries of objects and characters give steps to -> the items
    /// that declare them
    std::unordered_map<std::string, std::set<std::string>> m_declared_actions;
    /// the actions that verb entries name without steps -> where the first such entry is
    std::unordered_map<std::string, std::string> m_stepless_actions;
    /// capitalised id -> as declared
    std::map<std::string, std::string> m_functions;
    /// the phone numbers checked
    std::unordered_set<std::string> m_phone_numbers;
    bool m_globals_learnt = false;
    bool m_scanned = false;
    std::unordered_map<std::string, std::set<std::string>> m_file_kinds;
    bool m_files_indexed = false;
    std::string m_reading_room;
    bool m_reading_carried = false;
};

} // namespace Orvane::System
