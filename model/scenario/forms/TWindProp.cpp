/*
 * Edits the properties of one wind object, an area or a tube, in a modal dialog with a page for
 * each kind. fromObject() copies the object into the fields and toObject() copies them back,
 * converting between display units and the object's own. The create and resample buttons store the
 * fields first and then have the object build its cells, so those changes are in the object before
 * OK is pressed. The hook set at the end supplies the object before the form is shown, removes it
 * afterwards and returns the result.
 */
#include "model/scenario/forms/TWindProp.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/shell/DialogRegistry.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/Environment.h"
#include "core/Format.h"
#include "core/NamedText.h"
#include "core/Ui.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/MainHooks.h"
#include "database/forms/BoundDialog.h"
#include "model/scenario/WindMgr.h"
#include "model/scenario/WindRep.h"
#include "model/scenario/forms/TWindCell.h"
#include "model/scenario/forms/WindUnits.h"

namespace {

constexpr const char* kSection = "WindProp";
constexpr int kHelpId = 1341;
constexpr int kAreaPage = 0;
constexpr int kTubePage = 1;

// The names of a page's common fields.
struct PageNames {
    const char* name;
    const char* top;
    const char* base;
    const char* vertSampling;
    const char* force;
    const char* orientation;
    const char* temperature;
    const char* pressure;
    const char* hideAtRuntime;
    const char* hideAtDesign;
    const char* locked;
};

// The values are matched to the members of PageNames by position. They are all plain strings, so
// two swapped names would still compile and bind a field to the wrong row.
constexpr PageNames kAreaNames = {"tf_Aname", "tf_Atop", "tf_Abase", "tf_vspl", "tf_Aforce", "tf_Aorient",
                                  "tf_Atemp", "tf_Apress", "cb_AhideAtRuntime", "cb_AhideAtDesign", "cb_Alocked"};
constexpr PageNames kTubeNames = {"tf_Tname", "tf_Ttop", "tf_Tbase", "tf_Tvspl", "tf_Tforce", "tf_Torient",
                                  "tf_Ttemp", "tf_Tpress", "cb_ThideAtRuntime", "cb_ThideAtDesign", "cb_Tlocked"};

// A field's row: its label "lb_..." and its unit "ut_..." after the field's own name.
QLineEdit* field(FormRows& rows, QGridLayout* grid, const char* name, bool withUnit = true)
{
    // Skips the three characters of the "tf_" prefix, which every name passed here must have:
    // "tf_Aforce" gives the label "lb_Aforce" and the unit "ut_Aforce".
    const std::string suffix = name + 3;
    const std::string label = "lb_" + suffix;
    const std::string unit = "ut_" + suffix;
    return rows.row(grid, label.c_str(), new QLineEdit, name, withUnit ? unit.c_str() : nullptr);
}

WindPageFields makePage(FormRows& rows, QGridLayout* grid, const PageNames& names)
{
    WindPageFields page{};
    page.name = field(rows, grid, names.name, false);
    page.top = field(rows, grid, names.top);
    page.base = field(rows, grid, names.base);
    page.vertSampling = field(rows, grid, names.vertSampling);
    page.force = rows.hinted(field(rows, grid, names.force));
    page.orientation = rows.hinted(field(rows, grid, names.orientation));
    page.temperature = rows.hinted(field(rows, grid, names.temperature));
    page.pressure = rows.hinted(field(rows, grid, names.pressure));
    page.hideAtRuntime = rows.check(grid, names.hideAtRuntime);
    page.hideAtDesign = rows.check(grid, names.hideAtDesign);
    page.locked = rows.check(grid, names.locked);
    return page;
}

QString fixed(double value, int decimals)
{
    // The 'f' format keeps large and small numbers free of an exponent.
    return QString::number(value, 'f', decimals);
}

void fillPage(WindPageFields& page, const WindRep& wind)
{
    page.name->setText(fromLatin1(wind.name));
    page.top->setText(QString::number(wind.top));
    // Must come before the pressure is set. A changed base text triggers followBase(), which
    // writes the standard pressure into that field; the object's own pressure then replaces it
    // below.
    page.base->setText(QString::number(wind.base));
    page.vertSampling->setText(fixed(wind.vertSampling, 2));
    page.force->setText(fixed(knotsOf(wind.force), 1));
    page.orientation->setText(fixed(radToDeg360(wind.orientation), 1));
    page.temperature->setText(fixed(wind.temperature, 1));
    page.pressure->setText(fixed(hectopascalsOf(wind.pressure), 2));
    page.hideAtRuntime->setChecked(wind.hideAtRuntime != 0);
    page.hideAtDesign->setChecked(wind.hideInMap != 0);
    page.locked->setChecked(wind.locked != 0);
}

void storePage(const WindPageFields& page, WindRep& wind)
{
    const QByteArray typed = toLatin1(page.name->text());
    // A name the manager already knows is refused without a message: the field goes back to the
    // object's present name and the other values are still stored. An object without a manager
    // takes the name unchecked.
    if (wind.windMgr && wind.windMgr->findByName(typed.constData()))
        page.name->setText(fromLatin1(wind.name));
    else
        wind.setName(typed.constData());
    wind.hideAtRuntime = page.hideAtRuntime->isChecked();
    wind.hideInMap = page.hideAtDesign->isChecked();
    wind.locked = page.locked->isChecked();
    wind.top = static_cast<float>(wholeValue(page.top));
    wind.base = static_cast<float>(wholeValue(page.base));
    wind.vertSampling = static_cast<float>(decimalValue(page.vertSampling));
    // The page shows knots, degrees and hectopascals; these lines undo the conversions made in
    // fillPage().
    wind.force = static_cast<float>(metresPerSecond(decimalValue(page.force)));
    wind.orientation = static_cast<float>(radiansOfDirection(decimalValue(page.orientation)));
    wind.temperature = static_cast<float>(decimalValue(page.temperature));
    wind.pressure = static_cast<float>(pascals(decimalValue(page.pressure)));
}

// The pressure field follows the base: the standard atmosphere's pressure there, in hPa.
void followBase(const WindPageFields& page)
{
    // The lambda keeps a reference to the page, so the page must live as long as the connection; a
    // local copy would not do. It runs on each change of the text and replaces a pressure typed
    // earlier. A base of 0 gives 1013.25, and a base of 1000 gives 1013.25 * 0.97744^5.255, shown
    // as 898.76.
    QObject::connect(page.base, &QLineEdit::textChanged, page.pressure, [&page] {
        const double h = decimalValue(page.base);
        page.pressure->setText(fixed(1013.25 * std::pow(1.0 - 0.0065 * h / 288.15, 5.255), 2));
    });
}

} // namespace

TWindProp::TWindProp(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, kSection);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");

    QWidget* areaPage = rows.page(PageCtrl, "Area");
    auto areaGrid = new QGridLayout(areaPage);
    lb_size = rows.named(new QLabel(areaPage), "lb_size");
    lb_cells = rows.named(new QLabel(areaPage), "lb_cells");
    lb_area = rows.named(new QLabel(areaPage), "lb_area");
    // The three information lines take rows 0 to 2 across all three columns, for label, field and
    // unit, before the page's fields are added.
    areaGrid->addWidget(lb_size, 0, 0, 1, 3);
    areaGrid->addWidget(lb_cells, 1, 0, 1, 3);
    areaGrid->addWidget(lb_area, 2, 0, 1, 3);
    area = makePage(rows, areaGrid, kAreaNames);
    tf_hspl = field(rows, areaGrid, "tf_hspl");
    cb_Agrid = rows.check(areaGrid, "cb_Agrid");
    QGroupBox* actions = rows.group("gb_actions", areaPage);
    auto actionRow = new QHBoxLayout(actions);
    bt_create = rows.captioned(new QPushButton(actions), "bt_create");
    bt_clear = rows.captioned(new QPushButton(actions), "bt_clear");
    bt_delete = rows.captioned(new QPushButton(actions), "bt_delete");
    bt_resampleArea = rows.captioned(new QPushButton(actions), "bt_resampleArea");
    bt_import = rows.captioned(new QPushButton(actions), "bt_import");
    bt_editAreaCells = rows.captioned(new QPushButton(actions), "bt_editAreaCells");
    for (QPushButton* button : {bt_create, bt_clear, bt_delete, bt_resampleArea, bt_import, bt_editAreaCells})
        actionRow->addWidget(button);
    areaGrid->addWidget(actions, areaGrid->rowCount(), 0, 1, 3);

    QWidget* tubePage = rows.page(PageCtrl, "Tube");
    auto tubeGrid = new QGridLayout(tubePage);
    lb_lat = rows.named(new QLabel(tubePage), "lb_lat");
    lb_lon = rows.named(new QLabel(tubePage), "lb_lon");
    tubeGrid->addWidget(lb_lat, 0, 0, 1, 3);
    tubeGrid->addWidget(lb_lon, 1, 0, 1, 3);
    tube = makePage(rows, tubeGrid, kTubeNames);
    tf_Tsize = field(rows, tubeGrid, "tf_Tsize");
    bt_resampleTube = rows.captioned(new QPushButton(tubePage), "bt_resampleTube");
    bt_editTubeCells = rows.captioned(new QPushButton(tubePage), "bt_editTubeCells");
    tubeGrid->addWidget(bt_resampleTube, tubeGrid->rowCount(), 0);
    // The line before has already added a row, so rowCount() - 1 is that same row and the two
    // buttons stand side by side.
    tubeGrid->addWidget(bt_editTubeCells, tubeGrid->rowCount() - 1, 1);

    QWidget* helpPage = rows.page(PageCtrl, "Help");
    // This page holds the wind object's own description, which fromObject() loads and toObject()
    // saves.
    HelpDef = rows.named(new TExtendEdit(helpPage), "HelpDef");
    (new QVBoxLayout(helpPage))->addWidget(HelpDef);
    BoundDialog::prepareDescription(HelpDef);

    bt_ok = rows.captioned(new QPushButton(this), "bt_ok");
    bt_cancel = rows.captioned(new QPushButton(this), "bt_cancel");
    bt_help = rows.captioned(new QPushButton(this), "bt_help");
    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(BoundDialog::buttonRow(bt_help, {bt_ok, bt_cancel}));

    // Called only once area and tube have their final values, because the connections refer to
    // these two objects.
    followBase(area);
    followBase(tube);
    connect(bt_ok, &QPushButton::clicked, this, &TWindProp::bt_okClick);
    connect(bt_cancel, &QPushButton::clicked, this, &TWindProp::bt_cancelClick);
    connect(bt_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(kHelpId);
    });
    connect(bt_create, &QPushButton::clicked, this, &TWindProp::bt_createClick);
    connect(bt_clear, &QPushButton::clicked, this, &TWindProp::bt_clearClick);
    connect(bt_delete, &QPushButton::clicked, this, &TWindProp::bt_deleteClick);
    connect(bt_resampleArea, &QPushButton::clicked, this, &TWindProp::bt_resampleAreaClick);
    connect(bt_resampleTube, &QPushButton::clicked, this, &TWindProp::bt_resampleTubeClick);
    connect(bt_import, &QPushButton::clicked, this, &TWindProp::bt_importClick);
    connect(bt_editAreaCells, &QPushButton::clicked, this, &TWindProp::bt_editAreaCellsClick);
    connect(bt_editTubeCells, &QPushButton::clicked, this, &TWindProp::bt_editTubeCellsClick);
}

bool TWindProp::isArea() const
{
    // Also false without an object. Handlers for areas can rely on this test alone, while those
    // for tubes must check wind_ as well.
    return wind_ && wind_->type == WindArea::kType;
}

void TWindProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Cleared on each showing, so that closing the window in any way other than a successful OK
    // reports 0.
    result = 0;
    if (!wind_)
        return;
    PageCtrl->setTabVisible(kAreaPage, isArea());
    PageCtrl->setTabVisible(kTubePage, !isArea());
    PageCtrl->setCurrentIndex(isArea() ? kAreaPage : kTubePage);
    fromObject();
    // The lock is read only here: ticking the box while the dialog is open does not disable OK
    // until the next showing.
    bt_ok->setEnabled(!wind_->locked);
}

// accept() and reject() both pass through here, and so does closing by the window frame, which Qt
// turns into a reject. The map cursor is therefore reset however the dialog ends.
void TWindProp::done(int code)
{
    if (MainApp)
        MainApp->setMapCursor(0);
    QDialog::done(code);
}

void TWindProp::fromObject()
{
    // Needs an object: wind_ is used without a test, so callers check it first.
    HelpDef->set(wind_->description());
    fillPage(page(), *wind_);
    if (auto* shown = dynamic_cast<WindArea*>(wind_)) {
        lb_size->setText(QStringLiteral("%1 %2x%3x%4")
                             .arg(fromLatin1(namedText("lb_sizeIs")))
                             .arg(shown->columns())
                             .arg(shown->rows())
                             .arg(shown->layers.size()));
        lb_cells->setText(QStringLiteral("%1 %2 cells").arg(fromLatin1(namedText("lb_areaHas"))).arg(shown->cellCount()));
        // Lengths are kept in metres and shown in kilometres: a width of 12500 reads "12.5 km",
        // and a sampling of 250 reads "0.250".
        lb_area->setText(QStringLiteral("%1 km x %2 km").arg(fixed(shown->width * 0.001, 1), fixed(shown->height * 0.001, 1)));
        tf_hspl->setText(fixed(shown->horzSampling * 0.001, 3));
        cb_Agrid->setChecked(shown->seeGrid != 0);
    } else if (auto* column = dynamic_cast<WindTube*>(wind_)) {
        // Converted on a copy, so that the tube's own position keeps its coordinate system.
        WCoord place = column->position;
        place.toGeodetic();
        lb_lat->setText(fromLatin1(latToText(place.getLat(), 0)));
        lb_lon->setText(fromLatin1(lonToText(place.getLon(), 0)));
        tf_Tsize->setText(fixed(column->radius * 0.001, 3));
    }
}

// Writes the page into the object at once, with no way back: a later Cancel does not restore the
// earlier values. Like fromObject(), it needs wind_ to be set.
void TWindProp::toObject()
{
    wind_->desc.set(HelpDef->code().constData(), Base::defaultDescription());
    storePage(page(), *wind_);
    if (auto* stored = dynamic_cast<WindArea*>(wind_)) {
        stored->seeGrid = cb_Agrid->isChecked();
        stored->horzSampling = static_cast<float>(decimalValue(tf_hspl) * 1000.0);
    } else if (auto* column = dynamic_cast<WindTube*>(wind_)) {
        column->radius = static_cast<float>(decimalValue(tf_Tsize) * 1000.0);
    }
}

void TWindProp::bt_okClick()
{
    if (!wind_)
        return;
    result = 1;
    toObject();
    // An object without cells is not accepted. The warning names the button that builds them, the
    // dialog stays open and result returns to 0, but the values stored by toObject() remain in the
    // object.
    if (wind_->cellCount() > 0) {
        wind_->reproject();
        accept();
        return;
    }
    if (isArea())
        TWarningDlg::ShowWarning("Empty Area", "Press the Create button to build the Area!\nor Cancel.", 1);
    else
        TWarningDlg::ShowWarning("Empty Tube", "Press the Resample button to build the Tube!\nor Cancel.", 1);
    result = 0;
}

void TWindProp::bt_cancelClick()
{
    result = 0;
    reject();
}

void TWindProp::build()
{
    // A failed build is reported by its cause: too many layers calls for a coarser vertical
    // sampling, and any other failure for a coarser horizontal one.
    const int answer = wind_->build();
    if (answer == WindRep::kTooManyLayers)
        TErrorDlg::ShowError("Memory", "Too much vertical slices. Increase Vert Sampling!", 1);
    else if (answer != WindRep::kBuilt)
        TErrorDlg::ShowError("Memory", "Too much squares Increase Horz Sampling!", 1);
    // Runs after a failure too, so the size and cell count always come from the object as build()
    // left it.
    fromObject();
}

void TWindProp::repaint()
{
    if (MainApp)
        MainApp->repaintAll();
}

bool TWindProp::confirm(const char* question)
{
    // Any answer other than 1 counts as a refusal, and the callers then leave the object
    // untouched.
    return TQuestionDlg::AskQuestion("Warning", question, "") == 1;
}

void TWindProp::bt_createClick()
{
    if (!isArea())
        return;
    // The fields go into the object first, because build() takes no arguments and cannot see what
    // was typed.
    toObject();
    build();
}

void TWindProp::bt_resampleAreaClick()
{
    if (!isArea() || !confirm("Resample the Area"))
        return;
    // Stored only after the question is confirmed, so a refusal keeps the typed values in the form
    // alone.
    toObject();
    wind_->resetValues();
    build();
    repaint();
}

void TWindProp::bt_resampleTubeClick()
{
    if (!wind_ || isArea() || !confirm("Resample the Tube"))
        return;
    toObject();
    build();
    repaint();
}

void TWindProp::bt_clearClick()
{
    if (!wind_ || !confirm("Clear all wind nodes"))
        return;
    // Works on the object alone: the typed fields are neither stored nor reloaded.
    wind_->resetValues();
    repaint();
}

void TWindProp::bt_deleteClick()
{
    if (!wind_ || !confirm("Delete the Area"))
        return;
    wind_->clearCells();
    // Reloads the page so that the cell count is current. The fields were not stored first, so
    // text typed since the last store gives way to the object's values.
    fromObject();
    repaint();
}

void TWindProp::bt_importClick()
{
    if (!isArea())
        return;
    FileQuery query;
    query.folder = std::string(getDataDir()) + "/winds";
    query.filter = "Wind File (*.txt)";
    const std::string chosen = chooseFile(query);
    // An empty name means that no file was chosen, and nothing is changed or reported.
    if (chosen.empty())
        return;
    if (!importWindFile(*wind_, chosen.c_str()))
        TErrorDlg::ShowError("", "Cannot load wind file!", 1);
    repaint();
}

void TWindProp::bt_editAreaCellsClick()
{
    editCells(true);
}

void TWindProp::bt_editTubeCellsClick()
{
    editCells(false);
}

void TWindProp::editCells(bool areaPage)
{
    // The column window opens only when there are cells, the button belongs to the object's kind
    // and the object has a column to show. For an area that column is at its picked cell, so
    // without one the button does nothing.
    if (!wind_ || wind_->cellCount() == 0 || areaPage != isArea() || !wind_->columnCell())
        return;
    // The callback captures this local pointer instead of reading wind_, which is set back to null
    // once the dialog has ended.
    WindRep* wind = wind_;
    // Over this dialog run modally, the column window must be modal too to take any input.
    const Qt::WindowModality modality = windowModality();
    DialogRegistry::openProperties("TWindCell", wind, [wind, modality](QWidget& window) {
        auto* column = dynamic_cast<TWindCell*>(&window);
        if (!column)
            return;
        // Qt ignores a change of modality while a window is visible, so it is set only before the
        // window is shown.
        if (!column->isVisible())
            column->setWindowModality(modality);
        column->openOn(wind);
    });
}

void addWindDialogs(QWidget* owner)
{
    // The QPointer turns null when the owner is destroyed, and the factory then makes no form. A
    // form that is already a direct child of the owner is reused, so a second call does not add
    // another.
    DialogRegistry::addStartupForm("TWindProp", [owner = QPointer<QWidget>(owner)]() -> QDialog* {
        if (!owner)
            return nullptr;
        auto* form = owner->findChild<TWindProp*>(QString(), Qt::FindDirectChildrenOnly);
        return form ? form : new TWindProp(owner);
    });
    DialogRegistry::addForm("TWindCell", [] { return new TWindCell; });
    WindMgr::windDialog = [](WindRep& wind) {
        auto* form = dynamic_cast<TWindProp*>(DialogRegistry::startupFormOf("TWindProp"));
        // There is a single form, so a request that arrives while it is open returns 0 and leaves
        // the object being edited in place.
        if (!form || form->isVisible())
            return 0;
        // The object must be set before the form runs, because showEvent() fills the pages from
        // it. It is taken away afterwards so that the form keeps no pointer to an object that may
        // be deleted later.
        form->setObject(&wind);
        runModal(*form);
        form->setObject(nullptr);
        return form->result;
    };
}
