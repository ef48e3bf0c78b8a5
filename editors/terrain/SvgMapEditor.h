#pragma once

// What the SVG map layer dialog does, without its window: the sets of the current scenario's
// SVG map as rows, the shifts and rescales of the checked rows' sets while the map shows them,
// the shape counts of the current set, and the undo of the shifts and rescales on Cancel.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/WCoord.h"

class SvgMapRep;
class SvgMapSet;

class SvgMapEditor {
public:
    static constexpr int kHelpContext = 9863;

    enum Shift { kUp, kDown, kLeft, kRight };
    enum Rescale { kHeightUp, kHeightDown, kWidthUp, kWidthDown };

    // The SVG map of the current scenario's terrain; null without a current scenario.
    static SvgMapRep* current();

    // A new activation: one checked row per set, in the map's order, each with the set's place
    // and size kept for Cancel; no modification yet. The names of the rows.
    std::vector<std::string> activate();
    // The first checked row's set becomes current; without a checked row it stays.
    void listClicked(const std::vector<bool>& checked);
    // Each checked row's set moved by the offset in metres (x east, y north), the last one
    // current; none current without a checked row. An offset that is not a number at all
    // (infinite or NaN) is refused with a GUI log line: nothing changes.
    void shift(Shift direction, const std::string& offsetText, const std::vector<bool>& checked);
    // Each checked row's set rescaled along one side about its lower corner, the last one
    // current. A factor that is not a finite number above 0 is refused with a GUI log line.
    void rescale(Rescale which, const std::string& factorText, const std::vector<bool>& checked);
    // The offset field as the mouse leaves it: "0" for a text below 0, else as it stands.
    static std::string checkedOffset(const std::string& text);

    // The "Infos" page from top to bottom: polygon, polyline, rectangle, circle, ellipse, line,
    // image, path and text counts of the current set; "No layer selected" and eight "-"
    // without one.
    std::array<std::string, 9> infos() const;
    // The current set's empty shapes removed; nothing without a current set.
    void optimize();
    // The current set's shapes outside the terrain removed; nothing without a current set.
    void prune();

    // Cancel: after any modification, each set still in the map back at its place and size of the
    // activation; removed shapes stay removed.
    void cancel();
    // The question, then on Yes the map written to its own file; told either way.
    void save();
    // The dialog closes: the kept places are dropped.
    void closed() { backups_.clear(); }

    // The current set, looked up again in the current map; null when it is gone.
    SvgMapSet* currentSet() const;
    int modifications() const { return modifications_; }
    std::size_t backups() const { return backups_.size(); }

private:
    struct Backup {
        std::uint64_t identity;
        WCoord position;
        float width;
        float height;
    };
    // The set of a row (the set it stood for at the activation); null when it is gone.
    SvgMapSet* setOfRow(std::size_t row) const;
    void choose(const SvgMapSet* set);
    // Runs act on each checked row's set, making each current in turn.
    template <class Act>
    void eachChecked(const std::vector<bool>& checked, Act act);
    void modified();

    std::vector<Backup> backups_;
    // The current set by its index in the map and its identity.
    int currentIndex_ = -1;
    std::uint64_t currentIdentity_ = 0;
    int modifications_ = 0;
};
