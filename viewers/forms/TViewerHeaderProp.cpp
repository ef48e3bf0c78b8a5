/*
 * Adds a header file to the source frame, with a path field, Save As and an editor page. copyIn
 * loads the file that headerFile names, storeFiles stores the path and the edited text, and these
 * overrides then hand on to TViewerProp for the source. headerFile has to return the viewer's own
 * buffer of kViewerPathSize bytes, because paths are written into it in place.
 */
#include "viewers/forms/TViewerHeaderProp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>

#include "codeedit/forms/TExtendEdit.h"
#include "core/forms/FileEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"

TViewerHeaderProp::TViewerHeaderProp(QWidget* parent, const Kind& kind, const HeaderRules& rules)
    : TViewerProp(parent, kind), rules_(rules)
{
    FormRows rows(this, kind.section);
    const FileRow header = addFileRow(rules.label, "tf_hdr", kHeaderFilter, "bt_saveHdr", QStyle::SP_DialogSaveButton);
    lb_hdr = header.label;
    tf_hdr = header.field;
    bt_saveHdr = header.button;

    Header = insertPage(PageCtrl->indexOf(Source), "Header");
    HdrDef = rows.named(new TExtendEdit(Header), "HdrDef");
    HdrDef->setCompletion(true);
    markRawBytes(HdrDef);
    (new QVBoxLayout(Header))->addWidget(HdrDef);

    connect(bt_saveHdr, &QToolButton::clicked, this, &TViewerHeaderProp::bt_saveHdrClick);
    // Without pickAsSource no start folder is set for the header's picker.
    if (rules.pickAsSource)
        connect(tf_hdr, &FileEdit::beforeDialog, this, &TViewerHeaderProp::tf_hdrBeforeDialog);
    connect(tf_hdr, &FileEdit::afterDialog, this, &TViewerHeaderProp::tf_hdrAfterDialog);
}

void TViewerHeaderProp::onActivate()
{
    HdrDef->document()->setModified(false);
    TViewerProp::onActivate();
}

void TViewerHeaderProp::copyIn()
{
    if (!object())
        return;
    tf_hdr->setText(fromLatin1(headerFile()));
    loadEditor(HdrDef, headerFile());
    TViewerProp::copyIn();
}

void TViewerHeaderProp::setCodeContext()
{
    TViewerProp::setCodeContext();
    HdrDef->setContextWithClass("", "");
}

void TViewerHeaderProp::pageChange(int index)
{
    // The header editor takes the focus for every kind; the kind's pageFocus setting governs only
    // the pages left to the base class.
    if (PageCtrl->widget(index) == Header)
        HdrDef->refocus();
    else
        TViewerProp::pageChange(index);
}

void TViewerHeaderProp::bt_saveHdrClick()
{
    if (!object())
        return;
    const QByteArray chosen = saveAs(headerFile());
    if (chosen.isEmpty())
        return;
    // The new path is stored before the write, so it stays the viewer's header path even when the
    // write fails.
    std::snprintf(headerFile(), kViewerPathSize, "%s", chosen.constData());
    writeEditor(HdrDef, headerFile(), rules_.saveUnmodified);
    tf_hdr->setText(fromLatin1(headerFile()));
}

void TViewerHeaderProp::tf_hdrBeforeDialog()
{
    startInKindFolder(tf_hdr);
}

void TViewerHeaderProp::tf_hdrAfterDialog()
{
    if (acceptChosenPath(tf_hdr, headerFile(), rules_.pickAsSource))
        copyIn();
}

bool TViewerHeaderProp::storeFiles()
{
    copyLatin1(tf_hdr->text(), headerFile(), kViewerPathSize);
    const bool header = writeEditor(HdrDef, headerFile());
    // The header's result is kept aside and the source is stored on the left of &&, so a failed
    // header write does not keep the source from being written.
    return TViewerProp::storeFiles() && header;
}

void TViewerHeaderProp::askAboutEdits()
{
    if (askToSave(HdrDef, rules_.question))
        bt_saveHdrClick();
    TViewerProp::askAboutEdits();
}
