/*
 * Small helpers shared by the save module: whether a slot is a save id, a slot's file name, which
 * entity names a save may not write, and the size guard for per-user files.
 */
#include "File_IO__save.h"

#include <string>

#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/Utils/error.h>
#include <Orvane/Utils/helpers.h>

namespace Orvane::System {

bool is_save_id(const std::string& slot) {
    for (const char* id : Config::save_ids)
        if (slot == id)
            return true;
    return false;
}

std::string save_file_name(const Content& content, const std::string& slot) {
    // With no suffix stored the default "" applies, so slot "1" gives "save_1.yaml".
    return "save" + content.value<Component::Simple<std::string>>(Key::save_suffix, "") + "_" +
           slot + ".yaml";
}

bool is_system_name(const std::string& name) { return Component::Base::is_system_entity(name); }

bool is_interface_label_name(const std::string& name) {
    std::string rest = name;
    // "_old" is stripped before "_back", so "door_label_back_old" reduces to "door_label" and
    // matches, while "door_label_old_back" reduces to "door_label_old" and does not.
    for (const char* suffix : {"_old", "_back"})
        if (endswith(rest, suffix))
            rest.resize(rest.size() - std::string(suffix).size());
    return endswith(rest, "_label");
}

bool too_large_to_read(std::size_t size, const std::string& name, const std::string& limit_of,
                       const std::string& outcome) {
    // A file of exactly the limit is still read.
    if (size <= largest_user_file)
        return false;
    warning(name + " holds " + std::to_string(size) + " bytes, more than " + limit_of + " " +
            std::to_string(largest_user_file) + "; " + outcome);
    return true;
}

} // namespace Orvane::System
