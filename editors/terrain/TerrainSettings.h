#pragma once

// The "Settings" page of the terrain dialog on plain fields: the area of a terrain entered by its
// centre and size or by two corners, in flat metres (the X-Y page) or in latitude and longitude
// (the Lat-Lon page), both pages always showing the terrain's area. Four "Select" boxes choose
// the one way that is read back; only its fields are enabled.

#include <array>
#include <string>

class TerrainRep;

struct TerrainField {
    std::string text;
    // A latitude's or longitude's plain decimal degrees; empty for the other fields.
    std::string hint;
    bool enabled = false;
};

class TerrainSettings {
public:
    enum Field {
        tf_ox, tf_oy, tf_oz, tf_twidth, tf_theight,
        tf_blx, tf_bly, tf_blz, tf_trx, tf_try, tf_trz,
        tf_orgLat, tf_orgLon, tf_orgAlt, tf_lwidth, tf_lheight,
        tf_blLat, tf_blLon, tf_blAlt, tf_trLat, tf_trLon, tf_trAlt,
        kFieldCount
    };
    enum Box { cb_xy_center, cb_xy_rect, cb_ll_center, cb_ll_rect, kBoxCount };

    static constexpr const char* kFieldNames[kFieldCount] = {
        "tf_ox", "tf_oy", "tf_oz", "tf_twidth", "tf_theight",
        "tf_blx", "tf_bly", "tf_blz", "tf_trx", "tf_try", "tf_trz",
        "tf_orgLat", "tf_orgLon", "tf_orgAlt", "tf_lwidth", "tf_lheight",
        "tf_blLat", "tf_blLon", "tf_blAlt", "tf_trLat", "tf_trLon", "tf_trAlt"};
    static constexpr const char* kBoxNames[kBoxCount] = {"cb_xy_center", "cb_xy_rect", "cb_ll_center",
                                                         "cb_ll_rect"};

    // Both pages from the terrain, the selection rule of the page of its area kind run again
    // (the X-Y page's for kind 0) and the field enabling set.
    void load(const TerrainRep& terrain);
    // The ticked way written into the terrain, then both pages shown again. A size that is not
    // above 0, or a value that is not finite, is refused: false, and the terrain is untouched.
    bool store(TerrainRep& terrain);

    // The X-Y page: centre, size and the corners (the centre -/+ half the size, at its
    // altitude), in metres with one decimal.
    void showXYFields(const TerrainRep& terrain);
    // The Lat-Lon page: the centre and corners in degrees by the program-wide setting, the
    // altitudes, and the size in kilometres with one decimal.
    void showLLFields(const TerrainRep& terrain);
    // The box as the user's click left it: ticked, it clears its sibling on the page; cleared,
    // it ticks its sibling; the other page's boxes are cleared. Then the field enabling.
    void boxClicked(Box box);
    // A page's centre and size fields are enabled with its centre box, its corners with its
    // rectangle box.
    void enableFields();

    std::array<TerrainField, kFieldCount> fields;
    // Both centre boxes ticked, as the form first shows them.
    std::array<bool, kBoxCount> ticked = {true, false, true, false};

private:
    double number(Field field) const;
    double degrees(Field field) const;
    void setText(Field field, double value);
    void setAngle(Field field, double degrees, bool latitude);
};
