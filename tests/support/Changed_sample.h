#pragma once

// The sample game's sources with one change an author might make, packed as orvane-pack packs
// them: how the engine tests meet a mistake, or a form the sample itself does not use.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "Packages.h"
#include "Sample_data.h"

namespace Orvane::Test {

/// Copies the sample game's sources into `scratch`/game, replaces `from` by `to` in `file`
/// there (a failure of the test when `from` is not in it), or renames `file` to `to` when
/// `from` is null, and packs the copy into `scratch`/data: the packer's exit status and what it
/// wrote to standard error; -1 when the copy could not be made.
inline std::pair<int, std::string> pack_changed_sample(const std::filesystem::path& scratch,
                                                       const char* file, const char* from,
                                                       const char* to) {
    namespace fs = std::filesystem;
    const std::string stage = sample_stage();
    if (stage.empty()) {
        ADD_FAILURE() << "run through ctest";
        return {-1, ""};
    }
    const fs::path source = scratch / "game";
    fs::copy(stage, source, fs::copy_options::recursive);

    const fs::path path = source / file;
    if (from == nullptr) {
        fs::rename(path, source / to);
        return run_packer(source, scratch / "data", scratch);
    }
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::size_t at = text.find(from);
    if (at == std::string::npos) {
        ADD_FAILURE() << from << " is not in " << file;
        return {-1, ""};
    }
    text.replace(at, std::string(from).size(), to);
    std::ofstream(path, std::ios::binary) << text;
    return run_packer(source, scratch / "data", scratch);
}

} // namespace Orvane::Test
