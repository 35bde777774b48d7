#pragma once

// The save module's own pieces, shared by its files: what a checked save holds and the names
// a save is stored under; and the size guard of every per-user file read (saves, settings).

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <Orvane/Content.h>
#include <Orvane/Third_party/Yaml.h>

namespace Orvane::System {

class Reference_index;

// What a save file holds once read and checked: nothing of it reaches the store before the
// whole file has been found usable.
struct Save_data {
    struct Character {
        std::string id;
        std::string looking; // "true" or "false"
        std::optional<std::string> animation;
    };
    struct Place {
        std::string id;
        int x = 0;
        int y = 0;
        std::vector<std::string> texts; // the coordinates as written
    };

    std::string file;
    std::int64_t date = 0;
    double time = 0;
    std::string room;
    std::string room_name;
    std::string player;
    std::optional<std::string> follower;
    double camera = 0;
    std::vector<std::string> inventory;
    std::optional<std::vector<std::string>> phone_numbers;
    std::optional<std::string> music;
    std::vector<std::string> disabled_sources;
    std::vector<std::pair<std::string, double>> music_positions;
    std::optional<std::string> dialog;
    int dialog_position = 0;
    std::vector<Character> characters;
    std::vector<std::pair<std::string, std::string>> states;
    std::vector<std::string> signals;
    std::vector<std::pair<std::string, bool>> achievements;
    std::vector<Place> positions;
    std::vector<std::pair<std::string, int>> integers;
    std::vector<std::string> hidden;
    std::vector<std::string> active_animations;
};

/// The save files checked in this run, by file name, with what the check gave: a file found
/// unchanged since gives the same again without being parsed or warned about a second time.
/// A file is told by what the one read of it found: its size and its bytes' hash, or, for one
/// refused before it is read (too large, or no regular file), its size or what stands there.
struct Save_checks {
    struct Signature {
        enum class Kind { bytes, too_large, not_a_file };
        Kind kind = Kind::bytes;
        std::size_t size = 0;
        std::size_t hash = 0; // of the bytes; of what stands there for not_a_file
        bool operator==(const Signature&) const = default;
    };
    struct Checked {
        Signature signature;
        std::shared_ptr<const Save_data> save; // null: the file cannot be used
    };
    std::map<std::string, Checked> by_file;
};

/// A fault that makes a whole save file unusable: the key where it lies and what is wrong.
struct Unusable {
    std::string key;
    std::string why;
};

/// Reads the tree of a save file into `save` (whose `file` names it in warnings), checking every
/// key it uses, and then the names it gives against the saved room and the game's items, which
/// `references` learns. Throws Unusable at the first fault that makes the file unusable; entries
/// the game cannot take are left out with a warning.
void read_save_tree(const Third_party::Yaml::Node& root, Save_data& save,
                    Reference_index& references);

/// Whether `slot` is one of Config::save_ids.
bool is_save_id(const std::string& slot);

/// "save" + Save:suffix (when set) + "_" + slot + ".yaml".
std::string save_file_name(const Content& content, const std::string& slot);

/// Whether `name` is a system entity's (an upper-case first letter).
bool is_system_name(const std::string& name);

/// Whether `name` is one the screen interface gives the labels it builds (an object's or a
/// verb's "<id>_label", its "_back", and the fading "_old" copy of either): their positions
/// are screen points, which earlier versions wrote into saves among the room's.
bool is_interface_label_name(const std::string& name);

/// The size in bytes past which a per-user file is not read: many times any real save or
/// settings file.
inline constexpr std::size_t largest_user_file = 4 << 20;

/// Whether a per-user file of `size` bytes, `name`, is too large to read: past 4 MiB, many
/// times any real save or settings file and far below what would keep the game busy or out of
/// memory. Such a file is refused before it is parsed, warned about as "<name> holds <n> bytes,
/// more than <limit_of> <limit>; <outcome>" (`limit_of` such as "a save's", `outcome` what is
/// done instead).
bool too_large_to_read(std::size_t size, const std::string& name, const std::string& limit_of,
                       const std::string& outcome);

} // namespace Orvane::System
