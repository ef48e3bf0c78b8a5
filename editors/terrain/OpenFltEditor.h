#pragma once

// What the OpenFlight layer dialog does, without its window: the list of the records of the
// current scenario's OpenFlight layer, their marks and drawing settings, the offset of the
// checked records and the save of the database.

#include <cstddef>
#include <string>
#include <vector>

class OpenFltDb;
class OpenFltLayer;
class OpenFltRep;

// A row of the list: the record it was made for, found again by its place and identity.
struct OpenFltRow {
    std::string name;
    std::size_t index = 0;
    const OpenFltLayer* identity = nullptr;
    bool checked = false;
    bool selected = false;
};

// The settings controls.
struct OpenFltSettings {
    int color = 0;  // 0x00BBGGRR
    std::string lineSize;
    bool filled = false;
    bool boxOnly = false;
    bool autoColor = false;
    // Update also writes every checked row's record.
    bool onlyChecked = false;
};

class OpenFltEditor {
public:
    static constexpr int kHelpContext = 4500;
    enum class Marks { all, none, invert };

    // The OpenFlight layer of the current scenario's terrain; null without one.
    static OpenFltRep* layer();
    // Whether offsets can move the records: a current layer that may be moved.
    static bool movable();
    // The folder the save dialog starts in: the data folder's OpenFlight folder.
    static std::string saveFolder();

    // The rows of the records whose names begin with the filter (blanks before it ignored; an
    // empty filter lists all), checked when not hidden. False, the list kept, without a layer.
    bool fill(const std::string& filter);
    // The record of a row; null when the layer no longer holds it.
    OpenFltLayer* recordOf(const OpenFltRow& row) const;
    // Whether every row still finds its record; otherwise the list is filled again: false.
    bool current();

    // Every row's record hidden when its row is unchecked, shown when checked.
    void storeMarks();
    void setMarks(Marks marks);
    // The settings of the first selected row's record; false without a selected row.
    bool selectedSettings(OpenFltSettings& settings) const;
    // The settings into the selected rows' records (and the checked ones' when asked), then the
    // offsets in metres, unless both read 0, into the checked rows' records. An offset without a
    // leading number reads 0; one that is not finite moves nothing.
    void update(const OpenFltSettings& settings, const std::string& offsetX, const std::string& offsetY);

    // Whether the save needs a file name: the layer was not read from or written to an ".opf".
    bool saveNeedsName() const;
    // Writes the layer to its ".opf" file, or to the chosen one, which it then keeps. A failure
    // is reported and keeps the old file: false.
    bool save(const std::string& chosen = {});

    std::vector<OpenFltRow> rows;

private:
    const OpenFltDb* listed_ = nullptr;
    std::string filter_;
};
