// The order in which the navigation forms ask the translator for their texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Wording.h"
#include "navigation/NavFormTexts.h"

namespace {

// Keeps the order and any repeats of the requests, because the rows below compare positions. The
// form's name must be in the table, as the lookup's result is dereferenced here; the test asserts
// it non-null before it calls this.
std::vector<std::string> asked(const char* form, int kind)
{
    std::vector<std::string> keys;
    for (const NavTextKey& request : interfaceTextKeys(*navFormTexts(form)))
        if (request.kind == kind)
            keys.push_back(std::string(request.key));
    return keys;
}

TEST(NavFormTextsTest, EveryFormAsksItsLabelsWithItsCaptionInPlaceThenItsHints)
{
    const struct {
        const char* form;
        // The keys run in byte order and the caption's key takes its sorted place: OrbitProp comes
        // after OrbitEpoch, not ahead of the labels.
        std::vector<std::string> firstLabels;  // up to the caption's key
        std::vector<std::string> hints;
    } rows[] = {
        {"TRNavSettingsProp", {"GroupBox1", "Label8", "RNavSettingsProp"}, {"bt_hightlight"}},
        {"TRNavProp", {"GroupBox26", "Label1", "Label17", "Label18", "Label2", "Label22", "Label23", "Label24",
                       "Label3", "Label49", "Label50", "Label52", "Label55", "Label56", "RNavProp"},
         {"Label2", "bt_saveRNav", "cb_rnavOptimize"}},
        {"TRNavEnroute", {"RNavEnroute"}, {}},
        {"TSpaceDbProp", {"Label17", "RNavTab", "SpaceDbProp"}, {}},
        {"TOrbitProp", {"ComputedValues", "DisplaySettings", "Kepler", "Label4", "OrbitEpoch", "OrbitProp"}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.form);
        const NavFormTexts* texts = navFormTexts(row.form);
        ASSERT_NE(texts, nullptr);
        const std::vector<std::string> labels = asked(row.form, kLabelWord);
        // The caption is asked for with the label kind, so there is one request more than the form
        // has labels.
        ASSERT_EQ(labels.size(), texts->labels.size() + 1);
        EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + row.firstLabels.size()), row.firstLabels);
        // An empty hint row means that the hints are not compared, not that there are none:
        // TOrbitProp leaves it empty and has its 18 counted below.
        if (!row.hints.empty()) {
            EXPECT_EQ(asked(row.form, kHintWord), row.hints);
        }
        const std::vector<NavTextKey> all = interfaceTextKeys(*texts);
        EXPECT_EQ(all.back().kind, texts->hints.empty() ? kLabelWord : kHintWord) << "the hints come last";
    }
    EXPECT_EQ(asked("TOrbitProp", kHintWord).size(), 18u);
    EXPECT_EQ(std::size(kNavFormTexts), 10u);
    EXPECT_EQ(navFormTexts("TNavChartProp"), nullptr);
}

} // namespace
