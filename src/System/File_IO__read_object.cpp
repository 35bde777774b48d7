/*
 * Reads an object into the store: its name, its position (kept when one already exists), its label
 * and view points, an optional reach factor, and one image per state. It also turns each verb
 * entry into a label component and an action component. A verb entry may be a list by state or a
 * mapping with a "state" key, in which case both go into conditionals that follow the object's
 * state. Warnings flag coordinates that put the object where it is never seen. The free helpers
 * walk verb entries and name their action entities the same way read_object_action does, so code
 * elsewhere can find the same actions.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Animation.h>
#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/Utils/error.h>
#include <Orvane/Utils/helpers.h>

#include "File_IO__references.h"
#include "File_IO__verb_entries.h"

namespace Orvane::System {

using Component::Collision_type;
using Third_party::Yaml;

void File_IO::read_object(const std::string& id, const Yaml::Node& node) {
    // its states, which its verb entries may name
    m_references->learn_item("objects", id, node);
    // an object that can be carried plays its verbs in whatever room it is carried to
    const std::vector<std::string>* states = m_references->listed_states(id);
    // A local that lives until the function returns, so it spans every verb read below; it is told
    // whether any listed state is a carried one.
    const Reference_index::Carried_scripts carried(
        *m_references,
        states && std::any_of(states->begin(), states->end(),
                              [](const std::string& state) { return Key::is_carried(state); }));
    auto state = m_content.get_or_set<Component::Simple<std::string>>(id, "state", "");

    const std::string name = node["name"].string();
    // x, y and then the depth z.
    const Yaml::Node& coordinates = list_of(node, id, "coordinates", 3);
    const int x = coordinates[0].integer();
    const int y = coordinates[1].integer();
    const int z = coordinates[2].integer();
    // the background is drawn at depth 0: an object below it is hidden, yet still found by the
    // pointer
    if (z < 0)
        coordinates[2].warn(coordinates.path + ": " + id + " at depth " + std::to_string(z) +
                            " lies behind the background (depth 0): it is never seen, yet its "
                            "verbs open where it stands");
    // a carried object stands in its own room, not this one
    if (auto background = m_content.request<Component::Image>(Key::background_image);
        background && !Key::is_carried(state->value())) {
        // what the room shows: its background, and the view where the background is smaller
        const int width = std::max(background->width(), Config::world_width);
        const int height = std::max(background->height(), Config::world_height);
        const bool drawn = width == background->width() && height == background->height();
        // Warned only more than one width or height beyond an edge; with a width of 2000, x from
        // -2000 to 4000 passes.
        if (x < -width || x > 2 * width || y < -height || y > 2 * height)
            coordinates.warn(coordinates.path + ": " + id + " at (" + std::to_string(x) + ", " +
                             std::to_string(y) + ") lies far outside " +
                             (drawn ? "the room's background (" : "what the room shows (") +
                             std::to_string(width) + " x " + std::to_string(height) + " pixels" +
                             (drawn ? "" : ", the view over its smaller background") +
                             "): it is never seen nor reached");
    }
    const bool box = node["box_collision"].boolean();
    const Collision_type collision = box ? Collision_type::BOX : Collision_type::PIXEL_PERFECT;
    m_content.set<Component::Simple<std::string>>(id, "name", name);

    // a position kept from an earlier visit or a save stays where it is
    std::shared_ptr<Component::Position> position;
    if (auto kept = m_content.request<Component::Absolute_position>(id, "position")) {
        // A position found in the store is set back to a non-interface position, matching the
        // false given to a freshly made one.
        kept->is_interface() = false;
        position = kept;
    } else {
        position = m_content.set<Component::Absolute_position>(id, "position", Point(x, y), false);
    }

    // Only the first item's flag decides: a relative pair becomes an offset tied to the object's
    // position, so it moves with it; otherwise it is a fixed point.
    auto place = [&](const char* key) {
        const Yaml::Node& pair = list_of(node, id, key, 2);
        const Point at(pair[0].integer(), pair[1].integer());
        if (pair[0].is_relative())
            m_content.set<Component::Relative_position>(id, key, position, Vector(at.x(), at.y()));
        else
            m_content.set<Component::Absolute_position>(id, key, at, false);
    };
    if (node.has("label"))
        place("label");
    // view is required; label is optional.
    place("view");
    if (node.has("reach_factor"))
        m_content.set<Component::Simple<double>>(id, "reach_factor",
                                                 node["reach_factor"].floating());

    // one state: its image, or null for an item that shows nothing in it
    const auto image_of = [&](const std::string& state_id,
                              const Yaml::Node& entry) -> std::shared_ptr<Component::Base> {
        const std::string where = entry.file_name() + ": " + id + ": state " + state_id;
        if (!entry.has("frames"))
            entry.ignore("duration", "without frames: the picture is still");
        // With no skin, size or mask the state shows nothing and null is returned; frames without
        // a picture stops loading here.
        if (!entry.has("skin") && !entry.has("size") && !entry.has("mask")) {
            ORVANE_CHECK(!entry.has("frames"), where + ": \"frames\" needs a \"skin\" or \"mask\"");
            return nullptr;
        }
        if (entry.has("skin"))
            entry.ignore("mask", "beside skin: the skin is drawn and hit-tested");
        if (entry.has("skin") || entry.has("mask"))
            entry.ignore("size", "beside a picture: the picture gives the size");

        // A carried state takes its skin from the inventory pictures, is centred on its origin and
        // drawn at the interface items depth; otherwise the origin is the bottom centre.
        const bool inventory = Key::is_carried(state_id);
        std::string file;
        if (entry.has("skin"))
            file =
                packaged_file(entry["skin"], "images", inventory ? "inventory" : "objects", "png");
        else if (entry.has("mask"))
            file = packaged_file(entry["mask"], "images", "masks", "png");

        std::shared_ptr<Component::Image> image;
        // Both frames and duration must be at least 1.
        if (entry.has("frames")) {
            ORVANE_CHECK(!file.empty(), where + ": \"frames\" needs a \"skin\" or \"mask\"");
            const int frames = entry["frames"].integer();
            const int duration = entry["duration"].integer();
            ORVANE_CHECK(frames >= 1, where + ": \"frames\" is " + std::to_string(frames) +
                                          ", needs at least 1");
            ORVANE_CHECK(duration >= 1, where + ": \"duration\" is " + std::to_string(duration) +
                                            ", needs at least 1");
            auto animation = std::make_shared<Component::Animation>(
                id, "conditional_image", file, z, frames, 1, true, collision, true);
            animation->reset(true, duration);
            image = animation;
        } else if (file.empty()) {
            // a bare rectangle has no mask for a pixel-perfect hit test
            ORVANE_CHECK(box, where + ": \"size\" needs \"box_collision\" true");
            const Yaml::Node& size = list_of(entry, id, "size", 2);
            const int width = size[0].integer();
            const int height = size[1].integer();
            ORVANE_CHECK(width >= 1 && height >= 1, where + ": \"size\" is " +
                                                        std::to_string(width) + " x " +
                                                        std::to_string(height));
            image = std::make_shared<Component::Image>(id, "conditional_image", width, height, 0, 0,
                                                       0, 0);
            image->z() = z;
        } else {
            image = std::make_shared<Component::Image>(id, "conditional_image", file, z, collision,
                                                       true);
            // A mask without a skin is drawn fully transparent but still hit-tested.
            if (!entry.has("skin"))
                image->set_alpha(0);
        }
        // Applied to every image, including the rectangle, which is built without a collision
        // type.
        image->set_collision(collision);
        if (inventory) {
            image->set_relative_origin(0.5, 0.5);
            image->z() = Config::INTERFACE_ITEMS;
        } else {
            image->set_relative_origin(0.5, 1.0);
        }
        return image;
    };
    // the default state is not a change: saves leave it out
    read_states(id, "image", state, node["states"], false, image_of);

    read_verbs(id, node);
}

File_IO::Verb_components File_IO::read_object_action(const std::string& id, const std::string& verb,
                                                     const Yaml::Node& node) {
    using Conditional = Component::Simple_conditional<std::string>;
    const std::string verb_entity = id + "_" + verb;

    // A non-empty list holds the entries for different states; each one is read again by this
    // function, and its label and action are filed under its "state" in conditionals keyed by the
    // object's state.
    if (node.is_sequence && node.size() > 0) {
        auto state = m_content.get<Component::Simple<std::string>>(id, "state");
        auto labels = m_content.set<Conditional>(verb_entity, "label", state);
        auto actions = m_content.set<Conditional>(verb_entity, "action", state);
        for (std::size_t i = 0; i < node.size(); ++i) {
            const std::string state_id = node[i]["state"].string();
            const Verb_components read = read_object_action(id, verb, node[i]);
            labels->add(state_id, read.first);
            actions->add(state_id, read.second);
        }
        return {labels, actions};
    }

    // With an "object" key the action goes to its own entity, while the label stays under id_verb.
    const std::string target_entity = verb_action_entity(id, verb, node);

    std::shared_ptr<Component::Base> label;
    std::shared_ptr<Component::Base> action;
    if (node.has("label"))
        label = std::make_shared<Component::Simple<std::string>>(verb_entity, "label",
                                                                 node["label"].string());
    // right goes straight into the store instead of being returned.
    if (node.has("right"))
        m_content.set<Component::Boolean>(verb_entity, "right", node["right"].boolean());
    if (node.has("effect")) {
        auto steps = std::make_shared<Component::Action>(target_entity, "action");
        read_steps(node["effect"], *steps, true);
        action = steps;
    }
    if (node.has("state")) {
        auto state = m_content.get<Component::Simple<std::string>>(id, "state");
        const std::string state_id = node["state"].string();
        // Checked only when the object lists its states; an unknown state gives a warning, not a
        // stop.
        if (const auto* states = m_references->listed_states(id);
            states && !contains(*states, state_id))
            node["state"].warn(node["state"].path + ": " + id + " has no state " + state_id +
                               did_you_mean(state_id, *states) + ": this entry is never used");
        // An existing conditional is reused, so several entries of one verb gather in it.
        auto labels = m_content.request<Conditional>(verb_entity, "label");
        if (!labels)
            labels = m_content.set<Conditional>(verb_entity, "label", state);
        // Looked up by target_entity, so entries naming different objects get separate action
        // conditionals.
        auto actions = m_content.request<Conditional>(target_entity, "action");
        if (!actions)
            actions = m_content.set<Conditional>(target_entity, "action", state);
        labels->add(state_id, label);
        actions->add(state_id, action);
        label = labels;
        action = actions;
    }
    if (signal(id, "is_global")) {
        emit(target_entity, "is_global");
        emit(verb_entity, "is_global");
    }
    return {label, action};
}

// Each non-null label and action that read_object_action returns is filed in the store.
void File_IO::read_verbs(const std::string& id, const Yaml::Node& node) {
    each_verb_entry(node, [&](const char* verb, const Yaml::Node& entry) {
        const Verb_components read = read_object_action(id, verb, entry);
        if (read.first)
            m_content.set(read.first);
        if (read.second)
            m_content.set(read.second);
    });
}

// For id "door" and verb "use", an entry with object "key" gives "door_use_key", and one without
// gives "door_use".
std::string verb_action_entity(const std::string& id, const std::string& verb,
                               const Yaml::Node& entry) {
    std::string entity = id + "_" + verb;
    if (entry.has("object"))
        entity += "_" + entry["object"].string();
    return entity;
}

void each_verb_entry(const Yaml::Node& item,
                     const std::function<void(const char* verb, const Yaml::Node& entry)>& each) {
    // Verbs are taken in the order of Config::possible_actions; the inventory entry is a list, and
    // each of its items is passed on separately.
    for (const char* verb : Config::possible_actions) {
        if (!item.has(verb))
            continue;
        const Yaml::Node& entry = item[verb];
        if (std::string_view(verb) == "inventory")
            for (const auto& each_entry : entry.list().items)
                each(verb, *each_entry);
        else
            each(verb, entry);
    }
}

namespace {

// The actions that one verb entry names, as read_object_action files them: a list by state
// names those of its entries; a mapping, its own.
void name_entry_actions(
    const std::string& id, const char* verb, const Yaml::Node& entry,
    const std::function<void(const std::string&, const Yaml::Node&, bool)>& each) {
    // A list is walked item by item; the last argument to each tells whether the entry has an
    // effect.
    if (entry.is_sequence) {
        for (std::size_t i = 0; i < entry.size(); ++i)
            name_entry_actions(id, verb, entry[i], each);
        return;
    }
    // a scalar entry has no keys: neither label nor action
    if (entry.children.empty())
        return;
    each(verb_action_entity(id, verb, entry), entry, entry.has("effect"));
}

} // namespace

// Uses the same walk over verbs as read_verbs, so the entity names it reports are the ones
// read_object_action files actions under.
void each_verb_action(
    const std::string& id, const Yaml::Node& item,
    const std::function<void(const std::string&, const Yaml::Node&, bool)>& each) {
    each_verb_entry(item, [&](const char* verb, const Yaml::Node& entry) {
        name_entry_actions(id, verb, entry, each);
    });
}

} // namespace Orvane::System
