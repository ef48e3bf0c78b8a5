#pragma once

// What the navigation chart dialog does, without its window: the controls as fields, the
// classes of every chart of the current scenario's navigation chart layer as rows, and the
// actions its buttons run.

#include <cstddef>
#include <string>
#include <vector>

class NavChartRep;
class OGRClass;

// One row per class, charts in the layer's order and classes in each chart's order; a row
// names its class by chart and class position, so it never reaches a class the layer dropped.
struct NavChartRow {
    std::size_t chart = 0;
    std::size_t item = 0;
    // "name (second text)".
    std::string text;
    // The class is shown.
    bool checked = false;
    bool selected = false;
};

struct NavChartFields {
    std::vector<NavChartRow> rows;
    // The settings controls, enabled together.
    bool settingsEnabled = false;
    // The colour Update applies (0x00BBGGRR).
    int color = 0;
    std::string sizeText;
    bool showName = false;
    bool filled = false;
    bool onlyChecked = false;
};

class NavChartEditor {
public:
    static constexpr int kHelpContext = 4388;

    // The navigation chart layer of the current scenario's terrain; null without a current
    // scenario.
    static NavChartRep* current();

    // The rows from the current layer (left as they are without a scenario), the settings
    // disabled.
    void activate();
    // Whether the rows still name the current layer's classes, in order.
    bool rowsCurrent() const;
    // The settings from the class of the first selected row; disabled without one.
    void rowClicked();
    // Every class's hidden flag from its own row.
    void checksChanged();
    // The settings into each selected row's class, and, with onlyChecked, each checked one's.
    void update();
    // Update, then the question; with Yes the layer written to its file. false when the write
    // failed or the layer has no file (told as an error).
    bool save();

    NavChartFields fields;

private:
    void disableSettings();
    OGRClass* classOf(const NavChartRow& row) const;
};
