// The Import and Export menus' "Scenario" submenus and the run of an importer plug-in with the
// main window's exchange record.

#include <QAction>
#include <QMenu>

#include <strings.h>

#include <string>

#include "app/shell/DialogRegistry.h"
#include "app/shell/TMainApp.h"
#include "core/CodeText.h"
#include "core/Environment.h"
#include "core/GuiLog.h"
#include "core/Ui.h"
#include "core/Wording.h"
#include "core/forms/FileChooser.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "model/scenario/forms/StkDialog.h"
#include "plugins/ImportList.h"
#include "plugins/ImportRecord.h"
#include "plugins/PluginHandles.h"
#include "workspace/forms/DesignTree.h"

// What differs between the two directions.
struct ImportDirection {
    // Object name under which fillMenu() looks up the submenu. buildMenus() gives the same names
    // to two submenu rows, so a name changed in one place alone leaves the submenu unfilled,
    // without a message.
    const char* menu;
    const char* title;
    const char* noScenario;
    const char* cancelled;
    // Handed to the importer's callClean() after a run that ended with status 0; the value 1 also
    // marks the import direction in finishImport().
    int cleanCode;
    const char* stkDialog;
    // Null in an importer that does not offer this direction: it gets no menu entry and
    // runImporter() does not run it.
    BrxImportCall Importer::*call;
    void (TMainApp::*select)(const char*);
};

namespace {

// The menu entries keep a reference to this object or to kExport, so both must outlive the menus,
// which their static storage ensures.
const ImportDirection kImport = {"MM_ImportScn", "Import", "No current scenario!\nCannot Import", "Import Cancelled",
                                 1, "TImpStkScn", &Importer::importCall, &TMainApp::MM_ImportSelect};
const ImportDirection kExport = {"Scenario1", "Export", "No current Scenario\nCannot Export", "Export Cancelled",
                                 2, "TExpStkScn", &Importer::exportCall, &TMainApp::MM_ExportSelect};

// The importer's caption: its interface text, up to a line feed.
QString captionOf(const char* name)
{
    // Without a line feed find() gives npos and substr() keeps the whole text.
    const std::string caption = wording().getText(kLabelWord, "LexicalList", name);
    return fromLatin1(caption.substr(0, caption.find('\n')).c_str());
}

void fillMenu(TMainApp& main, const ImportDirection& direction)
{
    auto* menu = main.findChild<QMenu*>(fromLatin1(direction.menu));
    if (!menu)
        return;
    menu->clear();
    const auto& importers = database().importers.importers;
    for (std::size_t position = 0; position < importers.size(); ++position) {
        const Importer& importer = *importers[position];
        if (!(importer.*direction.call))
            continue;
        QAction* action = menu->addAction(captionOf(importer.name));
        // The position counts skipped importers too: when importer 0 lacks the call and importer 1
        // has it, the first entry carries 1.
        action->setData(static_cast<int>(position));
        action->setObjectName(fromLatin1(strToIdent(importer.name)));
        // The entry holds its own copy of the name, so a click does not depend on the importer
        // object of the time the menu was filled; runImporter() looks the importer up again by
        // that name.
        QObject::connect(action, &QAction::triggered, &main,
                         [&main, &direction, name = std::string(importer.name)] { (main.*direction.select)(name.c_str()); });
    }
}

// The chosen file into the record: false when the dialog was cancelled.
bool chooseInto(ImportRecord& record)
{
    FileQuery query;
    query.folder = getInstallDir();
    const std::string chosen = chooseFile(query);
    if (chosen.empty())
        return false;
    if (!record.setFile(chosen))
        guiLogPrintf("File name cut to %zu characters: %s\n", ImportRecord::kFileSize - 1, chosen.c_str());
    return true;
}

} // namespace

void TMainApp::buildImportMenu()
{
    database().importers.readLists();
    fillMenu(*this, kImport);
}

void TMainApp::buildExportMenu()
{
    // The lists are not read here: buildImportMenu() does that, so it has to run first for both
    // menus to show the same importers.
    fillMenu(*this, kExport);
}

void TMainApp::runImporter(const char* name, const ImportDirection& direction)
{
    ScnRep* scenario = currentScenario;
    if (!scenario) {
        TErrorDlg::ShowError(direction.title, direction.noScenario, 1);
        return;
    }
    ImportRecord record;
    record.setTranslator(pluginHandles().handleOf(&wording(), ImportRecord::kTranslatorKind));
    // Stays null for STK, which runs through a start-up form instead of an importer, so
    // finishImport() makes no clean call for it.
    const Importer* importer = nullptr;
    if (!strcasecmp(name, "STK")) {
        DialogRegistry::openModal(direction.stkDialog);
        if (auto* dialog = qobject_cast<StkDialog*>(DialogRegistry::startupFormOf(direction.stkDialog))) {
            record.setStatus(dialog->result());
            record.setText(dialog->message().c_str());
        }
    } else {
        importer = database().importers.find(name);
        if (!importer || !(importer->*direction.call))
            return;
        // A cancelled file choice sets -1 without calling the importer, and so ends in the same
        // branch below as an importer that returns -1 itself.
        if (importer->askFile && !chooseInto(record))
            record.setStatus(-1);
        else
            record.setStatus((importer->*direction.call)(scenario, record.data()));
    }
    record.endText();
    if (record.status() == 0)
        finishImport(importer, record, direction);
    else if (record.status() == -1)
        addOutput(direction.cancelled);
    else {
        addOutput(record.text().c_str());
        TErrorDlg::ShowError(direction.title, record.text().c_str(), 1);
    }
}

void TMainApp::finishImport(const Importer* importer, ImportRecord& record, const ImportDirection& direction)
{
    // Not built yet: a returned road network is copied into the scenario's.
    if (record.object() && direction.cleanCode == 1)
        guiLogPrintf("Import: the returned object of kind %d is not taken\n", record.kind());
    // The clean call gets the record's data just as the importer did, so the text is ended once
    // more before it is shown.
    if (importer) {
        importer->callClean(direction.cleanCode, record.data());
        record.endText();
    }
    // The flags are set ahead of rebuildTrees(), so that it finds these three branches marked.
    for (DesignTree::Branch branch : {DesignTree::kScenarios, DesignTree::kScenarioEntities, DesignTree::kCatalogs})
        designTree->treeDirtyFlags[branch] = 1;
    database().modified = 1;
    designTree->rebuildTrees(false);
    refreshAll();
    addOutput(record.text().c_str());
    TInformDlg::ShowInform(direction.title, record.text().c_str(), 0);
}

void TMainApp::MM_ImportSelect(const char* importer)
{
    runImporter(importer, kImport);
}

void TMainApp::MM_ExportSelect(const char* importer)
{
    runImporter(importer, kExport);
}
