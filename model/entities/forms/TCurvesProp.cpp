/*
 * Edits a family of curves through one dialog bound to the current attachment. showEvent() binds
 * the family, fromObject() copies it into the controls and apply() copies them back, while the
 * curve list acts on the family directly. The handlers share family_ and current_; the latter may
 * outlive its curve, so it is checked through currentCurve() where that matters. The combo boxes
 * apply the whole dialog at once, because the enabled state is computed from the family and not
 * from the controls.
 */
#include "model/entities/forms/TCurvesProp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Ui.h"
#include "core/forms/ColorButton.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "model/entities/CurvesRep.h"
#include "model/entities/GraphRep.h"
#include "model/entities/forms/PlotFields.h"

namespace {

constexpr int kHelpId = 7232;
// The number stored in the family's outbound field for the third choice, and the only one that
// enables the outbound value edit.
constexpr int kOutboundValue = 2;
constexpr PlotDialog::Exchange kExchange{"Curves Files (*.crv)", "Curve imported successfully", "Cannot Import Curve!",
                                         "Curve exported successfully", "Cannot Export Curve!"};
constexpr const char* kXLabels[] = {"Label3", "Label4", "Label5", "Label6"};
constexpr const char* kXEdits[] = {"tf_xmin", "tf_xmax", "tf_xstep", "tf_xunits"};
constexpr const char* kYLabels[] = {"Label7", "Label8", "Label9", "Label10"};
constexpr const char* kYEdits[] = {"tf_ymin", "tf_ymax", "tf_ystep", "tf_yunits"};

QToolButton* hintedButton(FormRows& rows, QWidget* parent, const char* name, QStyle::StandardPixmap icon)
{
    auto button = rows.hinted(rows.named(new QToolButton(parent), name));
    button->setIcon(parent->style()->standardIcon(icon));
    return button;
}

} // namespace

TCurvesProp::TCurvesProp(QWidget* parent) : PlotDialog("CurvesProp", kHelpId, GraphRep::kType, parent)
{
    FormRows rows(this, "CurvesProp");
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    buildGeneral(PageCtrl);
    buildData(PageCtrl);
    QWidget* help = rows.page(PageCtrl, "TabSheet3");
    HelpDef = rows.named(new TExtendEdit(help), "HelpDef");
    (new QVBoxLayout(help))->addWidget(HelpDef);
    // The signals are connected only after both pages and the help editor exist, so adding the
    // first tab cannot run pageChange() while HelpDef is still unset.
    layOut(PageCtrl);

    // The activated signal comes from a user's choice and not from setCurrentIndex(), so
    // fromObject() can set both boxes without starting choiceChange() again.
    connect(cb_ctype, &QComboBox::activated, this, &TCurvesProp::choiceChange);
    connect(cb_outbound, &QComboBox::activated, this, &TCurvesProp::choiceChange);
    connect(lb_curves, &QListWidget::itemClicked, this, &TCurvesProp::sel_curve);
    connect(bt_update, &QToolButton::clicked, this, &TCurvesProp::bt_updateClick);
    connect(bt_del, &QToolButton::clicked, this, &TCurvesProp::bt_delClick);
    // Picking a colour takes the same path as the update button, so the Z typed in the edit is
    // stored along with it.
    connect(bt_color, &ColorButton::colorChosen, this, &TCurvesProp::bt_updateClick);
    connect(bt_import, &QPushButton::clicked, this, &TCurvesProp::bt_importClick);
    connect(bt_export, &QPushButton::clicked, this, &TCurvesProp::bt_exportClick);
    connect(PageCtrl, &QTabWidget::currentChanged, this, &TCurvesProp::pageChange);
}

QWidget* TCurvesProp::buildGeneral(QTabWidget* pages)
{
    FormRows rows(this, "CurvesProp");
    QWidget* page = rows.page(pages, "TabSheet1");
    auto grid = new QGridLayout(page);
    const NameEdits names = NameEdits::rows(rows, grid, "Label1", "Label2", "tf_Graph");
    tf_Name = names.name;
    tf_Graph = names.holder;

    const AxisEdits x = AxisEdits::group(rows, page, "GroupBox1", kXLabels, kXEdits);
    const AxisEdits y = AxisEdits::group(rows, page, "GroupBox2", kYLabels, kYEdits);
    tf_xmin = x.min, tf_xmax = x.max, tf_xstep = x.step, tf_xunits = x.units;
    tf_ymin = y.min, tf_ymax = y.max, tf_ystep = y.step, tf_yunits = y.units;
    // Read once, so that both axis boxes land side by side in the same new row; each spans two of
    // the four columns.
    const int axesRow = grid->rowCount();
    grid->addWidget(x.box(), axesRow, 0, 1, 2);
    grid->addWidget(y.box(), axesRow, 2, 1, 2);

    gb_zaxis = rows.group("gb_zaxis", page);
    auto zGrid = new QGridLayout(gb_zaxis);
    tf_zunits = rows.row(zGrid, "Label14", new QLineEdit(gb_zaxis), "tf_zunits");
    // One character less than the field, which leaves room for the terminating zero.
    tf_zunits->setMaxLength(static_cast<int>(sizeof PlotAxis::units) - 1);
    tf_zstep = rows.row(zGrid, "Label13", new QLineEdit(gb_zaxis), "tf_zstep");

    QGroupBox* constraints = rows.group("GroupBox3", page);
    auto cGrid = new QGridLayout(constraints);
    cb_ctype = rows.row(cGrid, "Label15", new QComboBox(constraints), "cb_ctype");
    cb_ctype->addItem(QStringLiteral("Single"), CurvesRep::kSingle);
    cb_ctype->addItem(QStringLiteral("Multiple"), CurvesRep::kMultiple);
    cb_outbound = rows.row(cGrid, "Label11", new QComboBox(constraints), "cb_outbound");
    cb_outbound->addItem(QStringLiteral("Extrapolate"), 0);
    cb_outbound->addItem(QStringLiteral("Last Valid"), 1);
    cb_outbound->addItem(QStringLiteral("Outbound Value"), kOutboundValue);
    tf_outbval = rows.row(cGrid, "lb_outbval", new QLineEdit(constraints), "tf_outbval");
    // The row helper returns only the edit, so its label is fetched from column 0 of the last row.
    // This must stay directly after the row is added, or another row's label would be greyed with
    // the edit.
    lb_outbval = qobject_cast<QLabel*>(cGrid->itemAtPosition(cGrid->rowCount() - 1, 0)->widget());
    const int zRow = grid->rowCount();
    grid->addWidget(gb_zaxis, zRow, 0, 1, 2);
    grid->addWidget(constraints, zRow, 2, 1, 2);

    bt_import = rows.captioned(new QPushButton(page), "bt_import");
    bt_export = rows.captioned(new QPushButton(page), "bt_export");
    const int buttonsRow = grid->rowCount();
    grid->addWidget(bt_import, buttonsRow, 0);
    grid->addWidget(bt_export, buttonsRow, 1);
    return page;
}

QWidget* TCurvesProp::buildData(QTabWidget* pages)
{
    FormRows rows(this, "CurvesProp");
    QWidget* page = rows.page(pages, "TabSheet2");
    QGroupBox* group = rows.group("GroupBox5", page);
    (new QVBoxLayout(page))->addWidget(group);
    auto grid = new QGridLayout(group);
    lb_curves = rows.named(new QListWidget(group), "lb_curves");
    // A column span of -1 stretches the list to the right edge of the grid, however many columns
    // the rows below use.
    grid->addWidget(lb_curves, 0, 0, 1, -1);
    tf_zval = rows.row(grid, "Label12", new QLineEdit(group), "tf_zval");
    tf_zval->setText(QStringLiteral("0.00"));
    bt_update = hintedButton(rows, group, "bt_update", QStyle::SP_BrowserReload);
    bt_del = hintedButton(rows, group, "bt_del", QStyle::SP_TrashIcon);
    bt_color = rows.captioned(new ColorButton(group), "bt_color");
    const int row = grid->rowCount();
    grid->addWidget(bt_update, row, 0);
    grid->addWidget(bt_del, row, 1);
    grid->addWidget(bt_color, row, 2);
    return page;
}

void TCurvesProp::open(PlotRep* curve)
{
    if (curve)
        current_ = curve;
    show();
}

void TCurvesProp::showEvent(QShowEvent* event)
{
    PlotDialog::showEvent(event);
    CurvesRep* shown = bindAttachment<CurvesRep>();
    if (!shown)
        return;
    family_ = shown;
    current_ = nullptr;
    PageCtrl->setCurrentIndex(0);
    fromObject();
    showCaption("CurvesProp", family_->name);
    bt_update->setEnabled(false);
    prepareDescription(HelpDef);
    centreOnMainWindow();
}

bool TCurvesProp::alive() const
{
    // The family's win field names the dialog that serves it. The cast yields the address of the
    // Form part, the one to compare with. The family is read here, so unbound() has to clear the
    // pointer before the family goes away.
    return family_ && family_->win == static_cast<const Form*>(this);
}

void TCurvesProp::fromObject()
{
    tf_Name->setText(fromLatin1(family_->name));
    tf_Graph->setText(fromLatin1(family_->ownerGraph ? family_->ownerGraph->name : ""));
    // A family that was never applied opens with its name selected, ready to be typed over.
    // apply() clears isNew, so later refreshes leave the page and the focus alone.
    if (family_->isNew) {
        PageCtrl->setCurrentIndex(0);
        tf_Name->setFocus();
        tf_Name->selectAll();
    }
    AxisEdits{tf_xmin, tf_xmax, tf_xstep, tf_xunits}.show(family_->xAxis, "%.1f");
    AxisEdits{tf_ymin, tf_ymax, tf_ystep, tf_yunits}.show(family_->yAxis, "%.1f");
    tf_zstep->setText(numberText("%.1f", family_->zAxis.step));
    tf_outbval->setText(numberText("%.1f", family_->outboundValue));
    tf_zunits->setText(fromLatin1(family_->zAxis.units));
    cb_ctype->setCurrentIndex(cb_ctype->findData(family_->constraintType));
    cb_outbound->setCurrentIndex(cb_outbound->findData(family_->outbound));
    HelpDef->set(family_->description());
    updateEnabledState();
    fillCurves();
}

void TCurvesProp::updateEnabledState()
{
    // The family decides, not the boxes, so a new choice has to be applied before this runs. With
    // a single curve the Z edit and the delete button are disabled and the Z axis group is hidden.
    const bool multiple = family_->constraintType == CurvesRep::kMultiple;
    tf_zval->setEnabled(multiple);
    bt_del->setEnabled(multiple);
    gb_zaxis->setVisible(multiple);
    const bool outboundValue = family_->outbound == kOutboundValue;
    tf_outbval->setEnabled(outboundValue);
    lb_outbval->setEnabled(outboundValue);
}

void TCurvesProp::fillCurves()
{
    // Rows follow the order of the family's curves, and sel_curve() uses the row number as the
    // curve's index. Sorting or filtering the list would break that link.
    lb_curves->clear();
    const PlotRep* current = currentCurve();
    for (const auto& curve : family_->curves) {
        char text[Root::kNameSize + 64];
        // A curve at 2.5 with three points and the unit m reads "Z=2.5 m - 3 plots". Text longer
        // than the buffer is cut.
        std::snprintf(text, sizeof text, "Z=%.1f %s - %d plots", curve->z, family_->zAxis.units,
                      static_cast<int>(curve->points.size()));
        // Passing the list as parent appends the item and hands it over, so clear() deletes it.
        // The item must be in the list before it can be selected.
        auto item = new QListWidgetItem(fromLatin1(text), lb_curves);
        item->setSelected(curve.get() == current);
    }
}

PlotRep* TCurvesProp::currentCurve() const
{
    if (!family_ || !current_)
        return nullptr;
    const auto& curves = family_->curves;
    // current_ is only compared here, never read, because its curve may already have been deleted.
    const bool held = std::any_of(curves.begin(), curves.end(), [this](const auto& c) { return c.get() == current_; });
    return held ? current_ : nullptr;
}

void TCurvesProp::apply()
{
    const QByteArray name = toLatin1(tf_Name->text());
    // The scenarios are updated only when the name differs and rename() reports success.
    if (std::strcmp(name.constData(), family_->name) != 0 && family_->rename(name.constData(), 1))
        database().updateScenarios();
    AxisEdits{tf_xmin, tf_xmax, tf_xstep, tf_xunits}.store(family_->xAxis);
    AxisEdits{tf_ymin, tf_ymax, tf_ystep, tf_yunits}.store(family_->yAxis);
    copyLatin1(tf_zunits->text(), family_->zAxis.units);
    family_->zAxis.step = fieldNumber(tf_zstep);
    family_->constraintType = cb_ctype->currentData().toInt();
    family_->outbound = cb_outbound->currentData().toInt();
    family_->outboundValue = fieldNumber(tf_outbval);
    family_->desc.set(HelpDef->code().constData(), Base::defaultDescription());
    family_->isNew = 0;
}

void TCurvesProp::unbound()
{
    family_ = nullptr;
    current_ = nullptr;
}

void TCurvesProp::choiceChange()
{
    // Nothing is stored while a text is refused. Otherwise the whole dialog is applied, including
    // edits typed earlier, and then shown again from the family.
    if (!isBound() || !acceptLatin1Texts(this))
        return;
    apply();
    fromObject();
}

void TCurvesProp::sel_curve()
{
    // The selection is asked for rather than the clicked item, since a click can also leave
    // nothing selected.
    const QList<QListWidgetItem*> selected = lb_curves->selectedItems();
    if (!isBound() || selected.isEmpty())
        return;
    const int row = lb_curves->row(selected.front());
    // Guards against a list filled before the family lost curves: with two curves left, row 2 is
    // refused.
    if (row < 0 || row >= static_cast<int>(family_->curves.size()))
        return;
    current_ = family_->curves[static_cast<size_t>(row)].get();
    if (family_->constraintType == CurvesRep::kMultiple)
        tf_zval->setText(numberText("%.2f", current_->z));
    bt_color->setColor(current_->colour);
    bt_update->setEnabled(true);
    // The flags of the whole family are cleared first, so that the current curve ends up as the
    // one selected.
    family_->unselectCurves();
    current_->selected = 1;
    if (MainApp)
        MainApp->refreshAll();
}

void TCurvesProp::bt_updateClick()
{
    if (!isBound())
        return;
    // Without a current curve nothing is edited, but the family is still relinked and the list
    // filled again.
    if (PlotRep* curve = currentCurve()) {
        curve->colour = bt_color->color();
        curve->z = fieldNumber(tf_zval);
    }
    family_->relink();
    fillCurves();
    if (MainApp)
        MainApp->refreshAll();
}

void TCurvesProp::bt_delClick()
{
    if (!isBound())
        return;
    const float z = fieldNumber(tf_zval);
    // Deletion goes by the Z in the edit, not by the selected row. If the current curve is at 2.5
    // and the edit says 4, the curve found at 4 goes and the current one stays. The comparison has
    // to come before the deletion, while the curve can still be found.
    if (family_->findCurve(z) == currentCurve())
        current_ = nullptr;
    family_->deleteCurve(z);
    fillCurves();
    if (MainApp)
        MainApp->refreshAll();
}

void TCurvesProp::pageChange(int index)
{
    // The page is recognised by its widget, so its position among the tabs does not matter.
    if (PageCtrl->widget(index) == HelpDef->parentWidget())
        HelpDef->repaint();
}

void TCurvesProp::bt_importClick()
{
    importFile(kExchange, [this](const char* path) { return family_->importFile(path); });
    // The result of the import is not looked at: as long as a family is bound, its values are
    // shown again and no curve is current.
    if (isBound()) {
        current_ = nullptr;
        fromObject();
    }
}

void TCurvesProp::bt_exportClick()
{
    // The name is evaluated before exportFile() gets control, hence the test for a missing family
    // here.
    exportFile(kExchange, family_ ? family_->name : "", [this](const char* path) { return family_->exportFile(path); });
}
