// The projection question without its window: the items, the labels by system, the openings
// and the answer read from the fields.

#include <gtest/gtest.h>

#include <string>

#include "editors/terrain/AskProjection.h"

namespace {

TEST(AskProjectionTest, TheAnswerStartsUnknownAndEachOpeningSetsItsKind)
{
    AskProjection ask;
    EXPECT_EQ(ask.projection.kind, 99);
    EXPECT_EQ(ask.projection.zone, 24);
    EXPECT_EQ(ask.projection.hemisphere, 'N');
    EXPECT_EQ(ask.projection.x, 0.0);
    // The item's position is not the kind: kind 1 is item 4 and kind 99 is item 0. A kind without
    // an item, such as 7, gives -1 but is still kept in the projection.
    const struct {
        int kind;
        int item;
    } rows[] = {{99, 0}, {0, 1}, {1, 4}, {2, 2}, {3, 3}, {7, -1}};
    for (const auto& row : rows) {
        EXPECT_EQ(ask.open(row.kind), row.item) << row.kind;
        EXPECT_EQ(ask.projection.kind, row.kind);
    }
}

TEST(AskProjectionTest, TheLabelsNameTheCoordinatesOfTheSystem)
{
    const struct {
        int item;
        const char* x;
        const char* y;
        bool utm;
    } rows[] = {{0, "X", "Y", false},       {1, "X", "Y", false},        {4, "X", "Y", false},
                {2, "Latitude", "Longitude", false}, {3, "Easting", "Northing", true}};
    for (const auto& row : rows) {
        const AskProjection::Labels labels = AskProjection::labelsOf(row.item);
        EXPECT_STREQ(labels.x, row.x) << AskProjection::kItems[row.item].text;
        EXPECT_STREQ(labels.y, row.y);
        EXPECT_EQ(labels.utm, row.utm);
    }
    // Without an item there are no label texts at all, so the pointers are null and not empty
    // strings.
    const AskProjection::Labels none = AskProjection::labelsOf(-1);
    EXPECT_EQ(none.x, nullptr);
    EXPECT_FALSE(none.utm);
}

TEST(AskProjectionTest, OkReadsTheFieldsLeniently)
{
    // Fields are given as item, zone, hemisphere, x and y. Leading numbers count, so "7abc" gives
    // 7, "45:30:00" gives 45 and "abc" gives 0. Zone and hemisphere are taken for UTM, item 3; the
    // Lat-Lon case types 33 and South and still ends with 24 and N.
    const struct {
        const char* name;
        AskProjection::Fields fields;
        int kind;
        int zone;
        char hemisphere;
        double x, y;
    } rows[] = {
        {"UTM south", {3, "33", "South", "500000", "4649776"}, 3, 33, 'S', 500000, 4649776},
        {"UTM zone text", {3, "7abc", "North", "1.5e3", " 2"}, 3, 7, 'N', 1500, 2},
        {"Lat-Lon reads the leading number", {2, "33", "South", "45:30:00", "-7.25"}, 2, 24, 'N', 45, -7.25},
        {"no number reads 0", {1, "", "North", "abc", ""}, 0, 24, 'N', 0, 0},
        {"unknown", {0, "", "North", "0", "0"}, 99, 24, 'N', 0, 0},
        {"ECEF", {4, "", "North", "6378137", "0"}, 1, 24, 'N', 6378137, 0},
        {"no item keeps kind 0", {-1, "", "", "5", "6"}, 0, 24, 'N', 5, 6},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AskProjection ask;
        // Opened with 99, so a kind of 0 afterwards must have been set by the answer. With item -1
        // the coordinates are read all the same.
        ask.open(99);
        ask.answer(row.fields);
        EXPECT_EQ(ask.projection.kind, row.kind);
        EXPECT_EQ(ask.projection.zone, row.zone);
        EXPECT_EQ(ask.projection.hemisphere, row.hemisphere);
        EXPECT_DOUBLE_EQ(ask.projection.x, row.x);
        EXPECT_DOUBLE_EQ(ask.projection.y, row.y);
        EXPECT_EQ(ask.projection.z, 0.0);
    }
}

} // namespace
