#pragma once

// The sample game's opening scene, as the whole-engine tests run through it frame by frame.

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Content.h>
#include <Orvane/Keys.h>

#include "Fixed_step_engine.h"

namespace Orvane::Test {

/// Follows the opening scene frame by frame: whether a cutscene was seen, and whether the scene
/// has ended: IDLE after the cutscene, the start action over with nothing scheduled.
class Opening_watch {
  public:
    /// Looks at the store after a frame.
    void after_frame(Content& content) {
        const Status status =
            content.request<Component::Status>(Fast_access_component::GAME_STATUS)->value();
        m_was_cutscene = m_was_cutscene || status == Status::CUTSCENE;
        auto start = content.request<Component::Action>("start", "action");
        m_ended = m_was_cutscene && status == Status::IDLE && start && !start->on() &&
                  start->scheduled().empty();
    }
    bool was_cutscene() const { return m_was_cutscene; }
    bool ended() const { return m_ended; }

  private:
    bool m_was_cutscene = false;
    bool m_ended = false;
};

/// Runs the started engine, asking for a skip of the opening in frame 5, until the game waits
/// for the player: IDLE after the skip, the start action over. False when a frame fails or
/// that does not come within 1200 frames.
inline bool skip_opening_to_idle(Fixed_step_engine& engine) {
    Content& content = engine.content();
    auto status = content.request<Component::Status>(Fast_access_component::GAME_STATUS);
    for (int frame = 1; frame <= 1200; ++frame) {
        if (frame == 5)
            content.emit(Key::game_skip_cutscene);
        if (!engine.run())
            return false;
        auto start = content.request<Component::Action>("start", "action");
        if (frame > 5 && status->value() == Status::IDLE && start && !start->on())
            return true;
    }
    return false;
}

} // namespace Orvane::Test
