// The tools of the data model and component dialogs: export and import of the item's file, Make
// Lib, the header selector and its reload, the previews of the interface code, the default
// values, the developer documentation and the interface binder.

#include <QFile>
#include <QLineEdit>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/shell/DialogRegistry.h"
#include "app/forms/TTextWin.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/Paths.h"
#include "core/Preferences.h"
#include "core/Ui.h"
#include "core/forms/FileChooser.h"
#include "core/forms/Latin1.h"
#include "database/CInterface.h"
#include "database/Database.h"
#include "database/TypeIds.h"
#include "database/UsrInterface.h"
#include "model/entities/DModRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/forms/TBinderProp.h"
#include "model/entities/forms/TDataModelProp.h"
#include "model/entities/forms/TDefvaluesWin.h"

namespace {

// The paths of Make Lib keep to the size of their buffers.
constexpr size_t kPathSize = 256;

// The interface code of one pass for the item, written to a private work file and read back.
std::string previewText(const CInterface& set, int pass, DModRep& item)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "brx_preview_XXXXXX").string();
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0)
        return {};
    if (FILE* out = fdopen(descriptor, "w")) {
        set.generate(out, pass, &item, "");
        std::fclose(out);
    } else {
        close(descriptor);
    }
    std::unique_ptr<char, decltype(&std::free)> text(readFile(pattern.c_str()), &std::free);
    std::remove(pattern.c_str());
    return text ? text.get() : "";
}

// The folder of the models' sources below the data folder; a component path of its own stands
// as it is.
std::string sourceFolder(const char* below)
{
    const char* components = programPreferences().modelPath;
    const std::string base = components[0] == '/' ? components : std::string(getDataDir()) + "/" + components;
    return base + "/" + below;
}

} // namespace

void TDataModelProp::bt_exportClick()
{
    if (!isBound())
        return;
    exportObject(kind_.tools.exportFilter, item()->name, [this](const char* path) { return item()->exportFile(path); },
                 kind_.tools.exported, kind_.tools.cannotExport);
}

void TDataModelProp::bt_importClick()
{
    if (!isBound())
        return;
    const QByteArray path = openExchangeFile(kind_.tools.importFilter);
    if (path.isEmpty() || !isBound())
        return;
    if (item()->importFile(path.constData()))
        TInformDlg::ShowInform("Importer", kind_.tools.imported, 0);
    else
        TErrorDlg::ShowError(kind_.tools.importErrorTitle, kind_.tools.cannotImport, 1);
    if (isBound())
        fill();
}

std::string TDataModelProp::libraryPath(const char* folder, const char* filter, const char* extension)
{
    FileQuery query;
    query.save = true;
    query.folder = QFile::encodeName(fromLatin1(sourceFolder(folder).c_str())).toStdString();
    query.filter = filter;
    query.proposed = (toLatin1(tf_Name->text()) + extension).toStdString();
    query.askOverwrite = false;
    std::string path = chooseFile(query);
    if (path.empty())
        return {};
    if (!hasExtension(path.c_str()))
        path += extension;
    if (path.size() >= kPathSize) {
        TErrorDlg::ShowError("Error", ("Path too long:\n" + path).c_str(), 1);
        return {};
    }
    if (std::filesystem::exists(path) && TQuestionDlg::AskQuestion("Warning", "Overwrite existing file", nullptr) != 1)
        return {};
    return path;
}

void TDataModelProp::bt_makelibClick()
{
    if (!isBound() || TQuestionDlg::AskQuestion("Code Generation", "Generate cpp/h Modules", nullptr) != 1)
        return;
    const std::string header = libraryPath("include", "Header File (*.h)", ".h");
    if (header.empty())
        return;
    const std::string source = libraryPath("src", "Source File (*.cpp)", ".cpp");
    if (source.empty() || !isBound())
        return;
    const std::string paths = header + "\n" + source;
    if (item()->genSourceFiles(header.c_str(), source.c_str()))
        TWarningDlg::ShowWarning("Done", (kind_.tools.generated + paths).c_str(), 1);
    else
        TErrorDlg::ShowError("Error", ("Cannot generate:\n" + paths).c_str(), 1);
}

void TDataModelProp::bt_selectClick()
{
    CompData chosen;
    if (!isBound() || !MainApp || !MainApp->chooseLibraryEntry(kind_.type, chosen) || !chosen.label[0] || !isBound())
        return;
    DModRep& model = *item();
    BaseObj* holder = database().models.find(kAnyType, chosen.name);
    if (holder && holder != &model) {
        const std::string text = std::string("Model [") + (holder->ownerModel ? holder->ownerModel->name : "") +
                                 "] has an item\nwith the same name!";
        TErrorDlg::ShowError("Cannot Import", text.c_str(), 1);
        store();
        return;
    }
    model.desc.clear();
    for (int section : {BaseCode::kIncludes, BaseCode::kClasses, BaseCode::kInlines, BaseCode::kCallback})
        model.code[section].clear();
    model.setFromHeader(chosen.name, chosen.header, chosen.library);
    fill();
}

void TDataModelProp::bt_reloadClick()
{
    if (!isBound())
        return;
    DModRep& model = *item();
    const std::string name = model.name;
    const std::string header = model.header;
    const std::string library = model.library;
    model.setFromHeader(name.c_str(), header.c_str(), library.c_str());
    fill();
}

void TDataModelProp::previewClick(int pass)
{
    if (!isBound())
        return;
    DModRep& model = *item();
    CInterface set(model.name);
    if (model.libType == DModRep::kLocal)
        set.parse(model.getCode3());
    else if (model.libType == DModRep::kExternal || kind_.tools.readOnlyHasHeader)
        set.readHeader(model.header);
    auto* window = dynamic_cast<TTextWin*>(DialogRegistry::startupFormOf("TTextWin"));
    if (!window)
        return;
    window->setText(previewText(set, pass, model).c_str());
    DialogRegistry::openModal("TTextWin");
}

void TDataModelProp::bt_defValuesClick()
{
    if (!isBound())
        return;
    DModRep& model = *item();
    UsrInterface* sets = model.getInterface();
    if (!sets)
        return;
    DialogRegistry::openProperties("TDefvaluesWin", sets, [&model, sets](QWidget& window) {
        static_cast<TDefvaluesWin&>(window).setObject(nullptr, &model, nullptr, sets);
        window.show();
    });
}

void TDataModelProp::btn_DocClick()
{
    if (!isBound() || !MainApp)
        return;
    const std::string id = std::string(kind_.tools.documentation) + item()->name;
    MainApp->showDocumentation(id.c_str(), "OnlineDoc_ID.h", "BrindlexDevGuide");
}

void TDataModelProp::bt_ifcBinderClick()
{
    if (!isBound())
        return;
    if (auto* binder = dynamic_cast<TBinderProp*>(DialogRegistry::startupFormOf("TBinderProp")))
        binder->open(item());
}
