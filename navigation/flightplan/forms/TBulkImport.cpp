/*
 * Lets the user pick a folder and a file type, gathers the matching files and feeds them one by
 * one to an import function given by the caller. The dialog only leaves paths and result behind
 * when it closes; bulkImportFlightPlans runs it, reads both and places the plans on the diagram.
 * The window is registered once and reused, so each run has to reset what the last one left.
 */
#include "navigation/flightplan/forms/TBulkImport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <string>

#include "app/shell/DialogRegistry.h"
#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/MainHooks.h"
#include "navigation/flightplan/FPlanFolder.h"

namespace {

constexpr const char* kSection = "BulkImport";
constexpr const char* kClass = "TBulkImport";
constexpr const char* kRoot = "/";
// The first type lists the system's own flight-plan files.
constexpr const char* kFileTypes[] = {"*.fpl", "*.xml", "*.fms", "*.txt"};

// The diagram places of bulk-imported plans: rows of five from (50, 150).
constexpr int kBulkLeft = 50;
constexpr int kBulkTop = 150;
constexpr int kBulkStepX = 60;
constexpr int kBulkStepY = 80;
// The largest x allowed: a row takes 50, 110, 170, 230 and 290, and 350 wraps.
constexpr int kBulkRight = 300;

} // namespace

TBulkImport::TBulkImport(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    FormRows rows(this, kSection);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    cb_type = rows.row(grid, "lb_target", new QComboBox, "cb_type");
    cb_type->addItem(QStringLiteral("FlightPlans"));
    cb_type->setCurrentIndex(0);

    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setRootPath(QString::fromLatin1(kRoot));
    dirlist = rows.named(new QTreeView(this), "dirlist");
    dirlist->setModel(folders_);
    dirlist->setRootIndex(folders_->index(QString::fromLatin1(kRoot)));
    // Column 0 holds the folder name; the model's other columns, such as size and date, are
    // hidden.
    for (int column = 1; column < folders_->columnCount(); ++column)
        dirlist->hideColumn(column);
    dirlist->header()->hide();
    layout->addWidget(dirlist, 1);

    auto* types = new QGridLayout;
    layout->addLayout(types);
    cb_fileType = rows.row(types, "Label1", new QComboBox, "cb_fileType");
    for (const char* type : kFileTypes)
        cb_fileType->addItem(QString::fromLatin1(type));
    cb_fileType->setPlaceholderText(QStringLiteral("Select..."));
    // No type is chosen at first, and bt_importClick does nothing until one is.
    cb_fileType->setCurrentIndex(-1);
    cb_subfolders = rows.captioned(new QCheckBox(this), "cb_subfolders");
    layout->addWidget(cb_subfolders);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    bt_import = rows.captioned(new QPushButton(this), "bt_import");
    bt_cancel = rows.captioned(new QPushButton(this), "bt_cancel");
    buttons->addStretch();
    buttons->addWidget(bt_import);
    buttons->addWidget(bt_cancel);
    connect(bt_import, &QPushButton::clicked, this, &TBulkImport::bt_importClick);
    connect(bt_cancel, &QPushButton::clicked, this, &TBulkImport::bt_cancelClick);
    resize(360, 420);
}

// The path is in the system's file name encoding, the one chooseFolder decodes from.
std::string TBulkImport::folder() const
{
    const QModelIndex chosen = dirlist->currentIndex();
    return chosen.isValid() ? QFile::encodeName(folders_->filePath(chosen)).toStdString() : std::string(kRoot);
}

// A path the model does not know gives an invalid index, after which folder() answers "/".
void TBulkImport::chooseFolder(const std::string& path)
{
    const QModelIndex index = folders_->index(QFile::decodeName(path.c_str()));
    dirlist->setCurrentIndex(index);
    dirlist->scrollTo(index);
}

void TBulkImport::bt_importClick()
{
    // Without a file type the window simply stays open.
    if (cb_fileType->currentIndex() < 0)
        return;
    result = 1;
    paths.clear();
    std::string extension = toLatin1(cb_fileType->currentText()).toStdString();
    // The pattern becomes a bare extension: "*.fpl" gives ".fpl".
    std::erase(extension, '*');
    paths = FPlanFolder::files(folder(), extension, cb_subfolders->isChecked());
    accept();
}

void TBulkImport::bt_cancelClick()
{
    result = 0;
    paths.clear();
    reject();
}

// Answers the number of files read, counting those read with errors.
int bulkImportFlightPlans(TBulkImport& window, const PlanFileImport& import)
{
    // Reset first because closing the window by its frame passes through neither button handler;
    // an old 1 would then repeat as an import.
    window.result = 0;
    runModal(window);
    if (window.result != 1)
        return 0;
    int x = kBulkLeft;
    int y = kBulkTop;
    int count = 0;
    for (const std::string& path : window.paths) {
        // Any result but 0 counts, so -1 does too. A file that was not read still uses up its
        // place: the sixth file goes to (50, 230) whatever became of the first five.
        if (import(x, y, path) != 0)
            ++count;
        x += kBulkStepX;
        if (x > kBulkRight) {
            x = kBulkLeft;
            y += kBulkStepY;
        }
    }
    // One refresh after the whole batch, and only when there is a main window.
    if (MainApp)
        MainApp->refreshAll();
    TInformDlg::ShowInform("Bulk Import", (std::to_string(count) + " Flight-Plans imported").c_str(), 0);
    window.paths.clear();
    return count;
}

// Registers under the class name, the key by which bulkImportWindow finds the form again.
void addBulkImportWindow(QWidget* owner)
{
    DialogRegistry::addStartupForm(kClass, DialogRegistry::childForm<TBulkImport>(owner));
}

// The cast also turns a null or a form of another class into null, so callers must check.
TBulkImport* bulkImportWindow()
{
    return qobject_cast<TBulkImport*>(DialogRegistry::startupFormOf(kClass));
}
