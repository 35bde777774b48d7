#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include <Orvane/Component/Image.h>
#include <Orvane/Component/Menu.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Interface.h>

#include "Interface__selector.h"

// The controller's Ok / Continue verbs over an open menu page stand right of the page's
// pictures, built smaller where the room there is too narrow for them.

namespace Orvane::System {

namespace {

// The verbs are never built below this part of their size, whatever room is left: smaller,
// they could not be read.
constexpr double smallest_verbs = 0.5;
// Builds enough to take up what the sizes' rounding leaves (the width is nearly, not wholly,
// proportional to the size).
constexpr int verbs_fitting_builds = 4;
// Verbs that fit are built larger only to gain more than this part of their size.
constexpr double verbs_growth = 0.02;

} // namespace

void Interface::keep_page_edge(const std::string& page) {
    m_end_page = page == Selector_layout::end_page;
    std::shared_ptr<Component::Menu> tree =
        page.empty() ? nullptr : m_content.request<Component::Menu>(page, "menu");
    // the same tree, unchanged since it was measured, keeps its edge (compared by owner, a page
    // gone is never taken for a new one made where it was)
    const bool same = !m_edge_page.owner_before(tree) && !tree.owner_before(m_edge_page);
    if (same && (!tree || tree->revision() == m_edge_revision))
        return;
    m_edge_page = tree;
    m_edge_revision = tree ? tree->revision() : 0;
    m_page_edge = -std::numeric_limits<double>::infinity();
    if (!tree)
        return;
    for (const auto& vertex : tree->vertices()) {
        auto image = vertex.image();
        auto position = vertex.position();
        if (image && position)
            m_page_edge = std::max(m_page_edge, image_box(*image, position->value()).xmax);
    }
}

void Interface::fit_verbs_beside_page() {
    if (m_selector_type != Selector_type::OKCONTINUE || m_action_slots[0].empty())
        return;
    const Box room = verbs_room(true);
    const double width = room.xmax - room.xmin;
    if (std::abs(width - m_verbs_room) < 1)
        return;
    for (int build = 0; build < verbs_fitting_builds; ++build) {
        const Box shown = selector_box();
        const double now = shown.xmax - shown.xmin;
        const double wanted = std::clamp(m_verbs_factor * width / now, smallest_verbs, 1.0);
        if (now <= width ? wanted <= m_verbs_factor * (1 + verbs_growth)
                         : m_verbs_factor <= smallest_verbs)
            break;
        // built again at that size: the build before goes at once, unseen
        m_verbs_factor = wanted;
        const std::string page = m_selector_id;
        reset_action_selector(false);
        m_selector_type = Selector_type::NONE;
        set_action_selector(Selector_type::OKCONTINUE, page);
    }
    m_verbs_room = width;
}

} // namespace Orvane::System
