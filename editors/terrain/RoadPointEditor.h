#pragma once

// What the road point dialog does, without its window: the controls' texts and states as
// fields, and the store, steps and propagation on the point it shows.

#include <cstdint>
#include <string>

#include "core/Array.h"
#include "editors/terrain/RoadPieceLink.h"

class RoadPoint;

// The controls of the road point dialog.
struct RoadPointFields {
    std::string caption;
    std::string name;
    std::int32_t category = 0;  // 0 way, 1 intersection; shown only
    std::string altitude;
    std::string proximity;
    std::int32_t signal = 0;    // 0 pass, 1 stop, 2 yield, 3 crossing, 4 traffic light
    std::string x;
    std::string y;
    std::string latitude;
    std::string longitude;
    // The angles in decimal degrees.
    std::string latitudeHint;
    std::string longitudeHint;
    // The page in front: Lat-Lon, else X-Y.
    bool latLonPage = false;

    bool propagateAltitude = false;
    bool propagateProximity = false;
    bool propagateSignal = false;
    bool prevEnabled = true;
    bool nextEnabled = true;
    bool propagateEnabled = false;
};

class RoadPointEditor {
public:
    static constexpr int kHelpContext = 5039;

    // window: the dialog the shown point is linked to.
    explicit RoadPointEditor(Form& window) : point_(window) {}

    // The point the next activation shows.
    void setObject(RoadPoint* point);
    RoadPoint* point() const { return point_.get(); }

    // A point without a link is linked to the dialog and filled: true; a linked one is left as
    // is.
    bool activate();
    // The fields from the point; the position counts as not edited.
    void fill();
    // The fields into the point (its position only when edited, from the page in front); the
    // point is unselected.
    void store();
    // The dialog closes: the point's link is released and the point forgotten.
    void closed();
    // The point lets go of the dialog; true when the dialog showed it and must close.
    bool released() { return point_.released(); }

    // The point before or after along the selected road's points, stored and shown; at either
    // end, or without a selected road, the pressed button is disabled and nothing changes.
    void previous() { step(-1, fields.prevEnabled); }
    void next() { step(1, fields.nextEnabled); }
    // The ticked values to every point of the selected road; then nothing is ticked.
    void propagate();
    // A propagation box was clicked.
    void boxClicked();
    // A key was pressed in one of the position fields.
    void positionKey() { positionEdited_ = 1; }

    RoadPointFields fields;

private:
    void step(int offset, bool& pressed);

    RoadPieceLink<RoadPoint> point_;
    std::int32_t positionEdited_ = 0;
};
