#include "Sdl_memory.h"

#if defined(__SANITIZE_ADDRESS__)

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>

#include <SDL.h>

namespace {

// Blocks from this size on are kept once freed, up to `kept_most` bytes in all.
constexpr std::size_t large = 64 * 1024;
constexpr std::size_t kept_most = std::size_t(64) << 20;

struct Blocks {
    std::mutex lock;
    std::unordered_map<void*, std::size_t> handed_out; // large blocks in use, by address
    std::multimap<std::size_t, void*> kept;            // large blocks freed, by size
    std::size_t kept_bytes = 0;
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
    if (const auto found = b.kept.find(size); found != b.kept.end()) {
        block = found->second;
        b.kept.erase(found);
        b.kept_bytes -= size;
    } else if (!(block = std::malloc(size))) {
        return nullptr;
    }
    b.handed_out[block] = size;
    return block;
}

void give_back(void* block) {
    if (!block)
        return;
    Blocks& b = blocks();
    {
        const std::lock_guard<std::mutex> hold(b.lock);
        if (const auto found = b.handed_out.find(block); found != b.handed_out.end()) {
            const std::size_t size = found->second;
            b.handed_out.erase(found);
            if (b.kept_bytes + size <= kept_most) {
                b.kept.emplace(size, block);
                b.kept_bytes += size;
                return;
            }
        }
    }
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
