/*
 * Runs the code-lock screen. A button click crops the pad picture to the pressed button, lays it
 * over that button, and schedules the flash to end. It then checks the entered code. A success
 * schedules a lock_quit signal and pushes LOCKED. When code_quit arrives, close_code_lock pops
 * that LOCKED and then the IN_CODE of the open screen, and the lock's own action is launched.
 * end_code_timers settles the lock timers still pending in the logic action, for example when
 * leaving the room.
 */
#include <memory>
#include <string>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Code.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Logic.h>
#include <Orvane/Utils/error.h>

namespace Orvane::System {

namespace {

/// How long a pressed button flashes, in seconds.
constexpr double flash_duration = 0.1;
/// How long a result picture stays, in seconds.
constexpr double result_duration = 0.5;
/// How long after a success the lock's screen closes, in seconds.
constexpr double quit_delay = 0.1;

} // namespace

// Each of the four signals is checked on its own, so several can be handled in one call.
void Logic::update_code() {
    if (receive(Key::code_button_clicked)) {
        auto code = m_content.get<Component::Code>(Key::game_code);
        const std::string lock = m_content.get<Component::Image>(Key::game_window)->entity();
        auto logic_action = m_content.get<Component::Action>(Key::logic_action);

        // The pad picture shows every button pressed: cropped to this one, it lies on it.
        auto flash = m_content.get<Component::Cropped>(Key::button(lock), "image");
        // The flash uses the button's rectangle from the code component. Its position is the
        // window origin plus the rectangle's minimum corner: a window at (100, 50) with xmin 20
        // and ymin 30 puts the flash at (120, 80).
        flash->crop(code->xmin(), code->xmax(), code->ymin(), code->ymax());
        const Point window = m_content.get<Component::Position>(lock, "position")->value();
        m_content.set<Component::Absolute_position>(
            Key::button(lock), "position",
            Point(window.x() + code->xmin(), window.y() + code->ymin()));
        flash->on() = true;
        // This is the signal that the "stop_flashing" branch below receives 0.1 s later.
        logic_action->schedule(now + flash_duration, Component::Action::Kind::lock_flash,
                               std::make_shared<Component::Signal>("code", "stop_flashing"));

        // Failure is tested before success, and both reset the code before their sound and
        // picture.
        if (code->failure()) {
            code->reset();
            emit(Key::code_play_failure);
            show_code_result("Code_failure");
        } else if (code->success()) {
            code->reset();
            emit(Key::code_play_success);
            show_code_result("Code_success");
            // The result picture stays up while the screen waits quit_delay before closing.
            solve_code_lock();
        } else {
            emit(Key::code_play_click);
        }
    }

    // The cheat solves the lock with no flash and no success picture.
    if (receive(Key::code_cheat)) {
        m_content.get<Component::Code>(Key::game_code)->reset();
        emit(Key::code_play_success);
        solve_code_lock();
    }

    if (receive("code", "stop_flashing")) {
        const std::string lock = m_content.get<Component::Image>(Key::game_window)->entity();
        m_content.get<Component::Image>(Key::button(lock), "image")->on() = false;
    }

    if (receive(Key::code_quit)) {
        // The lock's id is taken before the screen is closed, and its action is launched after.
        const std::string lock = m_content.get<Component::Code>(Key::game_code)->entity();
        close_code_lock();
        launch_action(m_content.get<Component::Action>(lock, "action"));
    }
}

void Logic::show_code_result(const std::string& picture) {
    // The chosen picture is set as the "Code_result" image. The lock_result entry holds this
    // component, so end_code_timers can find and remove it.
    auto result = m_content.set<Component::Image>(
        "Code_result", "image", m_content.get<Component::Image>(picture, "image"));
    result->on() = true;
    m_content.get<Component::Action>(Key::logic_action)
        ->schedule(now + result_duration, Component::Action::Kind::lock_result, result);
}

void Logic::solve_code_lock() {
    // The code_quit signal sent after quit_delay leads to close_code_lock through update_code.
    m_content.get<Component::Action>(Key::logic_action)
        ->schedule(now + quit_delay, Component::Action::Kind::lock_quit,
                   Component::make_at<Component::Signal>(Key::code_quit));
    auto game_status = status();
    ORVANE_CHECK(game_status, "Cannot find Game:status");
    // This LOCKED is the first of the two pops in close_code_lock.
    game_status->push(Status::LOCKED);
}

void Logic::close_code_lock() {
    emit(Key::interface_hide_window);
    m_content.get<Component::Code>(Key::game_code)->reset();
    remove(Key::code_hover_image, true);
    auto game_status = status();
    ORVANE_CHECK(game_status, "Cannot find Game:status");
    // The LOCKED of the success, then the IN_CODE of the open screen.
    game_status->pop();
    game_status->pop();
}

void Logic::end_code_timers() {
    // Requested, not fetched: with no logic action there is nothing to end.
    auto logic_action = m_content.request<Component::Action>(Key::logic_action);
    if (!logic_action)
        return;
    bool quit = false;
    for (const auto& [t, c, kind] : logic_action->scheduled()) {
        // Entries with no component or with time 0 are skipped.
        if (!c || t == 0)
            continue;
        if (kind == Component::Action::Kind::lock_result) {
            // The picture is removed only if the component stored under its key is still this one,
            // so a newer result image under the same key stays.
            if (m_content.request<Component::Base>(c->entity(), c->component()) == c)
                remove(c);
        } else if (kind == Component::Action::Kind::lock_flash) {
            // A lock kept across rooms would show its pad's flash again with its window.
            if (auto window = m_content.request<Component::Image>(Key::game_window))
                if (auto flash =
                        m_content.request<Component::Image>(Key::button(window->entity()), "image"))
                    flash->on() = false;
        } else if (kind == Component::Action::Kind::lock_quit) {
            quit = true;
        }
    }
    // Closed, but its action is not launched: the new room's entry action runs instead.
    if (quit)
        close_code_lock();
}

} // namespace Orvane::System
