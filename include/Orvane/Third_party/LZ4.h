#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace Orvane::Third_party {

/// Decompresses one raw LZ4 block of `source_size` bytes into `destination`, which holds
/// `expected_size` bytes. Returns `expected_size`; any other outcome (a corrupt block, a block
/// of another size, sizes beyond what LZ4 accepts) is fatal: "LZ4 decompressed size differs from
/// expected (<result> != <expected_size>)", the result being negative for a corrupt block. When
/// `fail` is given, the message goes to it instead, and it ends the program (naming the block's
/// entry and package); it is called only then.
int lz4_decompress_buffer(const char* source, std::size_t source_size, char* destination,
                          std::size_t expected_size,
                          const std::function<void(const std::string&)>& fail = nullptr);

/// As lz4_decompress_buffer, but never fatal: whether the block gave exactly `expected_size`
/// bytes.
bool lz4_decompresses(const char* source, std::size_t source_size, char* destination,
                      std::size_t expected_size);

} // namespace Orvane::Third_party
