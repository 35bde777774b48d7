#pragma once

namespace Orvane::Test {

/// Under AddressSanitizer, hands SDL an allocator that keeps its large freed blocks for a later
/// block of the same size, up to 256 MB of them (past it, those kept longest are freed first);
/// elsewhere does nothing. Call it first thing in main, before SDL allocates. AddressSanitizer
/// maps every large block afresh and unmaps it once freed, and SDL's software renderer makes a
/// surface for each scaled copy of each frame: a sanitized test spent a third of its time
/// faulting those pages in (a quarter more with 64 MB kept). The blocks still come from the
/// sanitized malloc, so a write past one is still reported; a kept block is poisoned until it is
/// handed out again, so that a use after SDL_free is reported ("use-after-poison" in the freed
/// block), as is freeing it twice; a block never freed is reported as leaked, at its whole size.
void reuse_sdl_large_blocks();

} // namespace Orvane::Test
