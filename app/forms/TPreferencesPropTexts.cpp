/*
 * Lists the texts the preferences dialog looks up, as pairs of a word kind and a widget name. The
 * names match those passed to FormRows when the pages are built, so both places have to change
 * together. The table holds keys only; the wording itself is kept elsewhere. Other code gets the
 * table through preferencesPropTexts() as a read-only view.
 */
#include "app/forms/TPreferencesProp.h"

#include "app/shell/MainTexts.h"
#include "core/Wording.h"

namespace {

// The label words come first and the hint words after them, each block in byte order of the name:
// capitals precede small letters, and "GroupBox10" comes before "GroupBox2". A name may stand in
// both blocks, as cb_cgenDef does, since its check box has a caption and a hint. Edits such as
// tf_gPort appear only as hints, because their visible label has a key of its own, lb_gPort.
// Buttons with a literal text, such as BitBtn2, have no label entry.
constexpr KeyedText kPreferencesPropTexts[] = {
    {kLabelWord, "Dump"}, {kLabelWord, "General"}, {kLabelWord, "GroupBox1"}, {kLabelWord, "GroupBox10"},
    {kLabelWord, "GroupBox11"}, {kLabelWord, "GroupBox12"}, {kLabelWord, "GroupBox13"},
    {kLabelWord, "GroupBox17"}, {kLabelWord, "GroupBox2"}, {kLabelWord, "GroupBox3"},
    {kLabelWord, "GroupBox4"}, {kLabelWord, "GroupBox5"}, {kLabelWord, "GroupBox6"},
    {kLabelWord, "GroupBox7"}, {kLabelWord, "GroupBox8"}, {kLabelWord, "GroupBox9"}, {kLabelWord, "Label1"},
    {kLabelWord, "Label10"}, {kLabelWord, "Label11"}, {kLabelWord, "Label12"}, {kLabelWord, "Label13"},
    {kLabelWord, "Label14"}, {kLabelWord, "Label15"}, {kLabelWord, "Label16"}, {kLabelWord, "Label17"},
    {kLabelWord, "Label18"}, {kLabelWord, "Label19"}, {kLabelWord, "Label2"}, {kLabelWord, "Label20"},
    {kLabelWord, "Label21"}, {kLabelWord, "Label22"}, {kLabelWord, "Label23"}, {kLabelWord, "Label24"},
    {kLabelWord, "Label25"}, {kLabelWord, "Label26"}, {kLabelWord, "Label27"}, {kLabelWord, "Label3"},
    {kLabelWord, "Label30"}, {kLabelWord, "Label31"}, {kLabelWord, "Label32"}, {kLabelWord, "Label33"},
    {kLabelWord, "Label34"}, {kLabelWord, "Label4"}, {kLabelWord, "Label5"}, {kLabelWord, "Label6"},
    {kLabelWord, "Label7"}, {kLabelWord, "Label8"}, {kLabelWord, "Label9"}, {kLabelWord, "PreferencesProp"},
    {kLabelWord, "TabSheet1"}, {kLabelWord, "TabSheet2"}, {kLabelWord, "TabSheet3"},
    {kLabelWord, "TabSheet4"}, {kLabelWord, "TabSheet5"}, {kLabelWord, "TabSheet6"},
    {kLabelWord, "TabSheet7"}, {kLabelWord, "Tools"}, {kLabelWord, "bt_backColor"}, {kLabelWord, "bt_fonts"},
    {kLabelWord, "bt_langEditor"}, {kLabelWord, "bt_textColor"}, {kLabelWord, "btn_Cancel"},
    {kLabelWord, "btn_Help"}, {kLabelWord, "btn_OK"}, {kLabelWord, "cb_DbAutoBack"},
    {kLabelWord, "cb_DbAutoLoad"}, {kLabelWord, "cb_RClickSel"}, {kLabelWord, "cb_RpAutoLoad"},
    {kLabelWord, "cb_ShowHint"}, {kLabelWord, "cb_ToolRepeat"}, {kLabelWord, "cb_cgenDef"},
    {kLabelWord, "cb_checkUpdates"}, {kLabelWord, "cb_chinaFt"}, {kLabelWord, "cb_codeColor"},
    {kLabelWord, "cb_codeIndent"}, {kLabelWord, "cb_codeInsight"}, {kLabelWord, "cb_ctrlMove"},
    {kLabelWord, "cb_defSkin"}, {kLabelWord, "cb_gridMode"}, {kLabelWord, "cb_gridSnap"},
    {kLabelWord, "cb_hasDaylight"}, {kLabelWord, "cb_hasTerminator"}, {kLabelWord, "cb_os64"},
    {kLabelWord, "cb_saveGen"}, {kLabelWord, "cb_shdolan"}, {kLabelWord, "cb_shdomem"},
    {kLabelWord, "cb_shostUnix"}, {kLabelWord, "gb_HiDelay"}, {kLabelWord, "gb_gui"},
    {kLabelWord, "lb_CompErr"}, {kLabelWord, "lb_LinkErr"}, {kLabelWord, "lb_arrSz"}, {kLabelWord, "lb_gIp"},
    {kLabelWord, "lb_gPort"}, {kLabelWord, "lb_gridSize"}, {kLabelWord, "lb_info1"}, {kLabelWord, "lb_info2"},
    {kLabelWord, "lb_info3"}, {kLabelWord, "lb_info4"}, {kLabelWord, "lb_sIp"}, {kLabelWord, "lb_sPort"},
    {kLabelWord, "lb_tabSize"}, {kLabelWord, "sLabel1"}, {kLabelWord, "ts_lan"}, {kHintWord, "BitBtn2"},
    {kHintWord, "cb_cgenDef"}, {kHintWord, "cb_checkUpdates"}, {kHintWord, "cb_codeColor"},
    {kHintWord, "cb_codeIndent"}, {kHintWord, "cb_codeInsight"}, {kHintWord, "cb_ctrlMove"},
    {kHintWord, "cb_gridMode"}, {kHintWord, "cb_gridSnap"}, {kHintWord, "cb_hasDaylight"},
    {kHintWord, "cb_hasTerminator"}, {kHintWord, "cb_shostUnix"}, {kHintWord, "tf_gIp"},
    {kHintWord, "tf_gPort"}, {kHintWord, "tf_gridSize"}, {kHintWord, "tf_guiSimEvt"},
    {kHintWord, "tf_mLength"}, {kHintWord, "tf_maxEnt"}, {kHintWord, "tf_maxIterp"}, {kHintWord, "tf_sIp"},
    {kHintWord, "tf_sPort"}, {kHintWord, "tf_simGuiEvt"}, {kHintWord, "tf_tabSize"},
};

} // namespace

// The length comes from the array, so a new entry is included without further change.
std::span<const KeyedText> preferencesPropTexts()
{
    // The array has static storage, so the returned span stays valid for the whole run and copies
    // nothing.
    return kPreferencesPropTexts;
}
