#include <functional>
#include <map>
#include <string>
#include <vector>

#include <Orvane/Assets/Packaged_asset_manager.h>
#include <Orvane/Component/Action.h>
#include <Orvane/Component/Ground_map.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Inventory.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/Utils/error.h>

#include "File_IO__reading.h"
#include "File_IO__references.h"

namespace Orvane::System {

using Third_party::Yaml;

const Yaml::Node& File_IO::list_of(const Yaml::Node& node, const std::string& item,
                                   const std::string& key, std::size_t count) {
    const Yaml::Node& list = node[key].list();
    ORVANE_CHECK(list.size() >= count, list.file_name() + ": " + item + ": \"" + key + "\" needs " +
                                           std::to_string(count) + " items, has " +
                                           std::to_string(list.size()));
    return list;
}

void File_IO::read_room(const std::string& id) {
    const std::string file = "data/rooms/" + id + ".yaml";
    const Reading_game_file reading(file);
    // held from here on, so that the store cleaning cannot take it away mid-load
    auto callback =
        m_content.get<Component::Simple<std::function<void()>>>(Key::game_loading_callback);
    // the loading screen is the engine's own work
    const std::function<void()> call_back = [callback] {
        const Engine_work_context own;
        callback->value()();
    };

    call_back();
    clean_content();
    call_back();

    Yaml room(file, false);
    ORVANE_CHECK(room.parse(), file + ": Can't open " + file);
    // what the room's own scripts may name: its items, inline ones included
    m_references->learn_room(id, room.root());
    m_references->set_reading_room(id);
    call_back();

    m_content.set<Component::Simple<std::string>>(Key::game_current_room, id);
    m_content.set<Component::Simple<std::string>>(Key::game_current_room_name,
                                                  room["name"].string());

    std::string background;
    if (room.has("background")) {
        const Yaml::Node& picture = room["background"];
        background = packaged_file(picture, "images", "backgrounds", "png");
        auto image = m_content.set<Component::Image>(Key::background_image, background, 0,
                                                     Component::Collision_type::BOX);
        // drawn from the view's top-left corner at its own size: the rest of the view is black
        if (image->width() < Config::world_width || image->height() < Config::world_height)
            picture.warn("background: " + background + " is " + std::to_string(image->width()) +
                         " x " + std::to_string(image->height()) +
                         " pixels, smaller than the view (" + std::to_string(Config::world_width) +
                         " x " + std::to_string(Config::world_height) +
                         "): it is drawn at its own size from the top-left corner, and the rest "
                         "of the screen stays black");
    }

    if (room.has("ground_map")) {
        const int front_z = room["front_z"].integer();
        const int back_z = room["back_z"].integer();
        const Store_key second_map{Key::background_ground_map.entity, "2nd_ground_map"};
        auto ground_map = [&](const Store_key& key, const Yaml::Node& picture) {
            const std::string path = packaged_file(picture, "images", "backgrounds", "png");
            // the packer lays a walkable graph beside a floor's picture, and only there
            ORVANE_CHECK(
                Packaged_asset_manager::exists(Component::Ground_map::graph_file_name(path)),
                picture.file_name() + ": " + picture.path + ": " + path +
                    " has no walkable graph beside it in the packages: orvane-pack "
                    "makes one for a picture whose name ends with _map");
            m_content.set<Component::Ground_map>(key, path, front_z, back_z, call_back);
        };
        const Yaml::Node& maps = room["ground_map"];
        // A map of another size than the background puts the floor elsewhere than the picture
        // shows it: characters would walk where the map's pixels lie.
        auto check_size = [&](const Store_key& key, const Yaml::Node& picture) {
            if (background.empty())
                return;
            const Packaged_image_info drawn = Packaged_asset_manager::image_info(background);
            const auto& mask = m_content.get<Component::Ground_map>(key)->mask();
            if (mask.width() == drawn.width && mask.height() == drawn.height)
                return;
            auto size = [](int width, int height) {
                return std::to_string(width) + " x " + std::to_string(height);
            };
            picture.warn("the ground map " + picture.string("images", "backgrounds", "png") +
                         " is " + size(mask.width(), mask.height()) +
                         " pixels but the background " + background + " is " +
                         size(drawn.width, drawn.height) +
                         ": characters walk on the map as if it covered the background from its "
                         "top-left corner");
        };
        if (maps.is_sequence) {
            const Yaml::Node& pair = list_of(room.root(), id, "ground_map", 2);
            if (pair[0].string() != "null") {
                emit(Key::player_not_moved_yet);
                ground_map(Key::background_ground_map, pair[0]);
                check_size(Key::background_ground_map, pair[0]);
            }
            if (pair[0].string() != "null" && pair[0].string() == pair[1].string())
                // one picture for both maps: its mask and graph are read once
                m_content.set<Component::Ground_map>(
                    second_map, *m_content.get<Component::Ground_map>(Key::background_ground_map));
            else
                ground_map(second_map, pair[1]);
            // one picture for both maps: said once, for the first
            if (pair[0].string() == "null" || pair[0].string() != pair[1].string())
                check_size(second_map, pair[1]);
        } else {
            emit(Key::player_not_moved_yet);
            ground_map(Key::background_ground_map, maps);
            check_size(Key::background_ground_map, maps);
        }
    } else {
        receive(Key::player_not_moved_yet);
        for (const char* depth : {"front_z", "back_z"})
            room.root().ignore(depth, "without ground_map: nobody walks in this room");
    }
    call_back();

    m_content.set<Component::Absolute_position>("background", "position", Point(0, 0), false);
    call_back();

    // An entry is a name, or an inline item: a mapping with its id.
    auto id_of = [](const Yaml::Node& entry) -> const std::string& {
        return entry.string().empty() ? entry["id"].string() : entry.string();
    };
    // Two items of one kind and one id would be read into the same components, the second
    // over the first: checked before anything is read.
    for_each_kind(room.root(), [&](const std::string& kind, const Reader&,
                                   const Yaml::Node& items) {
        std::map<std::string, std::size_t> listed; // id -> the line that lists it first
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Yaml::Node& entry = items[i];
            const auto [first, is_new] = listed.emplace(id_of(entry), entry.line);
            ORVANE_CHECK(is_new, entry.file_name() + ": " + kind + ": " + first->first +
                                     " is listed twice in the room, " +
                                     (first->second == entry.line
                                          ? "at line " + std::to_string(entry.line)
                                          : "at lines " + std::to_string(first->second) + " and " +
                                                std::to_string(entry.line)) +
                                     "; each item needs an id of its own");
        }
    });
    for_each_kind(room.root(),
                  [&](const std::string& kind, const Reader& reader, const Yaml::Node& items) {
                      for (std::size_t i = 0; i < items.size(); ++i) {
                          const Yaml::Node& entry = items[i];
                          if (entry.string().empty())
                              reader(id_of(entry), entry);
                          else
                              read_item_file(kind, entry.string(), "", &entry);
                          call_back();
                      }
                  });

    // the carried items' and the phone's scripts play in any room
    m_references->set_reading_room("");
    // a copy: reading an object may change the inventory
    const std::vector<std::string> inventory =
        m_content.get<Component::Inventory>(Key::game_inventory)->data();
    for (const std::string& name : inventory) {
        if (m_content.request<Component::Simple<std::string>>(name, "name"))
            continue;
        read_item_file("objects", name, "the inventory");
        call_back();
    }

    read_phone_actions(call_back);

    room.root().warn_unknown_keys();
    emit(Key::game_in_new_room);
    emit(Key::window_rescaled);
}

void File_IO::read_phone_actions(const std::function<void()>& after_each) {
    auto phones = m_content.request<Component::Vector<std::string>>(Key::phone_numbers_list);
    if (!phones)
        return;
    const std::vector<std::string> numbers = phones->value();
    for (const std::string& number : numbers) {
        if (m_content.request<Component::Action>(number, "action"))
            continue;
        read_item_file("actions", number, "the phone list");
        if (after_each)
            after_each();
    }
}

} // namespace Orvane::System
