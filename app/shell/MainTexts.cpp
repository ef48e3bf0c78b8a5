#include "app/shell/MainTexts.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QWidget>

#include "app/shell/TMainApp.h"
#include "core/Wording.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"

namespace {

constexpr KeyedText kMainAppTexts[] = {
    {kLabelWord, "GDisplay"}, {kLabelWord, "GEnv"}, {kLabelWord, "GEnv2"}, {kLabelWord, "GRep"},
    {kLabelWord, "GRep2"}, {kLabelWord, "HelpPanel"}, {kLabelWord, "Label7"}, {kLabelWord, "MM_About"},
    {kLabelWord, "MM_AddToRep"}, {kLabelWord, "MM_AllEvents"}, {kLabelWord, "MM_ArcInfo"},
    {kLabelWord, "MM_BreakPoints"}, {kLabelWord, "MM_Build"}, {kLabelWord, "MM_BuildErrors"},
    {kLabelWord, "MM_BuildFeatures"}, {kLabelWord, "MM_BuildSprites"}, {kLabelWord, "MM_BuildTerrains"},
    {kLabelWord, "MM_BuildWalls"}, {kLabelWord, "MM_BuildWindow"}, {kLabelWord, "MM_CConverter"},
    {kLabelWord, "MM_Channels"}, {kLabelWord, "MM_CheckUpdate"}, {kLabelWord, "MM_Close"},
    {kLabelWord, "MM_CloseDiag"}, {kLabelWord, "MM_CloseMap"}, {kLabelWord, "MM_CompactDb"},
    {kLabelWord, "MM_Compile"}, {kLabelWord, "MM_Components"}, {kLabelWord, "MM_Copy"}, {kLabelWord, "MM_Cut"},
    {kLabelWord, "MM_Debug"}, {kLabelWord, "MM_Delete"}, {kLabelWord, "MM_DeleteDb"}, {kLabelWord, "MM_Detach"},
    {kLabelWord, "MM_DevEnv"}, {kLabelWord, "MM_DiagView"}, {kLabelWord, "MM_DualView"},
    {kLabelWord, "MM_Duplicate"}, {kLabelWord, "MM_Edit"}, {kLabelWord, "MM_EditTmpl"}, {kLabelWord, "MM_Elev"},
    {kLabelWord, "MM_Engine"}, {kLabelWord, "MM_EntSymbols"}, {kLabelWord, "MM_Exit"},
    {kLabelWord, "MM_Export"}, {kLabelWord, "MM_FeatureSettings"}, {kLabelWord, "MM_Features"},
    {kLabelWord, "MM_File"}, {kLabelWord, "MM_Find"}, {kLabelWord, "MM_FixDb"}, {kLabelWord, "MM_FullScreen"},
    {kLabelWord, "MM_GenDoc"}, {kLabelWord, "MM_Generate"}, {kLabelWord, "MM_Help"}, {kLabelWord, "MM_Import"},
    {kLabelWord, "MM_ImportScn"}, {kLabelWord, "MM_LOS"}, {kLabelWord, "MM_LZoom"}, {kLabelWord, "MM_Launch"},
    {kLabelWord, "MM_LogRecord"}, {kLabelWord, "MM_LogReplay"}, {kLabelWord, "MM_LogSettings"},
    {kLabelWord, "MM_Logger"}, {kLabelWord, "MM_MakePackage"}, {kLabelWord, "MM_MakeTmpl"},
    {kLabelWord, "MM_Matlab"}, {kLabelWord, "MM_MergeDb"}, {kLabelWord, "MM_Meshes"}, {kLabelWord, "MM_Move"},
    {kLabelWord, "MM_NavChart"}, {kLabelWord, "MM_NewDb"}, {kLabelWord, "MM_OpenDb"},
    {kLabelWord, "MM_OpenFlt"}, {kLabelWord, "MM_Package"}, {kLabelWord, "MM_Paste"}, {kLabelWord, "MM_Pause"},
    {kLabelWord, "MM_Plugins"}, {kLabelWord, "MM_Populate"}, {kLabelWord, "MM_Preferences"},
    {kLabelWord, "MM_Print"}, {kLabelWord, "MM_RasterMap"}, {kLabelWord, "MM_Recompile"},
    {kLabelWord, "MM_References"}, {kLabelWord, "MM_Refresh"}, {kLabelWord, "MM_ReopenDb"},
    {kLabelWord, "MM_Restore"}, {kLabelWord, "MM_RevertDb"}, {kLabelWord, "MM_Run"},
    {kLabelWord, "MM_SaveAsDb"}, {kLabelWord, "MM_SaveDb"}, {kLabelWord, "MM_SaveRp"},
    {kLabelWord, "MM_SaveRpAs"}, {kLabelWord, "MM_ScenAnalysis"}, {kLabelWord, "MM_SecureWalls"},
    {kLabelWord, "MM_SelectAll"}, {kLabelWord, "MM_Settings"}, {kLabelWord, "MM_Snapshot"},
    {kLabelWord, "MM_SpriteSettings"}, {kLabelWord, "MM_Sprites"}, {kLabelWord, "MM_Stop"},
    {kLabelWord, "MM_String"}, {kLabelWord, "MM_System"}, {kLabelWord, "MM_Templates"},
    {kLabelWord, "MM_TerrView"}, {kLabelWord, "MM_Terrain"}, {kLabelWord, "MM_Tools"},
    {kLabelWord, "MM_Tutorials"}, {kLabelWord, "MM_Undelete"}, {kLabelWord, "MM_UserManual"},
    {kLabelWord, "MM_Validation"}, {kLabelWord, "MM_Validations"}, {kLabelWord, "MM_View"},
    {kLabelWord, "MM_ViewArcInfo"}, {kLabelWord, "MM_ViewCoast"}, {kLabelWord, "MM_ViewElev"},
    {kLabelWord, "MM_ViewEnv"}, {kLabelWord, "MM_ViewMatl"}, {kLabelWord, "MM_ViewMeshes"},
    {kLabelWord, "MM_ViewNav"}, {kLabelWord, "MM_ViewOV"}, {kLabelWord, "MM_ViewOpenFlt"},
    {kLabelWord, "MM_ViewProx"}, {kLabelWord, "MM_ViewRB"}, {kLabelWord, "MM_ViewRNav"},
    {kLabelWord, "MM_ViewRaster"}, {kLabelWord, "MM_ViewRep"}, {kLabelWord, "MM_ViewRoads"},
    {kLabelWord, "MM_ViewSvgMap"}, {kLabelWord, "MM_ViewTB"}, {kLabelWord, "MM_ViewTerrain"},
    {kLabelWord, "MM_ViewVB"}, {kLabelWord, "MM_ViewVV"}, {kLabelWord, "MM_ViewWFrame"},
    {kLabelWord, "MM_ViewWarn"}, {kLabelWord, "MM_ViewWebMap"}, {kLabelWord, "MM_ViewWinds"},
    {kLabelWord, "MM_Web"}, {kLabelWord, "MM_WireFrame"}, {kLabelWord, "MM_mySql"},
    {kLabelWord, "MM_resetHints"}, {kLabelWord, "MainApp"}, {kLabelWord, "MainPane"}, {kLabelWord, "MapArea"},
    {kLabelWord, "Mm_Events"}, {kLabelWord, "Scenario1"}, {kLabelWord, "Windows1"}, {kLabelWord, "bt_diagv"},
    {kLabelWord, "bt_dualv"}, {kLabelWord, "bt_helpv"}, {kLabelWord, "bt_terrv"}, {kLabelWord, "lb_Db"},
    {kLabelWord, "lb_DbSelected"}, {kLabelWord, "lb_Ent"}, {kLabelWord, "lb_EntSelected"},
    {kLabelWord, "lb_Obj"}, {kLabelWord, "lb_ObjSelected"}, {kLabelWord, "lb_Scn"},
    {kLabelWord, "lb_ScnSelected"}, {kLabelWord, "lbcloseenv"}, {kLabelWord, "lbcloserep"},
    {kHintWord, "MainPane"}, {kHintWord, "ToolButton3"}, {kHintWord, "ToolButton6"}, {kHintWord, "btn_del"},
    {kHintWord, "btn_delrep"}, {kHintWord, "btn_fromrep"}, {kHintWord, "btn_lock"}, {kHintWord, "btn_lockrep"},
    {kHintWord, "btn_new"}, {kHintWord, "btn_prop"}, {kHintWord, "btn_proprep"}, {kHintWord, "btn_torep"},
    {kHintWord, "sl_aFPath"}, {kHintWord, "sl_aFPoint"}, {kHintWord, "sl_aFTraj"}, {kHintWord, "sl_aFZone"},
    {kHintWord, "sl_aInt"}, {kHintWord, "sl_aMsg"}, {kHintWord, "sl_aObj"}, {kHintWord, "sl_aPdu"},
    {kHintWord, "sl_aSPattern"}, {kHintWord, "sl_action"}, {kHintWord, "sl_addmesh"}, {kHintWord, "sl_addnew"},
    {kHintWord, "sl_addroad"}, {kHintWord, "sl_addtube"}, {kHintWord, "sl_addwind"}, {kHintWord, "sl_back"},
    {kHintWord, "sl_batch"}, {kHintWord, "sl_bstart"}, {kHintWord, "sl_btext"}, {kHintWord, "sl_cPkt"},
    {kHintWord, "sl_cepoint"}, {kHintWord, "sl_chart"}, {kHintWord, "sl_check"}, {kHintWord, "sl_checkbox"},
    {kHintWord, "sl_choice"}, {kHintWord, "sl_clearlog"}, {kHintWord, "sl_compile"},
    {kHintWord, "sl_component"}, {kHintWord, "sl_connect"}, {kHintWord, "sl_context"}, {kHintWord, "sl_copy"},
    {kHintWord, "sl_curves"}, {kHintWord, "sl_cut"}, {kHintWord, "sl_cxpoint"}, {kHintWord, "sl_delay"},
    {kHintWord, "sl_eProc"}, {kHintWord, "sl_eepoint"}, {kHintWord, "sl_erase"}, {kHintWord, "sl_etext"},
    {kHintWord, "sl_expoint"}, {kHintWord, "sl_fUnzoom"}, {kHintWord, "sl_fline"}, {kHintWord, "sl_fmove"},
    {kHintWord, "sl_form"}, {kHintWord, "sl_fplan"}, {kHintWord, "sl_fslot"}, {kHintWord, "sl_fvertview"},
    {kHintWord, "sl_fzoom"}, {kHintWord, "sl_gdi"}, {kHintWord, "sl_gdimap"}, {kHintWord, "sl_generate"},
    {kHintWord, "sl_glstudio"}, {kHintWord, "sl_group"}, {kHintWord, "sl_grpup"}, {kHintWord, "sl_help"},
    {kHintWord, "sl_horizon"}, {kHintWord, "sl_imageList"}, {kHintWord, "sl_kepoint"}, {kHintWord, "sl_knob"},
    {kHintWord, "sl_ktext"}, {kHintWord, "sl_kxpoint"}, {kHintWord, "sl_label"}, {kHintWord, "sl_lamp"},
    {kHintWord, "sl_launch"}, {kHintWord, "sl_lepoint"}, {kHintWord, "sl_ltext"}, {kHintWord, "sl_lwatch"},
    {kHintWord, "sl_lxpoint"}, {kHintWord, "sl_maNoWalk"}, {kHintWord, "sl_maWalkway"},
    {kHintWord, "sl_maWall"}, {kHintWord, "sl_matlab"}, {kHintWord, "sl_maxSpeed"}, {kHintWord, "sl_mccell"},
    {kHintWord, "sl_mline"}, {kHintWord, "sl_mmove"}, {kHintWord, "sl_mtext"}, {kHintWord, "sl_mzoom"},
    {kHintWord, "sl_nUnzoom"}, {kHintWord, "sl_newdb"}, {kHintWord, "sl_nline"}, {kHintWord, "sl_nmove"},
    {kHintWord, "sl_nzoom"}, {kHintWord, "sl_object"}, {kHintWord, "sl_opendb"}, {kHintWord, "sl_openrep"},
    {kHintWord, "sl_orbit"}, {kHintWord, "sl_orbitTle"}, {kHintWord, "sl_pUnzoom"}, {kHintWord, "sl_paste"},
    {kHintWord, "sl_pause"}, {kHintWord, "sl_plug"}, {kHintWord, "sl_pmove"}, {kHintWord, "sl_pplot"},
    {kHintWord, "sl_printlog"}, {kHintWord, "sl_prop"}, {kHintWord, "sl_pzoom"}, {kHintWord, "sl_rUnzoom"},
    {kHintWord, "sl_rairport"}, {kHintWord, "sl_resize"}, {kHintWord, "sl_restore"}, {kHintWord, "sl_revert"},
    {kHintWord, "sl_rholding"}, {kHintWord, "sl_rline"}, {kHintWord, "sl_rmove"}, {kHintWord, "sl_rnavaid"},
    {kHintWord, "sl_rotator"}, {kHintWord, "sl_rule"}, {kHintWord, "sl_rwaypoint"}, {kHintWord, "sl_rzoom"},
    {kHintWord, "sl_sSymb"}, {kHintWord, "sl_sUnzoom"}, {kHintWord, "sl_saos"}, {kHintWord, "sl_savedb"},
    {kHintWord, "sl_savelog"}, {kHintWord, "sl_saverep"}, {kHintWord, "sl_setazim"}, {kHintWord, "sl_simSpeed"},
    {kHintWord, "sl_simulink"}, {kHintWord, "sl_slider"}, {kHintWord, "sl_sline"}, {kHintWord, "sl_slos"},
    {kHintWord, "sl_smove"}, {kHintWord, "sl_snapshot"}, {kHintWord, "sl_splitter"}, {kHintWord, "sl_start"},
    {kHintWord, "sl_state"}, {kHintWord, "sl_stop"}, {kHintWord, "sl_strack"}, {kHintWord, "sl_strip"},
    {kHintWord, "sl_svertview"}, {kHintWord, "sl_switch"}, {kHintWord, "sl_synchro"}, {kHintWord, "sl_szoom"},
    {kHintWord, "sl_table"}, {kHintWord, "sl_task"}, {kHintWord, "sl_texshape"}, {kHintWord, "sl_textfield"},
    {kHintWord, "sl_trans"}, {kHintWord, "sl_ungroup"}, {kHintWord, "sl_valuelist"},
    {kHintWord, "sl_vwconsole"}, {kHintWord, "sl_vwd3d"}, {kHintWord, "sl_vwge"}, {kHintWord, "sl_vwgls"},
    {kHintWord, "sl_vwjqt"}, {kHintWord, "sl_vwogl"}, {kHintWord, "sl_vwosg"}, {kHintWord, "sl_vwqt"},
    {kHintWord, "sl_vwsln"}, {kHintWord, "sl_vwstk"}, {kHintWord, "sl_vwtrt"}, {kHintWord, "sl_vwuser"},
    {kHintWord, "sl_vwvp"}, {kHintWord, "sl_wUnzoom"}, {kHintWord, "sl_wline"}, {kHintWord, "sl_wmove"},
    {kHintWord, "sl_wzoom"}, {kHintWord, "tf_timeJump"},
};

// The window a component shows in. A menu is a window of its own: its entries belong to the
// window of the menu bar or widget that holds it.
QWidget* windowOf(QObject* component)
{
    for (QObject* holder = component; holder; holder = holder->parent())
        if (auto* widget = qobject_cast<QWidget*>(holder); widget && !qobject_cast<QMenu*>(widget))
            return widget->window();
    return nullptr;
}

// The form's own components by name (the first of a name, in tree order), the form first.
QHash<QString, QObject*> componentsOf(QWidget& form)
{
    QHash<QString, QObject*> components;
    components.insert(form.objectName(), &form);
    for (QObject* found : form.findChildren<QObject*>())
        if (!found->objectName().isEmpty() && !components.contains(found->objectName()) && windowOf(found) == &form)
            components.insert(found->objectName(), found);
    return components;
}

// A menu's new title keeps the keyboard accelerator of its old one ("&Engine"): the same letter
// where the text has it, else its first letter.
QString withAccelerator(const QString& text, const QString& old)
{
    const qsizetype marked = old.indexOf(QLatin1Char('&'));
    if (text.contains(QLatin1Char('&')) || text.isEmpty() || marked < 0 || marked + 1 >= old.size())
        return text;
    const qsizetype at = text.indexOf(old.at(marked + 1), 0, Qt::CaseInsensitive);
    QString title = text;
    title.insert(at < 0 ? 0 : at, QLatin1Char('&'));
    return title;
}

void setLabel(QObject* component, const QString& text)
{
    if (auto* menu = qobject_cast<QMenu*>(component))
        menu->setTitle(withAccelerator(text, menu->title()));
    else if (auto* action = qobject_cast<QAction*>(component))
        action->setText(text);
    else if (auto* widget = qobject_cast<QWidget*>(component))
        setCaption(widget, text);
}

void setHint(QObject* component, const QString& text)
{
    if (auto* action = qobject_cast<QAction*>(component))
        action->setToolTip(text);
    else if (auto* widget = qobject_cast<QWidget*>(component))
        widget->setToolTip(text);
}

} // namespace

std::span<const KeyedText> mainAppTexts()
{
    return kMainAppTexts;
}

void applyInterfaceTexts(QWidget& form, const char* section, std::span<const KeyedText> texts)
{
    const QHash<QString, QObject*> components = componentsOf(form);
    for (const KeyedText& pair : texts) {
        QObject* component = components.value(fromLatin1(pair.key));
        if (!component)
            continue;
        const QString text = fromLatin1(wording().getText(pair.kind, section, pair.key));
        if (pair.kind == kLabelWord)
            setLabel(component, text);
        else
            setHint(component, text);
    }
}

void TMainApp::setInterfaceTexts()
{
    applyInterfaceTexts(*this, kMainAppSection, mainAppTexts());
}
