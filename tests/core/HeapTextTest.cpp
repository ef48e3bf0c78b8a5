#include "core/HeapText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr const char* kFallback = "Entity";

TEST(HeapTextTest, ASetTextIsItsOwnCopyAndAFixedTextIsTheTextItself)
{
    HeapText field;
    EXPECT_EQ(field.get(), nullptr);
    std::string source = "Tank";
    field.set(source.c_str());
    source = "Jeep";
    EXPECT_STREQ(field, "Tank");
    EXPECT_NE(field.get(), source.c_str());
    field.setFixed(kFallback);
    EXPECT_EQ(field.get(), kFallback);
    field.set(nullptr);
    EXPECT_EQ(field.get(), nullptr);
    field.setFixed(kFallback);
    field.reset();
    EXPECT_EQ(field.get(), nullptr);
}

TEST(HeapTextTest, SettingTheFieldFromItsOwnTextKeepsIt)
{
    HeapText field;
    field.set("Tank");
    field.set(field.get());
    EXPECT_STREQ(field, "Tank");
    field.copyOr(field.get(), kFallback);
    EXPECT_STREQ(field, "Tank");
}

TEST(HeapTextTest, CopyOrTakesTheFallbackItselfForNoTextOrTheSameText)
{
    const std::string same = kFallback;
    const struct {
        const char* text;
        const char* expected;
        bool fixed;
    } rows[] = {
        {nullptr, kFallback, true},
        {same.c_str(), kFallback, true},
        {"Truck", "Truck", false},
        {"", "", false},
        {"Entity2", "Entity2", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text ? row.text : "null");
        HeapText field;
        field.set("old");
        field.copyOr(row.text, kFallback);
        EXPECT_STREQ(field, row.expected);
        EXPECT_EQ(field.get() == kFallback, row.fixed);
        if (row.text) {
            EXPECT_NE(field.get(), row.text);
        }
    }
}

}  // namespace
