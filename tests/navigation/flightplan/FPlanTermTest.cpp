// The path/terminator group of the flight-plan editor: its entries, the fields each code enables,
// the values shown in nmi, degrees and feet and stored back in metres and radians.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "FlightFixture.h"
#include "core/Ui.h"
#include "navigation/flightplan/FPlanEditor.h"
#include "navigation/rnav/RNavRecords.h"

namespace {

class FPlanTermTest : public ::testing::Test {
protected:
    FPlanTermTest()
    {
        // Set to 0 before the editor opens the plan, and put back by the destructor because the
        // flag is shared with other tests.
        startingUp = 0;
        plan = list.create(0, 0, "Route");
        plan->id = 7;
        editor.openItem(plan);
    }
    ~FPlanTermTest() override { startingUp = startedUp_; }

    FPlanList list;
    FlightPlan* plan = nullptr;
    FPlanEditor editor;

private:
    // The initialiser runs before the constructor's body, so this keeps the value from before the
    // body sets it to 0.
    int startedUp_ = startingUp;
};

TEST(FPlanTermEntries, TheBoxListsFourteenCodesInItsOwnOrder)
{
    const int codes[] = {PT_IF, PT_TF, PT_RF, PT_CF, PT_DF, PT_FC, PT_FD,
                         PT_FA, PT_CR, PT_VR, PT_PI, PT_HA, PT_HF, PT_HM};
    ASSERT_EQ(std::size(FPlanTerm::kEntries), std::size(codes));
    EXPECT_STREQ(FPlanTerm::kEntries[0], "IF (Initial Fix)");
    EXPECT_STREQ(FPlanTerm::kEntries[13], "HM (HF with manual term)");
    // Both directions have to agree entry by entry, because the box stores its index and the point
    // stores the code: a shifted entry would store another terminator than the one shown.
    for (int i = 0; i < FPlanTerm::kEntryCount; ++i) {
        EXPECT_EQ(FPlanEditor::termCodeOfText(FPlanTerm::kEntries[i]), codes[i]) << i;
        EXPECT_EQ(FPlanEditor::termIndexOfCode(codes[i]), i) << i;
    }
    EXPECT_EQ(FPlanEditor::termIndexOfCode(PT_DF), 4);
    EXPECT_EQ(FPlanEditor::termIndexOfCode(PT_HM), 13);
    // Codes without an entry give -1, which leaves the box unchosen.
    for (int code : {int(PT_CA), int(PT_VA), int(PT_FM), 99})
        EXPECT_EQ(FPlanEditor::termIndexOfCode(code), -1) << code;
    // The leading two letters decide, in either case, and the rest is ignored; a text that names
    // no code falls back to IF.
    EXPECT_EQ(FPlanEditor::termCodeOfText("hf (x)"), PT_HF);
    EXPECT_EQ(FPlanEditor::termCodeOfText(""), PT_IF);
    EXPECT_EQ(FPlanEditor::termCodeOfText("Choose..."), PT_IF);
}

TEST(FPlanTermEntries, EachCodeEnablesItsFieldsAndEveryTextIsEmptied)
{
    // Enabled fields as letters: Len, Agl, Rad, Alt, Position, Way.
    const struct {
        int code;
        bool holdingType;
        const char* enabled;
    } rows[] = {
        {PT_FD, false, "ARP"}, {PT_PI, false, "LAW"},  {PT_HA, false, "LARTW"}, {PT_HA, true, "T"},
        {PT_HF, true, ""},     {PT_HM, true, ""},      {PT_HF, false, "LARW"},  {PT_FA, false, "T"},
        {PT_CA, false, "T"},   {PT_RF, false, "PW"},   {PT_CF, false, "A"},     {PT_FC, false, "LA"},
        {PT_TF, false, ""},    {PT_IF, false, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(FlightPoint::codeText(row.code)) + (row.holdingType ? " holding" : ""));
        FPlanTerm term;
        // Filled first, so that the comparison with empty texts proves enableFor cleared them.
        term.texts = {"1", "2", "3", "4", "5", "6"};
        term.enableFor(row.code, row.holdingType);
        std::string enabled;
        // The letters are gathered in this fixed order, so the expected strings must keep it too:
        // L, A, R, T, P, W.
        for (const auto& [on, letter] : {std::pair{term.lengthOn, 'L'}, {term.angleOn, 'A'}, {term.radiusOn, 'R'},
                                         {term.altitudeOn, 'T'}, {term.positionOn, 'P'}, {term.wayOn, 'W'}})
            if (on)
                enabled += letter;
        EXPECT_EQ(enabled, row.enabled);
        EXPECT_EQ(term.texts, FPlanTermTexts{});
    }
}

TEST_F(FPlanTermTest, APointShowsItsTerminatorInPilotUnits)
{
    const struct {
        const char* what;
        int code;
        float bearing, altitude, radius;
        int way;
        const char* agl;
        const char* alt;
        const char* rad;
        int wayShown;
    } rows[] = {
        {"radians", PT_TF, 4.71f, 1524.0f, 1852.0f, 0, "270", "5000", "1.00", -1},
        {"degrees above 2 pi, feet", PT_RF, 270.0f, 600.0f, 0.0f, -1, "270", "600", "0.00", 0},
        {"right turn", PT_HF, 0.0f, 0.0f, 926.0f, 1, "0", "0", "0.50", 1},
        {"left hold", PT_HM, 0.0f, 0.0f, 0.0f, -1, "0", "0", "0.00", 0},
        {"no way on a course", PT_CF, 1.0f, 0.0f, 0.0f, -1, "57", "0", "0.00", -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        FlightPoint p(plan);
        p.terminator = row.code;
        p.termBearing = row.bearing;
        p.termAltitude = row.altitude;
        p.termRadius = row.radius;
        p.way = row.way;
        p.termDistance = 3704.0f;
        p.termPos = flatAt(47.5, -122.25);
        FPlanTerm term;
        term.show(p, nullptr);
        EXPECT_EQ(term.texts.agl, row.agl);
        EXPECT_EQ(term.texts.alt, row.alt);
        EXPECT_EQ(term.texts.rad, row.rad);
        EXPECT_EQ(term.texts.len, "2.00");
        EXPECT_EQ(term.texts.lat, "47.50000");
        EXPECT_EQ(term.texts.lon, "-122.25000");
        EXPECT_EQ(term.way, row.wayShown);
    }

    // A point taken from a holding shows the record's values as they stand, without conversion:
    // length 4.50 from the record, not the point's own distance of 1 m.
    FlightPoint hold(plan);
    hold.refKind = RNAV_HOLDING;
    hold.terminator = PT_HF;
    hold.way = -1;
    hold.termDistance = 1.0f;
    GeoRefHolding record{};
    record.legLength = 4.5f;
    record.inboundCourse = 137.0f;
    record.arcRadius = 1.25f;
    record.minAlt = 5000.0f;
    FPlanTerm term;
    term.show(hold, &record);
    EXPECT_EQ(term.texts.len, "4.50");
    EXPECT_EQ(term.texts.agl, "137");
    EXPECT_EQ(term.texts.rad, "1.25");
    EXPECT_EQ(term.texts.alt, "5000");
    EXPECT_EQ(term.way, FPlanTerm::kLeft);

    // For this leg show also writes to the point: its altitude of 100 is replaced by the
    // terminator's 600.
    FlightPoint leg(plan);
    leg.refKind = RNAV_PROC_LEG;
    leg.terminator = PT_CA;
    leg.termAltitude = 600.0f;
    leg.altitude = 100.0f;
    term.show(leg, nullptr);
    EXPECT_FLOAT_EQ(leg.altitude, 600.0f);
}

TEST_F(FPlanTermTest, TheBoxStoresTheTerminatorInMetresAndRadians)
{
    // Each call starts from an empty box and a fresh point, so a field left blank cannot inherit a
    // value. The returned pointer lives to the end of the full expression, long enough to copy a
    // member out.
    auto stored = [this](int index, const FPlanTermTexts& texts, int way = -1) {
        auto p = std::make_unique<FlightPoint>(plan);
        editor.box = {};
        editor.box.ident = "ALPHA";
        editor.box.alt = "100";
        editor.box.term.index = index;
        editor.box.term.texts = texts;
        editor.box.term.way = way;
        editor.storePoint(p.get());
        return p;
    };
    const int fa = FPlanEditor::termIndexOfCode(PT_FA);
    // For FA the altitude goes to the point itself as well: 3000 feet * 0.3048 = 914.4 m. A flight
    // level is not read in this field and stores 0.
    EXPECT_NEAR(stored(fa, {"", "", "", "3000", "", ""})->altitude, 914.4f, 1e-3);
    EXPECT_FLOAT_EQ(stored(fa, {"", "", "", "FL100", "", ""})->termAltitude, 0.0f);
    EXPECT_NEAR(stored(0, {"", "270", "", "", "", ""})->termBearing, 1.5 * std::numbers::pi, 1e-6);
    EXPECT_FLOAT_EQ(stored(0, {"2", "", "", "", "", ""})->termDistance, 3704.0f);
    EXPECT_FLOAT_EQ(stored(0, {"", "", "0.5", "", "", ""})->termRadius, 926.0f);
    // Degrees, minutes and seconds must give the same flat position as the decimal form: 30
    // minutes are 0.5 and 15 minutes 0.25 degrees.
    const WCoord dms = stored(0, {"", "", "", "", "N47:30:00", "W122:15:00"})->termPos;
    const WCoord decimal = stored(0, {"", "", "", "", "47.5", "-122.25"})->termPos;
    EXPECT_EQ(dms.kind, WC_XYZ);
    EXPECT_DOUBLE_EQ(dms.x, decimal.x);
    EXPECT_DOUBLE_EQ(dms.y, decimal.y);
    EXPECT_NEAR(dms.x, flatAt(47.5, -122.25).x, 1e-6);

    // A code without a box entry is stored as IF when the box stays empty.
    auto unlisted = std::make_unique<FlightPoint>(plan);
    unlisted->terminator = PT_CA;
    editor.box = {};
    editor.storePoint(unlisted.get());
    EXPECT_EQ(unlisted->terminator, PT_IF);

    // RF and the three holds turn right when no way is chosen, and left is stored as -1. TF and PI
    // store 0, PI even with left chosen.
    const struct {
        int code;
        int way; // the cb_wy entry, -1 unchosen
        int stored;
    } ways[] = {{PT_RF, -1, 1}, {PT_HA, -1, 1}, {PT_HF, -1, 1}, {PT_HM, -1, 1}, {PT_HM, FPlanTerm::kLeft, -1},
                {PT_TF, -1, 0}, {PT_PI, FPlanTerm::kLeft, 0}};
    for (const auto& row : ways)
        EXPECT_EQ(stored(FPlanEditor::termIndexOfCode(row.code), {}, row.way)->way, row.stored)
            << FlightPoint::codeText(row.code) << " " << row.way;
}

TEST_F(FPlanTermTest, AnUpdateWithoutEditsKeepsTheStoredTerminator)
{
    // The plan keeps its first point at IF: the point shown is the second.
    auto* first = new FlightPoint(plan);
    first->setName("START");
    plan->points.addElem(first, 0);
    auto* p = new FlightPoint(plan);
    p->setName("ALPHA");
    p->terminator = PT_HA;
    // Read back as feet, the unchanged text would store 800 * 0.3048 = 243.84 m, so storePoint has
    // to recognise a field nobody edited.
    p->termAltitude = 800.0f; // shown "800", which reads as feet
    p->termBearing = 300.0f;  // degrees above 2 pi
    // Shown in nmi with two decimals, 0.54, which would come back as 1000.08 m; the unedited
    // radius must stay exactly 1000.
    p->termRadius = 1000.0f;
    p->termPos = flatAt(47.5, -122.25);
    p->speed = 50;
    plan->points.addElem(p, 0);
    plan->renumber();
    editor.showPoint(p);
    EXPECT_EQ(editor.box.term.texts.alt, "800");
    EXPECT_EQ(editor.box.term.texts.agl, "300");
    EXPECT_TRUE(editor.box.term.altitudeOn);
    const WCoord at = p->termPos;
    editor.storePoint(p);
    EXPECT_FLOAT_EQ(p->termAltitude, 800.0f);
    EXPECT_FLOAT_EQ(p->termBearing, 300.0f);
    EXPECT_FLOAT_EQ(p->termRadius, 1000.0f);
    EXPECT_DOUBLE_EQ(p->termPos.x, at.x);

    editor.showPoint(p);
    // The edited field alone is converted, 900 feet to 274.32 m, while the bearing beside it keeps
    // its 300.
    editor.box.term.texts.alt = "900";
    editor.storePoint(p);
    EXPECT_NEAR(p->termAltitude, 900 * 0.3048, 1e-3);
    EXPECT_FLOAT_EQ(p->termBearing, 300.0f);
}

} // namespace
