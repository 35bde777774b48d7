/*
 * Carries out characters' per-frame animation requests. It drains queued command components
 * ("lookat", the stop and start requests, "pause", "set_state", "set_hidden", "set_visible") from
 * the content store and pushes each handled one onto m_to_remove. It advances timed "move" and
 * "rescale" interpolations and "path" walks, picks the walk sheet's row from the direction of
 * travel, and scales and layers the body, head and mouth sub-entities by ground-map depth or a
 * fixed z. It also plays step sounds and retargets the camera. Every path step ends by writing the
 * body position and then calling place_and_scale_character, so scale always follows position.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>

#include <Orvane/Component/Animation.h>
#include <Orvane/Component/Condition.h>
#include <Orvane/Component/GUI_animation.h>
#include <Orvane/Component/Ground_map.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Path.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Animation.h>
#include <Orvane/Utils/Clock.h>
#include <Orvane/Utils/geometry.h>
#include <Orvane/Utils/helpers.h>

namespace Orvane::System {

namespace {

/// Depth at which a character is drawn at scale 1.0.
constexpr double reference_depth = 3240;
/// Walking distance per animation frame at the reference depth, in scene pixels.
constexpr double reference_step = 34;
/// The camera follows the player once it walks closer than this to a side of the view.
constexpr int dead_zone = 480;

using Move = Component::Tuple<Point, Point, int, int, double, double>;
using Rescale = Component::Tuple<double, double, double, double>;

/// Progress of a timed request at time t; 1 when it takes no time (or less than none).
double request_progress(double t, double begin, double end) {
    // A request with no duration finishes at once, and the division below never sees zero. Nothing
    // clamps the result: with begin 2 and end 4, t 3 gives 0.5 and t 5 gives 1.5, so callers test
    // r > 1 themselves.
    if (end <= begin)
        return 1;
    return (t - begin) / (end - begin);
}

} // namespace

// A "lookat" command that is not a Position is neither handled nor queued for removal, so it stays
// in the store.
void Animation::handle_character_lookat(bool in_new_room) {
    m_content.walk("lookat", [&](const Content::Component_ptr& command) {
        auto target = Component::cast<Component::Position>(command);
        if (!target)
            return;
        const std::string& c = command->entity();
        m_to_remove.push_back(command);
        // a character without pictures (written without a skin) has nothing to turn
        if (!m_content.request<Component::Base>(c, "group")) {
            // Consumes the flag so it does not linger on a character that has nothing to scale.
            receive(c, "needs_rescale");
            return;
        }
        // receive is the first operand, so the flag is consumed even when in_new_room alone would
        // force the placement.
        if (receive(c, "needs_rescale") || in_new_room)
            place_and_scale_character(c);
        m_content.get<Component::Animation>(Key::body(c), "image");
        auto head = m_content.get<Component::Animation>(Key::head(c), "image");
        auto body_position = m_content.get<Component::Position>(Key::body(c), "position");
        m_content.get<Component::Position>(Key::head(c), "position");
        m_content.get<Component::Position>(Key::mouth(c), "position");

        // Only the sign of dx is used. For example, a target 40 px left of the body gives dx =
        // -40, which means face left.
        const double dx = target->value().x() - body_position->value().x();
        const bool walking = m_content.get<Component::Boolean>(c, "walking")->value();
        // A still character in the same room that already faces the target's side is left alone.
        // For example, dx = -40 with a head facing left gives (false == false), so the handler
        // returns.
        if (!in_new_room && !walking && (dx > 0) == head->faces_right())
            return;
        // Dropping the path stops a walk in progress, so the turn replaces the walk rather than
        // being overwritten by the next step.
        remove(c, "path", true);
        generate_random_idle_animation(c, dx > 0);
        place_and_scale_character(c);
    });
}

// Each of these handlers queues its command for removal after acting, whatever the outcome.
void Animation::handle_animation_stops() {
    m_content.walk("stop_talking", [&](const Content::Component_ptr& command) {
        const std::string& c = command->entity();
        // The head offset is optional, so it is reset only when it exists.
        if (auto offset = m_content.request<Component::Position>(Key::head_move(c), "position"))
            offset->set(Point(0, 0));
        auto head = m_content.get<Component::Animation>(Key::head(c), "image");
        generate_random_idle_head_animation(c, head->faces_right());
        m_to_remove.push_back(command);
    });
    m_content.walk("stop_walking", [&](const Content::Component_ptr& command) {
        const std::string& c = command->entity();
        // a character without pictures (no skin) never walks
        auto walking = m_content.request<Component::Boolean>(c, "walking");
        if (walking && walking->value()) {
            auto body = m_content.get<Component::Animation>(Key::body(c), "image");
            // The row of the first frame tells the walk direction: row 2 is the leftward sector of
            // walk_row. An empty frame list counts as row 0, so the character faces right.
            const int row = body->frames().empty() ? 0 : body->frames().front().y;
            // only a character walking left keeps facing left
            generate_random_idle_animation(c, row != 2);
            place_and_scale_character(c);
        }
        m_to_remove.push_back(command);
    });
    // An entity with a head is treated as a character and gets an idle body. Otherwise a plain
    // animation is switched off and its state dropped.
    m_content.walk("stop_animation", [&](const Content::Component_ptr& command) {
        const std::string& id = command->entity();
        if (auto head = m_content.request<Component::Animation>(Key::head(id), "image")) {
            generate_random_idle_body_animation(id, head->faces_right());
            remove(id, "animation", true);
        } else if (auto animation = m_content.request<Component::Animation>(id, "image")) {
            animation->on() = false;
            remove(id, "state", true);
        }
        // an item the game lacks, or one that is no animation: the step does nothing, as the
        // script's reader warned
        m_to_remove.push_back(command);
    });
}

// A "start_animation" command that carries a pose name targets a character. A command without a
// name starts a plain animation.
void Animation::handle_animation_starts() {
    m_content.walk("start_talking", [&](const Content::Component_ptr& command) {
        generate_random_mouth_animation(command->entity());
        m_to_remove.push_back(command);
    });
    m_content.walk("start_animation", [&](const Content::Component_ptr& command) {
        const std::string& id = command->entity();
        if (auto name = Component::cast<Component::Simple<std::string>>(command)) {
            // a character without pictures (no skin) has no pose to take
            if (!m_content.request<Component::Base>(id, "group")) {
                m_to_remove.push_back(command);
                return;
            }
            const std::string pose = name->value();
            generate_animation(id, pose);
            // The pose name is recorded in "animation", which "stop_animation" removes again.
            m_content.set<Component::Simple<std::string>>(id, "animation", pose);
        } else {
            auto animation = m_content.get<Component::Animation>(id, "image");
            animation->on() = true;
            animation->playing() = true;
            // its first frame shows for its whole duration
            m_started.insert(id);
        }
        m_to_remove.push_back(command);
    });
}

void Animation::handle_state_changes() {
    m_content.walk("pause", [&](const Content::Component_ptr& command) {
        m_content.get<Component::Animation>(command->entity(), "image")->playing() = false;
        m_to_remove.push_back(command);
    });
    m_content.walk("set_state", [&](const Content::Component_ptr& command) {
        // A "set_state" without a string value is only queued for removal.
        if (auto state = Component::cast<Component::Simple<std::string>>(command))
            m_content.get<Component::Simple<std::string>>(command->entity(), "state")
                ->set(state->value());
        m_to_remove.push_back(command);
    });
    // Every image in the group is switched off. The "is_hidden" signal then makes
    // set_move_animation keep the body off while the character walks.
    m_content.walk("set_hidden", [&](const Content::Component_ptr& command) {
        const std::string& id = command->entity();
        m_content.get<Component::Group>(id, "group")->apply<Component::Image>(
            [](const std::shared_ptr<Component::Image>& image) { image->on() = false; });
        emit(id, "is_hidden");
        m_to_remove.push_back(command);
    });
    m_content.walk("set_visible", [&](const Content::Component_ptr& command) {
        const std::string& id = command->entity();
        m_content.get<Component::Group>(id, "group")->apply<Component::Image>(
            [](const std::shared_ptr<Component::Image>& image) { image->on() = true; });
        // Consuming the signal undoes the one emitted by "set_hidden".
        receive(id, "is_hidden");
        m_to_remove.push_back(command);
    });
}

// Called for one animation at a time. Its entity name decides the effect: a mouth may nudge the
// head, and a walking body may play a step.
void Animation::handle_characters_headmove(std::shared_ptr<Component::Animation> animation) {
    const std::string& e = animation->entity();
    const std::size_t mouth = e.find("_mouth");
    // The character's name is the part of the entity name before "_mouth", and the offset changes
    // only when random_int returns 0.
    if (mouth != std::string::npos && random_int(0, 3) == 0) {
        const std::string c = e.substr(0, mouth);
        const double radius = m_content.value<Component::Simple<int>>(c, "head_move_radius", 4);
        const double angle = random_double(0, 2 * std::numbers::pi);
        // The offset is polar: a random angle and a length between half the radius and the full
        // radius. With the default radius 4, the head moves 2 to 4 px from rest.
        const double r = random_double(radius / 2, radius);
        m_content.get<Component::Position>(Key::head_move(c), "position")
            ->set(Point(r * std::cos(angle), r * std::sin(angle)));
    }
    if (e.find("_body") != std::string::npos &&
        m_content.get<Component::Boolean>(animation->character_entity(), "walking")->value())
        trigger_step_sounds(animation);
}

// Returns true when the player's path advanced this frame. Moves and rescales are driven purely by
// the clock, so a frame that comes late catches up.
bool Animation::handle_moves() {
    const double t =
        frame_time(m_content.value<Component::Simple<double>>(Fast_access_component::CLOCK_TIME));

    m_content.walk("move", [&](const Content::Component_ptr& c) {
        auto move = Component::cast<Move>(c);
        if (!move)
            return;
        const auto& [from, to, from_z, to_z, begin, end] = move->value();
        const double r = request_progress(t, begin, end);
        // Linear interpolation. For example, from (0,0) to (100,50) with begin 10, end 12 and t 11
        // gives r 0.5 and p (50,25); z is the rounded midpoint of from_z and to_z.
        Point p(to.x() * r + from.x() * (1 - r), to.y() * r + from.y() * (1 - r));
        int z = to_z;
        // Past the end, the point snaps to the target and z stays at to_z. At exactly r = 1 the
        // formula already gives the target.
        if (r > 1)
            p = to;
        else
            z = round(to_z * r + (1 - r) * from_z);
        m_content.get<Component::Position>(c->entity(), "position")->set(p);
        m_content.get<Component::Image>(c->entity(), "image")->z() = z;
    });

    m_content.walk("rescale", [&](const Content::Component_ptr& c) {
        auto rescale = Component::cast<Rescale>(c);
        if (!rescale)
            return;
        const auto& [from, to, begin, end] = rescale->value();
        const double r = request_progress(t, begin, end);
        // The same rule applies here: a scale request past its end holds the final scale.
        const double scale = r > 1 ? to : to * r + (1 - r) * from;
        m_content.get<Component::Image>(c->entity(), "image")->set_scale(scale);
    });

    bool moved = false;
    std::shared_ptr<Component::Simple<std::string>> player;
    m_content.walk("path", [&](const Content::Component_ptr& c) {
        auto path = Component::cast<Component::Path>(c);
        if (!path)
            return;
        const std::string& id = c->entity();
        // The "Debug" path is never walked or removed, but it still takes part in the player check
        // below. A path whose walk returns false has finished and is queued for removal.
        if (id != "Debug" && !compute_movement_from_path(path)) {
            m_to_remove.push_back(c);
            return;
        }
        // The player's name is looked up lazily, at most once per frame.
        if (!player)
            player = m_content.get<Component::Simple<std::string>>(Key::player_name);
        if (id == player->value()) {
            // the positional music follows the player
            emit(Key::music_adjust_mix);
            moved = true;
        }
    });
    return moved;
}

// Advances one frame's distance along the path. It returns true while the walker is still between
// waypoints, and false once the walk has ended.
bool Animation::compute_movement_from_path(const std::shared_ptr<Component::Path>& path) {
    const std::string& c = path->entity();
    m_content.get<Component::Boolean>(c, "walking")->set(true);
    m_content.get<Component::Animation>(Key::body(c), "image");
    m_content.get<Component::Animation>(Key::head(c), "image");
    m_content.get<Component::Animation>(Key::mouth(c), "image");
    auto body_position = m_content.get<Component::Position>(Key::body(c), "position");
    m_content.get<Component::Position>(Key::head(c), "position");
    m_content.get<Component::Position>(Key::mouth(c), "position");

    Point pos = body_position->value();
    auto map = ground_map_of(c);
    // at least a pixel: at depth 0 or below the walker would never arrive
    const double step_length =
        map ? std::max(1.0, reference_step * map->z_at_point(pos) / reference_depth)
            : reference_step;

    double step = step_length;
    bool going = false;
    bool exhausted = true;
    std::size_t& current = path->current();
    // an index at or past the end, an empty path included, is a walk already over
    while (current < path->size()) {
        const Point target = (*path)[current];
        if (pos == target) {
            ++current;
            continue;
        }
        Vector d = target - pos;
        const double length = d.length();
        // The waypoint is farther than the distance left, so the walker moves that distance along
        // the unit direction and the frame ends there.
        if (length > step) {
            d = d * (1 / length);
            pos = pos + d * step;
            set_move_animation(c, d);
            going = true;
            exhausted = false;
            break;
        }
        // The waypoint is within reach, so the walker lands on it.
        pos = target;
        if (current + 1 == path->size()) {
            // At the final waypoint the character idles facing the side of its last segment. going
            // stays false, so the caller removes the path.
            generate_random_idle_animation(c, d.x() > 0);
            exhausted = false;
            break;
        }
        // the rest of this frame's distance goes on along the next segment
        step -= length;
        ++current;
    }
    // The loop ran out without a break: the index was already past the end, or the remaining
    // waypoints equalled the position. The character idles facing the way its head already faces.
    if (exhausted) {
        auto head = m_content.get<Component::Animation>(Key::head(c), "image");
        generate_random_idle_animation(c, head->faces_right());
    }

    body_position->set(pos);
    place_and_scale_character(c);
    return going;
}

int Animation::walk_row(const Vector& direction) {
    // The angle is truncated to whole degrees and then brought into 0..359. For example, (-1,0)
    // gives 180, row 2; (0,1) gives 90, row 0; (0,-1) gives -90, which becomes 270, row 3.
    int a = static_cast<int>(std::atan2(direction.y(), direction.x()) * 180 / std::numbers::pi);
    a = (a + 360) % 360;
    // The sector within about 32 degrees of +x, on either side, is row 1. A truncated -32.5
    // becomes 328 and lands here.
    if (a <= 32 || a >= 327)
        return 1;
    if (a <= 146)
        return 0;
    if (a <= 212)
        return 2;
    return 3;
}

// Switches the character to a single walk sheet: the head and mouth go off, and the body loops
// over one row.
void Animation::set_move_animation(const std::string& id, const Vector& direction) {
    auto body = m_content.get<Component::Animation>(Key::body(id), "image");
    auto head = m_content.get<Component::Animation>(Key::head(id), "image");
    auto mouth = m_content.get<Component::Animation>(Key::mouth(id), "image");
    // A hidden character stays hidden while walking.
    body->on() = !signal(id, "is_hidden");
    // while walking the body sheet carries the whole character
    if (head->on()) {
        body->reset(true, 1);
        head->reset(true, 1);
        head->on() = false;
    }
    if (mouth->on()) {
        mouth->reset(true, 1);
        mouth->on() = false;
    }

    // Each column of the chosen row becomes one frame of duration 1, so the walk cycles through
    // the sheet's full width.
    const int row = walk_row(direction);
    const auto columns = static_cast<std::size_t>(body->width_subdiv());
    // a frame index past the new list would show nothing: back to the first frame
    if (body->current() >= columns)
        body->reset(false, 1);
    auto& frames = body->frames();
    frames.resize(columns);
    for (std::size_t j = 0; j < columns; ++j) {
        frames[j].x = static_cast<int>(j);
        frames[j].y = row;
        frames[j].duration = 1;
        // ticks spent under a longer duration would never reach 1 again
        if (frames[j].ticks >= 1)
            frames[j].ticks = 0;
    }
}

// Depth comes from the ground map at the body position unless the character has a fixed "z". A
// character without a group is skipped.
void Animation::place_and_scale_character(const std::string& id) {
    if (!m_content.request<Component::Base>(id, "group"))
        return;
    auto body = m_content.get<Component::Animation>(Key::body(id), "image");
    auto head = m_content.get<Component::Animation>(Key::head(id), "image");
    auto mouth = m_content.get<Component::Animation>(Key::mouth(id), "image");
    // The optional extra image on the character's own entity is scaled and layered one unit above
    // the sub-images.
    auto extra = m_content.request<Component::Image>(id, "image");
    const Point pos = m_content.get<Component::Position>(Key::body(id), "position")->value();
    auto map = ground_map_of(id);
    auto fixed = m_content.request<Component::Simple<int>>(id, "z");

    auto rescale = [&](double z) {
        body->rescale(z);
        head->rescale(z);
        mouth->rescale(z);
        if (extra)
            extra->rescale(z + 1);
    };
    if (!fixed && map) {
        rescale(map->z_at_point(pos));
        return;
    }
    // With a fixed z, the scale follows that z only when "z_rescaled" is present. Otherwise, as
    // without a map, the reference depth gives scale 1.0.
    const bool rescaled = fixed && m_content.request<Component::Base>(id, "z_rescaled");
    rescale(rescaled ? fixed->value() : reference_depth);
    if (fixed) {
        // A fixed z also sets the draw order of all three sub-images.
        body->z() = head->z() = mouth->z() = fixed->value();
        if (extra)
            extra->z() = fixed->value() + 1;
    }
}

// Columns 0 and 4 of the walk row are the frames that play a step, so the sound comes twice per
// cycle.
void Animation::trigger_step_sounds(const std::shared_ptr<Component::Animation>& body) {
    const int column = body->current_frame().x;
    if (column != 0 && column != 4)
        return;
    emit("Step", "play_sound");
    const std::string c = body->character_entity();
    const double x =
        m_content.get<Component::Position>(c, "position")->value().x() -
        m_content.value<Component::Position>(Fast_access_component::CAMERA_POSITION).x();
    // Panning comes from the character's x relative to the camera. At the view's left edge it is
    // 1, and one view width to the right it is 0.
    m_content.set<Component::Simple<double>>("Step", "panning", 1 - x / Config::world_width);
}

// Moves the camera only when the player's body enters a dead zone near either side of the view.
// The move is a one-second glide.
void Animation::update_camera_target() {
    auto background = m_content.request<Component::Image>(Key::background_image);
    if (!background)
        return;
    const std::string player = value<Component::Simple<std::string>>(Key::player_name);
    const int x =
        round(m_content.get<Component::Position>(Key::body(player), "position")->value().x());
    auto camera = m_content.request<Component::Position>(Fast_access_component::CAMERA_POSITION);
    ORVANE_CHECK(camera, "Cannot find Camera:position");
    const Point from = camera->value();

    int target = 0;
    // Near the left side, the target puts the player dead_zone pixels from the view's right edge,
    // but never past the room's left edge at 0.
    if (from.x() + dead_zone > x)
        target = std::max(0, x - (Config::world_width - dead_zone));
    else if (x > from.x() + (Config::world_width - dead_zone))
        // a room narrower than the view keeps the camera on its left edge
        target = std::max(0, std::min(x - dead_zone, background->width() - Config::world_width));
    else
        return;

    if (Component::cast<Component::GUI_animation>(
            m_content.request<Component::Base>(Key::camera_animation)))
        return; // a running glide is not retargeted
    // A glide to where the camera already is would be pointless.
    if (target == round(from.x()))
        return;
    const double now = m_content.value<Component::Simple<double>>(Fast_access_component::CLOCK_TIME);
    m_content.set<Component::GUI_position_animation>(Key::camera_animation, now, now + 1, camera,
                                                     Point(target, from.y()), false);
}

} // namespace Orvane::System
