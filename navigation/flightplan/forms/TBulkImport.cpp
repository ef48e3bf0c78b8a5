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

#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "navigation/flightplan/FPlanFolder.h"

namespace {

constexpr const char* kSection = "BulkImport";
constexpr const char* kRoot = "/";
// The first type lists the system's own flight-plan files.
constexpr const char* kFileTypes[] = {"*.fpl", "*.xml", "*.fms", "*.txt"};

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

std::string TBulkImport::folder() const
{
    const QModelIndex chosen = dirlist->currentIndex();
    return chosen.isValid() ? QFile::encodeName(folders_->filePath(chosen)).toStdString() : std::string(kRoot);
}

void TBulkImport::chooseFolder(const std::string& path)
{
    const QModelIndex index = folders_->index(QFile::decodeName(path.c_str()));
    dirlist->setCurrentIndex(index);
    dirlist->scrollTo(index);
}

void TBulkImport::bt_importClick()
{
    if (cb_fileType->currentIndex() < 0)
        return;
    result = 1;
    paths.clear();
    std::string extension = toLatin1(cb_fileType->currentText()).toStdString();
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
