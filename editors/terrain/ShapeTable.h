#pragma once

// What the shape list of one GIS layer does, without its window: one row per shape with one
// cell per attribute field, sorted by a column, the shapes' selection and their colours.

#include <cstddef>
#include <string>
#include <vector>

#include "core/RandomSource.h"

class ArcInfLayer;

// One row: the shape it stands for by its index in the layer.
struct ShapeRow {
    std::size_t shape = 0;
    // One per field: the shape's value, empty where it has none.
    std::vector<std::string> cells;
    bool selected = false;
    // 0x00BBGGRR.
    int color = 0;
};

class ShapeTable {
public:
    static constexpr int kHelpContext = 4463;
    static constexpr const char* kStatus = "Resize the Window! Multiselect & Colorize";

    // The direction of the next column sort: 1 at start, then -1 and 1 in turn.
    static int sortDirection;
    // Sorts the layer's shapes by their value at field column (from 0) in that direction:
    // numbers (a value that reads whole as a number) before texts, numbers ascending and texts
    // descending with a direction above 0, the whole order reversed otherwise; equal values
    // keep their order.
    static void sortShapes(ArcInfLayer& layer, std::size_t column, int direction);

    // The layer the next activation shows; null for none.
    void setLayer(ArcInfLayer* layer);
    ArcInfLayer* layer() const { return layer_; }

    // Columns and rows from the layer, no last shape, the status text; ready, Ctrl up.
    void activate();
    // The rows from the shapes, in the layer's order.
    void fillRows();
    // A row's selection changed in the list: without Ctrl, after an earlier one, only this
    // shape stays selected; its flag follows the row. Ignored unless ready.
    void rowSelected(std::size_t row, bool selected);
    // Sorts by the column with the current direction, turns the direction, fills the rows. The
    // shown map query is closed: its shapes moved.
    void columnClicked(std::size_t column);
    // Whether a shape of the layer is selected (manual colouring asks for a colour then).
    bool anySelected() const;
    // The colour (0x00BBGGRR) given to every selected shape; then the rows again.
    void colorSelected(int color);
    // Every selected shape gets red, green and blue of random 0..255 each, over 255.
    void colorSelectedAtRandom();
    void selectAll();
    void deselectAll();
    // Close: no shape stays selected.
    void close();
    // The window closed: not ready, and no layer is held any more.
    void closed();

    std::vector<std::string> columns;
    std::vector<ShapeRow> rows;
    std::string status;
    bool ready = false;
    bool control = false;
    // The numbers of the random colours; a seeded generator unless a test scripts it.
    RandomSource random;

private:
    ArcInfLayer* layer_ = nullptr;
    bool hasLast_ = false;
    std::size_t last_ = 0;
};
