/*
 * Holds a compile-time table with one row per listed form and looks rows up by form class name. A
 * row borrows its key lists from the arrays in navtexts, and a static_assert refuses to build if a
 * row's name or key order is off. navFormTexts finds the row, and interfaceTextKeys expands it
 * into one run of label and hint requests. That expansion finds the caption's place by binary
 * search, so the byte order of the labels is a working requirement and not just tidiness.
 */
#pragma once

// The interface texts of the navigation forms: per form, its section of the interface-text
// table and the components that take a caption (label pass) or a hint (hint pass) from it. The
// window caption's key is the section itself.

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

// A row owns nothing: the views and spans point at constant data, so a row built elsewhere needs
// arrays that outlive it.
struct NavFormTexts {
    std::string_view form;
    // Doubles as the key of the window caption, so it stays out of labels; listing it there too
    // would request it twice.
    std::string_view section;
    // Ascending byte order: digits, then capitals, then the underscore, then small letters, so
    // Label18 precedes Label2 and bt_save precedes btn_OK.
    std::span<const std::string_view> labels;
    // May be empty, which yields no hint requests; a key may also stand in labels, as Label2 does
    // for TRNavProp.
    std::span<const std::string_view> hints;
};

namespace navtexts {

using Keys = const std::string_view[];

// The array length comes from the initialiser, so a key can be added without touching a count,
// provided it goes in at its sorted place.
inline constexpr Keys kRNavPropLabels = {
    "GroupBox26", "Label1", "Label17", "Label18", "Label2", "Label22", "Label23", "Label24", "Label3", "Label49",
    "Label50", "Label52", "Label55", "Label56", "RNavTab", "bt_rnavBound", "bt_rnavClear", "bt_rnavFilters",
    "bt_rnavReload", "bt_rnavSettings", "btn_Apply", "btn_Cancel", "btn_Help", "btn_OK", "cb_rnavOptimize",
    "lb_airports", "lb_apprs", "lb_fplans", "lb_heliports", "lb_holdings", "lb_labvel23", "lb_navaids",
    "lb_regions", "lb_restrict", "lb_routes", "lb_runways", "lb_sids", "lb_stars", "lb_waypoints"};
inline constexpr Keys kRNavPropHints = {"Label2", "bt_saveRNav", "cb_rnavOptimize"};
inline constexpr Keys kRNavItemListLabels = {
    "Label8", "bt_close", "bt_delListed", "bt_delOthers", "bt_get", "bt_help", "cb_errors", "cb_user", "lb_nb"};
inline constexpr Keys kRNavItemListHints = {"bt_delListed", "bt_delOthers", "bt_delSelect"};
// With the caption key this gives five requests, RNavEnroute first because a capital R sorts
// before the b of bt_close.
inline constexpr Keys kRNavEnrouteLabels = {"bt_close", "bt_edit", "bt_help", "lb_revolFrom"};
inline constexpr Keys kRNavSettingsPropLabels = {
    "GroupBox1", "Label8", "bt_apply", "bt_cancel", "bt_color", "bt_font_color", "bt_help", "bt_hightlight",
    "bt_save", "cb_stroked", "cb_useBitmap", "gb_display", "gb_scaling", "lb_font_color", "lb_font_line",
    "lb_font_size", "lb_from1", "lb_from2", "lb_symbScale", "lb_symbZoom", "lb_textZoom", "lb_to1", "lb_to2",
    "sLabel1", "sLabel2"};
inline constexpr Keys kRNavSettingsPropHints = {"bt_hightlight"};
inline constexpr Keys kRNavFiltersPropLabels = {
    "GroupBox1", "GroupBox2", "GroupBox3", "GroupBox4", "GroupBox5", "GroupBox6", "bt_cancel", "bt_help", "bt_save",
    "cb_airports", "cb_approach", "cb_arpt_comm", "cb_arpt_gates", "cb_arpt_ils", "cb_arpt_msa", "cb_arpt_msl",
    "cb_arpt_taa", "cb_crz_tbl", "cb_ctrl_aspace", "cb_enroutes", "cb_fp_alt", "cb_fp_fplan", "cb_fp_gls",
    "cb_fp_ppnt", "cb_georef_tbl", "cb_heliports", "cb_helo_comm", "cb_helo_msa", "cb_helo_taa", "cb_helo_twpt",
    "cb_holdings", "cb_markers", "cb_mora", "cb_navaids", "cb_region", "cb_restrict", "cb_rte_cie", "cb_rte_comm",
    "cb_rte_pref", "cb_rte_rest", "cb_runways", "cb_sidstar", "cb_waypoints"};
inline constexpr Keys kRNavItemPropLabels = {"bt_cancel", "bt_help", "bt_save"};
inline constexpr Keys kRNavItemPropHints = {"bt_delete", "sb_updatepos"};
inline constexpr Keys kFPlanPropLabels = {
    "GroupBox1", "GroupBox2", "Label10", "Label11", "Label12", "Label13", "Label14", "Label15", "Label16", "Label3",
    "Label4", "Label5", "Label6", "Label9", "TabSheet1", "bt_add", "bt_cancel", "bt_clear", "bt_clearAll",
    "bt_color", "bt_export", "bt_help", "bt_import", "bt_ok", "bt_refresh", "bt_seeIdent", "bt_seeProcedure",
    "bt_seeRunway", "bt_update", "cb_overfly", "cb_visible", "cb_wizard", "lb_filter", "lb_ident", "lb_la", "lb_lo",
    "lb_procedure", "lb_runway", "lb_t1", "lb_t2", "lb_t3", "lb_t4", "lb_type", "lb_wy", "sLabel1", "sLabel2",
    "ut_t1", "ut_t2", "ut_t3", "ut_t4"};
inline constexpr Keys kFPlanPropHints = {
    "cb_visible", "tf_alt", "tf_dist", "tf_eta", "tf_freq", "tf_la", "tf_lo", "tf_speed", "tf_t1", "tf_t2", "tf_t3",
    "tf_t4", "tf_track"};
// TabSheet1 is also a key of TFPlanProp; the section tells the two apart, and a request does not
// carry it.
inline constexpr Keys kFPlanRtPropLabels = {"Label4", "Label8", "TabSheet1", "bt_help", "bt_ok"};
inline constexpr Keys kOrbitPropLabels = {
    "ComputedValues", "DisplaySettings", "Kepler", "Label4", "OrbitEpoch", "OrbitalElements", "Parameters", "TLE",
    "bt_apply", "bt_cancel", "bt_export", "bt_getScnTime", "bt_help", "bt_import", "bt_ok", "bt_tle2orbit",
    "cb_visible", "errlcs", "lb_apogee", "lb_argPerigee", "lb_belongs2entity", "lb_eccentricity", "lb_error",
    "lb_inclination", "lb_meanAnomaly", "lb_meanMotion", "lb_perigee", "lb_period", "lb_raan", "lb_revolCount",
    "lb_revolFrom", "lb_semiMajor", "lb_semiMinor", "lb_tle", "lb_trueAnomaly"};
inline constexpr Keys kOrbitPropHints = {
    "bt_getScnTime", "bt_tle2orbit", "cb_visible", "tb_meanAnomaly", "tf_apogee", "tf_argperiaxis", "tf_coordEpoch",
    "tf_eccentricity", "tf_entity", "tf_inclination", "tf_meananomaly", "tf_meanmotion", "tf_perigee", "tf_period",
    "tf_raan", "tf_semimajor", "tf_semiminor", "tf_trueanomaly"};
inline constexpr Keys kSpaceDbPropLabels = {
    "Label17", "RNavTab", "bt_clearAll", "bt_deselectAll", "bt_export", "bt_import", "bt_instanciate",
    "bt_selectAll", "btn_Apply", "btn_Cancel", "btn_Help", "btn_OK", "sLabel1", "sLabel2"};

} // namespace navtexts

// The empty braces stand for a form without hints. A new form needs its arrays above and a row
// here; formTextsOf returns the first row that matches.
inline constexpr NavFormTexts kNavFormTexts[] = {
    {"TRNavProp", "RNavProp", navtexts::kRNavPropLabels, navtexts::kRNavPropHints},
    {"TRNavItemList", "RNavItemList", navtexts::kRNavItemListLabels, navtexts::kRNavItemListHints},
    {"TRNavEnroute", "RNavEnroute", navtexts::kRNavEnrouteLabels, {}},
    {"TRNavSettingsProp", "RNavSettingsProp", navtexts::kRNavSettingsPropLabels, navtexts::kRNavSettingsPropHints},
    {"TRNavFiltersProp", "RNavFiltersProp", navtexts::kRNavFiltersPropLabels, {}},
    {"TRNavItemProp", "RNavItemProp", navtexts::kRNavItemPropLabels, navtexts::kRNavItemPropHints},
    {"TFPlanProp", "FPlanProp", navtexts::kFPlanPropLabels, navtexts::kFPlanPropHints},
    {"TFPlanRtProp", "FPlanRtProp", navtexts::kFPlanRtPropLabels, {}},
    {"TOrbitProp", "OrbitProp", navtexts::kOrbitPropLabels, navtexts::kOrbitPropHints},
    {"TSpaceDbProp", "SpaceDbProp", navtexts::kSpaceDbPropLabels, {}},
};

// Every row's section is its form's name without the T, and both lists are in byte order.
constexpr bool wellFormed(const NavFormTexts& texts)
{
    // The size test comes first and guarantees at least one character, so reading form[0] is valid
    // even when an empty name is passed.
    return texts.form.size() == texts.section.size() + 1 && texts.form[0] == 'T'
           && texts.form.substr(1) == texts.section && std::is_sorted(texts.labels.begin(), texts.labels.end())
           && std::is_sorted(texts.hints.begin(), texts.hints.end());
}
// Checks the table while compiling, so a misplaced key stops the build instead of putting the
// caption request in the wrong place at run time.
static_assert(std::all_of(std::begin(kNavFormTexts), std::end(kNavFormTexts), wellFormed));

// The row of a form class in a table; null for a form that has none.
constexpr const NavFormTexts* formTextsOf(std::span<const NavFormTexts> table, std::string_view form)
{
    // Exact, case-sensitive match; the result points into the caller's table and lasts as long as
    // that does.
    for (const NavFormTexts& texts : table)
        if (texts.form == form)
            return &texts;
    return nullptr;
}

constexpr const NavFormTexts* navFormTexts(std::string_view form)
{
    return formTextsOf(kNavFormTexts, form);
}

// One request of a setter: the kind (kLabelWord, kHintWord) and the key.
struct NavTextKey {
    // Keeps apart the label and hint requests of one key, such as cb_rnavOptimize in TRNavProp.
    int kind;
    std::string_view key;
    bool operator==(const NavTextKey&) const = default;
};

// The requests in the setter's order: the labels with the window caption's key in its byte-order
// place, then the hints.
std::vector<NavTextKey> interfaceTextKeys(const NavFormTexts& texts);
