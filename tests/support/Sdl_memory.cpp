#include "Sdl_memory.h"

#if defined(__SANITIZE_ADDRESS__)

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <list>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <sanitizer/asan_interface.h>

namespace {

// Blocks from this size on are kept once freed, up to `kept_most` bytes in all: past it, the
// blocks kept longest are freed first. A sanitized engine test's frames need a few hundred
// megabytes of surfaces (a full view's is 8 MB): a smaller store keeps too few of them.
constexpr std::size_t large = 64 * 1024;
constexpr std::size_t kept_most = std::size_t(256) << 20;

struct Kept_block {
    void* block;
    std::size_t size;
};

using Kept_list = std::list<Kept_block>;
using Kept_by_size = std::multimap<std::size_t, Kept_list::iterator>;

// A block in use is known by its address inverted, which LeakSanitizer does not take for a
// pointer: only the program's own pointers keep it alive, so one never freed is reported as
// leaked, at its whole size. Kept blocks are held by their address (the program freed them) and
// are poisoned, so that LeakSanitizer does not read stale pointers in them either.
std::uintptr_t hidden(const void* block) {
    return ~reinterpret_cast<std::uintptr_t>(block);
}

struct Blocks {
    std::mutex lock;
    std::unordered_map<std::uintptr_t, std::size_t> handed_out; // large blocks in use: sizes
    Kept_list kept;                                              // large blocks freed, oldest first
    Kept_by_size kept_by_size;
    std::unordered_map<void*, Kept_by_size::iterator> kept_at; // the same, by address
    std::size_t kept_bytes = 0;

    void forget(Kept_by_size::iterator found) {
        kept_bytes -= found->first;
        kept_at.erase(found->second->block);
        kept.erase(found->second);
        kept_by_size.erase(found);
    }

    // Takes a block that the program freed once already out of the store: freeing or resizing
    // it again is then reported by AddressSanitizer as it would be without the store.
    bool forget_kept(void* block) {
        const auto found = kept_at.find(block);
        if (found == kept_at.end())
            return false;
        forget(found->second);
        return true;
    }
};

// Never destroyed: SDL's audio thread may still free a block while the program ends.
Blocks& blocks() {
    static Blocks* const all = new Blocks;
    return *all;
}

void* take(std::size_t size) {
    if (size < large)
        return std::malloc(size);
    Blocks& b = blocks();
    void* block = nullptr;
    {
        const std::lock_guard<std::mutex> hold(b.lock);
        if (const auto found = b.kept_by_size.find(size); found != b.kept_by_size.end()) {
            block = found->second->block;
            b.forget(found);
        }
    }
    if (block)
        ASAN_UNPOISON_MEMORY_REGION(block, size);
    else if (!(block = std::malloc(size)))
        return nullptr;
    const std::lock_guard<std::mutex> hold(b.lock);
    b.handed_out[hidden(block)] = size;
    return block;
}

void give_back(void* block) {
    if (!block)
        return;
    std::vector<void*> freed;
    Blocks& b = blocks();
    std::size_t size = 0;
    {
        const std::lock_guard<std::mutex> hold(b.lock);
        if (const auto found = b.handed_out.find(hidden(block)); found != b.handed_out.end()) {
            size = found->second;
            b.handed_out.erase(found);
        } else if (b.forget_kept(block)) {
            // freed twice: free it once here, the second below is reported
            std::free(block);
        }
    }
    if (size == 0 || size > kept_most) {
        std::free(block);
        return;
    }
    // poisoned before it is kept: another thread may take it once it is in the store
    ASAN_POISON_MEMORY_REGION(block, size);
    {
        const std::lock_guard<std::mutex> hold(b.lock);
        while (b.kept_bytes + size > kept_most) {
            void* const oldest = b.kept.front().block;
            b.forget(b.kept_at.at(oldest));
            freed.push_back(oldest);
        }
        b.kept.push_back({block, size});
        b.kept_at.emplace(block, b.kept_by_size.emplace(size, std::prev(b.kept.end())));
        b.kept_bytes += size;
    }
    for (void* oldest : freed)
        std::free(oldest);
}

void* take_zeroed(std::size_t count, std::size_t size) {
    if (size != 0 && count > std::size_t(-1) / size)
        return nullptr;
    void* block = take(count * size);
    if (block)
        std::memset(block, 0, count * size);
    return block;
}

void* take_again(void* block, std::size_t size) {
    if (!block)
        return take(size);
    std::size_t had = 0;
    {
        Blocks& b = blocks();
        const std::lock_guard<std::mutex> hold(b.lock);
        if (const auto found = b.handed_out.find(hidden(block)); found != b.handed_out.end())
            had = found->second;
        else if (b.forget_kept(block))
            // resized after it was freed: free it here, the resize below is reported
            std::free(block);
    }
    if (had == 0)
        return std::realloc(block, size);
    void* moved = take(size);
    if (!moved)
        return nullptr;
    std::memcpy(moved, block, had < size ? had : size);
    give_back(block);
    return moved;
}

} // namespace

void Orvane::Test::reuse_sdl_large_blocks() {
    SDL_SetMemoryFunctions(take, take_zeroed, take_again, give_back);
}

#else

void Orvane::Test::reuse_sdl_large_blocks() {}

#endif
