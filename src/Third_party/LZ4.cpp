/*
 * Decompresses one LZ4 block into a buffer whose exact decompressed size is known in advance.
 * lz4_decompress_buffer reports a mismatch through an optional callback and then ORVANE_FAIL,
 * while lz4_decompresses only returns whether the block decompressed fully.
 */
#include <climits>
#include <string>

#include <lz4.h>

#include <Orvane/Third_party/LZ4.h>
#include <Orvane/Utils/error.h>

namespace Orvane::Third_party {

namespace {

// What LZ4 makes of the block: the bytes decompressed, negative for a corrupt block.
int lz4_block_result(const char* source, std::size_t source_size, char* destination,
                     std::size_t expected_size) {
    // LZ4 counts in int: larger blocks cannot be ours.
    if (source_size > INT_MAX || expected_size > INT_MAX)
        return -1;
    // The expected size is passed as the destination's capacity, so LZ4 never writes beyond it.
    return LZ4_decompress_safe(source, destination, static_cast<int>(source_size),
                               static_cast<int>(expected_size));
}

} // namespace

int lz4_decompress_buffer(const char* source, std::size_t source_size, char* destination,
                          std::size_t expected_size,
                          const std::function<void(const std::string&)>& fail) {
    const int result = lz4_block_result(source, source_size, destination, expected_size);
    // Success needs the exact size; a block that decompresses to fewer bytes counts as a failure.
    if (result >= 0 && static_cast<std::size_t>(result) == expected_size) [[likely]]
        return result;
    const std::string message = "LZ4 decompressed size differs from expected (" +
                                std::to_string(result) + " != " + std::to_string(expected_size) +
                                ")";
    // The callback, which may be empty, is handed the message first; ORVANE_FAIL follows in every
    // case.
    if (fail)
        fail(message);
    ORVANE_FAIL(message);
}

bool lz4_decompresses(const char* source, std::size_t source_size, char* destination,
                      std::size_t expected_size) {
    const int result = lz4_block_result(source, source_size, destination, expected_size);
    return result >= 0 && static_cast<std::size_t>(result) == expected_size;
}

} // namespace Orvane::Third_party
