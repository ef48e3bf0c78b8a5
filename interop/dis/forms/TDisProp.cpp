/*
 * Edits the site id, application id and disabled flag of the open database's DIS manager in a
 * one-page form. Showing the form first tries to become the manager's window, then copies the
 * manager's values into the controls; becoming active while bound copies them again. Typed values
 * stay in the controls until bt_okClick runs apply, which writes all three back together.
 * addDisDialog makes the form available under its name.
 */
#include "interop/dis/forms/TDisProp.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/shell/DialogRegistry.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "interop/dis/DisId.h"
#include "interop/dis/PduList.h"

TDisProp::TDisProp(QWidget* parent) : NetManagerDialog(database().networks.dis, parent)
{
    FormRows rows(this, "DisProp");
    PageControl1 = rows.named(new QTabWidget(this), "PageControl1");
    TabSheet1 = rows.page(PageControl1, "TabSheet1");
    GroupBox7 = rows.group("GroupBox7", TabSheet1);
    auto* grid = new QGridLayout(GroupBox7);
    tf_siteId = rows.row(grid, "Label15", new QLineEdit(GroupBox7), "tf_siteId");
    tf_appId = rows.row(grid, "Label16", new QLineEdit(GroupBox7), "tf_appId");
    // The format keeps no ids: the dialog says so.
    lb_notSaved = rows.label("lb_notSaved", GroupBox7);
    grid->addWidget(lb_notSaved, grid->rowCount(), 0, 1, grid->columnCount());
    cb_DisDisabled = rows.captioned(new QCheckBox(TabSheet1), "cb_DisDisabled");
    auto* page = new QVBoxLayout(TabSheet1);
    page->addWidget(GroupBox7);
    page->addWidget(cb_DisDisabled);
    page->addStretch();

    bt_ok = rows.captioned(new QPushButton(this), "bt_ok");
    bt_cancel = rows.captioned(new QPushButton(this), "bt_cancel");
    bt_help = rows.captioned(new QPushButton(this), "bt_help");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttonRow(bt_help, {bt_ok, bt_cancel}));

    connect(bt_ok, &QPushButton::clicked, this, &TDisProp::bt_okClick);
    connect(bt_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Help opens nothing for DIS.
}

PduList& TDisProp::manager() const
{
    return database().networks.dis;
}

void TDisProp::showEvent(QShowEvent* event)
{
    NetManagerDialog::showEvent(event);
    bindOnShow();
    loadFields();
    centreOnMainWindow();
}

// Returning from another window picks up values changed there in the meantime, and replaces typing
// that was not stored yet. An unbound form keeps what it shows.
void TDisProp::changeEvent(QEvent* event)
{
    NetManagerDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isBound())
        loadFields();
}

void TDisProp::loadFields()
{
    PduList& dis = manager();
    tf_siteId->setText(QString::number(dis.siteId));
    tf_appId->setText(QString::number(dis.applicationId));
    cb_DisDisabled->setChecked(dis.disabled != 0);
}

void TDisProp::apply()
{
    PduList& dis = manager();
    // Each id is stored as disIdOf returns it, not as typed. The temporary byte array lives until
    // that call returns, so its pointer stays valid.
    dis.siteId = disIdOf(toLatin1(tf_siteId->text()).constData());
    dis.applicationId = disIdOf(toLatin1(tf_appId->text()).constData());
    dis.disabled = cb_DisDisabled->isChecked() ? 1 : 0;
}

void TDisProp::bt_okClick()
{
    // Once the manager is no longer bound, OK just closes the form and writes nothing.
    if (isBound())
        apply();
    accept();
}

void addDisDialog()
{
    DialogRegistry::addForm("TDisProp", [] { return new TDisProp; });
}
