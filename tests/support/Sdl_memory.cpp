#include "Sdl_memory.h"

#if defined(__SANITIZE_ADDRESS__)

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <list>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <SDL.h>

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

struct Blocks {
    std::mutex lock;
    std::unordered_map<void*, std::size_t> handed_out; // large blocks in use, by address
    std::list<Kept_block> kept;                         // large blocks freed, oldest first
    std::multimap<std::size_t, std::list<Kept_block>::iterator> kept_by_size;
    std::size_t kept_bytes = 0;

    void forget(std::multimap<std::size_t, std::list<Kept_block>::iterator>::iterator found) {
        kept_bytes -= found->first;
        kept.erase(found->second);
        kept_by_size.erase(found);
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
    const std::lock_guard<std::mutex> hold(b.lock);
    void* block = nullptr;
    if (const auto found = b.kept_by_size.find(size); found != b.kept_by_size.end()) {
        block = found->second->block;
        b.forget(found);
    } else if (!(block = std::malloc(size))) {
        return nullptr;
    }
    b.handed_out[block] = size;
    return block;
}

void give_back(void* block) {
    if (!block)
        return;
    std::vector<void*> freed;
    Blocks& b = blocks();
    {
        const std::lock_guard<std::mutex> hold(b.lock);
        const auto found = b.handed_out.find(block);
        if (found != b.handed_out.end() && found->second <= kept_most) {
            const std::size_t size = found->second;
            b.handed_out.erase(found);
            while (b.kept_bytes + size > kept_most) {
                const Kept_block oldest = b.kept.front();
                auto same = b.kept_by_size.lower_bound(oldest.size);
                while (same->second->block != oldest.block)
                    ++same;
                b.forget(same);
                freed.push_back(oldest.block);
            }
            b.kept.push_back({block, size});
            b.kept_by_size.emplace(size, std::prev(b.kept.end()));
            b.kept_bytes += size;
            block = nullptr;
        } else if (found != b.handed_out.end()) {
            b.handed_out.erase(found);
        }
    }
    for (void* oldest : freed)
        std::free(oldest);
    std::free(block);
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
        if (const auto found = b.handed_out.find(block); found != b.handed_out.end())
            had = found->second;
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
