/*
 * Gives a short meaning of a data key from the file and mapping where it stands. key_meaning turns
 * the file name into a kind and the mapping's path into a pattern with item numbers written as *.
 * It then looks up "kind:path:key" in a fixed table. For a room's inline item it tries again as
 * the item's own kind, and a key it cannot place gets an empty string.
 */
#include "File_IO__key_meanings.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_map>

namespace Orvane::System {

using Third_party::Yaml;

namespace {

// "<kind>:<mapping path>:<key>", the mapping path with its item numbers written "*": what the
// key's value gives to the game. The kind is the folder of data/<kind>/, or "init", "locale".
const std::unordered_map<std::string, std::string>& key_meaning_table() {
    // The table is built once, on first call, and shared by every lookup. Top-level keys have an
    // empty path, hence the two colons.
    static const std::unordered_map<std::string, std::string> table = {
        // init file
        {"init::data_version", "the version of the game's data, shown in the menus"},
        {"init::data_variant", "the variant of the game's data, shown in the menus"},
        {"init::min_orvane_version", "the oldest engine version that runs the game"},
        {"init::name", "the game's name, the window's title"},
        {"init::icon", "the window's icon"},
        {"init::loading_spin", "the loading spinner's picture and its number of frames"},
        {"init::code_results", "the pictures of a code found and of a wrong code"},
        {"init::debug_font", "the font of the debug overlay"},
        {"init::interface_font", "the font of labels and menus"},
        {"init::interface_light_font", "the light font of menu texts"},
        {"init::dialog_font", "the font of spoken lines and texts"},
        {"init::cursor", "the four pictures of the cursor"},
        {"init::hand", "the pointing hand shown for touch"},
        {"init::circle", "the pictures of the action selector's circle"},
        {"init::inventory_arrows", "the inventory bar's arrows"},
        {"init::inventory_chamfer", "the inventory bar's background"},
        {"init::functions", "the functions that scripts call"},
        {"init::text", "the fixed texts of the game's screens"},
        {"init::default", "the default label and reaction of each verb"},
        {"init::load", "the room, and the entry into it, where a new game starts"},
        {"init:user_folder:organisation", "the folder of the game's maker in the per-user "
                                          "folder"},
        {"init:user_folder:game", "the game's folder for settings and saves"},
        {"init:functions/*:id", "the function's name"},
        {"init:functions/*:effect", "the function's steps"},
        {"init:text/*:id", "the text's name"},
        {"init:text/*:value", "the text shown"},
        // locale file
        {"locale::locales", "the languages the game offers"},
        {"locale::lines", "the translations of the game's lines"},
        {"locale:locales/*:id", "the language's identifier, such as en_US"},
        {"locale:locales/*:description", "the language's name in the menus"},
        // rooms
        {"rooms::name", "the room's name shown in the save pages"},
        {"rooms::background", "the room's background picture"},
        {"rooms::front_z", "the depth of the room's front"},
        {"rooms::back_z", "the depth of the room's back"},
        // items
        {"actions::effect", "the action's steps"},
        {"animations::coordinates", "where the animation stands, and its depth"},
        {"animations::skin", "the animation's sheet"},
        {"animations::length", "the columns and rows of the animation's sheet"},
        {"animations::loop", "whether the animation starts again at its end"},
        {"characters::coordinates", "where the character stands"},
        {"characters::name", "the character's name under the cursor"},
        {"characters::color", "the colour of the character's lines"},
        {"characters::looking_right", "whether the character faces right at first"},
        {"characters:skin:mouth", "the character's mouth sheet"},
        {"characters:skin:head", "the character's head sheet"},
        {"characters:skin:idle", "the character's idle sheet"},
        {"characters:skin/head:positions", "the head's frames"},
        {"characters:skin/idle:positions", "the idle body's frames"},
        {"codes::answer", "the code that opens the lock"},
        {"codes::buttons", "the lock's buttons"},
        {"codes::on_success", "the steps run when the code is found"},
        {"dialogs::lines", "the dialog's lines and choices"},
        {"integers::value", "the counter's first value"},
        {"musics::tracks", "the music's tracks"},
        {"musics::sources", "where the music's mixes are heard"},
        {"musics:sources/*:id", "the source's name"},
        {"musics:sources/*:mix", "the volume of each track at the source"},
        {"objects::coordinates", "where the object stands, and its depth"},
        {"objects::name", "the object's name under the cursor"},
        {"objects::states", "the object's states and pictures"},
        {"scenery::coordinates", "where the scenery stands, and its depth"},
        {"scenery::skin", "the scenery's picture"},
        {"scenery:states/*:id", "the state's name"},
        {"sounds::sound", "the sound effect's file"},
        {"texts::text", "the text"},
        {"windows::skin", "the window's picture"},
    };
    return table;
}

// "characters" for data/characters/tomas.yaml, "init" for data/init.yaml; empty otherwise.
std::string key_meaning_kind(const std::string& file) {
    // Only names under data/ have a kind: data/locale.yaml gives locale, while images/a.png and
    // data/notes.txt give nothing.
    if (file.rfind("data/", 0) != 0)
        return {};
    // Dropping five characters removes the data/ prefix. A further slash means a kind folder;
    // otherwise the file's name before .yaml is the kind.
    const std::string rest = file.substr(5);
    const std::size_t slash = rest.find('/');
    if (slash != std::string::npos)
        return rest.substr(0, slash);
    const std::size_t dot = rest.rfind(".yaml");
    return dot == std::string::npos ? std::string() : rest.substr(0, dot);
}

// The node's path with every item number written "*".
std::string key_meaning_path(const std::string& path) {
    std::string out;
    std::size_t start = 0;
    while (start <= path.size() && !path.empty()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        const bool number = !part.empty() && std::isdigit(static_cast<unsigned char>(part[0]));
        out += (out.empty() ? "" : "/") + (number ? std::string("*") : part);
        start = end + 1;
    }
    return out;
}

} // namespace

std::string key_meaning(const Yaml::Node& mapping, const std::string& key) {
    // A node with no file has no kind, and so no meaning.
    if (!mapping.file)
        return {};
    const std::string kind = key_meaning_kind(*mapping.file);
    if (kind.empty())
        return {};
    const std::string path = key_meaning_path(mapping.path);
    if (const auto found = key_meaning_table().find(kind + ":" + path + ":" + key);
        found != key_meaning_table().end())
        return found->second;
    // an inline item of a room (objects/2) is read as a file of its kind
    const std::size_t item = path.find("/*");
    if (kind == "rooms" && item != std::string::npos) {
        const std::string rest = path.substr(std::min(path.size(), item + 3));
        if (rest.empty() && key == "id")
            return "the inline item's name";
        if (const auto found =
                key_meaning_table().find(path.substr(0, item) + ":" + rest + ":" + key);
            found != key_meaning_table().end())
            return found->second;
    }
    return {};
}

} // namespace Orvane::System
