/*
 * Reads a character entry into components: position, label and view points, name, colour, state
 * and verbs. When the entry has a skin, it also builds the mouth, head, walk and idle sheets and a
 * hit box chosen by state. The label, view, head and mouth points are Functional_positions that
 * the helpers here compute on request from the current position, scale and facing, so they follow
 * the character as it moves and turns. read_character stores the state and position that
 * read_character_skin then reads.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <Orvane/Component/Animation.h>
#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/Content.h>
#include <Orvane/Keys.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/Utils/error.h>

#include "File_IO__references.h"

namespace Orvane::System {

using Third_party::Yaml;

namespace {

/// Whether the character faces left, as its head shows. A character without a head (written
/// without a skin) faces the side its file gives, `right` when it has no head.
bool faces_left(const Content& content, const std::string& id, bool right = true) {
    // The head's facing takes precedence over the side given by the file.
    if (auto head = content.request<Component::Animation>(Key::head(id), "image"))
        return !head->faces_right();
    return !right;
}

// The entity must already have an image component, since get is used.
double scale_of(const Content& content, const std::string& entity) {
    return content.get<Component::Image>(entity, "image")->scale();
}

// The label offset is scaled by the body's scale, or 1.0 without a body: offset (10, -100) at
// scale 0.5 places the label at position + (5, -50).
Point label_point(const Content& content, const std::string& id) {
    auto body = content.request<Component::Image>(Key::body(id), "image");
    const Point offset = content.get<Component::Position>(id, "relative_label")->value();
    const double s = body ? body->scale() : 1.0;
    return content.get<Component::Position>(id, "position")->value() +
           Vector(offset.x() * s, offset.y() * s);
}

// The view offset is mirrored horizontally when the character faces left and is not scaled: offset
// (30, 0) gives +30 facing right and -30 facing left.
Point view_point(const Content& content, const std::string& id, bool right) {
    const Point offset = content.get<Component::Position>(id, "relative_view")->value();
    const double x = faces_left(content, id, right) ? -offset.x() : offset.x();
    return content.get<Component::Position>(id, "position")->value() + Vector(x, offset.y());
}

// The head sits at the body position minus the facing side's gap plus the head_move offset, scaled
// by the body: gap (4, 120), move (0, 0) and scale 0.5 give body - (2, 60).
Point head_point(const Content& content, const std::string& id) {
    const Vector gap = content
                           .get<Component::Simple<Vector>>(
                               Key::head(id), faces_left(content, id) ? "gap_left" : "gap_right")
                           ->value();
    const Point move = content.get<Component::Position>(Key::head_move(id), "position")->value();
    const double s = scale_of(content, Key::body(id));
    return content.get<Component::Position>(Key::body(id), "position")->value() -
           Vector(gap.x() + move.x(), gap.y() + move.y()) * s;
}

// The mouth is placed from the head position with the mouth's gap for the facing side, scaled by
// the head.
Point mouth_point(const Content& content, const std::string& id) {
    const Vector gap = content
                           .get<Component::Simple<Vector>>(
                               Key::mouth(id), faces_left(content, id) ? "gap_left" : "gap_right")
                           ->value();
    const double s = scale_of(content, Key::head(id));
    return content.get<Component::Position>(Key::head(id), "position")->value() - gap * s;
}

} // namespace

void File_IO::read_character(const std::string& id, const Yaml::Node& node) {
    // its states, which its verb entries may name
    m_references->learn_item("characters", id, node);
    const Yaml::Node& coordinates = list_of(node, id, "coordinates", 2);
    // A position already stored is kept, so the file's coordinates apply only when none exists;
    // they are still required, since list_of reads them first.
    auto position = m_content.request<Component::Absolute_position>(id, "position");
    if (!position)
        position = m_content.set<Component::Absolute_position>(
            id, "position", Point(coordinates[0].integer(), coordinates[1].integer()), false);

    // The side a relative view turns with: the head's; without a skin, the side the file
    // gives, else the right. (With a skin the skin's reader reads the key.)
    const bool looking_right =
        node.has("skin") || !node.has("looking_right") || node["looking_right"].boolean();
    // The lambdas capture a pointer to the content rather than locals, because they run later,
    // whenever the position is requested.
    const Content* content = &m_content;
    auto place = [&](const std::string& key, Component::Functional_position::Function point) {
        const Yaml::Node& pair = list_of(node, id, key, 2);
        const Point at(pair[0].integer(), pair[1].integer());
        // A relative first coordinate stores the raw offset under "relative_" + key, which the
        // label and view helpers read back; otherwise the point is stored as a fixed position.
        if (pair[0].is_relative()) {
            m_content.set<Component::Absolute_position>(id, "relative_" + key, at, false);
            m_content.set<Component::Functional_position>(id, key, std::move(point), id, false);
        } else {
            m_content.set<Component::Absolute_position>(id, key, at, false);
        }
    };
    if (node.has("label"))
        place("label", [content](const std::string& arg) { return label_point(*content, arg); });
    if (node.has("view"))
        place("view", [content, looking_right](const std::string& arg) {
            return view_point(*content, arg, looking_right);
        });
    else
        m_content.set<Component::Variable>(id, "view", position);

    m_content.set<Component::Simple<std::string>>(id, "name", node["name"].string());
    m_content.set<Component::Simple<std::string>>(id, "color", node["color"].string());
    m_content.set<Component::Boolean>(id, "uses_2nd_map",
                                      node.has("uses_secondary_ground_map") &&
                                          node["uses_secondary_ground_map"].boolean());
    if (node.has("no_interact"))
        emit(id, "no_interact");

    // The first listed state is the initial one, "default" without states; a state already stored
    // is not overwritten.
    const std::string initial_state =
        node.has("states") ? list_of(node, id, "states", 1)[0].string() : "default";
    if (!m_content.request<Component::Simple<std::string>>(id, "state"))
        m_content.set<Component::Simple<std::string>>(id, "state", initial_state);

    read_verbs(id, node);

    if (node.has("skin")) {
        read_character_skin(id, node, initial_state);
        return;
    }
    // Without pictures the character is never drawn, and neither the pointer nor touch nor a
    // controller ever reaches it: only scripts play its verbs (a trigger of <id>_look) and walk
    // to it. A voice without a body (a narrator, a radio) needs no verbs.
    std::string verbs;
    const Yaml::Node* first = nullptr;
    // Collects the verbs in possible_actions order and attaches the warning to the entry whose
    // line is earliest in the file.
    for (const char* verb : Config::possible_actions) {
        const auto entry = node.children.find(verb);
        if (entry == node.children.end())
            continue;
        verbs += (verbs.empty() ? "" : ", ") + std::string(verb);
        if (!first || entry->second->line < first->line)
            first = entry->second.get();
    }
    if (first)
        first->warn(first->path + ": " + id + " has no skin: it is never drawn, and no click, " +
                    "touch or controller reaches it; scripts can still walk to it and play its " +
                    "verbs (" + verbs + ")");
}

// Builds the drawn parts of a character from its skin: the mouth and head sheets and a body that
// switches between walk and idle through the walking flag, all collected in the character's group.
void File_IO::read_character_skin(const std::string& id, const Yaml::Node& node,
                                  const std::string& initial_state) {
    const std::string where = node.file_name() + ": " + id;
    const Yaml::Node& skin = node["skin"];
    auto state = m_content.get<Component::Simple<std::string>>(id, "state");
    auto position = m_content.get<Component::Position>(id, "position");
    const bool looking_right = node["looking_right"].boolean();

    if (skin.has("head_move_radius"))
        m_content.set<Component::Simple<int>>(id, "head_move_radius",
                                              skin["head_move_radius"].integer());

    // A stored visible flag is consumed: its value is applied to every sheet and the component is
    // removed.
    bool visible = true;
    if (auto shown = m_content.request<Component::Boolean>(id, "visible")) {
        visible = shown->value();
        m_content.remove(id, "visible");
    }

    // A global character keeps every part of its appearance across room changes, not only
    // the components filed under its own id.
    if (signal(id, "is_global"))
        for (const char* part : {"_body", "_head", "_mouth", "_idle", "_head_move"})
            emit(id + part, "is_global");

    auto walking = m_content.set<Component::Boolean>(id, "walking", false);
    auto group = m_content.set<Component::Group>(id, "group");

    // Sheets loop and use z 0. The origin_y is 1.0 for head and mouth and 0.95 for the body, so
    // the body is anchored just above its bottom.
    auto sheet = [&](const std::string& entity, const Yaml::Node& part, int columns, int rows,
                     double origin_y) {
        auto animation = std::make_shared<Component::Animation>(
            entity, "image", packaged_file(part["skin"], "images", "characters", "png"), 0, columns,
            rows, true);
        animation->set_relative_origin(0.5, origin_y);
        animation->on() = visible;
        return animation;
    };
    auto positions = [&](const Yaml::Node& part, const char* name) {
        std::vector<std::string> values = part["positions"].list().string_array();
        ORVANE_CHECK(!values.empty(), where + ": \"" + name + "\" has no \"positions\"");
        return values;
    };
    // A missing key takes the fallback (11 mouth columns, 8 walk steps); zero or a negative count
    // stops reading.
    auto columns_of = [&](const Yaml::Node& part, const char* name, const char* key, int fallback) {
        const int columns = part.has(key) ? part[key].integer() : fallback;
        ORVANE_CHECK(columns >= 1, where + ": \"" + name + "\" has a \"" + key + "\" of " +
                                       std::to_string(columns));
        return columns;
    };

    const Yaml::Node& mouth_node = skin["mouth"];
    auto mouth =
        sheet(Key::mouth(id), mouth_node, columns_of(mouth_node, "mouth", "size", 11), 2, 1.0);
    m_content.set(mouth);
    group->add(mouth);

    const Yaml::Node& head_node = skin["head"];
    const std::vector<std::string> head_positions = positions(head_node, "head");
    m_content.set<Component::Vector<std::string>>(Key::head(id), "values", head_positions);
    // The head has one column per listed position, and the list is stored alongside so positions
    // can be named.
    auto head = sheet(Key::head(id), head_node, static_cast<int>(head_positions.size()), 2, 1.0);
    m_content.set(head);
    group->add(head);

    std::shared_ptr<Component::Animation> walk;
    if (skin.has("walk"))
        walk = sheet(Key::body(id), skin["walk"], columns_of(skin["walk"], "walk", "steps", 8), 4,
                     0.95);

    const Yaml::Node& idle_node = skin["idle"];
    const std::vector<std::string> idle_positions = positions(idle_node, "idle");
    m_content.set<Component::Vector<std::string>>(Key::idle(id), "values", idle_positions);
    // The idle sheet is not stored by itself; it is reached only through the body Conditional when
    // walking is false.
    auto idle = sheet(Key::body(id), idle_node, static_cast<int>(idle_positions.size()), 2, 0.95);

    auto body = m_content.set<Component::Conditional>(Key::body(id), "image", walking, walk, idle);
    group->add(body);

    // The hit box is half the idle width and 1.05 times its height, with the same 0.95 origin as
    // the body.
    auto hit =
        std::make_shared<Component::Image>(id, "conditional_image", idle->width() / 2,
                                           static_cast<int>(idle->height() * 1.05), 0, 0, 0, 0);
    hit->z() = 0;
    hit->set_relative_origin(0.5, 0.95);

    // Every listed state, or the initial one, shows the same hit box; the "player" state maps to
    // nullptr, so no hit image is given in that state.
    auto image = m_content.set<Component::Simple_conditional<std::string>>(id, "image", state);
    if (node.has("states")) {
        const std::vector<std::string> states = node["states"].list().string_array();
        for (const std::string& s : states)
            image->add(s, hit);
    } else {
        image->add(initial_state, hit);
    }
    image->add("player", nullptr);
    group->add(image);

    auto gap = [&](const std::string& entity, const Yaml::Node& part) {
        const int dy = part["dy"].integer();
        m_content.set<Component::Simple<Vector>>(entity, "gap_right",
                                                 Vector(part["dx_right"].integer(), dy));
        m_content.set<Component::Simple<Vector>>(entity, "gap_left",
                                                 Vector(part["dx_left"].integer(), dy));
    };
    // Each part stores a gap for each side, sharing dy; head_point and mouth_point pick one by the
    // current facing.
    gap(Key::head(id), head_node);
    gap(Key::mouth(id), mouth_node);

    const Content* content = &m_content;
    // The body's position is a Variable over the character's position component.
    m_content.set<Component::Variable>(Key::body(id), "position", position);
    // head_move starts at (0, 0); head_point adds it to the head's gap.
    m_content.set<Component::Absolute_position>(Key::head_move(id), "position", Point(0, 0), false);
    m_content.set<Component::Functional_position>(
        Key::head(id), "position",
        [content](const std::string& arg) { return head_point(*content, arg); }, id, false);
    m_content.set<Component::Functional_position>(
        Key::mouth(id), "position",
        [content](const std::string& arg) { return mouth_point(*content, arg); }, id, false);
    // lookat is a point far out on the side the file gives, 1e10 to the right or -1e10 to the
    // left.
    m_content.set<Component::Absolute_position>(id, "lookat",
                                                Point(looking_right ? 1e10 : -1e10, 0), true);
}

} // namespace Orvane::System
