// The play driver: a play's steps run in order on the engine, frame by frame, each waiting for
// what it needs; the frames, waits, keys and screenshots here, the pointer's and the
// controller's steps and the checks at the end in the sources beside it.

#include "Play.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>

#include <SDL.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Locale.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Keys.h>
#include <Orvane/Third_party/SDL.h>
#include <Packer/Package_writer.h>

#include "Play__player.h"
#include "support/Throw_on_fatal.h"

namespace Orvane::Play {

namespace {

/// Frames a step waits for what it needs, unless it says "within <frames>".
constexpr int default_budget = 900;
/// Frames the status must stay idle for a wait on it: a script may lock the game again a frame
/// after it let it go.
constexpr int idle_frames = 10;

/// The value of a component as the waits compare it: strings as they are, numbers printed,
/// the status by the name of its top entry, an action as "on" or "off", another component as
/// "present".
std::optional<std::string> value_text(const Content& c, std::string_view e, std::string_view n) {
    // Each request answers only for its own type, so the first type that matches picks the form.
    if (auto s = c.request<Text>(e, n))
        return s->value();
    if (auto i = c.request<Component::Simple<int>>(e, n))
        return std::to_string(i->value());
    if (auto b = c.request<Component::Simple<bool>>(e, n))
        return b->value() ? "true" : "false";
    if (auto s = c.request<Component::Status>(e, n))
        return status_name(s->value());
    if (auto a = c.request<Component::Action>(e, n))
        return a->on() ? "on" : "off";
    // An image is tried before Base, so it reads on or off rather than "present".
    if (auto image = c.request<Component::Image>(e, n))
        return image->on() ? "on" : "off";
    // Base is tried last, so any other component reads "present". nullopt means the entity has no
    // such component, which is what a wait for "absent" needs.
    if (c.request<Component::Base>(e, n))
        return "present";
    return std::nullopt;
}

} // namespace

Status top(const Content& c) { return c.get<Component::Status>(Key::game_status)->value(); }

// Falls back to the untranslated line when there is no locale table or the table has no entry for
// it.
std::string translated(const Content& c, const std::string& line) {
    auto table = c.request<Component::Locale>(Key::game_locale);
    const std::string* found = table ? table->request(line) : nullptr;
    return found ? *found : line;
}

// Seeds a false entry for every "check notified <id>". note_banners then updates only these ids,
// and check() can use at() on each of them.
Player::Impl::Impl(Engine& e, const Script& s, Hooks h)
    : engine(e), script(s), hooks(std::move(h)) {
    for (const Step& c : script.checks)
        if (c.words[1] == "notified")
            notified[c.words[2]] = false;
}

// On failure, leaves in waited_for what the step still needs, so a failing step can report it.
std::optional<Point> Player::Impl::view_of(const std::string& id) {
    auto view = content().request<Component::Position>(id, "view");
    if (!view) {
        waited_for = id + " in the room";
        return std::nullopt;
    }
    // A Fatal_check raised while computing the view is caught here. The step then keeps waiting,
    // with the missing part named, instead of stopping.
    try {
        const Test::Throwing_fatal_checks named;
        return view->value();
    } catch (const Test::Fatal_check& missing) {
        waited_for = "the view of " + id + ", which needs what is missing: " + missing.what();
        return std::nullopt;
    }
}

// Banners are noted after every frame, so one that shows only for a few frames is still seen.
void Player::Impl::after_frame() {
    note_banners();
    if (hooks.after_frame)
        hooks.after_frame(content(), input.frames());
}

// Stops early once the game has ended. Each frame is followed by after_frame.
void Player::Impl::run(int count) {
    for (int i = 0; i < count && !input.ended(); ++i) {
        input.run(1);
        after_frame();
    }
}

// Checks done before each frame, for up to budget + 1 checks and budget frames. For example, a
// budget of 0 checks once and runs no frame. On failure, waited_for names the target and notes if
// the game ended.
bool Player::Impl::until(const std::function<bool()>& done, int budget, const std::string& what) {
    for (int i = 0; i <= budget; ++i) {
        if (done())
            return true;
        if (input.ended() || i == budget)
            break;
        run(1);
    }
    waited_for = what + (input.ended() ? " (the game ended)" : "");
    return false;
}

// The last two words "within N" set the budget. At least three words are needed, so "wait idle
// within 60" gives 60 and anything else gives 900.
int Player::Impl::budget_of(const Step& s) const {
    const auto& w = s.words;
    if (w.size() >= 3 && w[w.size() - 2] == "within")
        return to_int(w.back());
    return default_budget;
}

bool Player::Impl::top_is(Status s) { return top(content()) == s; }

// Reads the position of "<player name>_body". It gives a default Point when that body has no
// position.
Point Player::Impl::player_at() {
    const std::string player = content().value<Text>(Key::player_name, std::string());
    auto body = content().request<Component::Position>(player + "_body", "position");
    return body ? body->value() : Point();
}

// True only when the list of active objects exists and holds the id.
bool Player::Impl::listed(const Content& c, const std::string& id) {
    auto list = c.request<Names>(Key::interface_active_objects);
    return list &&
           std::find(list->value().begin(), list->value().end(), id) != list->value().end();
}

bool Player::Impl::wait(const Step& s) {
    const auto& w = s.words;
    const int budget = budget_of(s);
    if (w[1] == "idle") {
        // Any frame that is not idle resets the count, so the wait needs 11 checks in a row that
        // show IDLE.
        int idle = 0;
        return until(
            [&] {
                idle = top_is(Status::IDLE) ? idle + 1 : 0;
                return idle > idle_frames;
            },
            budget, "the game to be idle");
    }
    if (w[1] == "status") {
        const Status want = status_named(w[2]).value();
        return until([&] { return top_is(want); }, budget, "the status " + w[2]);
    }
    if (w[1] == "menu")
        return until(
            [&] {
                return top_is(Status::IN_MENU) &&
                       content().value<Text>(Key::game_current_menu, std::string()) == w[2];
            },
            budget, "the menu page " + w[2]);
    if (w[1] == "reach")
        return until([&] { return listed(content(), w[2]); }, budget, w[2] + " within reach");
    if (w[1] == "room")
        return until(
            [&] {
                // game_new_room must also be gone, so a room only counts once the switch into it
                // has finished.
                return content().value<Text>(Key::game_current_room, std::string()) == w[2] &&
                       !content().request<Component::Base>(Key::game_new_room);
            },
            budget, "the room " + w[2]);
    const std::size_t colon = w[1].find(':');
    const std::string entity = w[1].substr(0, colon);
    const std::string component = w[1].substr(colon + 1);
    const std::string& want = w[2];
    return until(
        [&] {
            const auto value = value_text(content(), entity, component);
            // "absent" is met when no component answers. "present" is met by any value at all.
            if (want == "absent")
                return !value.has_value();
            return value.has_value() && (*value == want || want == "present");
        },
        budget, w[1] + " to be " + want);
}

bool Player::Impl::key(const std::string& name) {
    // Underscores become blanks for SDL_GetKeyFromName, so "left_shift" is looked up as "left
    // shift".
    std::string spaced = name;
    std::replace(spaced.begin(), spaced.end(), '_', ' ');
    const SDL_Keycode code = SDL_GetKeyFromName(spaced.c_str());
    if (code == SDLK_UNKNOWN) {
        waited_for = "a key named \"" + spaced + "\"";
        return false;
    }
    // One frame is run after the tap, so the engine handles the key before the next step.
    input.tap(code);
    run(1);
    return true;
}

bool Player::Impl::screenshot(const std::string& name) {
    // With no screenshot folder set, the step does nothing and succeeds.
    if (screenshots.empty())
        return true;
    constexpr int w = 1920;
    constexpr int h = 1080;
    std::vector<unsigned char> full(std::size_t(w) * h * 4);
    SDL_Rect view{0, 0, w, h};
    if (SDL_RenderReadPixels(Third_party::SDL::m_renderer, &view, SDL_PIXELFORMAT_ABGR8888,
                             full.data(), w * 4) != 0) {
        waited_for = std::string("the frame read back: ") + SDL_GetError();
        return false;
    }
    // each pixel of the half-size shot is the mean of four; the stage is opaque
    Packer::Image shot{w / 2, h / 2, std::vector<unsigned char>(std::size_t(w / 2) * (h / 2) * 4)};
    // Only the three color channels are averaged. The sum of the 2 x 2 block is rounded to the
    // nearest value, so 0+0+1+1=2 gives (2+2)/4=1.
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w / 2; ++x)
            for (int k = 0; k < 3; ++k) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += full[(std::size_t(2 * y + dy) * w + std::size_t(2 * x + dx)) *
                                        4 + std::size_t(k)];
                shot.pixels[(std::size_t(y) * (w / 2) + std::size_t(x)) * 4 + std::size_t(k)] =
                    static_cast<unsigned char>((sum + 2) / 4);
            }
    // Alpha is at index 3 of every pixel (3, 7, 11...) and is set fully opaque.
    for (std::size_t i = 3; i < shot.pixels.size(); i += 4)
        shot.pixels[i] = 255;
    std::filesystem::create_directories(screenshots);
    Packer::write_png(screenshots + "/" + name + ".png", shot);
    return true;
}

// Dispatches on the first word. An unknown verb fails the step.
bool Player::Impl::perform(const Step& s) {
    const auto& w = s.words;
    const std::string& verb = w[0];
    if (verb == "frames") {
        run(to_int(w[1]));
        return true;
    }
    if (verb == "key")
        return key(w[1]);
    if (verb == "click" || verb == "touch" || verb == "hover" || verb == "hold")
        return pointer_step(s);
    if (verb == "press")
        return press(w[1]);
    if (verb == "select")
        return select(s);
    if (verb == "wait")
        return wait(s);
    if (verb == "screenshot")
        return screenshot(w[1]);
    return false;
}

Player::Player(Engine& engine, const Script& script, Hooks hooks)
    : m_impl(std::make_unique<Impl>(engine, script, std::move(hooks))) {
    // A controller is attached only when the script gives name, vendor and product. The two
    // numbers become Uint16 ids.
    if (script.controller.size() == 3)
        m_impl->pad = std::make_unique<Test::Virtual_controller>(
            script.controller[0], static_cast<Uint16>(to_int(script.controller[1])),
            static_cast<Uint16>(to_int(script.controller[2])));
}

Player::~Player() = default;

int Player::frames() const { return m_impl->input.frames(); }

Outcome Player::play() {
    Outcome outcome = play_steps();
    // detached before the engine's teardown closes SDL's controllers under it
    m_impl->pad.reset();
    return outcome;
}

Outcome Player::play_steps() {
    Impl& p = *m_impl;
    // The folder is copied when play starts, so set_screenshot_folder must be called before
    // play().
    p.screenshots = m_screenshots;
    for (const Step& s : p.script.steps) {
        if (p.hooks.before_step)
            p.hooks.before_step(s);
        if (p.input.ended())
            return {2, p.script.path + ":" + std::to_string(s.line) + ": the game ended before \"" +
                           s.text + "\""};
        // Cleared for each step, so a failure message names only what this step waited for.
        p.waited_for.clear();
        if (!p.perform(s))
            return {2, p.script.path + ":" + std::to_string(s.line) + ": \"" + s.text +
                           "\" waited " + "in vain for " + p.waited_for + " (frame " +
                           std::to_string(p.input.frames()) + ", status " +
                           status_name(top(p.content())) + ")"};
    }
    // After the last step, the game gets up to default_budget frames to end by itself. An empty
    // Outcome has status 0.
    if (!p.until([&] { return p.input.ended(); }, default_budget, "the game to end"))
        return {2, p.script.path + ": the play is over but the game did not end (frame " +
                       std::to_string(p.input.frames()) + ")"};
    return {};
}

} // namespace Orvane::Play
