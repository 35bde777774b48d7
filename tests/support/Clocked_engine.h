#pragma once

// The engine on a clock that the test moves by hand.

#include <vector>

#include <Orvane/Engine.h>

#include "Manual_clock.h"

namespace Orvane::Test {

/// The engine with its real systems (a test replaces some in its own make_systems()) on a
/// Manual_clock: time moves only when the test moves `clock` or runs frames through
/// next_frame(), each a 60th of a second after the one before.
class Clocked_engine : public Engine {
  public:
    explicit Clocked_engine(std::vector<const char*> args = {"orvane"})
        : Engine(static_cast<int>(args.size()), const_cast<char**>(args.data())) {
        set_clock(clock.source(), clock.sleeper());
    }

    /// Runs the next frame at its 60th of a second; false when the game ended in it.
    bool next_frame() {
        clock.at_frame(++frames_run);
        return run();
    }
    /// Runs `count` frames; false when the game ended in one of them.
    bool run_frames(int count) {
        for (int i = 0; i < count; ++i)
            if (!next_frame())
                return false;
        return true;
    }

    Manual_clock clock;
    /// Frames run through next_frame().
    int frames_run = 0;
};

} // namespace Orvane::Test
