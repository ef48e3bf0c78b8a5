#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "core/LeadingDecimal.h"

namespace {

TEST(LeadingDecimalTest, TheRealIsTheLeadingNumberAndZeroWithoutOne)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"2.5", 2.5},        {"  -12.25 m", -12.25}, {"+7e2", 700.0}, {"1000.06", 1000.06},
        {".5", 0.5},         {"3,5", 3.0},           {"abc", 0.0},    {"", 0.0},
        {"- 4", 0.0},        {"\t8x", 8.0},          {"1e999", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(leadingReal(c.text), c.value) << c.text;
    EXPECT_EQ(leadingReal(nullptr), 0.0);
    EXPECT_TRUE(std::isinf(leadingReal("inf")));
    EXPECT_TRUE(std::isnan(leadingReal("nan")));
    EXPECT_EQ(leadingDecimal("  -42.9"), -42);
}

TEST(LeadingDecimalTest, TheRealIsReadInTheCLocaleWhateverTheUsersLocale)
{
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    const double point = leadingReal("2.5");
    const double comma = leadingReal("2,5");
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(point, 2.5);
    EXPECT_EQ(comma, 2.0);
}

} // namespace
