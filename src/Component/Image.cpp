/*
 * Wraps a picture handle with its draw depth, scale, origin, highlight, alpha and collision kind.
 * An Image is built from a filled rectangle, an image file, rendered text or another Image's
 * handle. compose_with swaps the handle for a composite of several. Cropped narrows an image's
 * bounds, Font loads a font and spaces lines, and Group keeps an ordered list of members.
 */
#include <algorithm>

#include <Orvane/Component/Image.h>
#include <Orvane/Config.h>
#include <Orvane/Utils/error.h>

namespace Orvane::Component {

using Third_party::SDL;

Image::Image(const std::string& entity, const std::string& component, int width, int height, int r,
             int g, int b, int a)
    : Base(entity, component), m_z(Config::INTERFACE_BACK), m_collision(Collision_type::BOX) {
    // The scale is not left at its default: it comes back from the rectangle's creation along with
    // the handle.
    auto [core, scale] = SDL::create_rectangle(width, height, r, g, b, a);
    m_core = core;
    m_scale = scale;
}

// A collision mask is asked for only when collision is PIXEL_PERFECT, and is_target_inside needs
// that mask.
Image::Image(const std::string& entity, const std::string& component, const std::string& file,
             int z, Collision_type collision, bool with_highlight)
    : Base(entity, component),
      m_core(SDL::load_image(file, collision == Collision_type::PIXEL_PERFECT, with_highlight)),
      m_z(z), m_collision(collision) {}

Image::Image(const std::string& entity, const std::string& component,
             const std::shared_ptr<Font>& font, const std::string& color, const std::string& text,
             bool outlined)
    : Base(entity, component),
      m_core(outlined ? SDL::create_outlined_text(font->core(), color, text)
                      : SDL::create_text(font->core(), color, text)),
      m_z(Config::INTERFACE_ITEMS), m_collision(Collision_type::BOX) {}

// Takes over the other image's handle and every display setting under new entity and component
// names.
Image::Image(const std::string& entity, const std::string& component,
             const std::shared_ptr<Image>& other)
    : Base(entity, component), m_core(other->m_core), m_origin(other->m_origin), m_z(other->m_z),
      m_on(other->m_on), m_collision(other->m_collision), m_scale(other->m_scale),
      m_highlight(other->m_highlight), m_alpha(other->m_alpha), m_shown_over(other->m_shown_over) {}

std::string Image::str_value() const {
    return std::string(m_on ? "ON" : "OFF") + ", z=" + std::to_string(m_z) +
           ", scale=" + std::to_string(m_scale) + ", alpha=" + std::to_string(int(m_alpha)) +
           ", highlight=" + std::to_string(int(m_highlight));
}

int Image::xmin() const { return 0; }
int Image::xmax() const { return SDL::width(m_core); }
int Image::ymin() const { return 0; }
int Image::ymax() const { return SDL::height(m_core); }

void Image::rescale(double z) {
    m_z = int(z);
    m_scale = z / 3240.0;
}

// The factors are fractions of the size: ax = 0.5 and ay = 1 put the origin at the middle of the
// bottom edge.
void Image::set_relative_origin(double ax, double ay) {
    m_origin = Point(double(width()) * ax, double(height()) * ay);
}

void Image::compose_with(const std::shared_ptr<Image>& other) {
    // The current handle comes first in the parts, the other's after it.
    m_core = SDL::compose({m_core, other->m_core});
}

void Image::compose_with(const std::vector<std::shared_ptr<Image>>& others) {
    std::vector<SDL::Image_handle> parts{m_core};
    for (const auto& other : others)
        parts.push_back(other->m_core);
    m_core = SDL::compose(parts);
}

bool Image::is_target_inside(int x, int y) const {
    const Bitmap_2& mask = m_core->mask;
    // Precondition: the image was loaded with PIXEL_PERFECT collision, or there is no mask.
    ORVANE_CHECK(!mask.empty(), "Checkin pixel perfect collision without mask");
    // the mask holds exactly the picture: a point outside it is never on a solid pixel
    if (x < 0 || y < 0 || x >= m_core->width || y >= m_core->height)
        return false;
    return mask(std::size_t(x), std::size_t(y));
}

// The upper bounds start at the picture's full width and height.
Cropped::Cropped(const std::string& entity, const std::string& component, const std::string& file,
                 int z)
    : Image(entity, component, file, z, Collision_type::UNCLICKABLE, false),
      m_xmax(SDL::width(core())), m_ymax(SDL::height(core())) {}

// Bounds are stored as given, with no check against the picture's size or their order.
void Cropped::crop(int xmin, int xmax, int ymin, int ymax) {
    m_xmin = xmin;
    m_xmax = xmax;
    m_ymin = ymin;
    m_ymax = ymax;
}

Font::Font(const std::string& entity, const std::string& component, const std::string& file,
           int size, const std::string& named_by)
    : Base(entity, component), m_core(SDL::load_font(file, size, named_by)) {}

int Font::line_step(bool outlined, const std::vector<std::shared_ptr<Image>>& lines) const {
    // An empty list leaves the tallest height at 0 for the line step.
    int tallest = 0;
    for (const auto& line : lines)
        tallest = std::max(tallest, line->height());
    return SDL::line_step(m_core, outlined, tallest);
}

Group::Group(const std::string& entity, const std::string& component) : Base(entity, component) {}

std::string Group::str_sub(const std::size_t& indent) const {
    std::string out;
    for (const auto& member : m_members)
        out += component_str(member, indent + 1, "Item = ");
    return out;
}

void Group::add(const std::shared_ptr<Base>& member) { m_members.push_back(member); }

void Group::remove(const std::shared_ptr<Base>& member) {
    // Compares pointers, so only that very member goes, and only its first entry; absent members
    // leave the list unchanged.
    for (auto it = m_members.begin(); it != m_members.end(); ++it) {
        if (*it == member) {
            m_members.erase(it);
            return;
        }
    }
}

} // namespace Orvane::Component
