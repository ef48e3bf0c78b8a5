/*
 * Holds fixed tables of component keys, one per scenario form, and looks them up by section name.
 * A dialog asks scenarioFormTexts for its section and passes the result on to have its captions
 * and hints set, as the batch dialog does. The tables contain keys, not wording, so a component
 * renamed in a form must be renamed here as well. All of it is constant data with static lifetime,
 * so the returned views stay valid and need no particular order of calls.
 */
#include "model/scenario/forms/ScenarioTexts.h"

#include <cstring>

#include "core/Wording.h"

namespace {

// Byte order is not number order or dictionary order: GroupBox10 and GroupBox13 come before
// GroupBox2, and cb_allEName before cb_allEnt because a capital N is lower than a small n. The
// underscore lies between capitals and small letters, so the bt_ keys precede the btn_ keys. Six
// keys, such as cb_sample and bt_changeClass, stand in both halves because they have a caption and
// a hint; bt_up and bt_down have a hint alone.
constexpr KeyedText kScnPropTexts[] = {
    {kLabelWord, "GroupBox1"}, {kLabelWord, "GroupBox10"}, {kLabelWord, "GroupBox13"},
    {kLabelWord, "GroupBox2"}, {kLabelWord, "GroupBox20"}, {kLabelWord, "GroupBox21"},
    {kLabelWord, "GroupBox22"}, {kLabelWord, "GroupBox3"}, {kLabelWord, "GroupBox5"}, {kLabelWord, "GroupBox9"},
    {kLabelWord, "Label1"}, {kLabelWord, "Label10"}, {kLabelWord, "Label2"}, {kLabelWord, "Label20"},
    {kLabelWord, "Label21"}, {kLabelWord, "Label38"}, {kLabelWord, "Label41"}, {kLabelWord, "Label46"},
    {kLabelWord, "Label47"}, {kLabelWord, "Label8"}, {kLabelWord, "ScnProp"}, {kLabelWord, "TabSheet13"},
    {kLabelWord, "bt_changeBitmap"}, {kLabelWord, "bt_changeClass"}, {kLabelWord, "bt_makeTemplate"},
    {kLabelWord, "bt_scnExport"}, {kLabelWord, "bt_scnImport"}, {kLabelWord, "btn_Apply"},
    {kLabelWord, "btn_Cancel"}, {kLabelWord, "btn_Help"}, {kLabelWord, "btn_OK"}, {kLabelWord, "cb_Default"},
    {kLabelWord, "cb_MuteSharedMem"}, {kLabelWord, "cb_Standalone"}, {kLabelWord, "cb_allEName"},
    {kLabelWord, "cb_allEnt"}, {kLabelWord, "cb_allFplan"}, {kLabelWord, "cb_allGraph"},
    {kLabelWord, "cb_allKnow"}, {kLabelWord, "cb_allLogk"}, {kLabelWord, "cb_allModl"},
    {kLabelWord, "cb_allOrbit"}, {kLabelWord, "cb_allPattn"}, {kLabelWord, "cb_cknow"},
    {kLabelWord, "cb_clogk"}, {kLabelWord, "cb_cmodl"}, {kLabelWord, "cb_enableRefTime"},
    {kLabelWord, "cb_locked"}, {kLabelWord, "cb_ordHWin"}, {kLabelWord, "cb_ordMenu"},
    {kLabelWord, "cb_sample"}, {kLabelWord, "cb_startAtTime"}, {kLabelWord, "cb_utcClock"},
    {kLabelWord, "cb_wallClock"}, {kLabelWord, "ga_apply"}, {kLabelWord, "ga_colButton"},
    {kLabelWord, "ga_colChange"}, {kLabelWord, "ga_dheading"}, {kLabelWord, "ga_dname"},
    {kLabelWord, "ga_symChange"}, {kLabelWord, "gb_CatalogList"}, {kLabelWord, "gb_dbEntList"},
    {kLabelWord, "gb_entlist"}, {kLabelWord, "gb_eventcode"}, {kLabelWord, "gb_eventlist"},
    {kLabelWord, "lb_duration"}, {kLabelWord, "lb_ebitmap"}, {kLabelWord, "lb_julian"},
    {kLabelWord, "lb_ordData"}, {kLabelWord, "lb_ordHint"}, {kLabelWord, "lb_symbValue"},
    {kLabelWord, "lb_time"}, {kLabelWord, "lb_timeOffValue"}, {kLabelWord, "sLabel1"},
    {kLabelWord, "tab_callbacks"}, {kLabelWord, "tab_code"}, {kLabelWord, "tab_commands"},
    {kLabelWord, "tab_description"}, {kLabelWord, "tab_display"}, {kLabelWord, "tab_entities"},
    {kLabelWord, "tab_filters"}, {kLabelWord, "tab_initialization"}, {kLabelWord, "tab_organise"},
    {kLabelWord, "tab_reactions"}, {kLabelWord, "tab_runtime"}, {kLabelWord, "tb_facts"},
    {kLabelWord, "tb_general"}, {kHintWord, "bt_changeBitmap"}, {kHintWord, "bt_changeClass"},
    {kHintWord, "bt_cmdSort"}, {kHintWord, "bt_down"}, {kHintWord, "bt_ordDel"}, {kHintWord, "bt_ordUpdate"},
    {kHintWord, "bt_setDate"}, {kHintWord, "bt_setJulian"}, {kHintWord, "bt_up"}, {kHintWord, "cb_sample"},
    {kHintWord, "cb_startAtTime"}, {kHintWord, "cb_symbValue"}, {kHintWord, "cb_utcClock"},
    {kHintWord, "cb_wallClock"}, {kHintWord, "cl_ordList"}, {kHintWord, "pb_CatDel"}, {kHintWord, "pb_CatProp"},
    {kHintWord, "pb_DelFact"}, {kHintWord, "pb_EntAdd"}, {kHintWord, "pb_EntDel"}, {kHintWord, "pb_EntProp"},
    {kHintWord, "pb_EvtAdd"}, {kHintWord, "pb_EvtDel"}, {kHintWord, "pb_MkTmpl"}, {kHintWord, "pb_NewFact"},
    {kHintWord, "pb_addCat"}, {kHintWord, "pb_addEnt"}, {kHintWord, "pb_dbEntProp"}, {kHintWord, "tf_time"},
};

// The smallest table, with no hints. ScnHelpProp is the form itself, listed like a component so
// that its own text is found too.
constexpr KeyedText kScnHelpPropTexts[] = {
    {kLabelWord, "Button1"}, {kLabelWord, "ScnHelpProp"}, {kLabelWord, "lb_info"},
};

// These are names that the TBatchProp constructor gives its groups, labels, pages, check boxes and
// buttons. Its edit fields and code editors have no pair here, since they show the batch's data
// rather than a fixed text. btn_Apply leads the other buttons because of its capital.
constexpr KeyedText kBatchPropTexts[] = {
    {kLabelWord, "BatchProp"}, {kLabelWord, "GroupBox1"}, {kLabelWord, "GroupBox2"}, {kLabelWord, "GroupBox3"},
    {kLabelWord, "GroupBox4"}, {kLabelWord, "Label2"}, {kLabelWord, "Label3"}, {kLabelWord, "Label4"},
    {kLabelWord, "TabSheet1"}, {kLabelWord, "TabSheet2"}, {kLabelWord, "TabSheet3"}, {kLabelWord, "TabSheet4"},
    {kLabelWord, "TabSheet5"}, {kLabelWord, "btn_Apply"}, {kLabelWord, "btn_cancel"}, {kLabelWord, "btn_help"},
    {kLabelWord, "btn_ok"}, {kLabelWord, "cb_disabled"}, {kLabelWord, "cb_start"},
};

// bt_close, bt_help and bt_reset are created by the StkDialog base class, yet they are listed here
// because texts are looked up by the section of the concrete form. The capital S puts ImpStkScn
// ahead of ImportSheet.
constexpr KeyedText kImpStkScnTexts[] = {
    {kLabelWord, "GroupBox1"}, {kLabelWord, "ImpStkScn"}, {kLabelWord, "ImportSheet"}, {kLabelWord, "bt_close"},
    {kLabelWord, "bt_help"}, {kLabelWord, "bt_iCheck"}, {kLabelWord, "bt_import"}, {kLabelWord, "bt_reset"},
    {kLabelWord, "cb_iEmitters"}, {kLabelWord, "cb_iEntities"}, {kLabelWord, "cb_iReceivers"},
    {kLabelWord, "cb_iRoutes"}, {kLabelWord, "cb_iSensors"}, {kLabelWord, "gb_binbings"},
    {kLabelWord, "lb_emitterModel"}, {kLabelWord, "lb_iEmitters"}, {kLabelWord, "lb_iEntities"},
    {kLabelWord, "lb_iReceivers"}, {kLabelWord, "lb_iRoutes"}, {kLabelWord, "lb_iScenario"},
    {kLabelWord, "lb_iSensors"}, {kLabelWord, "lb_receiverModel"}, {kLabelWord, "lb_sensorModel"},
};

// Repeats the three buttons of the StkDialog base for the export section, so a new button in that
// base needs a pair in this table and in the import one. The form's name comes first here, as E
// sorts before the G of GroupBox3.
constexpr KeyedText kExpStkScnTexts[] = {
    {kLabelWord, "ExpStkScn"}, {kLabelWord, "ExportSheet"}, {kLabelWord, "GroupBox3"},
    {kLabelWord, "GroupBox4"}, {kLabelWord, "Label1"}, {kLabelWord, "Label2"}, {kLabelWord, "bt_close"},
    {kLabelWord, "bt_export"}, {kLabelWord, "bt_help"}, {kLabelWord, "bt_reset"}, {kLabelWord, "bt_xCheck"},
    {kLabelWord, "cb_xEntities"}, {kLabelWord, "cb_xRoutes"}, {kLabelWord, "lb_xEntities"},
    {kLabelWord, "lb_xRoutes"}, {kLabelWord, "lb_xScenario"},
};

// Captions only. A hint added later goes after the last Label pair, not beside the caption of the
// same component.
constexpr KeyedText kPopulatePropTexts[] = {
    {kLabelWord, "Label1"}, {kLabelWord, "Label2"}, {kLabelWord, "PopulateProp"}, {kLabelWord, "bt_cancel"},
    {kLabelWord, "bt_defshape"}, {kLabelWord, "bt_done"}, {kLabelWord, "bt_findxzone"}, {kLabelWord, "bt_help"},
    {kLabelWord, "lb_nbent"},
};

// cb_fixedFreq is the one key with both a caption and a hint. The other hinted keys, such as bt_up
// and bt_newRoutine, have no caption pair. The page numbers skip from TabSheet3 to TabSheet5,
// which does no harm, as keys are names and not positions.
constexpr KeyedText kRoutinePropTexts[] = {
    {kLabelWord, "RoutineProp"}, {kLabelWord, "TabSheet1"}, {kLabelWord, "TabSheet2"},
    {kLabelWord, "TabSheet3"}, {kLabelWord, "TabSheet5"}, {kLabelWord, "bt_export"}, {kLabelWord, "bt_import"},
    {kLabelWord, "btn_Apply"}, {kLabelWord, "btn_Cancel"}, {kLabelWord, "btn_Help"}, {kLabelWord, "btn_OK"},
    {kLabelWord, "cb_RunAt"}, {kLabelWord, "cb_fixedFreq"}, {kHintWord, "bt_cmdSort"},
    {kHintWord, "bt_delRoutine"}, {kHintWord, "bt_down"}, {kHintWord, "bt_newRoutine"}, {kHintWord, "bt_up"},
    {kHintWord, "bt_updRoutine"}, {kHintWord, "cb_fixedFreq"},
};

// Six keys appear in both halves, among them cb_onMap and pb_seePlan, so a rename of one of those
// has to be made twice. The one-letter key m is an ordinary entry and sits between the lb_ and pb_
// keys by the same byte order.
constexpr KeyedText kPlanPointPropTexts[] = {
    {kLabelWord, "Label11"}, {kLabelWord, "Label15"}, {kLabelWord, "Label18"}, {kLabelWord, "Label2"},
    {kLabelWord, "Label4"}, {kLabelWord, "Label5"}, {kLabelWord, "Label6"}, {kLabelWord, "Label7"},
    {kLabelWord, "PlanPointProp"}, {kLabelWord, "TabSheet1"}, {kLabelWord, "TabSheet15"},
    {kLabelWord, "TabSheet16"}, {kLabelWord, "TabSheet5"}, {kLabelWord, "bt_clearAll"},
    {kLabelWord, "bt_rebuildAll"}, {kLabelWord, "btn_Apply"}, {kLabelWord, "btn_Cancel"},
    {kLabelWord, "btn_Help"}, {kLabelWord, "btn_OK"}, {kLabelWord, "cb_autoUpdate"},
    {kLabelWord, "cb_grounded"}, {kLabelWord, "cb_locked"}, {kLabelWord, "cb_onMap"},
    {kLabelWord, "cb_showLine"}, {kLabelWord, "gb_parameters"}, {kLabelWord, "lb_description"},
    {kLabelWord, "lb_id"}, {kLabelWord, "lb_routine"}, {kLabelWord, "m"}, {kLabelWord, "pb_seePlan"},
    {kHintWord, "bt_clearAll"}, {kHintWord, "bt_editRoutine"}, {kHintWord, "bt_rebuildAll"},
    {kHintWord, "bt_update"}, {kHintWord, "cb_autoUpdate"}, {kHintWord, "cb_onMap"}, {kHintWord, "cb_showLine"},
    {kHintWord, "pb_delPoint"}, {kHintWord, "pb_nextPoint"}, {kHintWord, "pb_prevPoint"},
    {kHintWord, "pb_seePlan"}, {kHintWord, "sb_xymanual"}, {kHintWord, "tf_infos"},
};

// The halves share no key: every hint belongs to a tf_ component, and no tf_ component has a
// caption. Many keys come in pairs that differ by a capital A or T after the prefix, such as
// cb_Alocked and cb_Tlocked or tf_Abase and tf_Tbase. The two of a pair do not stand together,
// because the whole A run sorts before the T run.
constexpr KeyedText kWindPropTexts[] = {
    {kLabelWord, "Area"}, {kLabelWord, "GroupBox1"}, {kLabelWord, "GroupBox2"}, {kLabelWord, "GroupBox3"},
    {kLabelWord, "GroupBox4"}, {kLabelWord, "GroupBox5"}, {kLabelWord, "GroupBox6"}, {kLabelWord, "GroupBox7"},
    {kLabelWord, "Help"}, {kLabelWord, "Label1"}, {kLabelWord, "Label10"}, {kLabelWord, "Label11"},
    {kLabelWord, "Label12"}, {kLabelWord, "Label13"}, {kLabelWord, "Label15"}, {kLabelWord, "Label16"},
    {kLabelWord, "Label18"}, {kLabelWord, "Label2"}, {kLabelWord, "Label20"}, {kLabelWord, "Label3"},
    {kLabelWord, "Label4"}, {kLabelWord, "Label5"}, {kLabelWord, "Label7"}, {kLabelWord, "Label8"},
    {kLabelWord, "Label9"}, {kLabelWord, "Tube"}, {kLabelWord, "WindProp"}, {kLabelWord, "bt_cancel"},
    {kLabelWord, "bt_clear"}, {kLabelWord, "bt_create"}, {kLabelWord, "bt_delete"},
    {kLabelWord, "bt_editAreaCells"}, {kLabelWord, "bt_editTubeCells"}, {kLabelWord, "bt_help"},
    {kLabelWord, "bt_import"}, {kLabelWord, "bt_ok"}, {kLabelWord, "bt_resampleArea"},
    {kLabelWord, "bt_resampleTube"}, {kLabelWord, "cb_Agrid"}, {kLabelWord, "cb_AhideAtDesign"},
    {kLabelWord, "cb_AhideAtRuntime"}, {kLabelWord, "cb_Alocked"}, {kLabelWord, "cb_ThideAtDesign"},
    {kLabelWord, "cb_ThideAtRuntime"}, {kLabelWord, "cb_Tlocked"}, {kLabelWord, "lb_Tforce"},
    {kLabelWord, "lb_Torient"}, {kLabelWord, "lb_Tpress"}, {kLabelWord, "lb_Ttemp"}, {kLabelWord, "lb_area"},
    {kLabelWord, "lb_aunit"}, {kLabelWord, "lb_azim"}, {kLabelWord, "lb_base"}, {kLabelWord, "lb_cells"},
    {kLabelWord, "lb_force"}, {kLabelWord, "lb_funit"}, {kLabelWord, "lb_hsample"}, {kLabelWord, "lb_lat"},
    {kLabelWord, "lb_lon"}, {kLabelWord, "lb_size"}, {kLabelWord, "lb_top"}, {kLabelWord, "lb_ubase"},
    {kLabelWord, "lb_uhsample"}, {kLabelWord, "lb_utop"}, {kLabelWord, "lb_uvsample"},
    {kLabelWord, "lb_vsample"}, {kLabelWord, "sLabel1"}, {kLabelWord, "sLabel2"}, {kHintWord, "tf_Abase"},
    {kHintWord, "tf_Aforce"}, {kHintWord, "tf_Aorient"}, {kHintWord, "tf_Apress"}, {kHintWord, "tf_Atemp"},
    {kHintWord, "tf_Atop"}, {kHintWord, "tf_Tbase"}, {kHintWord, "tf_Tforce"}, {kHintWord, "tf_Torient"},
    {kHintWord, "tf_Tpress"}, {kHintWord, "tf_Tsize"}, {kHintWord, "tf_Ttemp"}, {kHintWord, "tf_Ttop"},
    {kHintWord, "tf_Tvspl"}, {kHintWord, "tf_hspl"}, {kHintWord, "tf_vspl"},
};

// bt_interpolate and bt_toAll carry a caption and a hint, while bt_update and the tf_ fields carry
// a hint alone.
constexpr KeyedText kWindCellTexts[] = {
    {kLabelWord, "WindCell"}, {kLabelWord, "bt_apply"}, {kLabelWord, "bt_cancel"}, {kLabelWord, "bt_help"},
    {kLabelWord, "bt_interpolate"}, {kLabelWord, "bt_toAll"}, {kLabelWord, "lb_force"},
    {kLabelWord, "lb_orient"}, {kLabelWord, "lb_press"}, {kLabelWord, "lb_temp"}, {kLabelWord, "ut_force"},
    {kLabelWord, "ut_orient"}, {kLabelWord, "ut_press"}, {kLabelWord, "ut_temp"}, {kHintWord, "bt_interpolate"},
    {kHintWord, "bt_toAll"}, {kHintWord, "bt_update"}, {kHintWord, "tf_force"}, {kHintWord, "tf_orient"},
    {kHintWord, "tf_press"}, {kHintWord, "tf_temp"},
};

// The bare key gb is complete as it stands; it follows bt_ok because g sorts after b.
constexpr KeyedText kSlctEntListTexts[] = {
    {kLabelWord, "SlctEntList"}, {kLabelWord, "bt_cancel"}, {kLabelWord, "bt_ok"}, {kLabelWord, "gb"},
};

// Joins each section name to its table; a table without a row here is never found. Names must be
// unique, since the search stops at the first match. Each section name is also a Label key inside
// its own table. The spans refer to the arrays above and copy nothing.
constexpr FormTexts kForms[] = {
    {"ScnProp", kScnPropTexts},
    {"ScnHelpProp", kScnHelpPropTexts},
    {"BatchProp", kBatchPropTexts},
    {"ImpStkScn", kImpStkScnTexts},
    {"ExpStkScn", kExpStkScnTexts},
    {"PopulateProp", kPopulatePropTexts},
    {"RoutineProp", kRoutinePropTexts},
    {"PlanPointProp", kPlanPointPropTexts},
    {"WindProp", kWindPropTexts},
    {"WindCell", kWindCellTexts},
    {"SlctEntList", kSlctEntListTexts},
};

} // namespace

// The view covers the static array itself, so callers may keep it but cannot change the entries
// through it.
std::span<const FormTexts> scenarioForms()
{
    return kForms;
}

// The section must be a real string, as strcmp does not accept null. "BatchProp" fails against the
// first two rows, matches the third and yields that form's 19 pairs.
std::span<const KeyedText> scenarioFormTexts(const char* section)
{
    // The whole name has to match, including case: "TBatchProp" with its leading T finds nothing,
    // and "PlanProp" does not match "PlanPointProp".
    for (const FormTexts& form : kForms)
        if (std::strcmp(form.section, section) == 0)
            return form.texts;
    // An unknown section is no error: a loop over the empty span does nothing, so the form just
    // gets no texts from here.
    return {};
}
