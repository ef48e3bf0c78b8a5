#include <QAction>
#include <QMenu>

#include <string>
#include <vector>

#include "app/shell/TMainApp.h"
#include "core/CodeText.h"
#include "core/Ui.h"
#include "core/Wording.h"
#include "core/forms/Latin1.h"
#include "plugins/BaseSprites.h"

namespace {

// The entry's caption: the interface text of its name with '_' made blank, up to a line feed.
std::string captionOf(const char* name)
{
    std::string shown = name;
    for (char& c : shown)
        if (c == '_')
            c = ' ';
    std::string caption = wording().getText(kLabelWord, "LexicalList", shown.c_str());
    return caption.substr(0, caption.find('\n'));
}

// One entry per enabled, named list entry after "Settings...", then its plug-in loaded; a
// failure is one "Error With DLL" warning and the entry stays.
void fillMenu(QMenu* menu, const std::vector<AddOnCfg>& list, AddOnDefs& definitions)
{
    int tag = 0;
    for (const AddOnCfg& entry : list) {
        if (!entry.enabled || !entry.Name[0])
            continue;
        const std::string caption = captionOf(entry.Name);
        QAction* action = menu->addAction(fromLatin1(caption.c_str()));
        action->setData(tag++);
        action->setObjectName(fromLatin1(strToIdent(caption.c_str())));
        std::string errorText;
        const int result = definitions.load(entry, errorText);
        if (result == 1)
            continue;
        const std::string text = errorText.empty()
            ? "Problem Loading:\n" + definitions.libraryPath(entry.DLL, "M") + "\nError Code: " + std::to_string(-result)
            : errorText + "\nError Code: " + std::to_string(-result);
        TWarningDlg::ShowWarning("Error With DLL", text.c_str(), 0);
    }
}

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
    featureMenuBuilt = true;
    const std::vector<FeatureCfg> list = getFeatureConfig();
    if (baseFeatures)
        fillMenu(findChild<QMenu*>(QStringLiteral("MM_Features")), list, *baseFeatures);
}

void TMainApp::buildSpriteMenu()
{
    spriteMenuBuilt = true;
    const std::vector<SpriteCfg> list = getSpriteConfig();
    if (baseSprites)
        fillMenu(findChild<QMenu*>(QStringLiteral("MM_Sprites")), list, *baseSprites);
}
