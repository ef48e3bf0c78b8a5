#pragma once

// What the road dialog does, without its window: the controls' texts and states as fields, and
// the actions on its road that OK and the strip buttons run.

#include <string>
#include <vector>

class RoadRep;
class RoadStrip;

// The controls of the road dialog.
struct RoadFields {
    std::string name;
    std::string id;
    std::string stripCount;
    std::vector<std::string> strips;
    int locationRow = 0;  // 0 ground, 1 air
    std::string width;
    std::string height;
    int lanesRow = 0;
    int waysRow = 0;
    int lookRow = 0;      // 0 outline, 1 opaque, 2 transparent
    int transparency = 0;
    int colour = 0;
    bool hidden = false;
    bool locked = false;

    bool heightEnabled = false;
    bool transparencyEnabled = false;
    bool okEnabled = true;
    bool stripChosen = false;
    // A store was refused for the name: the name field is wanted selected.
    bool nameWanted = false;
};

class RoadEditor {
public:
    static constexpr int kHelpContext = 4945;

    // The road edited; null once it is forgotten.
    RoadRep* road() const { return road_; }
    void setRoad(RoadRep* road);
    // The road leaves the dialog; it is never touched again.
    void forget();

    // The controls from the road, OK enabled unless it is locked.
    void fill();
    // The location row chosen: width and height shown again from the road, the height usable
    // in the air only.
    void locationChanged(int row);
    // The look row chosen: the transparency bar at 50 and usable for the transparent look.
    void lookChanged(int row);
    void lockedClicked();
    // The fields into the road; false, with the warning and nothing stored, when another road
    // bears the new name.
    bool store();
    // Whether the dialog closes: a refused store, or a road without strips kept, leaves it open;
    // a road without strips the user agrees to lose is deleted.
    bool ok();

    // The strip of the row (-1 none) becomes the selected one.
    void selectStrip(int row);
    RoadStrip* selectedStrip() const { return strip_; }
    enum class StripDeletion { kKept, kRefilled, kClosed };
    // Asks, then deletes the selected strip. The road's last strip closes the dialog, the road
    // staying without strips and its dialog link released first (kClosed).
    StripDeletion deleteStrip();

    // "(<start>)-(<end>) : [<way>, <type>] <speed> m/s".
    static std::string stripText(const RoadStrip& strip);

    RoadFields fields;

private:
    RoadRep* road_ = nullptr;
    RoadStrip* strip_ = nullptr;
};
