/*
 * Builds interface labels from a text image and a back (optional left end, a middle bar cut into
 * pieces, optional right end), then places, animates, fades out and measures them. Each label `id`
 * keeps its text under entity `id`, its back under `id + "_back"`, and both in a group `id`.
 * `create_label` must run before `update_label`, `animate_label` or `zoom_label`, because those
 * fetch the back with `get`. Fading copies live under `"_old"` names until `drop_going_label`
 * removes them. Box and shift helpers keep labels and selectors inside the view, and wriggly
 * positions make them swing.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

#include <Orvane/Component/Condition.h>
#include <Orvane/Component/GUI_animation.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Interface.h>
#include <Orvane/Utils/helpers.h>

namespace Orvane::System {

using Component::Image;

namespace {

using Label_type = Interface::Label_type;

// Interface animations all last a quarter of a second.
constexpr double animation_time = 0.25;

// The widest piece of a label's middle bar: 100 pixels high, it stays within the rectangle
// maker's 512 x 512 pixels, which it stores at full resolution.
constexpr int bar_piece_width = 2560;
constexpr int bar_height = 100;

// Alpha of the back and its plain ends on every label that is not OPAQUE; opaque labels use 255.
constexpr unsigned char back_alpha = 100;

// At its widest a label keeps this much of the view clear on each side (times the interface
// scale).
constexpr double label_side_room = 20;

bool is_opaque(Label_type type) { return type == Label_type::OPAQUE; }

// Opaque labels draw one layer higher, and each back goes one layer under its own text
// (`text_depth - 1`).
int text_depth(Label_type type) { return Config::INTERFACE_LABELS + (is_opaque(type) ? 1 : 0); }

// Unit direction in which a wriggly position swings, by orientation.
constexpr double c30 = 0.866025404;
// Indexed by the orientation's integer value, and an index outside 0..15 gives a zero vector, so
// that position does not swing. Each entry has length 1, built from 30-degree steps using c30 and
// 0.5.
const std::array<Vector, 16> swing_directions = {
    Vector(0, -1),      Vector(1, 0),       Vector(0, 1),      Vector(-1, 0),
    Vector(0, -1),      Vector(c30, -0.5),  Vector(c30, 0.5),  Vector(0, 1),
    Vector(-c30, 0.5),  Vector(-c30, -0.5), Vector(-1, 0),     Vector(1, 0),
    Vector(-0.5, -c30), Vector(0.5, -c30),  Vector(-0.5, c30), Vector(0.5, c30)};

} // namespace

double Interface::widest_label() {
    // The widest on-screen label width: with interface scale 1 it is the world width minus 40.
    return Config::world_width - 2 * label_side_room * Config::interface_scale;
}

// Returns the full text image if it fits in `widest` image pixels. Otherwise it returns the
// longest beginning, cut at a character start with trailing spaces trimmed and "..." added, whose
// width still fits.
std::shared_ptr<Image> Interface::shortened_text(const std::string& entity,
                                                 const std::shared_ptr<Component::Font>& font,
                                                 const std::string& text, double widest) {
    auto full = std::make_shared<Image>(entity, "image", font, "FFFFFF", text);
    if (full->width() <= widest)
        return full;
    // where a character starts: before it the text may be cut
    std::vector<std::size_t> cuts;
    // Cuts start at 1 and skip UTF-8 continuation bytes (10xxxxxx), so a multibyte character is
    // never split. For the bytes of "Eé" (E, C3, A9) the only cut is at 1.
    for (std::size_t i = 1; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            cuts.push_back(i);
    auto cut_at = [&](std::size_t n) {
        std::string part = text.substr(0, n);
        // Trimming trailing spaces turns "ab " into "ab..." rather than "ab ...".
        while (!part.empty() && part.back() == ' ')
            part.pop_back();
        return std::make_shared<Image>(entity, "image", font, "FFFFFF", part + "...");
    };
    // the longest beginning that fits, found by halving
    std::shared_ptr<Image> best;
    std::size_t lo = 0;
    std::size_t hi = cuts.size();
    // The search assumes width grows with the length of the beginning; `lo` ends at the number of
    // cuts that fit. Example with 4 cuts of which the first 2 fit: mid 2 fails (hi 2), then mid 1
    // fits (best = cuts[1], lo 2), and the loop stops.
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        auto tried = cut_at(cuts[mid]);
        if (tried->width() <= widest) {
            best = std::move(tried);
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    // When no cut fits, or the text has one character and so no cuts, the result is "..." alone,
    // which may itself be wider than `widest`.
    return best ? best : cut_at(0);
}

// The room in image pixels kept on each side of the text; `create_label` adds it to half the text
// width.
int Interface::label_margin(const Label_type& type) {
    switch (type) {
    case Label_type::PLAIN:
    case Label_type::GOTO_LEFT:
    case Label_type::GOTO_RIGHT:
        return 20;
    case Label_type::SQUARE:
        return 60;
    default:
        return 40;
    }
}

// Joins left end, bar and right end from left to right. The bar comes in pieces of at most
// bar_piece_width: a bar of 6000 gives pieces of 2560, 2560 and 880. A bar width of zero or less
// adds no pieces, and with no ends either the result is nullptr.
std::shared_ptr<Image> Interface::join_label_back(const std::string& entity,
                                                  const std::shared_ptr<Image>& left, int bar_width,
                                                  const std::shared_ptr<Image>& right, int r, int g,
                                                  int b) {
    // the parts joined in one pass
    std::vector<std::shared_ptr<Image>> parts;
    if (left)
        parts.push_back(left);
    for (int remaining = bar_width; remaining > 0; remaining -= bar_piece_width)
        parts.push_back(std::make_shared<Image>(
            entity, "image", std::min(remaining, bar_piece_width), bar_height, r, g, b, 255));
    if (right)
        parts.push_back(right);
    if (parts.empty())
        return nullptr;
    // The back starts from the first part, and the remaining parts are composed onto it in order.
    auto back = std::make_shared<Image>(entity, "image", parts.front());
    if (parts.size() > 1)
        back->compose_with(std::vector<std::shared_ptr<Image>>(parts.begin() + 1, parts.end()));
    return back;
}

// The label's size factor `k` sets both its scale (`0.5 * scale * k`) and its text alpha. Calling
// this again for the same id replaces the text, or removes it when the text is empty.
void Interface::create_label(const std::string& id, std::string text, const Label_type& type,
                             const Component::Collision_type& collision, double k, double scale,
                             double widest) {
    const double is = scale;
    const double s = is * k;
    const Input_mode mode = input_mode();
    const unsigned char alpha = is_opaque(type) ? 255 : back_alpha;
    // while an item is used with something every label is wider
    const int m =
        m_content.request<Component::Base>(Key::interface_source_object) ? 60 : label_margin(type);
    auto group = m_content.set<Component::Group>(id, "group");

    // Copies a stored end image under the label's own name. Plain circles take the label's alpha;
    // goto images keep their own.
    auto end = [&](const Store_key& key, const std::string& name, bool with_alpha) {
        auto copy = std::make_shared<Image>(name, "image", m_content.get<Image>(key));
        if (with_alpha)
            copy->set_alpha(alpha);
        return copy;
    };
    std::shared_ptr<Image> left;
    // GOTO_LEFT gets the goto image only under non-mouse input. SQUARE, OPEN_LEFT and a mouse-mode
    // GOTO_LEFT get no left end, and every other type gets the plain circle. The right end follows
    // the same rule.
    if (type == Label_type::GOTO_LEFT && mode != MOUSE)
        left = end(Key::goto_left_image, id + "_left_circle", false);
    else if (type != Label_type::SQUARE && type != Label_type::OPEN_LEFT &&
             type != Label_type::GOTO_LEFT)
        left = end(Key::left_circle_image, id + "_left_circle", true);
    std::shared_ptr<Image> right;
    if (type == Label_type::GOTO_RIGHT && mode != MOUSE)
        right = end(Key::goto_right_image, id + "_right_circle", false);
    else if (type != Label_type::SQUARE && type != Label_type::OPEN_RIGHT &&
             type != Label_type::GOTO_RIGHT)
        right = end(Key::right_circle_image, id + "_right_circle", true);

    std::shared_ptr<Image> text_image;
    if (text.empty()) {
        // built again without a text: the text of an earlier build goes
        m_content.remove(id, "image", true);
    } else {
        capitalize(text);
        // A text beginning "Playstation_" names a stored image that is shown instead of rendered
        // text. The text becomes one space, so the rule below gives it a bar width of 0.
        if (startswith(text, "Playstation_")) {
            text_image = m_content.set<Image>(id, "image", m_content.get<Image>(text, "image"));
            text_image->on() = true;
            text = " ";
        } else {
            // the label at its largest look (k = 1) no wider than `widest` on screen
            if (widest <= 0)
                widest = widest_label();
            const int ends = (left ? left->width() : 0) + (right ? right->width() : 0);
            // `widest` is in screen pixels, and dividing by `0.5 * is` turns it into image pixels
            // at k = 1. With widest 1880, is 1, two ends 100 wide and m 20, the text may take 3760
            // - 200 - 40 = 3520. Opaque labels are never shortened.
            const double room = is_opaque(type) ? std::numeric_limits<double>::infinity()
                                                : widest / (0.5 * is) - ends - 2 * m;
            text_image =
                shortened_text(id, m_content.get<Component::Font>(Key::interface_font), text, room);
            m_content.set(text_image);
        }
        group->add(text_image);
        text_image->set_relative_origin(0.5, 0.5);
        text_image->set_scale(0.5 * s);
        text_image->z() = text_depth(type);
        text_image->set_collision(collision);
        // k = 1 gives 255 and k = 0.5 gives 127; the mask wraps anything past 255.
        text_image->set_alpha(static_cast<unsigned char>(int(k * 255) & 255));
    }

    int h = 0;
    if (text_image) {
        // `h` is half the bar width: a text 300 wide with margin 40 gives h = 190 and a bar of
        // 380.
        h = text_image->width() / 2 + m;
        // Opaque and one-character texts size the bar by character count, 20 per character less
        // 20. One character gives no bar, only the ends; five give 80.
        if (is_opaque(type) || text.size() == 1)
            h = 20 * int(text.size()) - 20;
        if (s != 1.0) {
            // a half-width that is a multiple of n lands on whole pixels at this scale
            const int n = round(1.0 / (1.0 - s));
            if (n != 0)
                while (h % n != 0)
                    ++h;
        }
    }

    auto back = join_label_back(id + "_back", left, 2 * h, right);
    // Null only when the label has no ends and its bar width `2 * h` is zero or less.
    if (!back) {
        // an empty text on a label without ends (a square one) draws nothing: its back is a
        // clear bar as wide as the margins, so that placing, fading and measuring still work
        back = std::make_shared<Image>(id + "_back", "image", 2 * m, bar_height, 0, 0, 0, 0);
    }
    back->on() = true;
    back->set_relative_origin(0.5, 0.5);
    back->set_scale(0.5 * s);
    back->set_alpha(alpha);
    // Keeping the back under its text means the text is never hidden by its own back.
    back->z() = text_depth(type) - 1;
    back->set_collision(collision);
    group->add(m_content.set<Image>(id + "_back", "image", back));
}

// Ends any running animation, rescales text and back to `0.5 * k * scale`, then places both
// relative to `anchor` by type. The back must already exist.
void Interface::update_label(const std::string& id, const Label_type& type,
                             std::shared_ptr<Component::Position> anchor, double k, double scale) {
    using Component::Relative_position;
    const double s = k * scale;
    auto text = m_content.request<Image>(id, "image");
    auto back = m_content.get<Image>(id + "_back", "image");
    // `w` is the back width at scale s, so `quarter` is half of its drawn width (drawn at half of
    // s). With a 400-pixel back and s = 1, quarter is 100, and OPEN_LEFT puts the back's left edge
    // on the anchor.
    const double w = double(std::lround(back->width() * s));

    // a running appearance ends at its end values before the label is placed anew: stopped
    // midway, a half-faded label would keep its faded look for good
    for (const std::string& entity : {id, id + "_back"})
        if (auto animation = m_content.request<Component::GUI_animation>(entity, "animation")) {
            animation->finalize();
            m_content.remove(entity, "animation");
        }

    if (text)
        text->set_scale(0.5 * s);
    back->set_scale(0.5 * s);

    // Centred types set the text position even when there is no text image; the others set it only
    // when the text exists.
    auto place = [&](double text_offset, double back_offset, bool text_always) {
        if (text || text_always)
            m_content.set<Relative_position>(id, "position", anchor, Vector(text_offset, 0));
        m_content.set<Relative_position>(id + "_back", "position", anchor, Vector(back_offset, 0));
    };
    const double quarter = w * 0.25;
    // Non-mouse input, which is also when GOTO labels carry their goto end image, pushes the text
    // 30 * s further out.
    const double away = input_mode() == MOUSE ? 0.0 : 30 * s;
    const double is = scale;
    switch (type) {
    case Label_type::PLAIN:
    case Label_type::OPAQUE:
    case Label_type::SQUARE:
        place(0, 0, true);
        break;
    case Label_type::OPEN_LEFT:
        place(quarter + 5, quarter, false);
        break;
    case Label_type::RIGHT_OF_BUTTON:
        place(quarter - 5, quarter - 25 * is, false);
        break;
    case Label_type::GOTO_LEFT:
        place(quarter + away, quarter, false);
        break;
    case Label_type::OPEN_RIGHT:
        place(-quarter - 5, -quarter, false);
        break;
    case Label_type::LEFT_OF_BUTTON:
        place(-quarter + 5, -quarter + 25 * is, false);
        break;
    case Label_type::GOTO_RIGHT:
        place(-quarter - away, -quarter, false);
        break;
    }
}

// Starts the label's appearance animation of `animation_time` from the current clock; NONE does
// nothing. FADE, FADE_IN_PLACE and ZOOM act only when not gliding.
void Interface::animate_label(const std::string& id, const Animation_style& style, bool glide,
                              const Point& target, double scale) {
    using Component::GUI_image_animation;
    using Component::GUI_position_animation;
    if (style == Animation_style::NONE)
        return;
    const double t0 = clock_time();
    const double t1 = t0 + animation_time;
    const double is = scale;
    auto back = m_content.get<Image>(id + "_back", "image");
    // Read before any animation is set; the animations end at this back alpha.
    const unsigned char a_b = back->alpha();
    auto animate_image = [&](const std::string& entity, const std::shared_ptr<Image>& image,
                             double from_scale, double to_scale, unsigned char from_alpha,
                             unsigned char to_alpha) {
        m_content.set<GUI_image_animation>(entity, "animation", t0, t1, image, from_scale, to_scale,
                                           from_alpha, to_alpha, false);
    };

    switch (style) {
    case Animation_style::MOVE:
        // Gliding moves the label from its current global position to `target` while it grows to
        // half of `is`. The text rises from alpha 0 to the back's alpha.
        if (glide) {
            m_content.set<GUI_position_animation>(
                id, "animation", t0, t1, m_content.get<Component::Position>(id, "global_position"),
                target, false);
            animate_image(id + "_back", back, 0.177 * is, 0.5 * is, a_b, a_b);
            if (auto text = m_content.request<Image>(id, "image"))
                animate_image(id + "_label", text, 0.177 * is, 0.5 * is, 0, a_b);
        } else {
            // a label of an empty text has its back only
            animate_image(id + "_back", back, back->scale(), back->scale(), 0, a_b);
            if (auto text = m_content.request<Image>(id, "image"))
                animate_image(id, text, 0.05, back->scale(), 0, 255);
        }
        break;
    case Animation_style::FADE:
    case Animation_style::FADE_IN_PLACE:
        if (!glide) {
            auto text = m_content.request<Image>(id, "image");
            animate_image(id + "_back", back, back->scale(), back->scale(), 0, a_b);
            if (text)
                animate_image(id, text, back->scale(), back->scale(), 0, text->alpha());
            // The star fades in to the text's alpha, or to its own alpha when there is no text.
            if (auto star = m_content.request<Image>(id + "_star", "image"))
                animate_image(id + "_star", star, star->scale(), star->scale(), 0,
                              text ? text->alpha() : star->alpha());
        }
        break;
    case Animation_style::ZOOM:
        if (!glide)
            zoom_label(id, back);
        break;
    case Animation_style::NONE:
        break;
    }
}

// Toggles a label between the selected and unselected looks; its current scale decides which way.
void Interface::zoom_label(const std::string& id, const std::shared_ptr<Image>& back) {
    using Component::GUI_image_animation;
    using Component::GUI_position_animation;
    using Component::Relative_position;
    const double t0 = clock_time();
    const double t1 = t0 + animation_time;
    const double is = Config::interface_scale;
    // a label of an empty text has its back only, placed and scaled as its text would be
    auto text = m_content.request<Image>(id, "image");

    // selected: scale 0.5, alpha 255; unselected: scale 0.375, alpha 192
    double from_scale = 0.5 * is;
    double to_scale = 0.375 * is;
    unsigned char from_alpha = 255;
    unsigned char to_alpha = 192;
    // At exactly `0.5 * is` the label shrinks; at any other scale it grows.
    if ((text ? text->scale() : back->scale()) == 0.5 * is) {
        std::swap(from_scale, to_scale);
        std::swap(from_alpha, to_alpha);
    }
    if (text)
        m_content.set<GUI_image_animation>(id, "animation", t0, t1, text, from_scale, to_scale,
                                           from_alpha, to_alpha, false);
    // The back only changes scale; its alpha stays as it is.
    m_content.set<GUI_image_animation>(id + "_back", "animation", t0, t1, back, from_scale,
                                       to_scale, back->alpha(), back->alpha(), false);

    // an arrow-tipped object label keeps its arrow end where it is while it zooms
    const std::size_t p = id.find("_label");
    // Only ids containing "_label" whose prefix has a goto "right" flag get the position shift.
    if (id.size() < 6 || p == std::string::npos)
        return;
    auto right = m_content.request<Component::Boolean>(Key::go_to(id.substr(0, p)), "right");
    if (!right)
        return;
    const double g = right->value() ? 1.0 : -1.0;
    const double wb = back->width();

    auto back_position = m_content.get<Relative_position>(id + "_back", "position");
    const Point p_b = back_position->value();
    // The back's centre moves by half its change in drawn width, toward the arrow side when g = 1.
    // A 400-pixel back zooming from 0.375 to 0.5 with g = 1 moves 0.125 * 400 / 2 = 25. The
    // position is set to its new value, and the animation is given the old value `p_b`.
    back_position->set(p_b + Vector(g * (to_scale - from_scale) * wb / 2, 0));
    m_content.set<GUI_position_animation>(id + "_back_pos", "animation", t0, t1, back_position, p_b,
                                          false);
    if (!text)
        return;

    const double wt = text->width();
    auto text_position = m_content.get<Relative_position>(id, "position");
    const Point p_t = text_position->value();
    // Text offset for a scale sigma; the text moves by the difference of its values at the two
    // scales.
    auto x = [&](double sigma) {
        return g * sigma * wb - 20 * sigma - double(std::lround(g * sigma * wt / 2));
    };
    text_position->set(p_t + Vector(x(to_scale) - x(from_scale), 0));
    m_content.set<GUI_position_animation>(id + "_pos", "animation", t0, t1, text_position, p_t,
                                          false);
}

// Returns a position that follows `base + offset` and swings with a period of 2π × 0.75 seconds
// and amplitude `5 * scale`. With `random_phase` it swings around that point, vertically for UP
// and horizontally otherwise. Without it, it moves only forward along the orientation's direction,
// between 0 and the amplitude.
std::shared_ptr<Component::Functional_position>
Interface::wriggly_position(const std::string& entity, const std::string& component,
                            std::shared_ptr<Component::Position> base, const Vector& offset,
                            const Button_orientation& orientation, bool insert, bool random_phase,
                            double scale) {
    constexpr double pi = std::numbers::pi;
    const double amplitude = 5 * scale;
    auto clock = m_content.request<Component::Simple<double>>(Fast_access_component::CLOCK_TIME);
    const double t0 = clock ? clock->value() : 0.0;

    // At t = t0 the sine is sin(-π/2 - 0.25), about -0.97, so the swing starts at about 0.016 of
    // the amplitude.
    double phase = t0 / -0.75 - pi / 2 - 0.25; // starts near its resting point
    auto game_status = status();
    // Under gamepad input outside ACTION status the phase is 0, so the swing follows the clock
    // alone.
    if (input_mode() == GAMEPAD && !(game_status && game_status->is(Status::ACTION)))
        phase = 0;
    if (random_phase)
        phase = double(std::hash<std::string>{}(entity)) / 18446744073709551616.0 * 2 * pi;

    const int index = static_cast<int>(orientation);
    const Vector direction =
        index >= 0 && index < 16 ? swing_directions[std::size_t(index)] : Vector(0, 0);
    const bool up = orientation == Button_orientation::UP;
    auto function = [clock, base, offset, amplitude, phase, direction, up,
                     random_phase](const std::string&) {
        // The clock component is read at each call, so the position moves with time; without a
        // clock it stays at the phase's fixed point.
        const double t = clock ? clock->value() : 0.0;
        const double u = std::sin(t / 0.75 + phase);
        const Point p = base->value() + offset;
        if (random_phase) {
            const double w = 0.5 * u * amplitude;
            return up ? p + Vector(0, w) : p + Vector(w, 0);
        }
        return p + direction * ((0.5 * u + 0.5) * amplitude);
    };
    auto position =
        std::make_shared<Component::Functional_position>(entity, component, function, entity, true);
    if (insert)
        m_content.set(position);
    return position;
}

// Re-places an object's label from the camera and its label point; it does nothing in IN_INVENTORY
// or OBJECT status.
void Interface::update_label_position(const std::string& id, double k) {
    auto game_status = status();
    if (game_status && game_status->is(Status::IN_INVENTORY, Status::OBJECT))
        return;
    const std::string label = id + "_label";
    Label_type type = Label_type::PLAIN;
    auto right = m_content.request<Component::Boolean>(Key::go_to(id), "right");
    // Objects with a goto "right" flag get a goto label on that side, and the rest get a plain
    // label.
    if (right)
        type = right->value() ? Label_type::GOTO_RIGHT : Label_type::GOTO_LEFT;
    // the label point as it is now, seen from the camera
    auto base = m_content.set<Component::Relative_position>(
        label, "base_global_position",
        m_content.request<Component::Position>(Fast_access_component::CAMERA_POSITION),
        Vector(m_content.get<Component::Position>(id, "label")->value() +
               apart_from_same_point(id)),
        -1.0);
    place_object_label(label, type, base, k, true,
                       right ? Button_orientation::RIGHT : Button_orientation::UP);
}

// Removes every image of group `id` and then the group; it does nothing if there is no group.
void Interface::delete_label(const std::string& id, bool fade) {
    auto group = m_content.request<Component::Group>(id, "group");
    if (!group)
        return;
    m_content.remove(id, "global_position", true);
    const double t0 = clock_time();
    group->apply<Image>([&](const std::shared_ptr<Image>& image) {
        const std::string& e = image->entity();
        if (!fade) {
            m_content.remove(e, "image", true);
            return;
        }
        // a copy under another name fades out, so that the id can be used again at once
        const std::string old = e + "_old";
        auto copy = m_content.set<Image>(old, "image", image);
        m_content.set<Component::Variable>(old, "position",
                                           m_content.get<Component::Position>(e, "position"));
        m_content.remove(e, "position");
        m_content.remove(e, "image", true);
        m_content.set<Component::GUI_image_animation>(old, "animation", t0, t0 + animation_time,
                                                      copy, copy->scale(), copy->scale(),
                                                      copy->alpha(), 0, true);
    });
    m_content.remove(id, "group");
}

void Interface::bind_label(const std::string& id, Component::Shown_over over) {
    if (auto group = m_content.request<Component::Group>(id, "group"))
        group->apply<Image>(
            [over](const std::shared_ptr<Image>& image) { image->set_shown_over(over); });
}

// Removes the fading `"_old"` copies of text, back and star that `delete_label` left, ending their
// fade at once.
void Interface::drop_going_label(const std::string& id) {
    for (const char* part : {"", "_back", "_star"}) {
        const std::string old = id + part + "_old";
        for (const char* component : {"image", "position", "animation"})
            m_content.remove(old, component, true);
    }
}

bool Interface::labels_intersect(const std::string& a, const std::string& b) {
    auto back_a = m_content.request<Image>(a + "_back", "image");
    auto back_b = m_content.request<Image>(b + "_back", "image");
    // A label without a back never intersects.
    if (!back_a || !back_b)
        return false;
    return backs_meet(*back_a, m_content.get<Component::Position>(a + "_back", "position")->value(),
                      *back_b,
                      m_content.get<Component::Position>(b + "_back", "position")->value());
}

bool Interface::backs_meet(const Image& a, const Point& pa, const Image& b, const Point& pb) {
    const double is = Config::interface_scale;
    // Backs are drawn at half the interface scale, so each half-width is a quarter of the image
    // width. Widths 400 and 200 at scale 1 give 150, and touching counts as meeting.
    const double half_w = 0.25 * (a.width() + b.width()) * is;
    const double half_h = 0.25 * (a.height() + b.height()) * is;
    return std::abs(pa.x() - pb.x()) <= half_w && std::abs(pa.y() - pb.y()) <= half_h;
}

// Returns the shift that moves [a, b] into [lo, hi]. A span too wide or starting below lo has its
// start put on lo, and one past hi has its end put on hi. With lo 20 and hi 1900: [-10, 90] gives
// 30, [1850, 1950] gives -50, and [0, 2000] gives 20.
double Interface::shift_into(double a, double b, double lo, double hi) {
    if (b - a > hi - lo || a < lo)
        return lo - a;
    return b > hi ? hi - b : 0.0;
}

Box Interface::label_box(const std::string& id, double k) const {
    auto back = m_content.get<Image>(id + "_back", "image");
    const Point c = m_content.get<Component::Position>(id + "_back", "position")->value();
    // The box uses the size factor `k` given, not the image's own scale.
    const double half_w = 0.25 * k * Config::interface_scale * back->width();
    const double half_h = 0.25 * k * Config::interface_scale * back->height();
    return {c.x() - half_w, c.y() - half_h, c.x() + half_w, c.y() + half_h};
}

Box Interface::image_box(const Image& image, const Point& at) {
    // The origin is multiplied by the image's own scale to find the top-left corner.
    const double x = at.x() - image.origin().x() * image.scale();
    const double y = at.y() - image.origin().y() * image.scale();
    return {x, y, x + image.width() * image.scale(), y + image.height() * image.scale()};
}

// Returns a position that follows `base`, shifted so the box `extent` (relative to base) stays
// inside `room`. `extent` is read at every evaluation, so a later change to that shared box takes
// effect.
std::shared_ptr<Component::Functional_position>
Interface::kept_inside(const std::string& entity, const std::string& component,
                       std::shared_ptr<Component::Position> base, std::shared_ptr<const Box> extent,
                       std::function<Box(const Box& placed)> room) const {
    auto function = [base, extent, room](const std::string&) {
        const Point p = base->value();
        const Box& e = *extent;
        // An empty extent leaves the base position as it is.
        if (e.xmin >= e.xmax && e.ymin >= e.ymax)
            return p;
        // across first: the room's height may depend on where the box then stands across
        const Box at{p.x() + e.xmin, p.y() + e.ymin, p.x() + e.xmax, p.y() + e.ymax};
        const Box across = room(at);
        const double dx = shift_into(at.xmin, at.xmax, across.xmin, across.xmax);
        const Box r = room({at.xmin + dx, at.ymin, at.xmax + dx, at.ymax});
        return Point(p.x() + dx, p.y() + shift_into(at.ymin, at.ymax, r.ymin, r.ymax));
    };
    return std::make_shared<Component::Functional_position>(entity, component, function, entity,
                                                            true);
}

Input_mode Interface::input_mode() const {
    auto mode = m_content.request<Component::Simple<Input_mode>>(
        Fast_access_component::INTERFACE_INPUT_MODE);
    // Without a stored input mode, MOUSE is assumed.
    return mode ? mode->value() : MOUSE;
}

double Interface::clock_time() const {
    auto clock = m_content.request<Component::Simple<double>>(Fast_access_component::CLOCK_TIME);
    // Without a clock component the time is 0.
    return clock ? clock->value() : 0.0;
}

} // namespace Orvane::System
