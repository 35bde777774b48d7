#pragma once

// The sample game's sources with one change an author might make, packed as orvane-pack packs
// them: how the engine tests meet a mistake, or a form the sample itself does not use.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <Orvane/Assets/Packaged_asset_manager.h>
#include <Packer/Package_writer.h>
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
///
/// Only the packages that hold a changed file (or a renamed file's new name) are packed anew,
/// from the copied sources of those packages alone; once the packer has succeeded, the others
/// are copied from the packed sample game (sample_data()), which orvane-pack made of the same
/// unchanged sources. The six packages are those the packer makes of the whole changed copy, at
/// a fraction of the time: a change to a YAML file leaves the pictures and sounds undecoded.
inline std::pair<int, std::string> pack_changed_sample(const std::filesystem::path& scratch,
                                                       const std::vector<Sample_change>& changes) {
    namespace fs = std::filesystem;
    const std::string stage = sample_stage();
    const std::string packed = sample_data();
    if (stage.empty() || packed.empty()) {
        ADD_FAILURE() << "run through ctest";
        return {-1, ""};
    }
    std::set<std::size_t> changed_packages;
    for (const Sample_change& change : changes) {
        changed_packages.insert(Packer::package_for(change.file));
        if (change.from == nullptr)
            changed_packages.insert(Packer::package_for(change.to));
    }
    const fs::path source = scratch / "game";
    for (const fs::directory_entry& item : fs::recursive_directory_iterator(stage)) {
        if (!item.is_regular_file())
            continue;
        const fs::path key = fs::relative(item.path(), stage);
        if (!changed_packages.count(Packer::package_for(key.generic_string())))
            continue;
        fs::create_directories((source / key).parent_path());
        fs::copy_file(item.path(), source / key);
    }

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
    auto packing = run_packer(source, scratch / "data", scratch);
    if (packing.first != 0)
        return packing;
    for (std::size_t id = 0; id < Packaged_asset_manager::packages.size(); ++id) {
        if (changed_packages.count(id))
            continue;
        const std::string name = std::string(Packaged_asset_manager::packages[id]) + ".data";
        std::error_code failed;
        fs::copy_file(fs::path(packed) / name, scratch / "data" / name,
                      fs::copy_options::overwrite_existing, failed);
        if (failed) {
            ADD_FAILURE() << "cannot copy " << packed << name << ": " << failed.message();
            return {-1, ""};
        }
    }
    return packing;
}

/// The sample game packed with one change: in `file`, `from` becomes `to`; without `from`, the
/// file is renamed `to` (see above).
inline std::pair<int, std::string> pack_changed_sample(const std::filesystem::path& scratch,
                                                       const char* file, const char* from,
                                                       const char* to) {
    return pack_changed_sample(scratch, std::vector<Sample_change>{{file, from, to}});
}

} // namespace Orvane::Test
