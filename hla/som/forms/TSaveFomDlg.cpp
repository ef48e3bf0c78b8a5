#include "hla/som/forms/TSaveFomDlg.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/forms/FileChooser.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "database/forms/BoundDialog.h"
#include "hla/forms/HlaFormTexts.h"
#include "navigation/forms/NavFormTexts.h"

namespace {

constexpr const char* kFormatNames[] = {"rb_fed", "rb_1516", "rb_omt", "rb_evolved"};

std::string bytesOf(const QString& text)
{
    return toLatin1(text).toStdString();
}

}  // namespace

TSaveFomDlg::TSaveFomDlg(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    FormRows rows(this, "SaveFomDlg");
    PageControl1 = rows.named(new QTabWidget(this), "PageControl1");
    QWidget* page = rows.page(PageControl1, "TabSheet1");
    auto* pageLayout = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    pageLayout->addLayout(grid);
    tf_fddFile = rows.row(grid, "Label2", new QLineEdit, "tf_fddFile");
    bt_changeFOM = rows.hinted(rows.named(new QToolButton(page), "bt_changeFOM"));
    bt_changeFOM->setIcon(QIcon::fromTheme(QStringLiteral("document-save-as")));
    grid->addWidget(bt_changeFOM, 0, 2);
    tf_fomName = rows.row(grid, "Label1", new QLineEdit, "tf_fomName");
    tf_fomName->setMaxLength(79);
    rg_fom = rows.group("rg_fom", page);
    auto* formatRow = new QHBoxLayout(rg_fom);
    auto* group = new QButtonGroup(rg_fom);
    for (int index = 0; index < 4; ++index) {
        formats[index] = rows.captioned(new QRadioButton(rg_fom), kFormatNames[index]);
        group->addButton(formats[index]);
        formatRow->addWidget(formats[index]);
    }
    pageLayout->addWidget(rg_fom);

    btn_ok = rows.captioned(new QPushButton(this), "btn_ok");
    btn_cancel = rows.captioned(new QPushButton(this), "btn_cancel");
    btn_help = rows.captioned(new QPushButton(this), "btn_help");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(BoundDialog::buttonRow(btn_help, {btn_ok, btn_cancel}));
    setInterfaceTexts(*this, *hlaFormTexts("TSaveFomDlg"));

    connect(btn_ok, &QPushButton::clicked, this, &TSaveFomDlg::btn_okClick);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(FomSaveTool::kHelpId);
    });
    connect(bt_changeFOM, &QToolButton::clicked, this, &TSaveFomDlg::bt_changeFOMClick);
}

void TSaveFomDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    OnActivate();
}

void TSaveFomDlg::OnActivate()
{
    tool.activate(database().networks.hla);
    tf_fddFile->setText(fromLatin1(tool.file.c_str()));
    tf_fomName->setText(fromLatin1(tool.fomName.c_str()));
    setFormatButtons();
}

void TSaveFomDlg::setFormatButtons()
{
    tf_fddFile->setEnabled(true);
    bt_changeFOM->setEnabled(true);
    if (tool.format != FomSaveTool::kNone)
        formats[tool.format]->setChecked(true);
}

void TSaveFomDlg::bt_changeFOMClick()
{
    FileQuery query;
    query.save = true;
    query.folder = fomFolder();
    query.filter = "Fed 1.3 (*.fed);;FDD 1516 (*.xml);;OMT (*.omt)";
    query.askOverwrite = false;
    const std::string chosen = chooseFile(query);
    if (!chosen.empty())
        tf_fddFile->setText(fromLatin1(chosen.c_str()));
}

void TSaveFomDlg::btn_okClick()
{
    if (!acceptLatin1Texts(this))
        return;
    tool.file = bytesOf(tf_fddFile->text());
    tool.fomName = bytesOf(tf_fomName->text());
    tool.format = FomSaveTool::kNone;
    for (int index = 0; index < 4; ++index)
        if (formats[index]->isChecked())
            tool.format = static_cast<FomSaveTool::Format>(index);
    if (tool.save())
        accept();
}
