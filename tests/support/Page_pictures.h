#pragma once

// The pictures of the menu pages, those of them that a frame draws though their page does not
// show them (what a page closed, or built anew as it stood, left on the screen), and those that
// the page standing does show but the frame does not draw.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <Orvane/Component/Image.h>
#include <Orvane/Component/Menu.h>
#include <Orvane/Component/Page.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Content.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Graphic.h>
#include <Orvane/Utils/View.h>

namespace Orvane::Test {

/// The entities of every picture that the tree of `page` holds: each entry's images, every
/// value of a setting row among them.
inline std::set<std::string> page_pictures(const Content& content, const std::string& page) {
    std::set<std::string> out;
    const auto& graph = content.get<Component::Menu>(page, "menu")->graph();
    for (std::size_t i = 0; i < graph.vertex_count(); ++i)
        for (const auto& image : graph.vertex(Component::Menu::Vertex_handle(i)).images)
            out.insert(image->entity());
    return out;
}

/// The entities of this frame's render list that are among `pictures` but are not drawn for
/// the page that stands over play (as Page:record says), every one of them while none stands.
inline std::vector<std::string> left_behind(const Content& content,
                                            const std::set<std::string>& pictures) {
    std::vector<const Component::Image*> shown;
    auto record = content.request<Component::Simple<Page_record>>(Key::page_record);
    if (record && record->value().stands)
        for (const auto& vertex :
             content.get<Component::Menu>(record->value().name, "menu")->vertices())
            if (auto image = vertex.image())
                shown.push_back(image.get());
    System::Graphic::Render_list list;
    System::Graphic::build_render_list(content, System::camera_view(content), list);
    std::vector<std::string> out;
    for (const auto& e : list)
        if (pictures.count(e.image->entity()) > 0 &&
            std::find(shown.begin(), shown.end(), e.image.get()) == shown.end())
            out.push_back(e.image->entity());
    return out;
}

/// The entities of the pictures that the page standing over play (as Page:record says) shows,
/// the current image of each of its entries, that this frame's render list lacks: what the
/// player misses of the page. None while no page stands.
inline std::vector<std::string> not_drawn(const Content& content) {
    auto record = content.request<Component::Simple<Page_record>>(Key::page_record);
    if (!record || !record->value().stands)
        return {};
    System::Graphic::Render_list list;
    System::Graphic::build_render_list(content, System::camera_view(content), list);
    std::vector<std::string> out;
    for (const auto& vertex :
         content.get<Component::Menu>(record->value().name, "menu")->vertices()) {
        auto image = vertex.image();
        if (image && std::none_of(list.begin(), list.end(), [&image](const auto& e) {
                return e.image.get() == image.get();
            }))
            out.push_back(image->entity());
    }
    return out;
}

/// The names, one after the other, for a failure message.
inline std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ", ") + name;
    return out.empty() ? "none" : out;
}

} // namespace Orvane::Test
