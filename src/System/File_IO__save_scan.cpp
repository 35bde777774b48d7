/*
 * Scans the per-user save slots: each save file is read and parsed at most once for as long as it
 * stays the same, and the result is cached by file name under a signature of kind, size and
 * content hash. That cache covers files that were unusable too, so an unchanged broken file is
 * neither parsed nor warned about again. look_at_save_slot copies a slot's result into its
 * entity's "info" record and "unusable" signal, and raises the caller's changed flag when either
 * moves. read_savefiles runs that over every slot and then picks the starting room: a forced room,
 * else the newest usable save, else the initial room.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <Orvane/Assets/Packaged_asset.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/Third_party/SDL_file.h>
#include <Orvane/Utils/error.h>

#include "File_IO__save.h"

namespace Orvane::System {

using Third_party::Yaml;

namespace {

using Slot_record = Component::Tuple<std::string, double, std::int64_t>;

} // namespace

std::shared_ptr<const Save_data> File_IO::check_savefile(const std::string& slot,
                                                         const std::string& folder,
                                                         bool quiet_when_missing, bool* found) {
    using Signature = Save_checks::Signature;
    // found tells callers whether something stands at the path, usable or not; callers that don't
    // need it pass null.
    if (found)
        *found = false;
    if (!is_save_id(slot)) {
        warning("Save slot \"" + slot + "\" is not a save slot; nothing is read");
        return nullptr;
    }
    const std::string name = save_file_name(m_content, slot);
    // What the file gave when it was last found as it is now: it is neither checked nor warned
    // about again (the scan at start, then a load from the menu or the slot pages).
    auto seen = [this, &name](const Signature& signature) -> const Save_checks::Checked* {
        // A cached entry counts only if its signature matches, so a file whose size or bytes
        // changed is checked afresh.
        auto at = m_save_checks->by_file.find(name);
        return at != m_save_checks->by_file.end() && at->second.signature == signature
                   ? &at->second
                   : nullptr;
    };
    // A null result is stored as well, so an unusable file stays quiet until its signature
    // changes.
    auto keep = [this, &name](const Signature& signature, std::shared_ptr<const Save_data> save) {
        m_save_checks->by_file.insert_or_assign(name, Save_checks::Checked{signature, save});
        return save;
    };

    // without a per-user folder (warned about once) there is no file to read
    const std::string path = folder.empty() ? std::string() : folder + name;
    Packaged_asset file = path.empty() ? Packaged_asset() : Packaged_asset(path, false);
    if (!file) {
        const std::string what =
            path.empty() ? std::string() : Third_party::SDL_file::not_a_file(path);
        // An empty description means nothing is at the path: the cache entry is dropped, so a file
        // that appears later is treated as new.
        if (what.empty()) {
            m_save_checks->by_file.erase(name);
            if (!quiet_when_missing)
                warning(name + " cannot be opened; the save is not used");
            return nullptr;
        }
        if (found)
            *found = true;
        // Something other than a file stands at the path; the hash of its description is the
        // signature, so the warning repeats only when the description changes.
        const Signature signature{Signature::Kind::not_a_file, 0, std::hash<std::string>{}(what)};
        if (!seen(signature))
            warning(name + " is " + what + "; the save is not used");
        return keep(signature, nullptr);
    }
    if (found)
        *found = true;
    // a game of 2,000 altered states saves about 100 kB
    if (file.size() > largest_user_file) {
        // The hash is left at zero and the size is the signature, so a file that keeps growing is
        // warned about again only when its size changes.
        const Signature signature{Signature::Kind::too_large, file.size(), 0};
        file.close();
        if (!seen(signature))
            too_large_to_read(signature.size, name, "a save's", "the save is not used");
        return keep(signature, nullptr);
    }

    // The one read of the file: the bytes checked are the bytes a load restores, whatever
    // happens to the file afterwards.
    std::vector<char> bytes(file.size());
    const std::size_t read = file.read_whole(bytes.data(), bytes.size());
    file.close();
    // A short read is not cached, so the next call tries the file again.
    if (read != bytes.size()) {
        warning("Error while reading " + name + "; the save is not used");
        return nullptr;
    }
    const Signature signature{Signature::Kind::bytes, bytes.size(),
                              std::hash<std::string_view>{}(std::string_view(bytes.data(),
                                                                             bytes.size()))};
    // The same bytes as last time return the cached result, null included, without parsing or
    // warning.
    if (const Save_checks::Checked* checked = seen(signature))
        return checked->save;

    // The tree is parsed from the in-memory copy, not the path, so it matches the hashed bytes.
    Yaml tree(name, Packaged_asset(bytes.data(), bytes.size()), true);
    if (!tree.parse()) {
        warning(name + ": not a save (no mapping at the top); the save is not used");
        return keep(signature, nullptr);
    }
    auto save = std::make_shared<Save_data>();
    save->file = name;
    try {
        // An Unusable thrown while reading rejects the whole save, while unknown keys only warn.
        read_save_tree(tree.root(), *save, *m_references);
        tree.root().warn_unknown_keys();
    } catch (const Unusable& fault) {
        warning(name + ": " + fault.key + " " + fault.why + "; the save is not used");
        return keep(signature, nullptr);
    }
    return keep(signature, std::move(save));
}

std::shared_ptr<const Save_data> File_IO::look_at_save_slot(const std::string& slot,
                                                            const std::string& folder,
                                                            bool& changed) {
    bool found = false;
    std::shared_ptr<const Save_data> save = check_savefile(slot, folder, true, &found);
    const std::string entity = Key::save_slot(slot);
    auto record = m_content.request<Slot_record>(entity, "info");
    if (save) {
        const std::tuple<std::string, double, std::int64_t> now{save->room_name, save->time,
                                                                save->date};
        // The record is rewritten only when room name, time or date differ, so changed marks real
        // changes only.
        if (!record || record->value() != now) {
            m_content.set<Slot_record>(entity, "info", save->room_name, save->time, save->date);
            changed = true;
        }
    } else if (record) {
        remove(entity, "info");
        changed = true;
    }
    // a file there, unusable, is still the player's: the Save page asks before replacing it
    const bool unusable = found && !save;
    // The signal is raised or taken back only when it disagrees with the file's state.
    if (unusable != signal(entity, "unusable")) {
        if (unusable)
            emit(entity, "unusable");
        else
            receive(entity, "unusable");
        changed = true;
    }
    return save;
}

void File_IO::look_at_save_slots() {
    bool changed = false;
    const std::string folder = Third_party::SDL_file::pref_path();
    for (const char* slot : Config::save_ids)
        look_at_save_slot(slot, folder, changed);
    if (changed)
        emit(Key::saves_have_changed);
}

void File_IO::read_savefiles(const Yaml& /*init*/) {
    // the newest usable save, kept as the scan read it; auto comes first and wins ties
    std::shared_ptr<const Save_data> newest;
    bool changed = false;
    // the folder looked up once for the six files
    const std::string folder = Third_party::SDL_file::pref_path();
    for (const char* slot : Config::save_ids) {
        std::shared_ptr<const Save_data> save = look_at_save_slot(slot, folder, changed);
        // The strict comparison keeps the earlier slot when two dates are equal.
        if (save && (!newest || save->date > newest->date))
            newest = std::move(save);
    }

    // A forced room overrides any save; without a forced origin, the origin is the room name plus
    // "_test", so "kitchen" gives "kitchen_test".
    if (auto forced = m_content.request<Component::Simple<std::string>>(Key::force_load_room)) {
        m_content.set<Component::Variable>(Key::game_new_room, forced);
        if (auto origin = m_content.request<Component::Simple<std::string>>(Key::force_load_origin))
            m_content.set<Component::Variable>(Key::game_new_room_origin, origin);
        else
            m_content.set<Component::Simple<std::string>>(Key::game_new_room_origin,
                                                          forced->value() + "_test");
        return;
    }
    if (newest) {
        restore_savefile(*newest);
        return;
    }
    // With no usable save and no forced room, the new room follows the initial one, and the origin
    // is set only if an initial origin exists.
    m_content.set<Component::Variable>(
        Key::game_new_room, m_content.get<Component::Simple<std::string>>(Key::game_init_new_room));
    if (auto origin =
            m_content.request<Component::Simple<std::string>>(Key::game_init_new_room_origin))
        m_content.set<Component::Variable>(Key::game_new_room_origin, origin);
}

} // namespace Orvane::System
