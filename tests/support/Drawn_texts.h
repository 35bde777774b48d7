#pragma once

// The writing of the screen interface as the graphic system draws it: from the render list of
// a frame, every label, hint, menu text and version line as a piece with two screen
// rectangles, what its writing covers (its text images, or a picture that carries words) and
// what the whole piece covers (with its back, its star, its button's circle), and the faults of
// their layout: a piece that reaches out of the 1920 x 1080 view or lies wholly outside it, two
// pieces whose writings overlap.

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/Content.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Graphic.h>
#include <Orvane/Utils/helpers.h>

#include "Screen_box.h"

namespace Orvane::Test {

/// One piece of writing on screen: its name (a label's id, a menu text's entity), the owner
/// it belongs to with others (a verb's label and button; otherwise its own name), its depth
/// (the highest of its images), what its writing covers (none for a button without a
/// letter) and what it covers whole.
struct Drawn_text {
    std::string name;
    std::string owner;
    int z = 0;
    std::optional<Screen_box> writing;
    Screen_box whole;
    /// Rides the inventory bar, which slides in and out across the view's bottom edge.
    bool on_the_bar = false;
};

inline std::string to_string(const Drawn_text& t) {
    std::ostringstream out;
    out << t.name << " [" << t.whole.x0 << ", " << t.whole.y0 << " .. " << t.whole.x1 << ", "
        << t.whole.y1 << "]";
    return out.str();
}

namespace drawn_texts_detail {

inline std::string cut_end(const std::string& s, const std::string& end) {
    return s.substr(0, s.size() - end.size());
}
inline bool has_group(const Content& content, const std::string& id) {
    return content.request<Component::Group>(id, "group") != nullptr;
}

/// What an image of the interface is part of.
struct Part {
    std::string piece; // empty: the image carries no writing and belongs to none
    std::string owner;
    bool writing = false;
};

inline Part part_of(const Content& content, const std::string& entity, int z,
                    const std::map<std::string, std::string>& parent_groups) {
    // a verb of the selector going, fading out through copies named "<image>_old": a piece of
    // its own, apart from a verb of the same name that may already stand in its place
    if (endswith(entity, "_old")) {
        std::string label = cut_end(entity, "_old");
        const bool writing = !endswith(label, "_back");
        if (!writing)
            label = cut_end(label, "_back");
        std::string verb;
        if (endswith(label, "_button"))
            verb = cut_end(label, "_button");
        else if (endswith(label, "_label") &&
                 content.request<Component::Image>(cut_end(label, "_label") + "_button_back_old",
                                                   "image"))
            verb = cut_end(label, "_label");
        if (verb.empty())
            return {};
        return {label + " (going)", "verb " + verb + " (going)", writing};
    }
    // a label: its text is its writing; its back and its star only take room
    std::string label;
    bool writing = false;
    if (has_group(content, entity)) {
        label = entity;
        writing = true;
    }
    for (const char* part : {"_back", "_star"})
        if (label.empty() && endswith(entity, part) && has_group(content, cut_end(entity, part)))
            label = cut_end(entity, part);
    if (!label.empty()) {
        // labels gathered in a larger group (a hint made of several) are one piece
        if (auto parent = parent_groups.find(label); parent != parent_groups.end())
            return {parent->second, parent->second, writing};
        // a verb's button sits on the end of its own label
        if (endswith(label, "_button"))
            return {label, "verb " + cut_end(label, "_button"), writing};
        if (endswith(label, "_label") && has_group(content, cut_end(label, "_label") + "_button"))
            return {label, "verb " + cut_end(label, "_label"), writing};
        return {label, label, writing};
    }
    if (entity == "Inventory_label" || entity == "Inventory_label_background")
        return {"inventory tab", "inventory tab", true}; // an opaque box holding its word
    if (entity.rfind("Dialog_choice_", 0) == 0 && entity != "Dialog_choice_background")
        return {entity, entity, true};
    if (z == Config::MENU_BUTTONS)
        return entity == "Support_button" ? Part{entity, entity, true} : Part{};
    if (z != Config::MENU_TEXTS || endswith(entity, "_icon") || endswith(entity, "_arrow"))
        return {};
    // the lines of one text block, <text>_0, <text>_1 and so on, are one piece
    const std::size_t cut = entity.rfind('_');
    if (cut != std::string::npos && is_int(entity.substr(cut + 1)) &&
        content.request<Component::Simple<std::string>>(entity.substr(0, cut), "text")) {
        const std::string block = entity.substr(0, cut) + "_*";
        return {block, block, true};
    }
    return {entity, entity, true};
}

/// Whether the position rides the inventory bar (is placed, through relative positions, from
/// the bar's origin).
inline bool rides_the_bar(const Content& content, const Component::Position& position) {
    auto relative = dynamic_cast<const Component::Relative_position*>(&position);
    auto origin = content.request<Component::Position>(Key::inventory_origin);
    return relative && origin && relative->absolute_reference() == origin;
}

} // namespace drawn_texts_detail

/// The pieces of writing of the interface in a render list: images placed on the view (not in
/// the room) and seen (alpha above 0), gathered by piece; and the interface images switched on
/// that the list leaves out, lying outside the view on both axes (not those it leaves out for
/// being bound to a menu page while none stands, or to play while one does). A piece is counted
/// wherever it lies, outside the view too, but for the inventory bar's writing (its tab, its
/// items' labels) while the bar has slid wholly below the view.
inline std::vector<Drawn_text> drawn_texts(const Content& content,
                                           const System::Graphic::Render_list& list) {
    using namespace drawn_texts_detail;
    std::map<std::string, std::string> parent_groups;
    for (const auto& [id, component] : content.components("group"))
        if (auto group = Component::cast<Component::Group>(component))
            for (const auto& member : group->members())
                if (Component::cast<Component::Group>(member))
                    parent_groups[member->entity()] = group->entity();

    // the list's entries, then the images it leaves out, placed as the graphic system would
    std::vector<System::Graphic::Entry> entries(list.begin(), list.end());
    std::set<const Component::Image*> listed;
    for (const auto& e : list)
        listed.insert(e.image.get());
    const bool page = System::Graphic::page_stands(content);
    for (const auto& [id, component] : content.components("image")) {
        auto image = Component::cast<Component::Image>(component);
        if (!image || !image->on() || listed.count(image.get()) ||
            !System::Graphic::shown_now(*image, page))
            continue;
        auto position = content.request<Component::Position>(image->entity(), "position");
        if (!position || !position->is_interface())
            continue;
        const Point p = position->value();
        const double s = image->scale();
        const double x0 = p.x() - image->origin().x() * s;
        const double y0 = p.y() - image->origin().y() * s;
        entries.push_back({image, x0, y0, x0 + s * (image->xmax() - image->xmin()),
                           y0 + s * (image->ymax() - image->ymin())});
    }

    std::map<std::string, Drawn_text> pieces;
    std::map<std::string, bool> on_the_bar;
    for (const auto& e : entries) {
        const auto& image = *e.image;
        if (image.alpha() == 0 || image.z() < Config::INTERFACE_BACK)
            continue;
        auto position = content.request<Component::Position>(image.entity(), "position");
        if (!position || !position->is_interface())
            continue;
        const Part part = part_of(content, image.entity(), image.z(), parent_groups);
        if (part.piece.empty())
            continue;
        const Screen_box box{e.x0, e.y0, e.x1, e.y1};
        auto [at, fresh] = pieces.try_emplace(
            part.piece, Drawn_text{part.piece, part.owner, image.z(), std::nullopt, box});
        Drawn_text& t = at->second;
        t.z = std::max(t.z, image.z());
        t.whole = t.whole.joined(box);
        if (part.writing)
            t.writing = t.writing ? t.writing->joined(box) : box;
        auto [bar, first] = on_the_bar.try_emplace(part.piece, true);
        bar->second = bar->second && rides_the_bar(content, *position);
    }
    std::vector<Drawn_text> out;
    for (auto& [name, t] : pieces)
        if (!on_the_bar[name] || t.whole.y0 < Config::world_height) {
            t.on_the_bar = on_the_bar[name];
            out.push_back(t);
        }
    return out;
}

/// The faults of a layout, one line each: a piece not wholly inside the view (but for the
/// bar's, which cross the bottom edge as the bar slides); two pieces of
/// different owners whose writings overlap (by more than `slack` pixels on both axes; touching
/// is no overlap). Backs are not compared with each other: the ends of a label or a button are
/// pictures whose clear margins may meet without anything seen meeting.
inline std::vector<std::string> layout_faults(const std::vector<Drawn_text>& texts,
                                              double slack = 0.5) {
    std::vector<std::string> faults;
    for (const Drawn_text& t : texts)
        if (t.whole.x0 < -slack || t.whole.y0 < -slack ||
            t.whole.x1 > Config::world_width + slack ||
            (t.whole.y1 > Config::world_height + slack && !t.on_the_bar))
            faults.push_back("outside the view: " + to_string(t));
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const Drawn_text& a = texts[i];
            const Drawn_text& b = texts[j];
            if (a.owner == b.owner)
                continue;
            if (a.writing && b.writing && a.writing->overlaps(*b.writing, slack))
                faults.push_back("overlap: " + to_string(a) + " and " + to_string(b));
        }
    return faults;
}

} // namespace Orvane::Test
