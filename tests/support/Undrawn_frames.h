#pragma once

// Frames whose pixels no test reads, run at a fraction of their cost.

#include <SDL.h>

#include <Orvane/Third_party/SDL.h>

namespace Orvane::Test {

/// While it lives, the renderer draws every frame into its top-left pixel alone: the software
/// renderer, which most of a headless frame's time goes to, then copies next to nothing. For
/// frames a test only runs through (the opening skipped before each play, a long wait watched
/// in the store, a whole play checked on the render list): everything but the drawing runs as
/// ever. When it ends the renderer draws as it did before (whole, or still into the one pixel
/// for an outer one), from the next frame on. It must end before the engine is torn down.
class Undrawn_frames {
  public:
    Undrawn_frames() : m_renderer(Third_party::SDL::m_renderer) {
        if (m_renderer == nullptr)
            return;
        m_was_clipped = SDL_RenderIsClipEnabled(m_renderer) == SDL_TRUE;
        if (m_was_clipped)
            SDL_RenderGetClipRect(m_renderer, &m_was);
        const SDL_Rect corner{0, 0, 1, 1};
        SDL_RenderSetClipRect(m_renderer, &corner);
    }
    ~Undrawn_frames() {
        if (m_renderer != nullptr)
            SDL_RenderSetClipRect(m_renderer, m_was_clipped ? &m_was : nullptr);
    }
    Undrawn_frames(const Undrawn_frames&) = delete;
    Undrawn_frames& operator=(const Undrawn_frames&) = delete;

  private:
    SDL_Renderer* m_renderer;
    bool m_was_clipped = false;
    SDL_Rect m_was{};
};

} // namespace Orvane::Test
