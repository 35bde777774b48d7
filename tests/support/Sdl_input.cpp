/*
 * Drives the engine from outside by pushing made-up SDL events into SDL's own queue and running
 * frames. For the object's lifetime, an event filter sets each queued event's timestamp to the
 * engine's clock time in milliseconds. Pointer targets are found by placing an entity's image
 * through the camera view, as the render list does, then scanning its drawn box for the pixel
 * nearest the middle that a click would hit and that no higher clickable image covers. The stamp
 * is refreshed after every frame run here, so events pushed between frames carry the time of the
 * frame just run.
 */
#include "Sdl_input.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/System/Base.h>
#include <Orvane/System/Graphic.h>
#include <Orvane/Utils/View.h>

namespace Orvane::Test {

Sdl_input::Sdl_input(Engine& engine) : m_engine(engine) {
    // The filter already in place is saved so the destructor can restore it; the stamp is taken
    // from the clock before the filter is installed, so the very first events already carry the
    // engine's time.
    SDL_GetEventFilter(&m_filter_before, &m_filter_data_before);
    follow_clock();
    SDL_SetEventFilter(&Sdl_input::stamp, this);
}

Sdl_input::~Sdl_input() { SDL_SetEventFilter(m_filter_before, m_filter_data_before); }

// Returning 1 keeps the event in the queue; only its timestamp is changed.
int Sdl_input::stamp(void* self, SDL_Event* event) {
    // SDL stamps an event as it is queued and then hands it to the filter, which may change it
    event->common.timestamp = static_cast<Sdl_input*>(self)->m_stamp;
    return 1;
}

void Sdl_input::follow_clock() {
    auto clock =
        m_engine.content().request<Component::Simple<double>>(Fast_access_component::CLOCK_TIME);
    // With no clock component yet the stamp is 0; negative times clamp to 0, and 2.5 s becomes
    // 2500 ms.
    const double now = clock ? clock->value() : 0.0;
    m_stamp = static_cast<Uint32>(std::max(0.0, now) * 1000.0);
}

// A failed ASSERT_EQ returns only from this helper; the calling test goes on with its next step.
void Sdl_input::push(SDL_Event& event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

void Sdl_input::key(SDL_Keycode key, bool pressed) {
    SDL_Event e{};
    e.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    // The scancode is derived from the keycode so that code reading either field sees the same
    // key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    push(e);
}

void Sdl_input::tap(SDL_Keycode k) {
    key(k, true);
    key(k, false);
}

void Sdl_input::mouse_button(Uint8 button, bool pressed, int x, int y) {
    SDL_Event e{};
    e.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    // Each press is reported as a single click; double clicks are left to the engine, which times
    // them from the stamps.
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    push(e);
}

void Sdl_input::mouse_motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    push(e);
}

void Sdl_input::touch(bool pressed, int x, int y) {
    SDL_Event e{};
    e.type = pressed ? SDL_FINGERDOWN : SDL_FINGERUP;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 1;
    // Finger positions are fractions of the world; adding 0.5 aims at the pixel's centre, so x = 0
    // in a world 1920 wide gives 0.5 / 1920.
    e.tfinger.x = (static_cast<float>(x) + 0.5f) / static_cast<float>(Config::world_width);
    e.tfinger.y = (static_cast<float>(y) + 0.5f) / static_cast<float>(Config::world_height);
    push(e);
}

namespace {

// An image that is on (and not left out for being bound to a menu page while none stands, or to
// play while one does), with the top-left corner and the scale the render list draws it at.
struct Placed {
    std::shared_ptr<Component::Image> image;
    Point corner;
    double drawn;
};

std::optional<Placed> placed(const Content& content, const std::string& entity) {
    auto image = content.request<Component::Image>(entity, "image");
    auto position = content.request<Component::Position>(entity, "position");
    // shown_now decides, given whether a menu page stands, whether the image is drawn at all.
    if (!image || !image->on() || !position ||
        !System::Graphic::shown_now(*image, System::Graphic::page_stands(content)))
        return std::nullopt;
    // place yields the top-left corner and the scale factor for this position, origin and image
    // scale, handled as interface or room.
    const auto [corner, drawn] = System::camera_view(content).place(
        position->value(), image->origin(), image->scale(), position->is_interface());
    return Placed{image, corner, drawn};
}

// Whether the screen pixel (x, y) shows a pixel of the placed image that a click would hit.
bool hits(const Placed& p, int x, int y) {
    // The corner is rounded and the size truncated, as in drawn_box, so both agree on the box.
    const int t = round(p.corner.x());
    const int v = round(p.corner.y());
    if (x < t || y < v || x >= t + int(p.drawn * p.image->width()) ||
        y >= v + int(p.drawn * p.image->height()))
        return false;
    // Images that are not pixel-perfect are hit anywhere in their box; pixel-perfect ones map the
    // screen pixel back to a picture pixel: with drawn 2 and x - t = 5, column xmin + 2.
    return p.image->collision() != Component::Collision_type::PIXEL_PERFECT ||
           p.image->is_target_inside(p.image->xmin() + int(std::floor((x - t) / p.drawn)),
                                     p.image->ymin() + int(std::floor((y - v) / p.drawn)));
}

} // namespace

std::optional<SDL_Rect> Sdl_input::drawn_box(const Content& content, const std::string& entity) {
    const auto p = placed(content, entity);
    if (!p)
        return std::nullopt;
    return SDL_Rect{round(p->corner.x()), round(p->corner.y()), int(p->drawn * p->image->width()),
                    int(p->drawn * p->image->height())};
}

std::optional<Point> Sdl_input::point_of(const Content& content, const std::string& entity,
                                         bool uncovered) {
    const auto p = placed(content, entity);
    if (!p)
        return std::nullopt;
    const auto& image = p->image;
    const double drawn = p->drawn;
    const int t = round(p->corner.x());
    const int v = round(p->corner.y());
    const int w = int(drawn * image->width());
    const int h = int(drawn * image->height());
    // what a click there would hit instead: clickable images drawn above
    std::vector<Placed> over;
    // Only images with a higher z that are on and clickable are gathered as possible covers.
    if (uncovered)
        for (const auto& [key, c] : content.components("image")) {
            auto other = Component::cast<Component::Image>(c);
            if (!other || other->entity() == entity || !other->on() ||
                other->collision() == Component::Collision_type::UNCLICKABLE ||
                other->z() <= image->z())
                continue;
            // An image is kept only when the image placed for its entity is this very component.
            if (auto q = placed(content, other->entity()); q && q->image == other)
                over.push_back(*q);
        }
    const bool by_pixel = image->collision() == Component::Collision_type::PIXEL_PERFECT;
    const double mx = t + w / 2.0;
    const double my = v + h / 2.0;
    std::optional<Point> best;
    double best_distance = std::numeric_limits<double>::max();
    // The scan is clipped to the world, so a box wholly out of view leaves best empty.
    for (int y = std::max(v, 0); y < std::min(v + h, Config::world_height); ++y) {
        for (int x = std::max(t, 0); x < std::min(t + w, Config::world_width); ++x) {
            if (by_pixel && !image->is_target_inside(
                                image->xmin() + int(std::floor((x - t) / drawn)),
                                image->ymin() + int(std::floor((y - v) / drawn))))
                continue;
            if (std::any_of(over.begin(), over.end(),
                            [&](const Placed& o) { return hits(o, x, y); }))
                continue;
            // The strict comparison keeps the first pixel found on ties, which is the topmost,
            // then the leftmost, in scan order.
            const double d = std::hypot(x - mx, y - my);
            if (d < best_distance) {
                best_distance = d;
                best = Point(x, y);
            }
        }
    }
    return best;
}

void Sdl_input::click_at(int x, int y) {
    // The motion comes first so that the pointer is already at (x, y) when the button goes down.
    mouse_motion(x, y);
    mouse_button(SDL_BUTTON_LEFT, true, x, y);
    mouse_button(SDL_BUTTON_LEFT, false, x, y);
}

void Sdl_input::touch_at(int x, int y) {
    touch(true, x, y);
    touch(false, x, y);
}

bool Sdl_input::hover_on(const std::string& entity) {
    const auto at = point_of(m_engine.content(), entity, true);
    if (at)
        mouse_motion(at->X(), at->Y());
    return at.has_value();
}

bool Sdl_input::click_on(const std::string& entity) {
    const auto at = point_of(m_engine.content(), entity, true);
    if (!at)
        return false;
    click_at(at->X(), at->Y());
    return true;
}

bool Sdl_input::touch_on(const std::string& entity) {
    // Without uncovered, the point chosen may lie under another clickable image.
    const auto at = point_of(m_engine.content(), entity);
    if (!at)
        return false;
    touch_at(at->X(), at->Y());
    return true;
}

void Sdl_input::window(SDL_WindowEventID event, int data1, int data2) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    push(e);
}

void Sdl_input::quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
}

void Sdl_input::run(int count) {
    // Once a frame returns false, m_ended stays set and later calls run nothing.
    for (int i = 0; i < count && !m_ended; ++i) {
        ++m_frames;
        m_ended = !m_engine.run();
        // Refreshing the stamp after the frame makes events pushed next carry that frame's time.
        follow_clock();
    }
}

bool Sdl_input::run_until(const std::function<bool(Content&)>& done, int budget) {
    for (int i = 0; i < budget && !m_ended; ++i) {
        ++m_frames;
        m_ended = !m_engine.run();
        follow_clock();
        // done is checked only after a frame, so a condition already true before the call still
        // costs one frame.
        if (done(m_engine.content()))
            return true;
    }
    return false;
}

} // namespace Orvane::Test
