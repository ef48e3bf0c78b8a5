#pragma once

// What the GIS layer dialog does, without its window: the controls as fields, the layers of the
// current scenario's ArcInfo layer as rows, and the actions its buttons run.

#include <string>
#include <vector>

class ArcInfLayer;
class ArcInfRep;

// One row per layer, in the layers' order: row i stands for layer i.
struct ArcInfoRow {
    std::string name;
    // The layer is shown.
    bool checked = false;
    bool selected = false;
};

struct ArcInfoFields {
    std::vector<ArcInfoRow> rows;
    // The settings controls, enabled together.
    bool settingsEnabled = false;
    // The colour Update applies (0x00BBGGRR).
    int color = 0;
    std::string sizeText;
    // "Nothing", then the layer's field names; the row chosen is the name index.
    std::vector<std::string> nameItems;
    int nameRow = -1;
    bool showName = false;
    bool filled = false;
    bool select = false;
    bool onlyChecked = false;
};

class ArcInfoEditor {
public:
    static constexpr int kHelpContext = 4399;
    static constexpr const char* kNothing = "Nothing";

    // The ArcInfo layer of the current scenario's terrain; null without a current scenario.
    static ArcInfRep* current();

    // The rows from the current layers, the settings disabled.
    void activate();
    // The settings from the layer of the first selected row; disabled without one.
    void rowClicked();
    // Every layer's hidden flag from its own row.
    void checksChanged();
    // The settings into each selected row's layer, and, with onlyChecked, each checked one's;
    // each is then refreshed.
    void update();
    // The layer of the first selected row; null for none.
    ArcInfLayer* selectedLayer() const;
    // The path Save writes; empty when the layer has no file.
    static std::string savePath();
    // Update, then the question; with Yes the layer written to its file. false when the write
    // was refused (told as an error): the dialog stays open.
    bool save();

    ArcInfoFields fields;

private:
    void disableSettings();
    ArcInfLayer* layerOf(std::size_t row) const;
};
