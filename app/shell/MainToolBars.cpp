/*
 * Builds the main window's tool bars from lists of button names and keeps the pressed, enabled and
 * shown states of their buttons. The name a button was built with selects what its click runs, and
 * code such as ClickToolButton then changes the button's record in buttonStates together with its
 * checked look. showToolBar switches a pane to another bar and begins by cleaning those records;
 * GetToolButton reads a button without a record as up. buildToolBars has to run before any switch,
 * because it creates the bars and fills diagramBars_ and mapBars_, which showToolBar walks.
 */
#include "app/shell/MainToolBars.h"

#include <QToolBar>

#include <cstdio>
#include <cstring>

#include "app/shell/ButtonIcons.h"
#include "app/shell/TMainApp.h"
#include "app/shell/ToolBarOverflow.h"
#include "core/forms/Latin1.h"
#include "workspace/InteractionState.h"

namespace {

// The buttons that enableToolBar leaves as they are.
constexpr const char* kKeptButtons[] = {"sl_newdb",   "sl_opendb",   "sl_savedb", "sl_find",
                                        "sl_resize",  "sl_back",     "sl_snapshot", "sl_restore",
                                        "sl_generate", "sl_compile", "sl_check",  "sl_help"};
// The mode buttons that releaseToolButtons keeps down.
constexpr const char* kModeButtons[] = {"sl_strack", "sl_svertview", "sl_fvertview"};
// enableTreeButton acts on these names alone; enableToolBar passes it three of them.
constexpr const char* kTreeButtons[] = {"btn_new",   "btn_prop",   "btn_del",    "btn_torep",
                                        "btn_delrep", "btn_fromrep", "btn_lockrep", "btn_proprep"};
// Tools of TB_Msh that showMapPage turns off when the mesh page opens with a scenario loaded.
constexpr const char* kCellTools[] = {"sl_mline", "sl_mccell", "sl_maWall", "sl_maNoWalk", "sl_maWalkway"};

// The name other code finds a tool button by besides its own; never shown.
constexpr const char* kCaptionProperty = "caption";

// The buttons that other code finds by one caption on each of three tool bars.
struct SharedCaption {
    const char* name;
    const char* caption;
};
// Lets one name serve several bars although the object names differ: asking TB_Ent for sl_epoint
// gives sl_eepoint, asking TB_Lgk for it gives sl_lepoint. Because the caption is shared, a
// look-up by caption has to say which bar it means.
constexpr SharedCaption kSharedCaptions[] = {
    {"sl_lepoint", "sl_epoint"}, {"sl_lxpoint", "sl_xpoint"}, {"sl_kepoint", "sl_epoint"},
    {"sl_kxpoint", "sl_xpoint"}, {"sl_eepoint", "sl_epoint"}, {"sl_expoint", "sl_xpoint"},
};

template <std::size_t N>
bool listed(const char* const (&names)[N], const QToolButton* button)
{
    // Held as a QByteArray so that == below compares characters; two const char pointers would
    // compare addresses.
    const QByteArray name = toLatin1(button->objectName());
    for (const char* entry : names)
        if (name == entry)
            return true;
    return false;
}

// A name outside the table is its own caption: sl_kxpoint gives sl_xpoint, while sl_cepoint gives
// sl_cepoint. In that second case the result is the caller's own pointer, so it lives no longer
// than the name passed in.
const char* captionOf(const char* name)
{
    for (const SharedCaption& shared : kSharedCaptions)
        if (std::strcmp(shared.name, name) == 0)
            return shared.caption;
    return name;
}

// The tool bar's own buttons, without its extension button.
QList<StickyToolButton*> buttonsOf(const QToolBar* bar)
{
    // Asking for StickyToolButton is what leaves out the extension button, which Qt makes as
    // another class. A null bar gives an empty list, so loops over the result need no check of
    // their own.
    return bar ? bar->findChildren<StickyToolButton*>(QString(), Qt::FindDirectChildrenOnly)
               : QList<StickyToolButton*>();
}

} // namespace

bool matchesName(const QToolButton* button, const QString& name)
{
    // A button without the property yields an empty string here, so for a non-empty name it can
    // match by object name alone.
    return button->objectName() == name || button->property(kCaptionProperty).toString() == name;
}

// Creates one bar and its buttons in the order given. The bar is a child of the window under its
// own name, which is how the enableToolBar overload taking a name finds it again.
QToolBar* TMainApp::makeToolBar(const char* name, std::initializer_list<const char*> buttons)
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(fromLatin1(name));
    for (const char* buttonName : buttons) {
        // The bar is the parent, as buttonsOf and barButton rely on: they accept direct children
        // of the bar only.
        auto* button = new StickyToolButton(bar);
        button->setObjectName(fromLatin1(buttonName));
        button->setProperty(kCaptionProperty, fromLatin1(captionOf(buttonName)));
        button->setIcon(buttonIcon(buttonName));
        // Without this setChecked would have no effect and a pressed tool could not look pressed.
        button->setCheckable(true);
        bar->addWidget(button);
        // The lambda keeps its own copy of the name, and as a std::string it compares by content
        // in the chain below.
        const std::string handler = buttonName;
        connect(button, &QToolButton::clicked, this, [this, button, handler] {
            // Names with a direct handler are tested first. The rest go through the run functions
            // from left to right until one returns true; the last two get the name with Click
            // appended, so sl_task is offered as sl_taskClick. A name that none of them takes ends
            // in recordCall.
            if (handler == "sl_back")
                GoBack();
            else if (handler == "sl_resize")
                bt_CenterAllClick();
            else if (handler == "sl_clearlog")
                sl_clearlogClick();
            else if (handler == "sl_generate")
                sl_generateClick(button);
            else if (handler == "sl_compile")
                sl_compileClick(button);
            else if (handler == "sl_prop")
                sel_properties(button);
            else if (handler == "sl_erase")
                sel_erase(button);
            else if (handler == "sl_addnew")
                sel_new(nullptr);
            else if (handler == "sl_group")
                sel_group(button);
            else if (handler == "sl_ungroup")
                sel_ungroup(button);
            else if (handler == "sl_grpup")
                sl_grpupClick(button);
            else if (handler == "sl_connect")
                sel_connector(button);
            else if (handler == "sl_revert")
                sl_revertClick(button);
            else if (handler == "sl_check")
                sl_checkClick(button);
            else if (handler == "sl_help")
                MM_TutorialsClick(button);
            else if (handler == "sl_cut")
                sl_cutClick(button);
            else if (handler == "sl_copy")
                sl_copyClick(button);
            else if (handler == "sl_paste")
                sl_pasteClick(button);
            else if (handler == "sl_find")
                sl_findClick(button);
            else if (handler == "sl_snapshot")
                sl_snapshotClick(button);
            else if (handler == "sl_restore")
                sl_restoreClick(button);
            else if (!runToolChoice(handler) && !runMapTool(handler, button) && !runPlugInButton(handler) &&
                     !runShellCommand(handler + "Click", button) &&
                     !runRuntimeCommand(handler + "Click", button))
                recordCall((handler + "Click").c_str(), button);
        });
    }
    return bar;
}

// Creates the bars and sorts them into the two lists that showToolBar walks. A new bar has to join
// one of the lists, or switching pages will neither show nor hide it.
void TMainApp::buildToolBars()
{
    // In neither list, so changing pages leaves this bar shown.
    MainToolBar = makeToolBar("MainToolBar", {"sl_newdb", "sl_opendb", "sl_savedb", "sl_cut", "sl_copy",
                                              "sl_paste", "sl_find", "sl_resize", "sl_back", "sl_group",
                                              "sl_ungroup", "sl_grpup", "sl_erase", "sl_prop", "sl_check",
                                              "sl_connect", "sl_revert", "sl_generate", "sl_compile",
                                              "sl_snapshot", "sl_restore", "sl_help"});
    addToolBar(MainToolBar);

    TB_New = makeToolBar("TB_New", {"sl_addnew"});
    TB_Cod = makeToolBar("TB_Cod", {"sl_eProc"});
    TB_Ent = makeToolBar("TB_Ent", {"sl_eepoint", "sl_expoint", "sl_etext"});
    TB_Lgk = makeToolBar("TB_Lgk", {"sl_lepoint", "sl_lxpoint", "sl_task", "sl_state", "sl_action", "sl_choice",
                                    "sl_trans", "sl_synchro", "sl_splitter", "sl_delay", "sl_lwatch", "sl_ltext"});
    TB_Knw = makeToolBar("TB_Knw", {"sl_kepoint", "sl_kxpoint", "sl_context", "sl_rule", "sl_ktext"});
    TB_Mdl = makeToolBar("TB_Mdl", {"sl_object", "sl_component", "sl_matlab", "sl_simulink", "sl_glstudio",
                                    "sl_mtext"});
    TB_Gph = makeToolBar("TB_Gph", {"sl_chart", "sl_curves", "sl_pplot"});
    TB_Hla = makeToolBar("TB_Hla", {"sl_aObj", "sl_aInt"});
    TB_Dis = makeToolBar("TB_Dis", {"sl_aPdu"});
    TB_Stn = makeToolBar("TB_Stn", {"sl_aMsg"});
    TB_Lan = makeToolBar("TB_Lan", {"sl_plug"});
    TB_Cgi = makeToolBar("TB_Cgi", {"sl_cPkt", "sl_cepoint", "sl_cxpoint"});
    TB_Vwr = makeToolBar("TB_Vwr", {"sl_vwconsole", "sl_vwd3d", "sl_vwge", "sl_vwgls", "sl_vwogl", "sl_vwosg",
                                    "sl_vwqt", "sl_vwsln", "sl_vwstk", "sl_vwtrt", "sl_vwjqt", "sl_vwuser",
                                    "sl_vwvp"});
    TB_Bat = makeToolBar("TB_Bat", {"sl_batch", "sl_bstart", "sl_btext"});
    TB_Fpl = makeToolBar("TB_Fpl", {"sl_fplan"});
    TB_Orb = makeToolBar("TB_Orb", {"sl_orbit", "sl_orbitTle"});
    TB_Ptn = makeToolBar("TB_Ptn", {"sl_form", "sl_fslot"});
    TB_Sql = makeToolBar("TB_Sql", {"sl_table"});
    TB_Log = makeToolBar("TB_Log", {"sl_clearlog", "sl_savelog", "sl_printlog"});
    // The bars that showToolBar switches for panes 13 and 15.
    diagramBars_ = {TB_New, TB_Cod, TB_Ent, TB_Lgk, TB_Knw, TB_Mdl, TB_Gph, TB_Hla, TB_Dis, TB_Stn,
                    TB_Lan, TB_Cgi, TB_Vwr, TB_Bat, TB_Fpl, TB_Orb, TB_Ptn, TB_Sql, TB_Log};

    TB_Scn = makeToolBar("TB_Scn", {"sl_smove", "sl_szoom", "sl_sUnzoom", "sl_sline", "sl_slos", "sl_saos",
                                    "sl_strack", "sl_svertview", "sl_setazim", "sl_sSymb"});
    TB_Fea = makeToolBar("TB_Fea", {"sl_fmove", "sl_fzoom", "sl_fUnzoom", "sl_fline", "sl_fvertview",
                                    "sl_aFPoint", "sl_aFPath", "sl_aFTraj", "sl_aFZone", "sl_aSPattern"});
    TB_Msh = makeToolBar("TB_Msh", {"sl_mmove", "sl_mzoom", "ToolButton3", "sl_mline", "sl_addmesh", "sl_mccell",
                                    "sl_maWall", "sl_maNoWalk", "sl_maWalkway"});
    TB_Wnd = makeToolBar("TB_Wnd", {"sl_wmove", "sl_wzoom", "sl_wUnzoom", "sl_wline", "sl_addwind", "sl_addtube"});
    TB_Rds = makeToolBar("TB_Rds", {"sl_rmove", "sl_rzoom", "sl_rUnzoom", "sl_rline", "sl_addroad"});
    TB_Rnv = makeToolBar("TB_Rnv", {"sl_nmove", "sl_nzoom", "sl_nUnzoom", "sl_nline", "sl_rairport",
                                    "sl_rholding", "sl_rnavaid", "sl_rwaypoint"});
    TB_Hmi = makeToolBar("TB_Hmi", {"sl_pmove", "sl_pzoom", "sl_pUnzoom", "ToolButton6", "sl_label",
                                    "sl_textfield", "sl_valuelist", "sl_checkbox", "sl_switch", "sl_slider",
                                    "sl_knob", "sl_lamp", "sl_rotator", "sl_texshape", "sl_imageList", "sl_strip",
                                    "sl_horizon", "sl_gdi", "sl_gdimap"});
    // The bars that showToolBar switches for panes 11 and 15. The loop after it gives the bars of
    // both lists an overflow handler, so both have to be filled by then.
    mapBars_ = {TB_Scn, TB_Fea, TB_Msh, TB_Wnd, TB_Rds, TB_Rnv, TB_Hmi};
    for (const std::vector<QToolBar*>* bars : {&diagramBars_, &mapBars_})
        for (QToolBar* bar : *bars)
            new ToolBarOverflow(*bar);
}

// Flips the button and returns its new state: the first press finds no record, adds one that is
// already down and returns 1; pressing the same button again finds that record and returns 0.
int TMainApp::ClickToolButton(QToolButton* button)
{
    for (ButtonState* state : buttonStates) {
        if (state->button != button)
            continue;
        // The record is flipped first and the button's look copied from it, so the two agree even
        // if the look had been changed on its own, as pressToolButton does.
        state->down = !state->down;
        button->setChecked(state->down);
        for (ButtonState* other : buttonStates)
            if (other != state)
                other->down = 0;
        return state->down;
    }
    buttonStates.addElem(new ButtonState{button, 1}, MULTIPLE);
    button->setChecked(true);
    return 1;
}

int TMainApp::GetToolButton(QToolButton* button)
{
    for (ButtonState* state : buttonStates)
        if (state->button == button)
            return state->down;
    return 0;
}

// Changes a button that already has a record. Without one nothing happens, not even to the look of
// the button; putToolButton is the variant that adds the record.
void TMainApp::SetToolButton(QToolButton* button, int state)
{
    for (ButtonState* record : buttonStates) {
        if (record->button == button) {
            // Any non-zero state is stored as 1, the value GetToolButton's callers compare with.
            record->down = state ? 1 : 0;
            button->setChecked(record->down);
            return;
        }
    }
}

// Brings a button to a given state whether or not it has a record.
void TMainApp::putToolButton(QToolButton* button, int down)
{
    // Record and look must both agree before the work is skipped. A button with no record counts
    // as up, so putting up one that is also unchecked adds no record.
    if (GetToolButton(button) == (down ? 1 : 0) && button->isChecked() == (down != 0))
        return;
    for (ButtonState* state : buttonStates)
        if (state->button == button) {
            SetToolButton(button, down);
            return;
        }
    buttonStates.addElem(new ButtonState{button, uint8_t(down ? 1 : 0)}, MULTIPLE);
    button->setChecked(down != 0);
}

// Presses the named button and takes the pressed look off the others on the bar. Returns the state
// ClickToolButton gives, or 0 when the bar is null or holds no such button.
int TMainApp::pressToolButton(QToolBar* bar, const char* name)
{
    int result = 0;
    const QString wanted = fromLatin1(name);
    for (QToolButton* button : buttonsOf(bar)) {
        if (matchesName(button, wanted))
            result = ClickToolButton(button);
        else
            button->setChecked(false);
    }
    return result;
}

void TMainApp::releaseToolButton(QToolBar* bar, const char* name)
{
    const QString wanted = fromLatin1(name);
    for (QToolButton* button : buttonsOf(bar)) {
        if (!matchesName(button, wanted))
            continue;
        // Done here as well because SetToolButton leaves the look alone when the button has no
        // record.
        button->setChecked(false);
        SetToolButton(button, 0);
    }
}

// Releases the recorded buttons of a bar except kept and the mode buttons, then checks whether the
// map cursor still belongs to a tool that is down. A null kept spares no further button.
void TMainApp::releaseToolButtons(QToolBar* bar, QToolButton* kept)
{
    for (QToolButton* button : buttonsOf(bar))
        if (button != kept && !listed(kModeButtons, button))
            SetToolButton(button, 0);
    // Searches the whole window, not just this bar, so a tool held down on another bar still keeps
    // its cursor.
    auto anyDown = [this](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (auto* button = findChild<QToolButton*>(fromLatin1(name)); button && GetToolButton(button))
                return true;
        return false;
    };
    // For example, a SizeAllCursor goes back to the arrow once none of sl_smove, sl_fmove and
    // sl_mmove is down.
    const Qt::CursorShape cursor = MapArea->cursor().shape();
    const bool reset = (cursor == Qt::SizeAllCursor && !anyDown({"sl_smove", "sl_fmove", "sl_mmove"})) ||
                       (cursor == Qt::PointingHandCursor && !anyDown({"sl_szoom", "sl_fzoom", "sl_mzoom"})) ||
                       (cursor == Qt::CrossCursor && !anyDown({"sl_slos"})) ||
                       (cursor == Qt::CrossCursor && !anyDown({"sl_sline", "sl_fline", "sl_mline"}));
    if (reset)
        MapArea->setCursor(Qt::ArrowCursor);
}

// Finds a button by name or caption and remembers it per bar and name, so repeated calls skip the
// search.
QToolButton* TMainApp::barButton(QToolBar* bar, const char* name)
{
    const QString wanted = fromLatin1(name);
    QPointer<QToolButton>& found = barButtons_[{bar, name}];
    // A remembered button is used only while it is still on this bar under this name. QPointer
    // turns null when the button is deleted, which makes the test fail and starts a new search.
    if (found && found->parent() == bar && matchesName(found, wanted))
        return found;
    found = nullptr;
    for (QToolButton* button : buttonsOf(bar))
        if (matchesName(button, wanted)) {
            found = button;
            break;
        }
    return found;
}

void TMainApp::enableToolButton(QToolBar* bar, const char* name, int enable)
{
    if (QToolButton* button = barButton(bar, name)) {
        button->setEnabled(enable != 0);
        return;
    }
    // A name the bar does not hold changes no button and only leaves this line on the console,
    // flushed at once.
    std::fputs("???\n", stdout);
    std::fflush(stdout);
}

void TMainApp::enableToolBar(QToolBar* bar, int enable)
{
    // Without a scenario the buttons go off even when enable is set.
    const bool effective = enable && currentScenario;
    for (QToolButton* button : buttonsOf(bar))
        if (!listed(kKeptButtons, button))
            button->setEnabled(effective);
    // The three tree buttons follow every call, whichever bar is meant and even when bar is null.
    for (const char* name : {"btn_new", "btn_del", "btn_prop"})
        enableTreeButton(name, effective);
}

void TMainApp::enableToolBar(const char* name, int enable)
{
    if (auto* bar = findChild<QToolBar*>(fromLatin1(name)))
        enableToolBar(bar, enable);
}

void TMainApp::hideToolBars(int pane)
{
    // No bar equals null, so every bar of the chosen pane is hidden.
    showToolBar(pane, nullptr);
}

void TMainApp::enableTreeButton(const char* name, int enable)
{
    // Other names are ignored, so a caller cannot switch an unrelated button through here.
    for (const char* tree : kTreeButtons)
        if (std::strcmp(tree, name) == 0)
            if (auto* button = namedChild<QToolButton>(name))
                button->setEnabled(enable != 0);
}

// Has to run after showToolBar, which enables all buttons of the bar it shows when a scenario is
// loaded.
void TMainApp::enableCellTools(int enable)
{
    for (const char* name : kCellTools)
        if (auto* button = TB_Msh->findChild<QToolButton*>(fromLatin1(name)))
            button->setEnabled(enable != 0);
}

// Shows one bar and hides the others of its pane: 11 switches the map bars, 13 the diagram bars
// and 15 both. A null bar hides them all.
void TMainApp::showToolBar(int pane, QToolBar* bar)
{
    buttonStates.clean(-1);
    if (pane == 11 || pane == 15) {
        // Painting is held back while the bars change, so the panel is redrawn once and not for
        // each bar.
        MapPanel->setUpdatesEnabled(false);
        // TB_Scn also stays up when TB_Ent is asked for, so pane 15 with TB_Ent shows one bar on
        // each side.
        for (QToolBar* mapBar : mapBars_)
            mapBar->setVisible(mapBar == bar || (mapBar == TB_Scn && bar == TB_Ent));
        MapPanel->setUpdatesEnabled(true);
    }
    if (pane == 13 || pane == 15) {
        DiagPanel->setUpdatesEnabled(false);
        for (QToolBar* diagramBar : diagramBars_)
            diagramBar->setVisible(diagramBar == bar);
        DiagPanel->setUpdatesEnabled(true);
    }
    if (currentScenario && bar) {
        releaseToolButtons(bar, nullptr);
        for (QToolButton* button : buttonsOf(bar))
            button->setEnabled(true);
    }
    workspace.mapMouseMode = 0;
}

QToolBar* TMainApp::currentDiagramToolBar() const
{
    // isHidden tells whether the bar itself was hidden; isVisible would also fail while a parent
    // is not on screen. The first match in this order wins.
    for (QToolBar* bar : {TB_Ent, TB_Lgk, TB_Knw, TB_Mdl, TB_Gph, TB_Hla, TB_Stn, TB_Dis, TB_Lan, TB_Cgi,
                          TB_Vwr, TB_Bat, TB_Fpl, TB_Orb, TB_Ptn, TB_Sql, TB_New, TB_Log})
        if (!bar->isHidden())
            return bar;
    return nullptr;
}

QToolBar* TMainApp::currentMapToolBar() const
{
    for (QToolBar* bar : {TB_Scn, TB_Fea, TB_Msh, TB_Wnd, TB_Rds, TB_Rnv})
        if (!bar->isHidden())
            return bar;
    return nullptr;
}
