// The navigation display settings without their window: the records loaded and stored, the
// zoom check, the entry change and the highlighting of a kind.

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/MessageRecorder.h"
#include "database/MainHooksRecorder.h"
#include "navigation/rnav/RNavDb.h"
#include "navigation/rnav/RNavSettingsDialog.h"

namespace {

// Gives each test a database with default settings and a dialog opened on it. Tests act as the
// window would: they write to dialog.fields and call the dialog's methods. The recorders are
// declared before the database and the dialog, so they are built first and destroyed last and can
// take every repaint and message in between.
class RNavSettingsDialogTest : public ::testing::Test {
protected:
    // Opening only connects the dialog to the database; fields are loaded later, when a test calls
    // showOn().
    void SetUp() override
    {
        db.settings.reset();
        dialog.open(&db);
    }
    // The window shown on an entry (none: -1).
    void showOn(int entry)
    {
        // Sets the entry directly instead of through chooseEntry(), so nothing is stored for the
        // entry that was shown before. Unsaved fields are simply replaced by show().
        dialog.fields.entry = entry;
        dialog.show();
    }
    // The index is that of the stored record, not of the entry in the list: Airports is entry 0
    // but record 3.
    RNavDisplay& record(int index) { return db.settings.displays[index]; }
    // Needs a navaid container, so a navaid must have been added first; the marks come in list
    // order.
    std::vector<std::int16_t> navaidMarks() const
    {
        std::vector<std::int16_t> marks;
        for (const GeoRefNavaid* navaid : db.geoRef()->navaids)
            marks.push_back(navaid->link.highlight);
        return marks;
    }

    MainHooksRecorder hooks;
    MessageRecorder messages;
    RNavDb db;
    RNavSettingsDialog dialog;
};

// Entries are listed in another order than the records are stored, so the mapping between them is
// checked row by row.
TEST_F(RNavSettingsDialogTest, EachEntryEditsItsRecordAndHighlightsItsKind)
{
    const struct {
        const char* name;
        int record;
        RNavKind kind;
    } rows[] = {{"Airports", 3, RNAV_AIRPORT},      {"Waypoints", 1, RNAV_WAYPOINT}, {"Navaids", 0, RNAV_NAVAID},
                {"Holdings", 2, RNAV_HOLDING},      {"Enroutes", 4, RNAV_ENROUTE},   {"SIDs", 5, RNAV_SID},
                {"STARs", 6, RNAV_STAR},            {"Approaches", 7, RNAV_APPROACH}, {"Runways", 8, RNAV_RUNWAY},
                {"FIR/UIRs", 9, RNAV_REGION},       {"Restricted Areas", 10, RNAV_RESTRICT}};
    // Rows are indexed by entry below, so a table of another length has to stop the test here.
    ASSERT_EQ(std::size(rows), kRNavDisplayEntries.size());
    for (int entry = 0; entry < kRNavDisplays; ++entry) {
        SCOPED_TRACE(rows[entry].name);
        EXPECT_STREQ(kRNavDisplayEntries[entry].name, rows[entry].name);
        EXPECT_EQ(kRNavDisplayEntries[entry].kind, rows[entry].kind);
        // Each record gets its own number, 40 for the first entry up to 50 for the last, so the
        // text shown proves which record was loaded.
        record(rows[entry].record).textZoom = static_cast<std::int16_t>(40 + entry);
        showOn(entry);
        EXPECT_EQ(dialog.current, &record(rows[entry].record));
        EXPECT_EQ(dialog.fields.textZoom, std::to_string(40 + entry));
    }
}

// An entry of -1 is replaced by 1, Waypoints, and the field is updated to match. The default
// waypoint record uses a bitmap, so its file name is visible as well.
TEST_F(RNavSettingsDialogTest, ShowingWithNoEntryChosenChoosesWaypoints)
{
    showOn(-1);
    EXPECT_EQ(dialog.fields.entry, 1);
    EXPECT_EQ(dialog.current, &record(DSP_WAYPOINTS));
    EXPECT_TRUE(dialog.displayShown);
    EXPECT_EQ(dialog.fields.filename, "wpt.tga");
    EXPECT_TRUE(dialog.fields.useBitmap);
}

// Zooms are shown with one decimal, scales with two, thresholds and widths as whole numbers. The
// text size is shown in hundredths, so 8 stands for 0.08.
TEST_F(RNavSettingsDialogTest, TheDefaultsShowInTheirForms)
{
    showOn(3);
    const RNavSettingsFields& f = dialog.fields;
    EXPECT_EQ(f.zoomFrom, "1.0");
    EXPECT_EQ(f.zoomTo, "20.0");
    EXPECT_EQ(f.scaleFrom, "0.20");
    EXPECT_EQ(f.scaleTo, "1.00");
    EXPECT_EQ(f.textZoom, "10");
    EXPECT_EQ(f.textSize, "8");
    EXPECT_EQ(f.lineWidth, "1");
    EXPECT_FALSE(f.useBitmap);
    EXPECT_EQ(f.filename, "");
}

// Edits one thing per row, presses OK and looks at the record, to pin down how text becomes a
// number, a flag or a bounded string.
TEST_F(RNavSettingsDialogTest, FieldsAreStoredAsTheRecordKeepsThem)
{
    // 6 + 110 + 4 = 120 characters, of which the record keeps the first 99. The other path is only
    // 50 long and fits, but its base name of 40 is cut to 29.
    const std::string longPath = "icons/" + std::string(110, 'p') + ".tga";
    const std::string longName = "icons/" + std::string(40, 'n') + ".tga";
    // Unreadable text counts as 0, a tail after the digits is ignored, and 99999 is limited to
    // 32767 rather than wrapped round. Stroked text also selects font 0, other text font 4. The
    // bitmap's name is the path without folder and extension: icons/ndb.tga gives ndb.
    const struct {
        const char* what;
        std::function<void(RNavSettingsFields&)> edit;
        std::function<void(const RNavDisplay&)> check;
    } rows[] = {
        {"a size of 12", [](RNavSettingsFields& f) { f.textSize = "12"; },
         [](const RNavDisplay& d) { EXPECT_FLOAT_EQ(d.textSize, 0.12f); }},
        {"a zoom that is no number", [](RNavSettingsFields& f) { f.zoomFrom = "abc"; },
         [](const RNavDisplay& d) { EXPECT_EQ(d.zoomFrom, 0.0f); }},
        {"a number with a tail", [](RNavSettingsFields& f) { f.textZoom = "12x"; },
         [](const RNavDisplay& d) { EXPECT_EQ(d.textZoom, 12); }},
        {"a threshold beyond 16 bits", [](RNavSettingsFields& f) { f.textZoom = "99999"; },
         [](const RNavDisplay& d) { EXPECT_EQ(d.textZoom, 32767); }},
        {"stroked", [](RNavSettingsFields& f) { f.stroked = true; },
         [](const RNavDisplay& d) { EXPECT_EQ(d.font, 0); EXPECT_EQ(d.stroked, 1); }},
        {"not stroked", [](RNavSettingsFields& f) { f.stroked = false; },
         [](const RNavDisplay& d) { EXPECT_EQ(d.font, 4); EXPECT_EQ(d.stroked, 0); }},
        {"a path of a folder", [](RNavSettingsFields& f) { f.filename = "icons/ndb.tga"; },
         [](const RNavDisplay& d) { EXPECT_STREQ(d.bitmap.file, "icons/ndb.tga"); EXPECT_STREQ(d.bitmap.name, "ndb"); }},
        {"a path of 120 characters", [&](RNavSettingsFields& f) { f.filename = longPath; },
         [&](const RNavDisplay& d) { EXPECT_EQ(std::string(d.bitmap.file), longPath.substr(0, 99)); }},
        {"a long base name", [&](RNavSettingsFields& f) { f.filename = longName; },
         [](const RNavDisplay& d) { EXPECT_EQ(std::string(d.bitmap.name), std::string(29, 'n')); }},
        {"the modes and colours", [](RNavSettingsFields& f) {
             f.symbolMode = 3; f.textMode = 2; f.altSymbol = 7; f.symbolColor = 0xFF; f.textColor = 0xFF0000;
             f.useBitmap = true; },
         [](const RNavDisplay& d) {
             EXPECT_EQ(d.symbolMode, 3); EXPECT_EQ(d.textMode, 2); EXPECT_EQ(d.altSymbol, 7);
             EXPECT_EQ(d.symbolColor, 0xFF); EXPECT_EQ(d.textColor, 0xFF0000); EXPECT_EQ(d.useBitmap, 1); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Resetting before showing matters: showOn() loads the fields from the record, so an edit
        // of the previous row would otherwise return.
        db.settings.reset();
        showOn(0);
        row.edit(dialog.fields);
        EXPECT_TRUE(dialog.ok());
        row.check(record(DSP_AIRPORTS));
    }
}

// The nearest float to 0.12 lies slightly below it, so cutting off the decimals could show 11.
// 0.125 is exact and gives 12.5, which must become 13.
TEST_F(RNavSettingsDialogTest, TheTextSizeShowsAsHundredthsRoundedHalfUp)
{
    showOn(0);
    dialog.fields.textSize = "12";
    ASSERT_TRUE(dialog.ok());
    showOn(0);
    EXPECT_EQ(dialog.fields.textSize, "12");
    record(DSP_AIRPORTS).textSize = 0.125f;
    showOn(0);
    EXPECT_EQ(dialog.fields.textSize, "13");
}

// In this locale the decimal sign is a comma, yet the fields keep the point: "5,5" is read as 5,
// up to the comma, and "7.5" is read and shown in full.
TEST_F(RNavSettingsDialogTest, NumbersAreReadTheSameInAGermanLocale)
{
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    showOn(0);
    dialog.fields.zoomFrom = "5,5";
    dialog.fields.zoomTo = "7.5";
    const bool valid = dialog.ok();
    showOn(0);
    const std::string shown = dialog.fields.zoomTo;
    // The locale applies to the whole process, so it is put back before the checks and the results
    // are copied beforehand; a locale left set would reach later tests.
    std::setlocale(LC_ALL, "C");
    EXPECT_TRUE(valid);
    EXPECT_EQ(record(DSP_AIRPORTS).zoomFrom, 5.0f);
    EXPECT_EQ(shown, "7.5");
}

// Equal limits are refused too. The upper one becomes the lower plus 1, 5.0 to 6.0, in the record
// and in the field, and the user gets a warning while the call returns false.
TEST_F(RNavSettingsDialogTest, AZoomFromNotBelowZoomToIsCorrectedAndRefused)
{
    showOn(2);
    dialog.fields.zoomFrom = "5.0";
    dialog.fields.zoomTo = "5.0";
    EXPECT_FALSE(dialog.ok());
    EXPECT_EQ(record(DSP_NAVAIDS).zoomTo, 6.0f);
    EXPECT_EQ(dialog.fields.zoomFrom, "5.0");
    EXPECT_EQ(dialog.fields.zoomTo, "6.0");
    EXPECT_EQ(messages.shown("error"), std::vector<std::string>{"Warning|Minimum zoom must be less than Maximum"});

    // Apply refuses the same way and neither repaints; a valid one repaints.
    dialog.fields.zoomTo = "4.0";
    // After this refusal the zoom fields are not edited again, yet the next apply() passes, so the
    // correction must have reached them.
    EXPECT_FALSE(dialog.apply());
    EXPECT_EQ(hooks.repaints, 0);
    dialog.fields.scaleFrom = "3.0";
    dialog.fields.scaleTo = "1.0";
    EXPECT_TRUE(dialog.apply());
    EXPECT_EQ(hooks.repaints, 1);
    EXPECT_EQ(record(DSP_NAVAIDS).scaleFrom, 3.0f) << "the scale range is not checked";
    // One warning came from ok() and one from apply(); the accepted call adds none.
    EXPECT_EQ(messages.of("error").size(), 2u);
}

// Leaving an entry stores its fields, closing the window does not. The order matters: loading
// first would overwrite the edit before it was saved.
TEST_F(RNavSettingsDialogTest, AnEntryChangeStoresTheEntryLeftBeforeLoadingTheNext)
{
    showOn(2);
    dialog.fields.textZoom = "33";
    dialog.chooseEntry(1);
    EXPECT_EQ(record(DSP_NAVAIDS).textZoom, 33);
    EXPECT_EQ(dialog.current, &record(DSP_WAYPOINTS));
    EXPECT_EQ(dialog.fields.textZoom, "10");
    // Cancel: the window closes without storing the waypoint's edit.
    dialog.fields.textZoom = "44";
    dialog.close();
    EXPECT_EQ(record(DSP_WAYPOINTS).textZoom, 10);
    EXPECT_EQ(record(DSP_NAVAIDS).textZoom, 33);
}

// Which controls are usable follows from the fields and the entry at the moment enabling() is
// called, with no storing needed in between.
TEST_F(RNavSettingsDialogTest, TheEnablingRulesFollowTheFields)
{
    // A bitmap frees the file name and locks altSymbol, and the reverse without one. The zoom
    // range and the text threshold open only when symbols or texts, respectively, are shown on
    // zoom. Scaling depends on the entry, which is why entries 8 and 9 differ under the same
    // symbol mode.
    const struct {
        const char* what;
        int entry;
        std::function<void(RNavSettingsFields&)> set;
        RNavSettingsEnabling expected;
    } rows[] = {
        {"bitmap", 1, [](RNavSettingsFields& f) { f.useBitmap = true; }, {true, false, false, false, true, false}},
        {"no bitmap", 1, [](RNavSettingsFields& f) { f.useBitmap = false; }, {false, true, false, false, true, false}},
        {"stroked", 4, [](RNavSettingsFields& f) { f.stroked = true; }, {false, true, true, false, false, false}},
        {"symbols on zoom", 8, [](RNavSettingsFields& f) { f.symbolMode = kRNavOnZoom; },
         {false, true, false, true, true, false}},
        {"symbols on zoom, no scaling", 9, [](RNavSettingsFields& f) { f.symbolMode = kRNavOnZoom; },
         {false, true, false, true, false, false}},
        {"texts on zoom", 10, [](RNavSettingsFields& f) { f.textMode = kRNavOnZoom; },
         {false, true, false, false, false, true}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        showOn(row.entry);
        row.set(dialog.fields);
        const RNavSettingsEnabling on = dialog.enabling();
        EXPECT_EQ(on.filename, row.expected.filename);
        EXPECT_EQ(on.altSymbol, row.expected.altSymbol);
        EXPECT_EQ(on.strokeSizes, row.expected.strokeSizes);
        EXPECT_EQ(on.zoomRange, row.expected.zoomRange);
        EXPECT_EQ(on.scaleLabels, row.expected.scaleLabels);
        EXPECT_EQ(on.textZoom, row.expected.textZoom);
    }
    std::vector<bool> scaled;
    for (int entry = 0; entry < kRNavDisplays; ++entry) {
        showOn(entry);
        scaled.push_back(dialog.enabling().scaleLabels);
    }
    // Scaling is offered for entries 0 to 3 and 8, that is airports, waypoints, navaids, holdings
    // and runways.
    EXPECT_EQ(scaled, (std::vector<bool>{true, true, true, true, false, false, false, false, true, false, false}));
}

// Choosing kRNavOnSelect for the symbols carries the text mode along; another mode, here 3, leaves
// it as it was.
TEST_F(RNavSettingsDialogTest, SymbolsOnSelectShowTheirTextsOnSelect)
{
    showOn(0);
    dialog.chooseSymbolMode(3);
    EXPECT_EQ(dialog.fields.textMode, 0);
    dialog.chooseSymbolMode(kRNavOnSelect);
    EXPECT_EQ(dialog.fields.textMode, kRNavOnSelect);
}

// Highlighting consists of a flag in the dialog and marks on the records, and the two can part:
// changing the entry clears the marks but keeps the flag.
TEST_F(RNavSettingsDialogTest, HighlightingMarksAKindAndEveryWayOutClearsThem)
{
    db.addNavaid("ALW", "K1");
    db.addNavaid("BTG", "K1");
    db.addWaypoint("WPT", "K1");
    showOn(2);
    dialog.toggleHighlight();
    EXPECT_EQ(navaidMarks(), (std::vector<std::int16_t>{1, 1}));
    EXPECT_EQ(db.geoRef()->waypoints[0]->link.highlight, 0);
    // Exactly one call is recorded, so showing the entry does not repaint and the toggle does so
    // once.
    EXPECT_EQ(hooks.calls, std::vector<std::string>{"paintMap"});

    // Another entry: every kind cleared, the flag kept on.
    dialog.chooseEntry(1);
    EXPECT_EQ(navaidMarks(), (std::vector<std::int16_t>{0, 0}));
    EXPECT_TRUE(dialog.highlighted);
    // The flag is still on from the navaids, so this first toggle switches it off and the second
    // marks the waypoints.
    dialog.toggleHighlight();
    EXPECT_FALSE(dialog.highlighted);
    dialog.toggleHighlight();
    EXPECT_EQ(db.geoRef()->waypoints[0]->link.highlight, 1);
    dialog.close();
    EXPECT_EQ(db.geoRef()->waypoints[0]->link.highlight, 0);
    EXPECT_FALSE(dialog.highlighted);

    // Airports: the database holds no container of them.
    ASSERT_EQ(db.gndRef(), nullptr);
    // With no airport container there is nothing to mark, but the flag still switches on. Opening
    // the dialog again resets the flag and the kind to be cleared.
    showOn(0);
    dialog.toggleHighlight();
    EXPECT_TRUE(dialog.highlighted);
    dialog.open(&db);
    EXPECT_FALSE(dialog.highlighted);
    EXPECT_EQ(dialog.clearKind, RNAV_NONE);
}

// With a null database no record is current, so there is nothing to check or store: ok() and
// apply() return true without a message, even after an edit.
TEST_F(RNavSettingsDialogTest, WithoutADatabaseNothingIsShownAndOkPasses)
{
    dialog.open(nullptr);
    showOn(2);
    EXPECT_FALSE(dialog.displayShown);
    EXPECT_EQ(dialog.current, nullptr);
    dialog.fields.zoomFrom = "9";
    EXPECT_TRUE(dialog.ok());
    EXPECT_TRUE(dialog.apply());
    EXPECT_TRUE(messages.messages.empty());
}

} // namespace
