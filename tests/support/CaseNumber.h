#pragma once

#include <string>

#include <gtest/gtest.h>

// Names the cases of a parameterised test by their place in the table, so that a case whose
// parameter holds pointers keeps one name from the test listing to the test run.
struct CaseNumber {
    template <typename T>
    std::string operator()(const testing::TestParamInfo<T>& info) const
    {
        return "case" + std::to_string(info.index);
    }
};
