#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "app/shell/Application.h"

namespace {

// Its own program: the application is made once, under a German user's locale.
TEST(ApplicationLocaleTest, NumbersUseTheCLocaleOnceTheApplicationExists)
{
    if (!setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    setlocale(LC_ALL, "C");
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    int argc = 1;
    char name[] = "brindlex";
    char* argv[] = {name, nullptr};
    Application app(argc, argv);

    char text[32];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    EXPECT_STREQ(text, "1.5");
    EXPECT_DOUBLE_EQ(std::strtod("2.25", nullptr), 2.25);
    EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STREQ(setlocale(LC_CTYPE, nullptr), "C");
    // The application did take the user's locale for the rest.
    EXPECT_STRNE(setlocale(LC_TIME, nullptr), "C");
}

} // namespace
