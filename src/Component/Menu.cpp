/*
 * Lays a menu out as a tree of vertices held in a graph and rooted at m_root; Vertex_wrapper pairs
 * the menu with one vertex and reaches children, images and settings recursively. A setting is a
 * childless vertex with two or more images whose position belongs to the setting's id; cycling it
 * turns off the current image and turns on the next. m_revision is incremented whenever the tree,
 * its images or a chosen value change. Menu's own methods forward to the root's wrapper.
 */
#include <Orvane/Component/Menu.h>
#include <Orvane/Utils/error.h>

namespace Orvane::Component {

namespace {

/// Name of a setting's value: the image's entity name without its "id_" prefix; empty when the
/// name is too short to hold one.
std::string value_name(const Image& image, const std::string& id) {
    const std::string& name = image.entity();
    // With id "volume", the image entity "volume_high" gives "high": the id and one separator
    // character are skipped.
    return name.size() > id.size() ? name.substr(id.size() + 1) : std::string();
}

} // namespace

Menu::Vertex_wrapper::Vertex_wrapper(Menu& menu, Vertex_handle vertex)
    : m_menu(&menu), m_vertex(vertex) {}

Menu::Vertex& Menu::Vertex_wrapper::data() const { return m_menu->m_graph.vertex(m_vertex); }

// Each child is a new empty vertex joined to this one by an edge, and operator[] and nb_children
// find children through those edges.
void Menu::Vertex_wrapper::split(Split_direction direction, std::size_t n) {
    ORVANE_CHECK(data().direction == Split_direction::NO_SPLIT, "Trying to split already splitted vertex");
    data().direction = direction;
    ++m_menu->m_revision;
    for (std::size_t i = 0; i < n; ++i) {
        const Vertex_handle child = m_menu->m_graph.add_vertex(Vertex{});
        m_menu->m_graph.add_edge(m_vertex, child, Edge{});
    }
}

Menu::Vertex_wrapper Menu::Vertex_wrapper::operator[](std::size_t i) const {
    const auto& edges = m_menu->m_graph.incident_edges(m_vertex);
    ORVANE_CHECK(i < edges.size(), "Menu vertex has no child " + std::to_string(i) + " (it has " +
                                std::to_string(edges.size()) + ")");
    return Vertex_wrapper(*m_menu, m_menu->m_graph.opposite(edges[i], m_vertex));
}

std::size_t Menu::Vertex_wrapper::nb_children() const {
    return m_menu->m_graph.incident_edges(m_vertex).size();
}

void Menu::Vertex_wrapper::init(std::shared_ptr<Image> image, std::shared_ptr<Position> position) {
    data().images.push_back(std::move(image));
    data().position = std::move(position);
    ++m_menu->m_revision;
}

void Menu::Vertex_wrapper::add(std::shared_ptr<Image> image) {
    data().images.push_back(std::move(image));
    ++m_menu->m_revision;
}

bool Menu::Vertex_wrapper::has_image() const { return !data().images.empty(); }

// Null when current is out of range, which includes a vertex that has no images.
std::shared_ptr<Image> Menu::Vertex_wrapper::image() const {
    const Vertex& v = data();
    return v.current < v.images.size() ? v.images[v.current] : nullptr;
}

std::shared_ptr<Position> Menu::Vertex_wrapper::position() const { return data().position; }

Split_direction Menu::Vertex_wrapper::direction() const { return data().direction; }

// Only the current image is switched off; the vertex's other images keep their flags.
void Menu::Vertex_wrapper::hide() {
    if (std::shared_ptr<Image> shown = image())
        shown->on() = false;
    for (std::size_t i = 0; i < nb_children(); ++i)
        (*this)[i].hide();
}

void Menu::Vertex_wrapper::apply(const std::function<void(std::shared_ptr<Image>)>& fn) {
    // Vertices with fewer than two children give their image; the loop still descends into every
    // child either way.
    if (nb_children() < 2) {
        // a vertex without an image (an empty cell of the layout) has nothing to give
        if (std::shared_ptr<Image> shown = image())
            fn(shown);
    }
    for (std::size_t i = 0; i < nb_children(); ++i)
        (*this)[i].apply(fn);
}

bool Menu::Vertex_wrapper::is_setting(const std::string& id) const {
    const Vertex& v = data();
    return nb_children() == 0 && v.images.size() >= 2 && v.position && v.position->entity() == id;
}

std::string Menu::Vertex_wrapper::change_setting(const std::string& id, int diff) {
    // Children are searched depth-first, and the first non-empty value name ends the search.
    if (nb_children() > 0) {
        for (std::size_t i = 0; i < nb_children(); ++i) {
            std::string result = (*this)[i].change_setting(id, diff);
            if (!result.empty())
                return result;
        }
        return "";
    }
    if (!is_setting(id))
        return "";

    // is_setting has made sure there are at least two images, so current can wrap.
    Vertex& v = data();
    v.images[v.current]->on() = false;
    // With 3 images, current 2 and diff 1 gives 0; any other diff steps back, so 0 becomes 2.
    if (diff == 1)
        v.current = v.current + 1 == v.images.size() ? 0 : v.current + 1;
    else
        v.current = v.current == 0 ? v.images.size() - 1 : v.current - 1;
    v.images[v.current]->on() = true;
    ++m_menu->m_revision;
    // An empty value name makes a parent keep searching its later children.
    return value_name(*v.images[v.current], id);
}

void Menu::Vertex_wrapper::update_setting(const std::string& id, const std::string& value) {
    // Unlike change_setting, every matching leaf is updated, not only the first.
    if (nb_children() > 0) {
        for (std::size_t i = 0; i < nb_children(); ++i)
            (*this)[i].update_setting(id, value);
        return;
    }
    if (!is_setting(id))
        return;

    Vertex& v = data();
    for (std::size_t i = 0; i < v.images.size(); ++i) {
        if (value_name(*v.images[i], id) == value) {
            // Only a real change of the chosen image counts as a revision.
            if (v.current != i)
                ++m_menu->m_revision;
            v.current = i;
            return;
        }
    }
    ORVANE_FAIL("Value " + value + " not found in setting " + id);
}

Menu::Menu(const std::string& entity, const std::string& component)
    : Base(entity, component), m_root(m_graph.add_vertex(Vertex{})) {}

Menu::Vertex_wrapper Menu::root() { return Vertex_wrapper(*this, m_root); }

// Breadth-first from the root; indices are used because push_back may move the vector's storage.
std::vector<Menu::Vertex_wrapper> Menu::vertices() {
    std::vector<Vertex_wrapper> out{root()};
    for (std::size_t i = 0; i < out.size(); ++i)
        for (std::size_t c = 0; c < out[i].nb_children(); ++c)
            out.push_back(out[i][c]);
    return out;
}

void Menu::split(Split_direction direction, std::size_t n) { root().split(direction, n); }

Menu::Vertex_wrapper Menu::operator[](std::size_t i) { return root()[i]; }

std::size_t Menu::nb_children() { return root().nb_children(); }

void Menu::hide() { root().hide(); }

void Menu::apply(const std::function<void(std::shared_ptr<Image>)>& fn) { root().apply(fn); }

void Menu::update_setting(const std::string& id, const std::string& value) {
    root().update_setting(id, value);
}

std::string Menu::increment(const std::string& id) { return root().change_setting(id, 1); }

std::string Menu::decrement(const std::string& id) { return root().change_setting(id, -1); }

std::string Menu::str_name() const { return "Menu"; }

} // namespace Orvane::Component
