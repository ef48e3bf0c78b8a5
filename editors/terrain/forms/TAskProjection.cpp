/*
 * Asks the user for a coordinate system, zone, hemisphere and reference position, and passes the
 * raw texts to an AskProjection, which keeps the answer. The constructor builds the page and sets
 * the starting values; open() picks the system for a given kind, centres the form on its parent
 * and runs it modally. A change of system goes through cb_projChange, which adapts the captions
 * and enables the zone and hemisphere fields for UTM. OK collects the fields into ask_ and closes,
 * after which the caller reads projection().
 */
#include "editors/terrain/forms/TAskProjection.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"

namespace {

std::string bytesOf(const QLineEdit* edit)
{
    return toLatin1(edit->text()).toStdString();
}

// The item of the system chosen; -1 for none.
int chosenItem(const QComboBox* systems)
{
    // With nothing selected, currentData() is invalid and toInt() would give 0, which could pass
    // for a real kind, so the empty choice is answered before the lookup.
    return systems->currentIndex() < 0 ? -1 : AskProjection::itemOfKind(systems->currentData().toInt());
}

} // namespace

TAskProjection::TAskProjection(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    FormRows rows(this, "AskProjection");
    PageControl = rows.named(new QTabWidget(this), "PageControl");
    TabSheet1 = rows.page(PageControl, "TabSheet1");
    auto* grid = new QGridLayout(TabSheet1);
    cb_proj = rows.hinted(rows.row(grid, "sLabel15", new QComboBox, "cb_proj"));
    for (const AskProjection::Item& item : AskProjection::kItems)
        cb_proj->addItem(fromLatin1(item.text), item.kind);
    tf_zone = rows.hinted(rows.row(grid, "lb_zone", new QLineEdit, "tf_zone"));
    cb_hemi = rows.hinted(rows.row(grid, "lb_hemi", new QComboBox, "cb_hemi"));
    for (const char* item : {"North", "South"})
        cb_hemi->addItem(fromLatin1(item));
    tf_x = rows.row(grid, "lb_x", new QLineEdit, "tf_x");
    tf_y = rows.row(grid, "lb_y", new QLineEdit, "tf_y");
    // The row helper creates the labels itself, so they are fetched by object name. They must be
    // set before cb_projChange runs below, since it writes to them.
    sLabel15 = TabSheet1->findChild<QLabel*>(QStringLiteral("sLabel15"));
    lb_zone = TabSheet1->findChild<QLabel*>(QStringLiteral("lb_zone"));
    lb_hemi = TabSheet1->findChild<QLabel*>(QStringLiteral("lb_hemi"));
    lb_x = TabSheet1->findChild<QLabel*>(QStringLiteral("lb_x"));
    lb_y = TabSheet1->findChild<QLabel*>(QStringLiteral("lb_y"));
    bt_ok = rows.captioned(new QPushButton(this), "bt_ok");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bt_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(buttons);

    setWindowTitle(QStringLiteral("WGS84 Datum"));
    cb_proj->setCurrentIndex(AskProjection::itemOfKind(AskProjection::kUnknown));
    tf_x->setText(QStringLiteral("0"));
    tf_y->setText(QStringLiteral("0"));
    tf_zone->clear();
    // The signal is not connected yet, so the captions and enabled states for the starting choice
    // are set by a direct call.
    cb_projChange();

    connect(cb_proj, &QComboBox::currentIndexChanged, this, &TAskProjection::cb_projChange);
    connect(bt_ok, &QPushButton::clicked, this, &TAskProjection::bt_okClick);
}

void TAskProjection::open(int /*page: the form has only the one*/, int kind)
{
    for (int tab = 0; tab < PageControl->count(); ++tab)
        PageControl->setTabVisible(tab, PageControl->widget(tab) == TabSheet1);
    PageControl->setCurrentWidget(TabSheet1);
    // A negative item means that the kind has no entry in kItems; the system chosen last time then
    // stays.
    const int item = ask_.open(kind);
    if (item >= 0)
        cb_proj->setCurrentIndex(cb_proj->findData(AskProjection::kItems[item].kind));
    // setCurrentIndex emits nothing when the index stays the same, so the captions are refreshed
    // by hand in any case.
    cb_projChange();
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    runModal(*this);
}

void TAskProjection::cb_projChange()
{
    const AskProjection::Labels labels = AskProjection::labelsOf(chosenItem(cb_proj));
    // A choice without labels of its own leaves the captions of the previous one standing; the
    // enabled state below is still updated.
    if (labels.x) {
        lb_x->setText(fromLatin1(labels.x));
        lb_y->setText(fromLatin1(labels.y));
    }
    for (QWidget* control : {static_cast<QWidget*>(lb_zone), static_cast<QWidget*>(tf_zone),
                             static_cast<QWidget*>(lb_hemi), static_cast<QWidget*>(cb_hemi)})
        control->setEnabled(labels.utm);
}

void TAskProjection::bt_okClick()
{
    AskProjection::Fields fields;
    fields.item = chosenItem(cb_proj);
    fields.zone = bytesOf(tf_zone);
    fields.hemisphere = toLatin1(cb_hemi->currentText()).toStdString();
    fields.x = bytesOf(tf_x);
    fields.y = bytesOf(tf_y);
    // The answer is stored before accept() ends the modal loop, because the caller reads
    // projection() as soon as open() returns.
    ask_.answer(fields);
    accept();
}
