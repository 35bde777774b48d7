/*
 * Reads one scenery item into the content store: the first two coordinates give a fixed position,
 * and the third is the depth of an unclickable image anchored at its bottom centre. Without
 * states, the one skin under images/scenery is loaded at once. With states, the item gets a string
 * state component, and read_states builds one image for each state that names its own skin. The
 * same image maker serves both paths.
 */
#include <memory>
#include <string>

#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/System/File_IO.h>

#include "File_IO__references.h"

namespace Orvane::System {

using Component::Collision_type;
using Third_party::Yaml;

void File_IO::read_scenery(const std::string& id, const Yaml::Node& node) {
    const Yaml::Node& at = list_of(node, id, "coordinates", 3);
    const int z = at[2].integer();
    m_content.set<Component::Absolute_position>(id, "position",
                                                Point(at[0].integer(), at[1].integer()), false);

    // Captures id and depth by value, so the maker stays valid after this function returns.
    const Image_maker make = [id, z](const std::string& path) {
        auto image =
            std::make_shared<Component::Image>(id, "image", path, z, Collision_type::UNCLICKABLE);
        image->set_relative_origin(0.5, 1.0);
        return image;
    };

    if (!node.has("states")) {
        load_locale_dependent_image(
            id, "image", packaged_file(node["skin"], "images", "scenery", "png"), make, true);
        return;
    }

    node.ignore("skin", "beside states: each state names its own skin");
    // Keeps a state component already stored for this id; otherwise it starts as the empty string.
    auto state = m_content.get_or_set<Component::Simple<std::string>>(id, "state", "");
    read_states(
        id, "image", state, node["states"], true,
        [&](const std::string&, const Yaml::Node& entry) -> std::shared_ptr<Component::Base> {
            // A state that names no skin gets no image of its own (nullptr).
            if (!entry.has("skin"))
                return nullptr;
            return load_locale_dependent_image(
                id, "image", packaged_file(entry["skin"], "images", "scenery", "png"), make, false);
        });
}

} // namespace Orvane::System
