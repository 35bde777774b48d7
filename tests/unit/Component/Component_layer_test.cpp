// The component layer stands below the systems: no component source or header includes a
// system's header, so that a component is built, used and tested without any system.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Sample_data.h"

namespace {

namespace fs = std::filesystem;

TEST(Component_layer, IncludesNothingOfTheSystems) {
    const std::string root = Orvane::Test::source_folder();
    ASSERT_FALSE(root.empty()) << "run through ctest";
    std::vector<std::string> upward;
    std::size_t files = 0;
    for (const char* folder : {"src/Component", "include/Orvane/Component"})
        for (const auto& file : fs::recursive_directory_iterator(fs::path(root) / folder)) {
            if (!file.is_regular_file())
                continue;
            ++files;
            std::ifstream in(file.path());
            std::string line;
            while (std::getline(in, line))
                if (line.rfind("#include", 0) == 0 && line.find("System/") != std::string::npos)
                    upward.push_back(file.path().filename().string() + ": " + line);
        }
    EXPECT_GT(files, 0U);
    EXPECT_EQ(upward, std::vector<std::string>{});
}

} // namespace
