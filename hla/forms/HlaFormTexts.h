/*
 * Names, for each HLA form, the components that get a text from the interface-text table, and ties
 * these lists to the form's class in kHlaFormTexts. hlaFormTexts finds a row by class name, and
 * the row leads to the section and the two key lists. Everything is constexpr, so the table is
 * checked while compiling and nothing is built at run time. The lists hold keys only: a text can
 * change without touching this header, but a renamed component needs its key changed here.
 */
#pragma once

// The interface texts of the HLA forms: per form, its section of the interface-text table and
// the components that take a caption (label pass) or a hint (hint pass) from it. The window
// caption's key is the section itself.

#include <algorithm>
#include <string_view>

#include "navigation/NavFormTexts.h"

namespace hlatexts {

using Keys = const std::string_view[];

// The keys are component object names, and case counts. They stand in plain character order:
// capitals before small letters, and "Label10" before "Label2" because digits are compared one by
// one. A new key goes to its place in that order. lb_info2 to lb_info8 are put together by
// THlaProp::codePage from the section number plus 2, so a search for these names does not lead
// there.
inline constexpr Keys kHlaPropLabels = {
    "Code", "GroupBox1", "GroupBox10", "GroupBox11", "GroupBox12", "GroupBox2", "GroupBox3", "GroupBox4",
    "GroupBox5", "GroupBox6", "GroupBox7", "GroupBox8", "GroupBox9", "Label1", "Label10", "Label11", "Label15",
    "Label16", "Label2", "Label20", "Label22", "Label23", "Label24", "Label25", "Label26", "Label27", "Label28",
    "Label3", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9", "TabSheet1", "TabSheet10", "TabSheet11",
    "TabSheet12", "TabSheet2", "TabSheet3", "TabSheet4", "TabSheet5", "TabSheet7", "TabSheet8", "TabSheet9",
    "bt_HlaExport", "bt_HlaImport", "bt_clearFom", "btn_Apply", "btn_cancel", "btn_help", "btn_ok", "cb_HlaDisabled",
    "cb_RtiAsynchronous", "cb_RtiTimeConstrained", "cb_RtiTimeRegulating", "cb_allowRegions", "cb_fixedFreq",
    "cb_force_ccg", "cb_nopath", "cb_reqUpdD", "cb_syncMaster", "cb_syncSlave", "cb_trace", "lb_RtiLookAhead",
    "lb_info10", "lb_info2", "lb_info3", "lb_info4", "lb_info5", "lb_info6", "lb_info7", "lb_info8", "lb_info9",
    "lb_syncNumFed", "lb_syncStart", "syncRadioGp"};
// A component may stand in both lists, as cb_fixedFreq does, and then has a caption and a hint.
// tf_fedName, tf_syncNumFed and bt_reloadFOM stand only in this one.
inline constexpr Keys kHlaPropHints = {
    "bt_reloadFOM", "cb_HlaDisabled", "cb_fixedFreq", "cb_force_ccg", "cb_nopath", "cb_reqUpdD", "tf_fedName",
    "tf_syncNumFed"};
// This form has no hint list, so its row in kHlaFormTexts ends in {}.
inline constexpr Keys kFedUsedByListLabels = {
    "GroupBox1", "bt_close"};
inline constexpr Keys kFedSettingPropLabels = {
    "Label1", "Panel1", "btn_close", "btn_help", "btn_send", "lb_interface"};
inline constexpr Keys kFedPropLabels = {
    "Label1", "Label2", "Label3", "TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4", "TabSheet5", "Type",
    "bt_export", "bt_import", "btn_Apply", "btn_cancel", "btn_help", "btn_ok", "cb_disabled", "cb_excludesys",
    "cb_fixedFreq", "cb_hdl_rt", "cb_trace", "gb_Mode", "gb_available", "gb_modeling", "gb_options", "gb_selected",
    "gb_settings", "gb_usedby", "lb_Freq", "lb_OnEvent"};
// cb_fixedFreq and cb_hdl_rt are label keys too; the other ten have a hint only.
inline constexpr Keys kFedPropHints = {
    "bt_dmProp", "bt_down", "bt_entAdd", "bt_entDel", "bt_merge", "bt_up", "cb_fixedFreq", "cb_hdl_rt", "pb_add",
    "pb_del", "pb_prop", "tf_OnEvent"};
inline constexpr Keys kFedInstListLabels = {
    "GroupBox1", "bt_close"};
// btn_Cancel, btn_Help and btn_Ok are spelled with capitals here, while kFedPropLabels has
// btn_cancel, btn_help and btn_ok. Copying keys from one form to another therefore needs a look at
// the component names.
inline constexpr Keys kFedItemPropLabels = {
    "Remove", "TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4", "TabSheet5", "TabSheet6", "TabSheet7", "TabSheet8",
    "TabSheet9", "bt_codeWizard", "bt_discoverWizard", "btn_Apply", "btn_Cancel", "btn_Help", "btn_Ok", "cb_enabled",
    "cb_spy", "cb_uvAuto"};
// None of these three has a label key, so they get a hint and no caption from the table.
inline constexpr Keys kFedItemPropHints = {
    "cb_dname", "cb_dparent", "cb_dtype"};
// Label2 stands here without a Label1: the numbers in the names need not be continuous, and a gap
// is no sign of a lost key.
inline constexpr Keys kImpOMTLabels = {
    "GroupBox1", "GroupBox2", "GroupBox3", "GroupBox4", "Label2", "TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4",
    "bt_allEnt", "bt_close", "bt_generate", "bt_help", "bt_intSelect", "bt_objSelect", "cb_makeFed", "cb_makeObj",
    "cb_optimize"};
inline constexpr Keys kOmtPropLabels = {
    "GroupBox1", "GroupBox2", "GroupBox3", "GroupBox4", "GroupBox5", "Label1", "Label10", "Label11", "Label12",
    "Label13", "Label14", "Label16", "Label17", "Label18", "Label2", "Label20", "Label22", "Label24", "Label26",
    "Label28", "Label3", "Label30", "Label32", "Label38", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9",
    "TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4", "bt_OmtSave", "bt_clear", "bt_fom_omt", "bt_help", "bt_ok",
    "bt_omt_models", "cb_attributeRelevanceAdvisory", "cb_attributeScopeAdvisory", "cb_autoProvide",
    "cb_conveyProducingFederate", "cb_conveyRegionDesignatorSets", "cb_delaySubscriptionEvaluation",
    "cb_exceptionReporting", "cb_interactionRelevanceAdvisory", "cb_objectClassRelevanceAdvisory",
    "cb_serviceReporting", "cb_showMom", "lb_automaticResignAction", "lb_ddmmyy", "tf_arrays", "tf_basics",
    "tf_classes", "tf_complexes", "tf_enumerations", "tf_infos", "tf_interactions", "tf_notes", "tf_simples",
    "tf_variants"};
inline constexpr Keys kOmtPropHints = {
    "bt_reloadOMT"};
inline constexpr Keys kSaveFomDlgLabels = {
    "Label1", "Label2", "TabSheet1", "btn_cancel", "btn_help", "btn_ok", "cb_anonymous", "rb_1516", "rb_evolved",
    "rb_fed", "rb_omt", "rg_fom"};
// cb_anonymous has a caption as well; bt_changeFOM has a hint only.
inline constexpr Keys kSaveFomDlgHints = {
    "bt_changeFOM", "cb_anonymous"};
inline constexpr Keys kOmtObjPropLabels = {
    "CObject", "Complex", "Enum", "GroupBox1", "GroupBox10", "GroupBox11", "GroupBox12", "GroupBox2", "GroupBox3",
    "GroupBox4", "GroupBox5", "GroupBox6", "GroupBox7", "GroupBox8", "GroupBox9", "Interaction", "Label1", "Label10",
    "Label11", "Label12", "Label13", "Label15", "Label16", "Label17", "Label18", "Label19", "Label2", "Label20",
    "Label21", "Label22", "Label23", "Label24", "Label25", "Label26", "Label3", "Label4", "Label5", "Label6",
    "Label7", "Label8", "Label9", "TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4", "bt_eESort", "bt_eVSort",
    "btn_Apply", "btn_cancel", "btn_help", "btn_ok", "cb_eSafe", "cb_iPub", "cb_iSub", "cb_oPub", "cb_oSub"};
// bt_eESort, bt_eVSort and cb_eSafe are label keys as well; the other keys take a hint only.
inline constexpr Keys kOmtObjPropHints = {
    "bt_cAdd", "bt_cDel", "bt_cDown", "bt_cProp", "bt_cSort", "bt_cUp", "bt_eAdd", "bt_eDel", "bt_eDown",
    "bt_eESort", "bt_eProp", "bt_eUp", "bt_eVSort", "bt_iAdd", "bt_iDel", "bt_iDown", "bt_iProp", "bt_iSort",
    "bt_iUp", "bt_oAdd", "bt_oDel", "bt_oDown", "bt_oProp", "bt_oSort", "bt_oUp", "bt_vAdd", "bt_vDel", "bt_vDown",
    "bt_vProp", "bt_vSort", "bt_vUp", "bt_vhProp", "cb_eSafe"};
inline constexpr Keys kOmtItemPropLabels = {
    "TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4", "TabSheet5", "btn_cancel", "btn_help", "btn_ok", "lb_acc1",
    "lb_acc2", "lb_accuracy", "lb_cardinality", "lb_delivery", "lb_description", "lb_name", "lb_order", "lb_reflect",
    "lb_resolution", "lb_space", "lb_transfert", "lb_type", "lb_units", "lb_upd1", "lb_upd2", "lb_update"};
inline constexpr Keys kOmtDataPropLabels = {
    "Enum", "GroupBox1", "GroupBox12", "GroupBox2", "GroupBox3", "Label1", "Label10", "Label2", "Label3", "Label4",
    "Label5", "Label6", "Label7", "Label8", "Label9", "Simple", "btn_Apply", "btn_cancel", "btn_help", "btn_ok"};
inline constexpr Keys kOmtEnumPropLabels = {
    "bt_cancel", "bt_ok", "lb_enumerator", "lb_value"};

} // namespace hlatexts

// A row holds the class name, its section, the label keys and the hint keys, with {} for no hints.
// In every row the section is the class name without its T. A list above has an effect only
// through its row, so a new form needs both.
inline constexpr NavFormTexts kHlaFormTexts[] = {
    {"THlaProp", "HlaProp", hlatexts::kHlaPropLabels, hlatexts::kHlaPropHints},
    {"TFedUsedByList", "FedUsedByList", hlatexts::kFedUsedByListLabels, {}},
    {"TFedSettingProp", "FedSettingProp", hlatexts::kFedSettingPropLabels, {}},
    {"TFedProp", "FedProp", hlatexts::kFedPropLabels, hlatexts::kFedPropHints},
    {"TFedInstList", "FedInstList", hlatexts::kFedInstListLabels, {}},
    {"TFedItemProp", "FedItemProp", hlatexts::kFedItemPropLabels, hlatexts::kFedItemPropHints},
    {"TImpOMT", "ImpOMT", hlatexts::kImpOMTLabels, {}},
    {"TOmtProp", "OmtProp", hlatexts::kOmtPropLabels, hlatexts::kOmtPropHints},
    {"TSaveFomDlg", "SaveFomDlg", hlatexts::kSaveFomDlgLabels, hlatexts::kSaveFomDlgHints},
    {"TOmtObjProp", "OmtObjProp", hlatexts::kOmtObjPropLabels, hlatexts::kOmtObjPropHints},
    {"TOmtItemProp", "OmtItemProp", hlatexts::kOmtItemPropLabels, {}},
    {"TOmtDataProp", "OmtDataProp", hlatexts::kOmtDataPropLabels, {}},
    {"TOmtEnumProp", "OmtEnumProp", hlatexts::kOmtEnumPropLabels, {}},
};

// Runs wellFormed over each row while compiling, so a row that fails it stops the build instead of
// showing up in a running dialog. This works only while the lists and the table stay constexpr.
static_assert(std::all_of(std::begin(kHlaFormTexts), std::end(kHlaFormTexts), wellFormed));

// The row of an HLA form class; null for a form that has none.
constexpr const NavFormTexts* hlaFormTexts(std::string_view form)
{
    // The table lasts as long as the program, so a row found here can be kept. Callers have to
    // test for null first.
    return formTextsOf(kHlaFormTexts, form);
}
