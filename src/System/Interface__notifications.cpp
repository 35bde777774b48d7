#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <Orvane/Component/Image.h>
#include <Orvane/Component/Page.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Interface.h>
#include <Orvane/Utils/error.h>
#include <Orvane/Utils/integer.h>

namespace Orvane::System {

namespace {

using Component::Absolute_position;
using Component::Collision_type;
using Component::Image;
using Slot = Fast_access_component;

/// Where every banner's left edge stands on screen.
constexpr double banner_left = 20;
/// Widest a banner's background may be on screen: the view less a margin of 20 on each side.
constexpr double widest_banner = 1880;
/// Room left around a banner's star and text inside its pill, in the native pixels of the
/// banner's pictures.
constexpr int text_room = 20;
/// How opaque an achievement's banner is, and any other.
constexpr unsigned char achievement_alpha = 191;
constexpr unsigned char notice_alpha = 170;
/// Lowest a banner may be on screen over a menu page before it waits off the screen for room:
/// as high as a banner is drawn at the smallest interface size (4/6), so that it stays
/// readable.
constexpr double smallest_banner = 100 * 0.5 * 4 / 6.0;

/// The number n of a notification entity "Notification_<n>".
int banner_number(const std::string& entity) {
    const std::size_t underscore = entity.find('_');
    std::optional<int> n;
    if (underscore != std::string::npos)
        n = parse_int(std::string_view(entity).substr(underscore + 1));
    ORVANE_CHECK(n && *n >= 0, "Notification without a number: " + entity);
    return *n;
}

/// The scale of a banner's pictures outside a page: half the interface scale, or as wide as
/// the view lets it be.
double banner_scale(const Image& back) {
    return std::min(0.5 * Config::interface_scale, widest_banner / back.width());
}

/// The top of banner n's row outside a page at interface scale s: down from the top edge, or
/// up from the bottom edge in a cutscene.
int banner_row(int n, double s, bool cutscene) {
    const double y = cutscene ? Config::world_height - 20.0 * (n + 1) - 50 * s * (n + 1)
                              : 20.0 * (n + 1) + 50 * s * n;
    return int(y);
}

/// The drawing state every image of a banner shares.
void dress(Image& image, unsigned char alpha, double scale, int z) {
    image.on() = true;
    image.set_alpha(alpha);
    image.set_scale(scale);
    image.z() = z;
    image.set_collision(Collision_type::UNCLICKABLE);
}

/// Places the banner `entity` with its pill's top-left corner at (banner_left, top): the star
/// (if any) and the text inside the pill at the banner's scale.
void place_banner(Content& content, const std::string& entity, int top) {
    auto back = content.get<Image>(entity + "_back", "image");
    auto label = content.get<Image>(entity, "image");
    auto star = content.request<Image>(entity + "_star", "image");
    // native pixels from the pill's left edge, as the pill was made
    const int star_left =
        content.get<Image>(star ? Key::yellow_left_circle_image : Key::white_left_circle_image)
            ->width() +
        text_room;
    const int text_left = star ? star_left + star->width() + text_room : star_left;
    const double sb = back->scale();
    const double middle_y = top + 0.5 * back->height() * sb;
    content.set<Absolute_position>(entity + "_back", "position", Point(banner_left, top));
    if (star)
        content.set<Absolute_position>(
            entity + "_star", "position",
            Point(banner_left + sb * (star_left + 0.5 * star->width()), middle_y));
    content.set<Absolute_position>(
        entity, "position", Point(banner_left + sb * (text_left + 0.5 * label->width()), middle_y));
}

} // namespace

void Interface::build_notification(const std::string& entity, const std::string& text) {
    const double s = Config::interface_scale;
    const double t = m_content.value<Component::Simple<double>>(Slot::CLOCK_TIME);
    const bool achievement = receive(Key::notification_is_achievement(entity));
    const unsigned char alpha = achievement ? achievement_alpha : notice_alpha;
    const std::string star_entity = entity + "_star";
    const std::string back_entity = entity + "_back";

    m_content.set<Component::Simple<double>>(Key::notification_creation_time(entity), t);
    auto group = m_content.set<Component::Group>(entity, "group");
    const int n = banner_number(entity);

    auto label =
        m_content.set<Image>(entity, "image", m_content.get<Component::Font>(Key::interface_font),
                             achievement ? "443700" : "000000", text);
    label->set_relative_origin(0.5, 0.5);
    dress(*label, alpha, 0.5 * s, Config::TOPMOST);
    group->add(label);

    std::shared_ptr<Image> star;
    if (achievement) {
        star = m_content.set<Image>(star_entity, "image", m_content.get<Image>(Key::star_image));
        star->set_relative_origin(0.5, 0.5);
        dress(*star, alpha, 0.5 * s, Config::TOPMOST);
        group->add(star);
    }

    // the pill: a half-circle at each end of a rectangle that holds, with room around each,
    // the star (for an achievement) and the whole text
    auto left_end = m_content.get<Image>(achievement ? Key::yellow_left_circle_image
                                                     : Key::white_left_circle_image);
    auto right_end = m_content.get<Image>(achievement ? Key::yellow_right_circle_image
                                                      : Key::white_right_circle_image);
    // native pixels from the pill's left edge
    const int star_left = left_end->width() + text_room;
    const int text_left = star ? star_left + star->width() + text_room : star_left;
    const int middle = text_left + label->width() + text_room - left_end->width();
    auto back = achievement
                    ? join_label_back(back_entity, left_end, middle, right_end, 255, 240, 182)
                    : join_label_back(back_entity, left_end, middle, right_end, 255, 255, 255);
    back->origin() = Point(0, 0);
    dress(*back, alpha, 0.5 * s, Config::TOPMOST - 1);
    m_content.set(back);
    group->add(back);

    // a banner too wide for the view shrinks, with its text and star, to the widest one
    if (back->width() * back->scale() > widest_banner) {
        const double scale = banner_scale(*back);
        for (const auto& image : {back, label, star})
            if (image)
                image->set_scale(scale);
    }

    // rows by number: down from the top edge, or up from the bottom edge in a cutscene
    auto game_status = status();
    ORVANE_CHECK(game_status, "Cannot find Game:status");
    place_banner(m_content, entity, banner_row(n, s, game_status->is(Status::CUTSCENE)));
    bind_banner_in_row(entity);

    animate_label(entity, Animation_style::FADE, false, Point(0, 0));
}

void Interface::dress_banner(const std::string& entity, double scale, int top) {
    auto back = m_content.get<Image>(entity + "_back", "image");
    // one that stays as it stands is left alone, its fade-in going on
    if (back->on() && back->scale() == scale &&
        m_content.get<Component::Position>(entity + "_back", "position")->value() ==
            Point(banner_left, top))
        return;
    // a banner still fading in fades in again at its new size
    const bool fading = m_content.request<Component::Base>(entity, "animation") != nullptr;
    const unsigned char alpha =
        m_content.request<Image>(entity + "_star", "image") ? achievement_alpha : notice_alpha;
    m_content.get<Component::Group>(entity, "group")
        ->apply<Image>([&](const std::shared_ptr<Image>& image) {
            m_content.remove(image->entity(), "animation", true);
            image->set_scale(scale);
            image->set_alpha(alpha);
            image->on() = true;
        });
    if (fading)
        animate_label(entity, Animation_style::FADE, false, Point(0, 0));
    place_banner(m_content, entity, top);
}

void Interface::keep_banner_off(const std::string& entity) {
    m_content.get<Component::Group>(entity, "group")
        ->apply<Image>([](const std::shared_ptr<Image>& image) { image->on() = false; });
    // its time stands still from now on: the logic does not end it while it is kept off
    if (!m_content.request<Component::Base>(Key::notification_hidden(entity)))
        m_content.set<Component::Simple<double>>(Key::notification_hidden(entity), clock_time());
}

void Interface::let_banner_show(const std::string& entity) {
    auto hidden = m_content.request<Component::Simple<double>>(Key::notification_hidden(entity));
    if (!hidden)
        return;
    // its end comes later by the time it was kept off
    auto held =
        m_content.get_or_set<Component::Simple<double>>(Key::notification_held(entity), 0.0);
    held->set(held->value() + clock_time() - hidden->value());
    remove(hidden);
}

std::vector<std::pair<int, std::string>> Interface::banners_up() const {
    std::vector<std::pair<int, std::string>> up;
    for (const auto& [id, c] : m_content.components(Key::notification.component))
        if (id.component() == Key::notification.component &&
            m_content.request<Image>(c->entity(), "image"))
            up.emplace_back(banner_number(c->entity()), c->entity());
    std::sort(up.begin(), up.end());
    return up;
}

void Interface::banners_in_their_rows() {
    const double s = Config::interface_scale;
    auto game_status = status();
    ORVANE_CHECK(game_status, "Cannot find Game:status");
    for (const auto& [n, entity] : banners_up()) {
        let_banner_show(entity);
        auto back = m_content.get<Image>(entity + "_back", "image");
        dress_banner(entity, banner_scale(*back),
                     banner_row(n, s, game_status->is(Status::CUTSCENE)));
        bind_banner_in_row(entity);
    }
}

void Interface::bind_banner_in_row(const std::string& entity) {
    Component::Shown_over over = Component::Shown_over::ANYTHING;
    auto panel = m_content.request<Image>(Key::menu_background_image);
    auto panel_at = m_content.request<Component::Position>(Key::menu_background_position);
    if (panel && panel_at) {
        // where the panel stands whenever a page is shown, whether it is shown now or not
        const Box p = image_box(*panel, panel_at->value());
        const Box b =
            image_box(*m_content.get<Image>(entity + "_back", "image"),
                      m_content.get<Component::Position>(entity + "_back", "position")->value());
        if (b.xmin < p.xmax && p.xmin < b.xmax && b.ymin < p.ymax && p.ymin < b.ymax)
            over = Component::Shown_over::PLAY;
    }
    bind_label(entity, over);
}

void Interface::stack_banners_over_page(double panel_top) {
    const std::vector<std::pair<int, std::string>> up = banners_up();
    double natural_row = 0;
    for (const auto& [n, entity] : up) {
        auto back = m_content.get<Image>(entity + "_back", "image");
        natural_row = std::max(natural_row, back->height() * banner_scale(*back));
    }
    // rows down from the top edge, all above the panel; where not all fit as large as a banner
    // is drawn at the smallest interface size, the later ones wait, kept off the screen
    std::size_t rows = up.size();
    double row = 0;
    for (; rows > 0; --rows) {
        const double k = double(rows);
        row = std::min(natural_row, (panel_top - banner_left * (k + 1)) / k);
        if (row >= smallest_banner)
            break;
    }
    for (std::size_t i = 0; i < up.size(); ++i) {
        const std::string& entity = up[i].second;
        if (i >= rows) {
            keep_banner_off(entity);
            continue;
        }
        let_banner_show(entity);
        auto back = m_content.get<Image>(entity + "_back", "image");
        const double scale = std::min(banner_scale(*back), row / back->height());
        dress_banner(entity, scale, int(banner_left * double(i + 1) + row * double(i)));
        // above the panel: drawn whether the page is there or not
        bind_label(entity, Component::Shown_over::ANYTHING);
    }
}

void Interface::drop_banners_under_others() {
    const std::vector<std::pair<int, std::string>> up = banners_up();
    std::erase_if(m_going_banners, [&](const std::string& going) {
        auto back = m_content.request<Image>(going + "_back_old", "image");
        if (!back)
            return true; // its fade is over
        const Box box = image_box(
            *back, m_content.get<Component::Position>(going + "_back_old", "position")->value());
        for (const auto& [n, entity] : up) {
            auto shown = m_content.get<Image>(entity + "_back", "image");
            if (!shown->on())
                continue;
            const Box b = image_box(
                *shown, m_content.get<Component::Position>(entity + "_back", "position")->value());
            if (b.xmin < box.xmax && box.xmin < b.xmax && b.ymin < box.ymax && box.ymin < b.ymax) {
                drop_going_label(going);
                return true;
            }
        }
        return false;
    });
}

void Interface::update_notifications(const Page_record& page) {
    const bool new_room = signal(Key::game_in_new_room);
    // a skipped scene takes its notices with it: the page it leads to opens without them
    const bool skipped = receive(Key::notifications_end_at_once);
    const bool at_once = new_room || skipped;
    // a page standing over play, as the menu system's record tells it, compared with what
    // this system saw last
    const Page_follower::Change met = m_banners_page.follow(page);

    // the ended notifications leave the store after the walk
    std::vector<Content::Component_ptr> ended;
    bool changed = false;
    m_content.walk(Key::notification.component, [&](const Content::Component_ptr& c) {
        const std::string& entity = c->entity();
        if (new_room || receive(Key::end_notification(entity))) {
            // right after a room change or a skip the banner goes at once, without a fade
            delete_label(entity, !at_once);
            if (!at_once)
                m_going_banners.push_back(entity);
            changed = true;
            // an achievement ended before it was shown, or a banner's time kept off the screen,
            // leaves no mark on the slot's next notice
            for (const Component_key mark : {Key::notification_is_achievement,
                                             Key::notification_hidden, Key::notification_held})
                remove(mark(entity), true);
            ended.push_back(c);
            return;
        }
        if (m_content.request<Image>(entity, "image"))
            return; // up already
        auto notification = Component::cast<Component::Simple<std::string>>(c);
        ORVANE_CHECK(notification, "Cannot find " + entity + ":notification");
        build_notification(entity, notification->value());
        changed = true;
    });
    for (const auto& c : ended)
        remove(c);

    // over a menu page the banners stand in rows above its panel, laid out again whenever one
    // comes or goes or the panel moves; when it closes they go back to their own rows, and
    // those kept off for lack of room show
    if (page.stands) {
        auto panel = m_content.get<Image>(Key::menu_background_image);
        const double panel_top =
            m_content.get<Component::Position>(Key::menu_background_position)->value().y() -
            panel->origin().y() * panel->scale();
        if (met.opened || changed || panel_top != m_banners_panel_top)
            stack_banners_over_page(panel_top);
        m_banners_panel_top = panel_top;
    } else if (met.closed) {
        banners_in_their_rows();
        m_banners_panel_top = -1;
    }

    if (!m_going_banners.empty())
        drop_banners_under_others();

    // an end request for a notification that is not there is dropped
    std::erase_if(components(Key::end_notification.component), [](const auto& entry) {
        return entry.first.component() == Key::end_notification.component;
    });
}

} // namespace Orvane::System
