#pragma once

// What the elevation dialog does, without its window: the two colour ramps of the current
// scenario's elevation layer listed, edited, coloured automatically and restored, the hill or
// cavity raised at a picked point, and the layer written to its ".elev" file.

#include <functional>
#include <string>
#include <vector>

#include "core/WCoord.h"
#include "terrain/DtedDb.h"

class ElevRep;
class ScnRep;

// The controls of the elevation dialog.
struct ElevFields {
    enum Tab { kSubmarine = 0, kTerrain = 1 };

    int tab = kTerrain;
    std::vector<std::string> rows;
    int selectedRow = -1;
    bool varElevEnabled = false;
    int varElevPosition = 0;
    // tf_alt, bt_update, bt_color, bt_newLayer and bt_delLayer.
    bool layerEnabled = false;
    std::string altitude;
    // The selected layer's colour, 0x00BBGGRR.
    int colour = 0;
    std::string minAltitude;
    std::string maxAltitude;

    int effectType = -1;  // 0 "Hill", 1 "Cavity", -1 none chosen
    std::string effectAltitude = "0";
    std::string effectRadius = "0";
    std::string latitude = "???:??:??";
    std::string longitude = "???:??:??";
    bool applyEnabled = false;
};

class ElevEditor {
public:
    static constexpr int kGeneralHelp = 4400;
    static constexpr int kSurfaceHelp = 4434;

    // The layer the dialog edits: null without one, or once its scenario or terrain is gone.
    ElevRep* layer() const;
    // The current scenario's elevation layer, with a snapshot of its ramps for Cancel.
    void activate();
    void changeTab(int tab);
    // The layer of the list's row becomes the selected one.
    void select(int row);
    // The selected layer's altitude between its neighbours by the scroll bar's position.
    void scroll(int position);
    // The typed altitude, when its sign suits the shown ramp.
    void update();
    // The typed altitude as it is (the Enter key).
    void enter();
    // The colour into the selected layer.
    void storeColour(int colour);
    void newLayer();
    void deleteLayer();
    // The shown ramp spread over the typed minimum and maximum, the data's when a field is empty.
    void autoColour();
    // The fields from the shown ramp, no layer selected.
    void resetSelection();

    // The map pane's last mouse position becomes the effect's centre.
    void positionPicked();
    void applyEffect();
    // Chooses the file of a layer not read from an ".elev" file, starting in the folder; empty
    // when the user chooses none.
    using SaveChooser = std::function<std::string(const std::string& folder)>;
    // The question, then the layer written; a failed write is reported.
    void save(const SaveChooser& choose);
    void ok();
    void cancel();

    int helpContext(int page) const { return page == 0 ? kGeneralHelp : kSurfaceHelp; }
    const WCoord& effectPosition() const { return position_; }

    ElevFields fields;

private:
    DtedRamp* shownRamp() const;
    DtedLayer* selected() const;
    // Whether the selected layer lies between two neighbours far enough apart to move it.
    bool movable() const;
    void fillList();
    void recompute() const;

    ScnRep* scenario_ = nullptr;
    ElevRep* layer_ = nullptr;
    // The selected layer's place in the shown ramp; -1 for none.
    int selected_ = -1;
    WCoord position_{WC_XYZ, 0.0, 0.0, 0.0};
};
