/*
 * Loads one formation into the dialog's fields and writes it back, with slot edits taking a
 * shorter path than the rest. showEvent() binds the formation, and fromObject() then fills the
 * fields and the slot list. The update and delete buttons change the formation's slots at once,
 * while name, size, flag and description wait for apply(). The chosen slot is kept as an index in
 * slot_, which is read through currentSlot() so that an index the formation no longer has counts
 * as no choice.
 */
#include "model/entities/forms/TFormationProp.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>
#include <cstring>

#include "codeedit/forms/TExtendEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "model/behaviour/FormPattern.h"
#include "model/entities/forms/PlotFields.h"

namespace {

constexpr int kHelpId = 7353;
constexpr int kPatternType = 98;

} // namespace

TFormationProp::TFormationProp(QWidget* parent) : PlotDialog("FormationProp", kHelpId, kPatternType, parent)
{
    FormRows rows(this, "FormationProp");
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    buildGeneral(rows.page(PageCtrl, "TabSheet1"));
    QWidget* help = rows.page(PageCtrl, "TabSheet3");
    HelpDef = rows.named(new TExtendEdit(help), "HelpDef");
    (new QVBoxLayout(help))->addWidget(HelpDef);
    layOut(PageCtrl);

    connect(lb_slots, &QListWidget::itemSelectionChanged, this, &TFormationProp::lb_slotsClick);
    connect(bt_update, &QToolButton::clicked, this, &TFormationProp::bt_updateClick);
    connect(bt_del, &QToolButton::clicked, this, &TFormationProp::bt_delClick);
    // The page is recognised by being the parent widget of HelpDef, so the test holds wherever the
    // page stands in the tab order.
    connect(PageCtrl, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageCtrl->widget(index) == HelpDef->parentWidget())
            HelpDef->repaint();
    });
}

void TFormationProp::buildGeneral(QWidget* page)
{
    FormRows rows(this, "FormationProp");
    auto grid = new QGridLayout(page);
    const NameEdits names = NameEdits::rows(rows, grid, "lb_name", "lb_pattern", "tf_Pattern");
    tf_Name = names.name;
    tf_Pattern = names.holder;

    QGroupBox* settings = rows.group("GroupBox1", page);
    auto settingsGrid = new QGridLayout(settings);
    tf_size = rows.row(settingsGrid, "lb_area", new QLineEdit(settings), "tf_size", "Label3");
    cb_disabled = rows.check(settingsGrid, "cb_disabled");
    // Passing rowCount() as the row appends the box below whatever the grid already holds, and the
    // column span of -1 stretches it to the last column.
    grid->addWidget(settings, grid->rowCount(), 0, 1, -1);

    QGroupBox* slotGroup = rows.group("GroupBox2", page);
    auto slotsGrid = new QGridLayout(slotGroup);
    lb_slots = rows.named(new QListWidget(slotGroup), "lb_slots");
    slotsGrid->addWidget(lb_slots, 0, 0, 1, -1);
    tf_deltaZ = rows.row(slotsGrid, "lb_detaZ", new QLineEdit(slotGroup), "tf_deltaZ", "Label4");
    bt_update = rows.hinted(rows.named(new QToolButton(slotGroup), "bt_update"));
    bt_update->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    bt_del = rows.named(new QToolButton(slotGroup), "bt_del");
    bt_del->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    // Read once, before either button is added: the first addWidget() makes the grid a row longer,
    // so a second rowCount() would put bt_del one row below bt_update.
    const int row = slotsGrid->rowCount();
    slotsGrid->addWidget(bt_update, row, 0);
    slotsGrid->addWidget(bt_del, row, 1);
    grid->addWidget(slotGroup, grid->rowCount(), 0, 1, -1);
}

void TFormationProp::showEvent(QShowEvent* event)
{
    PlotDialog::showEvent(event);
    // A null result leaves before formation_ or a field is touched.
    FormPattern* shown = bindAttachment<FormPattern>();
    if (!shown)
        return;
    formation_ = shown;
    // Must precede fromObject(), whose fillSlots() would otherwise select the index left over from
    // the formation shown before.
    slot_ = -1;
    PageCtrl->setCurrentIndex(0);
    fromObject();
    showCaption("FormationProp", formation_->name);
    prepareDescription(HelpDef);
    centreOnMainWindow();
}

bool TFormationProp::alive() const
{
    // Holding a pointer is not enough: the formation's win must also still point back to this very
    // form.
    return formation_ && formation_->win == static_cast<const Form*>(this);
}

void TFormationProp::fromObject()
{
    tf_Name->setText(fromLatin1(formation_->name));
    tf_Pattern->setText(fromLatin1(formation_->pattern() ? formation_->pattern()->name : ""));
    // For a new formation the name is focused and selected, so that typing replaces it. apply()
    // clears isNew, so later loads leave page and focus alone.
    if (formation_->isNew) {
        PageCtrl->setCurrentIndex(0);
        tf_Name->setFocus();
        tf_Name->selectAll();
    }
    tf_size->setText(numberText("%.2f", formation_->wideness));
    cb_disabled->setChecked(formation_->disabled != 0);
    HelpDef->set(formation_->description());
    fillSlots();
}

void TFormationProp::fillSlots()
{
    // setSelected() below would otherwise emit itemSelectionChanged and run lb_slotsClick() in the
    // middle of the refill. As that handler stays silent, the buttons are enabled or disabled at
    // the end of this method.
    const QSignalBlocker quiet(lb_slots);
    lb_slots->clear();
    const int current = currentSlot();
    for (size_t i = 0; i < formation_->formSlots.size(); ++i) {
        const FormSlot& slot = formation_->formSlots[i];
        char text[96];
        // The casts drop fractions, so a master slot at x 10, y -5, z 3.7 reads "( 10,  -5) DeltaZ
        // 3 (master)". The full z appears in tf_deltaZ when the row is selected.
        std::snprintf(text, sizeof text, "(%3d, %3d) DeltaZ %3d %s", static_cast<int>(slot.x),
                      static_cast<int>(slot.y), static_cast<int>(slot.z), slot.master ? "(master)" : "");
        auto item = new QListWidgetItem(fromLatin1(text), lb_slots);
        item->setSelected(static_cast<int>(i) == current);
    }
    const bool picked = current >= 0;
    bt_update->setEnabled(picked);
    bt_del->setEnabled(picked);
}

int TFormationProp::currentSlot() const
{
    // With two slots, a slot_ of 2 gives -1 and a slot_ of 1 gives 1. A missing formation also
    // gives -1.
    return formation_ && slot_ >= 0 && slot_ < static_cast<int>(formation_->formSlots.size()) ? slot_ : -1;
}

void TFormationProp::lb_slotsClick()
{
    if (!isBound())
        return;
    const QList<QListWidgetItem*> selected = lb_slots->selectedItems();
    // The row number serves as slot index because fillSlots() adds exactly one row per slot, in
    // the order of formSlots. Sorting or filtering the list would break this.
    slot_ = selected.isEmpty() ? -1 : lb_slots->row(selected.front());
    const int current = currentSlot();
    tf_deltaZ->setText(current < 0 ? QString()
                                   : numberText("%g", formation_->formSlots[static_cast<size_t>(current)].z));
    bt_update->setEnabled(current >= 0);
    bt_del->setEnabled(current >= 0);
}

void TFormationProp::bt_updateClick()
{
    const int current = currentSlot();
    if (!isBound() || current < 0)
        return;
    formation_->formSlots[static_cast<size_t>(current)].z = fieldNumber(tf_deltaZ);
    // slot_ is unchanged, so the refilled list selects the same slot again.
    fillSlots();
}

void TFormationProp::bt_delClick()
{
    const int current = currentSlot();
    if (!isBound() || current < 0)
        return;
    formation_->removeSlot(current);
    // Reset before the refill, since after a removal the old index could name a different slot.
    slot_ = -1;
    fillSlots();
}

void TFormationProp::apply()
{
    const QByteArray name = toLatin1(tf_Name->text());
    // An unchanged name skips rename() altogether, and the scenarios are updated only when
    // rename() returns nonzero.
    if (std::strcmp(name.constData(), formation_->name) != 0 && formation_->rename(name.constData(), 1))
        database().updateScenarios();
    formation_->setWideness(fieldNumber(tf_size));
    formation_->disabled = cb_disabled->isChecked() ? 1 : 0;
    formation_->desc.set(HelpDef->code().constData(), Base::defaultDescription());
    formation_->isNew = 0;
    // Runs after setWideness(), so the slots are computed with the new size.
    formation_->computeSlots();
}

void TFormationProp::unbound()
{
    // From here on currentSlot() returns -1 and alive() is false, so the slot buttons find nothing
    // to act on.
    formation_ = nullptr;
    slot_ = -1;
}

