#pragma once

// What the navigation item window shows and does, without its widgets: the caption and rows of
// one item, the Save that stores them and tells the database, the views and a running
// simulation, the deletion, and the move of the item to a point of the map. The window mirrors
// the lines and hands the edited values back.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "launch/RtEvents.h"
#include "navigation/rnav/RNavItemWatcher.h"
#include "navigation/rnav/RNavRecords.h"

class RNavRep;

// The block of the "__RNav" event: the kind, 23, and for a navaid, waypoint or airport its
// ident, ICAO code and position as real32 degrees; zeros elsewhere.
namespace rnav_event {
inline constexpr const char* kName = "__RNav";
inline constexpr int kItemCode = 23;
inline constexpr std::size_t kKind = 0;
inline constexpr std::size_t kCode = 4;
inline constexpr std::size_t kIdent = 8;
inline constexpr std::size_t kIdentSize = 5;
inline constexpr std::size_t kIcao = 13;
inline constexpr std::size_t kIcaoSize = 2;
inline constexpr std::size_t kLatitude = 16;
inline constexpr std::size_t kLongitude = 20;
} // namespace rnav_event

std::array<unsigned char, kEventDataSize> rnavItemEvent(int kind, const void* item);

class RNavItemDialog final : public RNavItemWatcher {
public:
    static constexpr int kHelpContext = 5342;
    static constexpr int kReprojectItem = 1117;

    // No item (kind 2300); the remembered ICAO code is emptied.
    RNavItemDialog();

    void open(RNavRep* database, int kind, void* record);
    // The caption and the lines of the item, an empty ICAO code filled from the remembered one
    // first; nothing without an item or for a kind without rows.
    void showItem();
    // Stores the values (one per line, edited or not), processes the database, reprojects and
    // repaints, tells a running simulation, relinks the flight plans and reprojects the
    // navigation section. False when a value does not fit its field: the warning names its row,
    // nothing is stored and the window stays.
    bool save(const std::vector<std::string>& values);
    // Asks, then deletes the item; true when the window closes. Refused while the simulation
    // runs or is paused.
    bool remove();
    // Moves a navaid, waypoint or airport to the map pane point (a copy kept first during a run);
    // any kind: Close disabled, the database processed, the lines shown again, the views
    // refreshed. Nothing without an item or a terrain.
    void updatePosition(float x, float y);

    void itemDeleted(const void* record) override;

    RNavRep* rnavDb = nullptr;
    int itemKind = RNAV_NONE;
    void* item = nullptr;
    std::string caption;
    std::vector<std::string> lines;
    bool closeEnabled = true;
    // Called when the database deletes the item: the window closes.
    std::function<void()> itemGone;

private:
    std::vector<std::string> shownValues() const;
};
