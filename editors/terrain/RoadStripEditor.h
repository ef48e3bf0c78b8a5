#pragma once

// What the road strip dialog does, without its window: the controls' texts and states as
// fields, and the store, steps and propagation on the strip it shows.

#include <cstdint>
#include <string>

#include "editors/terrain/RoadPieceLink.h"

class RoadPoint;
class RoadRep;
class RoadStrip;

// The controls of the road strip dialog.
struct RoadStripFields {
    std::string caption;
    std::string name;
    std::int32_t way = 0;       // 0 one way forward, 1 one way backward, 2 two ways, 3 no way
    std::int32_t category = 0;  // 0 street, 1 road, 2 main road, 3 highway, 4 ferry, 5 route
    std::string speed;          // km/h

    bool propagateWay = false;
    bool propagateCategory = false;
    bool propagateSpeed = false;
    bool prevEnabled = true;
    bool nextEnabled = true;
    bool propagateEnabled = false;
};

class RoadStripEditor {
public:
    static constexpr int kHelpContext = 5004;
    // Metres per second of a km/h as typed, and km/h of a metre per second as shown.
    static constexpr double kFromKmh = 0.277778;
    static constexpr double kToKmh = 3.5999971200023;

    // window: the dialog the shown strip is linked to.
    explicit RoadStripEditor(Form& window) : strip_(window) {}

    // The strip the next activation shows.
    void setObject(RoadStrip* strip);
    RoadStrip* strip() const { return strip_.get(); }
    // The road of the strip, its start and end point; null for none.
    RoadRep* road() const;
    RoadPoint* startPoint() const;
    RoadPoint* endPoint() const;

    // A strip without a link is linked to the dialog and filled: true; a linked one is left as
    // is.
    bool activate();
    // The fields from the strip; both steps enabled again.
    void fill();
    // The fields into the strip, which is unselected.
    void store();
    // The dialog closes: the strip's link is released and the strip forgotten.
    void closed();
    // The strip lets go of the dialog; true when the dialog showed it and must close.
    bool released() { return strip_.released(); }

    // The strip before or after on its road, stored and shown; at either end the pressed
    // button is disabled and nothing changes.
    void previous();
    void next();
    // The ticked values to every strip of the strip's road; then nothing is ticked.
    void propagate();
    // A propagation box was clicked.
    void boxClicked();

    RoadStripFields fields;

private:
    void stepTo(RoadStrip* other, bool& pressed);

    RoadPieceLink<RoadStrip> strip_;
};
