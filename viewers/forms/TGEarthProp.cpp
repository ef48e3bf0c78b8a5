/*
 * Edits the Google Earth viewer: the served folder, the update rate and the KML styles on a page
 * of their own. copyIn fills the controls from the viewer, and storeOptions puts them back and
 * writes the initial document without features. The test button writes the same document with the
 * current scenario's features.
 */
#include "viewers/forms/TGEarthProp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Ui.h"
#include "core/forms/FileEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/MainHooks.h"
#include "launch/WarnBox.h"
#include "viewers/VwrGEarth.h"
#include "viewers/forms/ViewerControls.h"

TGEarthProp::TGEarthProp(QWidget* parent) : TViewerProp(parent, {"GEarthProp", 7938, "/GEarth"})
{
    FormRows rows(this, kind().section);
    lb_http = rows.named(new QLabel(fromLatin1(VwrGEarth::serverRoot), GroupBox1), "lb_http");
    tf_http = rows.named(new FileEdit(FileEdit::Folder, GroupBox1), "tf_http");
    tf_http->setDialogFolder(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    filesGrid->addWidget(lb_http, 1, 0);
    filesGrid->addWidget(tf_http, 1, 1);
    addPathField(tf_http);
    auto* rate = new QGridLayout;
    tf_upd = rows.row(rate, "lb_upd", new QLineEdit(GroupBox1), "tf_upd", "lb_updUnit");
    filesGrid->addLayout(rate, 2, 0, 1, 3);
    bt_test = rows.hinted(rows.captioned(new QPushButton(GroupBox2), "bt_test"));
    optionsGrid->addWidget(bt_test, optionsGrid->rowCount(), 0);

    Styles = rows.named(new QWidget(PageCtrl), "Styles");
    // Index 1 puts the page second among the frame's tabs.
    PageCtrl->insertTab(1, Styles, rows.label("Styles"));
    StyleDef = rows.named(new TExtendEdit(Styles), "StyleDef");
    markRawBytes(StyleDef);
    (new QVBoxLayout(Styles))->addWidget(StyleDef);

    connect(bt_test, &QPushButton::clicked, this, &TGEarthProp::bt_testClick);
}

VwrGEarth* TGEarthProp::earth() const
{
    return dynamic_cast<VwrGEarth*>(object());
}

void TGEarthProp::copyIn()
{
    VwrGEarth* v = earth();
    // With no viewer of this kind the base copyIn is skipped too.
    if (!v)
        return;
    tf_http->setText(fromLatin1(v->kmlFolder));
    tf_upd->setText(QString::number(v->updateRate));
    // A viewer without style text has a null pointer, which is shown as empty code.
    StyleDef->set(v->styles.text ? v->styles.text : "");
    TViewerProp::copyIn();
}

void TGEarthProp::pageChange(int index)
{
    // The style page is unknown to the base, so its switch is handled here and the others are
    // passed on.
    if (PageCtrl->widget(index) == Styles)
        StyleDef->refocus();
    else
        TViewerProp::pageChange(index);
}

void TGEarthProp::storeOptions()
{
    VwrGEarth* v = earth();
    const int rate = leadingInt(tf_upd);
    // A negative rate is reported and the old one stays, but the folder and styles are still
    // stored; 0 is accepted.
    if (rate < 0)
        TErrorDlg::ShowError("", "The Update Rate cannot be negative!\nThe rate is kept.", 1);
    else
        v->updateRate = rate;
    copyLatin1(tf_http->text(), v->kmlFolder);
    v->styles.set(StyleDef->code().constData(), nullptr);
    // Comes last because it writes from the folder and styles stored just above; it shows its own
    // error dialog, so the result is not needed here.
    v->writeInitialKml(nullptr);
}

void TGEarthProp::bt_testClick()
{
    VwrGEarth* v = earth();
    if (!v || !currentScenario)
        return;
    // The document is made from the viewer's stored values, so text still in the boxes does not
    // count yet.
    if (v->writeInitialKml(currentScenario))
        WarnBox::add("KML Files generated successfully!");
    else
        TErrorDlg::ShowError("Error", "LocalHost directory error!\nCannot generate KML Files!", 1);
}
