#include "viewers/forms/TViewerFilesProp.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Preferences.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FileEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"

TViewerFilesProp::TViewerFilesProp(QWidget* parent, const Kind& kind, const Files& files)
    : TViewerProp(parent, kind), files_(files)
{
    FormRows rows(this, kind.section);
    lb_hdr = rows.label(files.headerLabel, GroupBox1);
    tf_hdr = rows.named(new FileEdit(FileEdit::File, GroupBox1), "tf_hdr");
    tf_hdr->setFilter(QString::fromLatin1(kHeaderFilter));
    bt_saveHdr = rows.hinted(rows.named(new QToolButton(GroupBox1), "bt_saveHdr"));
    bt_saveHdr->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    filesGrid->addWidget(lb_hdr, 1, 0);
    filesGrid->addWidget(tf_hdr, 1, 1);
    filesGrid->addWidget(bt_saveHdr, 1, 2);
    addPathField(tf_hdr);

    Header = insertPage(PageCtrl->indexOf(Source), "Header");
    HdrDef = rows.named(new TExtendEdit(Header), "HdrDef");
    HdrDef->setCompletion(true);
    markRawBytes(HdrDef);
    (new QVBoxLayout(Header))->addWidget(HdrDef);

    Modules = insertPage(PageCtrl->indexOf(Source) + 1, "Modules");
    lb_flist = rows.named(new QListWidget(Modules), "lb_flist");
    lb_flist->setSelectionMode(QAbstractItemView::SingleSelection);
    bt_umbrAdd = rows.hinted(rows.named(new QToolButton(Modules), "bt_umbrAdd"));
    bt_umbrAdd->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    bt_umbrDel = rows.hinted(rows.named(new QToolButton(Modules), "bt_umbrDel"));
    bt_umbrDel->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    bt_reset = rows.captioned(new QPushButton(Modules), "bt_reset");
    auto* moduleButtons = new QVBoxLayout;
    for (QWidget* button : {static_cast<QWidget*>(bt_umbrAdd), static_cast<QWidget*>(bt_umbrDel), static_cast<QWidget*>(bt_reset)})
        moduleButtons->addWidget(button);
    moduleButtons->addStretch();
    auto* modulesLayout = new QHBoxLayout(Modules);
    modulesLayout->addWidget(lb_flist);
    modulesLayout->addLayout(moduleButtons);

    connect(bt_saveHdr, &QToolButton::clicked, this, &TViewerFilesProp::bt_saveHdrClick);
    connect(tf_hdr, &FileEdit::afterDialog, this, &TViewerFilesProp::tf_hdrAfterDialog);
    connect(bt_umbrAdd, &QToolButton::clicked, this, &TViewerFilesProp::bt_umbrAddClick);
    connect(bt_umbrDel, &QToolButton::clicked, this, &TViewerFilesProp::bt_umbrDelClick);
    connect(bt_reset, &QPushButton::clicked, this, &TViewerFilesProp::bt_resetClick);
}

void TViewerFilesProp::onActivate()
{
    HdrDef->document()->setModified(false);
    TViewerProp::onActivate();
}

void TViewerFilesProp::copyIn()
{
    if (!object())
        return;
    tf_hdr->setText(fromLatin1(headerFile()));
    loadEditor(HdrDef, headerFile());
    TViewerProp::copyIn();
    fillModules();
}

void TViewerFilesProp::setCodeContext()
{
    TViewerProp::setCodeContext();
    HdrDef->setContextWithClass("", "");
}

void TViewerFilesProp::pageChange(int index)
{
    if (PageCtrl->widget(index) == Header)
        HdrDef->refocus();
    else
        TViewerProp::pageChange(index);
}

void TViewerFilesProp::bt_saveHdrClick()
{
    if (!object())
        return;
    const QByteArray chosen = saveAs(headerFile());
    if (chosen.isEmpty())
        return;
    std::snprintf(headerFile(), kViewerPathSize, "%s", chosen.constData());
    writeEditor(HdrDef, headerFile());
    tf_hdr->setText(fromLatin1(headerFile()));
}

void TViewerFilesProp::tf_hdrAfterDialog()
{
    const QByteArray chosen = toLatin1(tf_hdr->text());
    // A path too long for the field stays in it, for OK to refuse with its message.
    if (!object() || chosen.size() >= kViewerPathSize)
        return;
    std::snprintf(headerFile(), kViewerPathSize, "%s", chosen.constData());
    copyIn();
}

void TViewerFilesProp::bt_umbrAddClick()
{
    if (!object())
        return;
    FileQuery query;
    query.filter = files_.moduleFilter;
    if (kind().folder)
        query.folder = std::string(programPreferences().runtimePath) + kind().folder;
    const std::string chosen = chooseFile(query);
    if (chosen.empty())
        return;
    object()->addFile(chosen.c_str());
    fillModules();
}

void TViewerFilesProp::bt_umbrDelClick()
{
    const int row = lb_flist->currentRow();
    if (!object() || row < 0 || row >= static_cast<int>(object()->files.size()))
        return;
    object()->files.erase(object()->files.begin() + row);
    fillModules();
}

void TViewerFilesProp::bt_resetClick()
{
    if (!object())
        return;
    setDefaultModules();
    fillModules();
}

void TViewerFilesProp::fillModules()
{
    lb_flist->clear();
    if (object())
        for (const std::string& path : object()->files)
            lb_flist->addItem(fromLatin1(path.c_str()));
}

QWidget* TViewerFilesProp::insertPage(int index, const char* name)
{
    FormRows rows(this, kind().section);
    QWidget* page = rows.named(new QWidget(PageCtrl), name);
    PageCtrl->insertTab(index, page, rows.label(name));
    return page;
}

bool TViewerFilesProp::storeFiles()
{
    copyLatin1(tf_hdr->text(), headerFile(), kViewerPathSize);
    const bool header = writeEditor(HdrDef, headerFile());
    return TViewerProp::storeFiles() && header;
}

void TViewerFilesProp::askAboutEdits()
{
    if (askToSave(HdrDef, "Header"))
        bt_saveHdrClick();
    TViewerProp::askAboutEdits();
}
