/*
 * Drives the saving of the loaded object model to disk. activate fills the fields from the
 * manager; save then stores the FOM name, works out the path, asks before overwriting, checks the
 * model and hands it to the writer of the chosen format. activate must run first, because save
 * reaches the model through the manager pointer set there. The file text of a save is remembered
 * for the next activation.
 */
#include "hla/som/FomSave.h"

#include "core/Environment.h"
#include "core/Files.h"
#include "core/Paths.h"
#include "core/Ui.h"
#include "database/Annotation.h"
#include "hla/federation/FedList.h"

namespace {

// A writer of the model, the titles of its reports.
struct FormatWriter {
    const char* title;
    const char* errorTitle;
    int (*write)(OmtDef& model, const char* path);
};

// Indexed by FomSaveTool::Format, so the rows must keep the order kFed13, kIeee1516, kOmt. kNone
// and kEvolved have no row; save returns before the look-up for both.
const FormatWriter kWriters[] = {
    {"FED", "FED Error", [](OmtDef& model, const char* path) { return model.saveFed(path); }},
    {"FDD", "FDD Error", [](OmtDef& model, const char* path) { return model.saveXml(path); }},
    {"OMT", "OMT Error", [](OmtDef& model, const char*) { return model.saveOmt(); }},
};

}  // namespace

std::string fomFolder()
{
    return std::string(getDataDir()) + "/Fom";
}

void FomSaveTool::activate(FedList& manager)
{
    manager_ = &manager;
    // A file text given at an earlier save wins over the manager's file.
    file = lastFile_ ? *lastFile_ : std::string(manager.fomFile);
    fomName = manager.fomName;
    setFormatButtons(manager.fomFormat);
}

void FomSaveTool::setFormatButtons(int fomVersion)
{
    switch (fomVersion) {
    case 1: format = kFed13; break;
    case 2: format = kIeee1516; break;
    case 3: format = kEvolved; break;
    default: break;
    }
}

// For example, "demo" as kFed13 gives "demo.fed" in the "Fom" folder, and as kIeee1516 "demo.xml".
std::string FomSaveTool::savePath(const std::string& fileText, Format format)
{
    const std::string folder = hasDir(fileText.c_str()) ? dirOfPath(fileText.c_str()) : fomFolder() + "/";
    return folder + baseName(fileText.c_str()) + (format == kFed13 ? ".fed" : ".xml");
}

bool FomSaveTool::save()
{
    setField(manager_->fomName, fomName.c_str());
    if (fomName.empty()) {
        TErrorDlg::ShowError("Error", "FOM name is empty or invalid!", 1);
        return false;
    }
    lastFile_ = file;
    if (file.empty()) {
        TErrorDlg::ShowError("Error", "No File to Save as!", 1);
        return false;
    }
    const std::string path = savePath(file, format);
    if (fileExists(path.c_str())
        && TQuestionDlg::AskQuestion("Overwrite", "File already exist!\nOverwrite it", nullptr) != 1)
        return true;
    OmtDef& model = manager_->omt;
    if (const char* error = model.checkErrors()) {
        TErrorDlg::ShowError("Error", error, 1);
        return true;
    }
    if (format == kEvolved) {
        TErrorDlg::ShowError("FDD Error", "IEEE 1516-2010 output is not available!\nNothing was written.", 1);
        return true;
    }
    if (format == kNone)
        return true;
    const FormatWriter& writer = kWriters[format];
    if (writer.write(model, path.c_str()))
        TInformDlg::ShowInform(writer.title, ("Having generated:\n" + path).c_str(), 0);
    else
        TErrorDlg::ShowError(writer.errorTitle, ("Error with: " + path).c_str(), 1);
    return true;
}
