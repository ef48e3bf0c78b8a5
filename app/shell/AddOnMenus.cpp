/*
 * Fills the feature and sprite menus with the configured plug-ins on first use, and opens a
 * plug-in's dialog for a tool button. Both menus go through fillMenu, whose entries call back into
 * the main window with the plug-in's list name. A button goes from runPlugInButton through the
 * table to sel_callFeature or sel_callSprite, which turn the caption into a name and warn when the
 * call returns 0. While a dialog is open, the workspace points at the manager it serves.
 */
#include <QAction>
#include <QMenu>

#include <string>
#include <vector>

#include "app/shell/TMainApp.h"
#include "core/CodeText.h"
#include "core/Ui.h"
#include "core/Wording.h"
#include "core/forms/Latin1.h"
#include "app/shell/DialogRegistry.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "map/forms/TFeatureProp.h"
#include "workspace/InteractionState.h"
#include "model/scenario/ScnRep.h"
#include "plugins/BaseSprites.h"
#include "plugins/ScnFeatures.h"
#include "plugins/forms/TSpriteProp.h"

namespace {

// The entry's caption: the interface text of its name with '_' made blank, up to a line feed.
std::string captionOf(const char* name)
{
    std::string shown = name;
    for (char& c : shown)
        if (c == '_')
            c = ' ';
    std::string caption = wording().getText(kLabelWord, "LexicalList", shown.c_str());
    // Without a line feed, find gives npos and the whole text is kept.
    return caption.substr(0, caption.find('\n'));
}

using Select = void (TMainApp::*)(const char*);

// One entry per enabled, named list entry after "Settings...", which selects the plug-in by the
// list's name, then its plug-in loaded; a failure is one "Error With DLL" warning and the entry
// stays.
void fillMenu(TMainApp& main, QMenu* menu, const std::vector<AddOnCfg>& list, AddOnDefs& definitions, Select select)
{
    // Counts the entries added, not the places in the list: if the first entry is disabled, the
    // second one gets 0.
    int tag = 0;
    for (const AddOnCfg& entry : list) {
        if (!entry.enabled || !entry.Name[0])
            continue;
        const std::string caption = captionOf(entry.Name);
        QAction* action = menu->addAction(fromLatin1(caption.c_str()));
        action->setData(tag++);
        action->setObjectName(fromLatin1(strToIdent(caption.c_str())));
        // The name is copied into the handler because the list belongs to the calling builder and
        // is gone when the entry is clicked. The list name is passed on, as the caption is
        // interface text and may differ from it.
        QObject::connect(action, &QAction::triggered, &main,
                         [&main, select, name = std::string(entry.Name)] { (main.*select)(name.c_str()); });
        std::string errorText;
        const int result = definitions.load(entry, errorText);
        // Only 1 counts as loaded. Any other result is shown with its sign turned, so -3 reads
        // "Error Code: 3".
        if (result == 1)
            continue;
        const std::string text = errorText.empty()
            ? "Problem Loading:\n" + definitions.libraryPath(entry.DLL, "M") + "\nError Code: " + std::to_string(-result)
            : errorText + "\nError Code: " + std::to_string(-result);
        TWarningDlg::ShowWarning("Error With DLL", text.c_str(), 0);
    }
}

// Every entry of the menu after "Settings...".
void enableEntries(QMenu* menu, bool on)
{
    // The callers pass what findChild returned, which is null if there is no such menu.
    if (!menu)
        return;
    const QList<QAction*> entries = menu->actions();
    for (qsizetype i = 1; i < entries.size(); ++i)
        entries[i]->setEnabled(on);
}

// The caption of a tool button with blanks made '_'.
std::string plugInName(const char* caption)
{
    // Undoes the blanks captionOf makes: "Special Zones" becomes "Special_Zones".
    std::string name = caption;
    for (char& c : name)
        if (c == ' ')
            c = '_';
    return name;
}

// The feature and HMI tool buttons and the plug-in captions they call.
struct PlugInButton {
    const char* button;
    const char* caption;
    // True sends the caption to sel_callFeature, false to sel_callSprite.
    bool feature;
};
// A caption, with '_' for its blanks, must equal the plug-in's name in the definitions. Spellings
// such as "Switchs" are therefore keys, and correcting one here alone would break its button.
constexpr PlugInButton kPlugInButtons[] = {
    {"sl_aFPoint", "Points", true},       {"sl_aFTraj", "Trajectories", true}, {"sl_aFPath", "Paths", true},
    {"sl_aFZone", "Special Zones", true}, {"sl_aSPattern", "Search Patterns", true},
    {"sl_texshape", "TexShapes", false},  {"sl_rotator", "Rotators", false},   {"sl_lamp", "Lamps", false},
    {"sl_knob", "Knobs", false},          {"sl_slider", "Sliders", false},     {"sl_switch", "Switchs", false},
    {"sl_label", "Labels", false},        {"sl_checkbox", "CheckBoxes", false}, {"sl_textfield", "TextFields", false},
    {"sl_valuelist", "ValueLists", false}, {"sl_imageList", "ImageLists", false}, {"sl_strip", "Strips", false},
    {"sl_horizon", "Horizons", false},    {"sl_gdi", "Gdis", false},           {"sl_gdimap", "GdiMaps", false},
};

} // namespace

void TMainApp::MM_FeaturesClick(QObject*)
{
    if (!featureMenuBuilt)
        buildFeatureMenu();
}

void TMainApp::MM_SpritesClick(QObject*)
{
    if (!spriteMenuBuilt)
        buildSpriteMenu();
}

void TMainApp::buildFeatureMenu()
{
    // Set before the filling, so a click that comes in while fillMenu is still at work cannot add
    // the entries twice. It is also set when baseFeatures is null, so the build is tried once
    // only.
    featureMenuBuilt = true;
    const std::vector<FeatureCfg> list = getFeatureConfig();
    if (baseFeatures)
        fillMenu(*this, findChild<QMenu*>(QStringLiteral("MM_Features")), list, *baseFeatures,
                 &TMainApp::MM_FeatureSelect);
}

void TMainApp::buildSpriteMenu()
{
    spriteMenuBuilt = true;
    const std::vector<SpriteCfg> list = getSpriteConfig();
    if (baseSprites)
        fillMenu(*this, findChild<QMenu*>(QStringLiteral("MM_Sprites")), list, *baseSprites,
                 &TMainApp::MM_SpriteSelect);
}

void TMainApp::enableFeatureMenu(bool on)
{
    enableEntries(findChild<QMenu*>(QStringLiteral("MM_Features")), on);
}

void TMainApp::enableSpriteMenu(bool on)
{
    enableEntries(findChild<QMenu*>(QStringLiteral("MM_Sprites")), on);
}

// Returns 0 when the feature is not defined or no scenario is selected, which makes
// sel_callFeature warn. It returns 1 otherwise, also when the scenario has no manager of that name
// and no dialog opens.
int TMainApp::callFeature(const char* name, int argument)
{
    ScnRep* scenario = currentScenario;
    if (!baseFeatures || !findFeatureDef(*baseFeatures, name) || !scenario)
        return 0;
    FeatureMgr* manager = scenario->features.findManagerByName(name);
    if (!manager)
        return 1;
    // Not built yet: the plug-in's own window (its GUI object's guiOpen); the features dialog
    // serves every manager.
    workspace.currentFeature = manager;
    // The manager is put into the workspace before the dialog is constructed and taken out after
    // open returns, so the pointer does not outlast the dialog's use.
    TFeatureProp dialog(this);
    dialog.open(argument);
    workspace.currentFeature = nullptr;
    return 1;
}

// Works as callFeature does, but the managers belong to the database and not to a scenario, so no
// scenario is needed.
int TMainApp::callSprite(const char* name)
{
    if (!baseSprites || !findSpriteDef(*baseSprites, name))
        return 0;
    SpriteMgr* manager = database().hmi.findManagerByName(name);
    if (!manager)
        return 1;
    // Not built yet: the plug-in's own window (its GUI object's guiOpen); the sprite dialog
    // serves every manager.
    workspace.currentSpriteMgr = manager;
    TSpriteProp dialog(this);
    dialog.run();
    workspace.currentSpriteMgr = nullptr;
    return 1;
}

void TMainApp::sel_callFeature(const char* caption)
{
    const std::string name = plugInName(caption);
    if (!callFeature(name.c_str(), 0))
        TWarningDlg::ShowWarning("Feature", (name + " are not available").c_str(), 1);
}

void TMainApp::sel_callSprite(const char* caption)
{
    const std::string name = plugInName(caption);
    if (!callSprite(name.c_str()))
        TWarningDlg::ShowWarning("Sprite", (name + " are not available").c_str(), 1);
}

// "sl_aFZone", for example, finds the caption "Special Zones" and ends in
// callFeature("Special_Zones", 0). False means that the handler is no plug-in button and the
// caller may look elsewhere.
bool TMainApp::runPlugInButton(const std::string& handler)
{
    for (const PlugInButton& entry : kPlugInButtons)
        if (handler == entry.button) {
            (this->*(entry.feature ? &TMainApp::sel_callFeature : &TMainApp::sel_callSprite))(entry.caption);
            return true;
        }
    return false;
}
