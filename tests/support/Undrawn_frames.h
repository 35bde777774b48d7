#pragma once

// Frames whose pixels no test reads, run at a fraction of their cost.

#include <SDL.h>

#include <Orvane/Third_party/SDL.h>

namespace Orvane::Test {

/// While it lives, the renderer draws every frame into its top-left pixel alone: the software
/// renderer, which most of a headless frame's time goes to, then copies next to nothing. For
/// frames a test only runs through (the opening skipped before each play, a long wait watched
/// in the store): everything but the drawing runs as ever. The first frame after it ends is
/// drawn whole, so pixels read then are as always.
class Undrawn_frames {
  public:
    Undrawn_frames() {
        const SDL_Rect corner{0, 0, 1, 1};
        SDL_RenderSetClipRect(Third_party::SDL::m_renderer, &corner);
    }
    ~Undrawn_frames() { SDL_RenderSetClipRect(Third_party::SDL::m_renderer, nullptr); }
    Undrawn_frames(const Undrawn_frames&) = delete;
    Undrawn_frames& operator=(const Undrawn_frames&) = delete;
};

} // namespace Orvane::Test
