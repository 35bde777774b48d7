#pragma once

// Names for the cases of a parameterised test, made from their descriptions.

#include <cctype>
#include <string>

#include <gtest/gtest.h>

namespace Orvane::Test {

/// A test-name generator for INSTANTIATE_TEST_SUITE_P over cases with a `name` text: the
/// name with every character that is not a letter or a digit made "_".
struct Case_name {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& param) const {
        std::string name = param.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    }
};

} // namespace Orvane::Test
