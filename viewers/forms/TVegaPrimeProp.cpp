/*
 * Adds a row for the .acf path to the shared source and header frame and can start lynxprime on
 * it. copyIn fills the field from the viewer's acfFile. A picked path goes into acfFile at once,
 * while a typed one waits for storeOptions, which copyOut calls once its checks have passed.
 */
#include "viewers/forms/TVegaPrimeProp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

#include <string>

#include "core/GuiLog.h"
#include "core/forms/FileEdit.h"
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
    : TViewerHeaderProp(parent, {"VegaPrimeProp", 8457, "/VegaPrime"}, {"Label2", false, "Header", true})
{
    const FileRow acf = addFileRow("Label3", "tf_acf", kAcfFilter, "bt_callLynx", QStyle::SP_MediaPlay);
    Label3 = acf.label;
    tf_acf = acf.field;
    bt_callLynx = acf.button;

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
    // The path comes from the field, not from acfFile, so a typed path that is not yet applied is
    // the one opened.
    std::string path = toLatin1(tf_acf->text()).toStdString();
    for (char& c : path)
        if (c == '\\')
            c = '/';
    // The program is named without a folder, so the start has to look it up on the search path.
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
