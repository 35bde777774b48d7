#pragma once

// The sample game's sources with one change an author might make, packed as orvane-pack packs
// them: how the engine tests meet a mistake, or a form the sample itself does not use.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Packages.h"
#include "Sample_data.h"

namespace Orvane::Test {

/// One change to a file of the sample game's sources: `from` becomes `to` in `file`; without
/// `from`, the file is renamed `to`.
struct Sample_change {
    const char* file;
    const char* from;
    const char* to;
};

/// Copies the sample game's sources into `scratch`/game, makes each change there in order (a
/// failure of the test when a `from` is not in its file) and packs the copy into
/// `scratch`/data: the packer's exit status and what it wrote to standard error; -1 when the
/// copy could not be made.
inline std::pair<int, std::string> pack_changed_sample(const std::filesystem::path& scratch,
                                                       const std::vector<Sample_change>& changes) {
    namespace fs = std::filesystem;
    const std::string stage = sample_stage();
    if (stage.empty()) {
        ADD_FAILURE() << "run through ctest";
        return {-1, ""};
    }
    const fs::path source = scratch / "game";
    fs::copy(stage, source, fs::copy_options::recursive);

    for (const Sample_change& change : changes) {
        const fs::path path = source / change.file;
        if (change.from == nullptr) {
            fs::rename(path, source / change.to);
            continue;
        }
        std::string text;
        {
            std::ifstream in(path, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        const std::size_t at = text.find(change.from);
        if (at == std::string::npos) {
            ADD_FAILURE() << change.from << " is not in " << change.file;
            return {-1, ""};
        }
        text.replace(at, std::string(change.from).size(), change.to);
        std::ofstream(path, std::ios::binary) << text;
    }
    return run_packer(source, scratch / "data", scratch);
}

/// The sample game packed with one change: in `file`, `from` becomes `to`; without `from`, the
/// file is renamed `to` (see above).
inline std::pair<int, std::string> pack_changed_sample(const std::filesystem::path& scratch,
                                                       const char* file, const char* from,
                                                       const char* to) {
    return pack_changed_sample(scratch, std::vector<Sample_change>{{file, from, to}});
}

} // namespace Orvane::Test
