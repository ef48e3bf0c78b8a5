#include "viewers/forms/TVegaPrimeProp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

#include <string>

#include "core/GuiLog.h"
#include "core/forms/FileEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "platform/Process.h"
#include "viewers/ViewerKinds.h"

namespace {

VwrVegaPrime* vegaPrime(Viewer* viewer)
{
    return static_cast<VwrVegaPrime*>(viewer);
}

} // namespace

TVegaPrimeProp::TVegaPrimeProp(QWidget* parent)
    : TViewerHeaderProp(parent, {"VegaPrimeProp", 8457, "/VegaPrime"}, {false, "Header"})
{
    FormRows rows(this, "VegaPrimeProp");
    Label3 = rows.label("Label3", GroupBox1);
    tf_acf = rows.named(new FileEdit(FileEdit::File, GroupBox1), "tf_acf");
    tf_acf->setFilter(QString::fromLatin1(kAcfFilter));
    bt_callLynx = rows.hinted(rows.named(new QToolButton(GroupBox1), "bt_callLynx"));
    bt_callLynx->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    filesGrid->addWidget(Label3, 2, 0);
    filesGrid->addWidget(tf_acf, 2, 1);
    filesGrid->addWidget(bt_callLynx, 2, 2);
    addPathField(tf_acf);

    connect(tf_acf, &FileEdit::beforeDialog, this, &TVegaPrimeProp::tf_acfBeforeDialog);
    connect(tf_acf, &FileEdit::afterDialog, this, &TVegaPrimeProp::tf_acfAfterDialog);
    connect(bt_callLynx, &QToolButton::clicked, this, &TVegaPrimeProp::bt_callLynxClick);
}

void TVegaPrimeProp::copyIn()
{
    if (!object())
        return;
    tf_acf->setText(fromLatin1(vegaPrime(object())->acfFile));
    TViewerHeaderProp::copyIn();
}

void TVegaPrimeProp::tf_acfBeforeDialog()
{
    startInKindFolder(tf_acf);
}

void TVegaPrimeProp::tf_acfAfterDialog()
{
    if (object() && acceptChosenPath(tf_acf, vegaPrime(object())->acfFile))
        copyIn();
}

void TVegaPrimeProp::bt_callLynxClick()
{
    std::string path = toLatin1(tf_acf->text()).toStdString();
    for (char& c : path)
        if (c == '\\')
            c = '/';
    SpawnOptions onPath;
    onPath.searchPath = true;
    if (!startDetached({"lynxprime", path}, onPath))
        guiLogPrintf("Cannot start lynxprime on %s\n", path.c_str());
}

char* TVegaPrimeProp::headerFile()
{
    return vegaPrime(object())->headerFile;
}

void TVegaPrimeProp::storeOptions()
{
    copyLatin1(tf_acf->text(), vegaPrime(object())->acfFile);
}
