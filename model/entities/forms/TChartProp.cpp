/*
 * Builds the property dialog of a chart, with a settings page and a drawing page, and keeps both
 * in step with the bound ChartRep. showEvent() binds the chart, fills the fields through
 * fromObject() and, during a simulation, starts a timer that reloads and redraws the ticked
 * entities. apply() writes the fields back, while ticking, adding or deleting entities changes the
 * chart at once. ChartPane paints a plot made afresh from the chart, the pane size and the zoom.
 * Handlers check isBound() before they use chart_, and again after a modal dialog, because the
 * chart may be gone by then.
 */
#include "model/entities/forms/TChartProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>
#include <cstring>
#include <vector>

#include "app/shell/DialogRegistry.h"
#include "core/Preferences.h"
#include "core/Ui.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FileEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/PainterCanvas.h"
#include "database/Database.h"
#include "database/FolderPath.h"
#include "launch/RtcBlock.h"
#include "model/entities/ChartPlot.h"
#include "model/entities/ChartRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/GraphRep.h"
#include "model/entities/forms/PlotFields.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/forms/TSlctEntList.h"

namespace {

constexpr int kHelpId = 7319;
constexpr int kEntityKind = 14;
constexpr const char* kChartFilter = "Chart Files (*.cht)";
constexpr PlotDialog::Exchange kExchange{kChartFilter, "Chart imported successfully", "Cannot Import Chart!",
                                         "Chart exported successfully", "Cannot Export Chart!"};
// Unlike the import and export filter, this one also offers files with other extensions.
constexpr const char* kDataFilter = "Chart Files (*.cht);;All Files (*)";
// The label and edit arrays run in step: minimum, maximum, step, units. Changing the order of one
// means changing the other.
constexpr const char* kXLabels[] = {"Label4", "Label5", "Label6", "Label7"};
constexpr const char* kXEdits[] = {"tf_xmin", "tf_xmax", "tf_xstep", "tf_xunits"};
constexpr const char* kYLabels[] = {"Label8", "Label9", "Label10", "Label11"};
constexpr const char* kYEdits[] = {"tf_ymin", "tf_ymax", "tf_ystep", "tf_yunits"};
constexpr int kReadoutBottom = 20;

QScrollBar* zoomBar(FormRows& rows, Qt::Orientation orientation, QWidget* parent, const char* name)
{
    auto bar = rows.named(new QScrollBar(orientation, parent), name);
    bar->setRange(0, 100);
    bar->setValue(50);
    return bar;
}

} // namespace

// The paint box of the Drawing page: the plot, and the value under the mouse at its bottom.
class ChartPane : public QWidget {
public:
    ChartPane(TChartProp& form, QWidget* parent) : QWidget(parent), form_(form)
    {
        // Without tracking, Qt reports moves only while a mouse button is held, and the readout
        // would not follow the pointer.
        setMouseTracking(true);
        setMinimumSize(400, 300);
    }

    void paintOn(Canvas& canvas)
    {
        // Qt can ask for a repaint when no chart is bound, and plot() dereferences chart_.
        if (!form_.isBound())
            return;
        form_.plot().draw(canvas);
        // The text starts 20 units above the lower edge: in a pane 300 high, at y = 280.
        if (!form_.readout_.empty())
            canvas.textOut(0, height() - kReadoutBottom, form_.readout_.c_str());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        PainterCanvas canvas(painter);
        paintOn(canvas);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        // The pane keeps no readout itself; the form computes and stores it, then asks for the
        // repaint that shows it.
        form_.mouseMovedTo(at.x(), at.y());
    }

private:
    TChartProp& form_;
};

TChartProp::TChartProp(QWidget* parent) : PlotDialog("ChartProp", kHelpId, GraphRep::kType, parent)
{
    FormRows rows(this, "ChartProp");
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    TabSetting = rows.page(PageCtrl, "TabSetting");
    TabDrawing = rows.page(PageCtrl, "TabDrawing");
    buildSettings();
    buildDrawing();
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(1000);
    layOut(PageCtrl);

    // Connected after both pages are built, so setting up tabs, bars and check boxes does not run
    // the handlers.
    connect(bt_entAdd, &QToolButton::clicked, this, &TChartProp::bt_entAddClick);
    connect(bt_entDel, &QToolButton::clicked, this, &TChartProp::bt_entDelClick);
    connect(entList, &QListWidget::itemChanged, this, &TChartProp::entListClickCheck);
    connect(PageCtrl, &QTabWidget::currentChanged, this, &TChartProp::PageCtrlChange);
    connect(h_scroll, &QScrollBar::valueChanged, this, &TChartProp::scrollChange);
    connect(v_scroll, &QScrollBar::valueChanged, this, &TChartProp::scrollChange);
    connect(tf_data, &FileEdit::beforeDialog, this, &TChartProp::tf_dataBeforeDialog);
    connect(tf_data, &FileEdit::afterDialog, this, &TChartProp::tf_dataAfterDialog);
    connect(tf_SaveSrc, &QToolButton::clicked, this, &TChartProp::tf_SaveSrcClick);
    connect(bt_import, &QPushButton::clicked, this, &TChartProp::bt_importClick);
    connect(bt_export, &QPushButton::clicked, this, &TChartProp::bt_exportClick);
    connect(Timer, &QTimer::timeout, this, &TChartProp::TimerTimer);
}

TChartProp::~TChartProp() = default;

void TChartProp::buildSettings()
{
    FormRows rows(this, "ChartProp");
    auto grid = new QGridLayout(TabSetting);
    const NameEdits names = NameEdits::rows(rows, grid, "Label2", "Label3", "tf_Graph");
    tf_Name = names.name;
    tf_Graph = names.holder;

    QGroupBox* import = rows.group("GroupBox1", TabSetting);
    auto importGrid = new QGridLayout(import);
    tf_data = rows.row(importGrid, "Label1", new FileEdit(FileEdit::File, import), "tf_data");
    tf_data->setFilter(fromLatin1(kDataFilter));
    tf_SaveSrc = rows.named(new QToolButton(import), "tf_SaveSrc");
    tf_SaveSrc->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    importGrid->addWidget(tf_SaveSrc, 0, 2);
    grid->addWidget(import, grid->rowCount(), 0, 1, -1);

    const AxisEdits x = AxisEdits::group(rows, TabSetting, "GroupBox2", kXLabels, kXEdits);
    const AxisEdits y = AxisEdits::group(rows, TabSetting, "GroupBox3", kYLabels, kYEdits);
    // Plain pointers to the edits are kept. fromObject() and apply() rebuild an AxisEdits from
    // them in this same order, so a swapped pair would put values in the wrong axis field.
    tf_xmin = x.min, tf_xmax = x.max, tf_xstep = x.step, tf_xunits = x.units;
    tf_ymin = y.min, tf_ymax = y.max, tf_ystep = y.step, tf_yunits = y.units;
    // rowCount() grows once the first box is added, so the row is read once to put both axes side
    // by side.
    const int axesRow = grid->rowCount();
    grid->addWidget(x.box(), axesRow, 0, 1, 2);
    grid->addWidget(y.box(), axesRow, 2, 1, 2);

    QGroupBox* usedBy = rows.group("GroupBox4", TabSetting);
    auto usedGrid = new QGridLayout(usedBy);
    entList = rows.named(new QListWidget(usedBy), "entList");
    entList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    bt_entAdd = rows.hinted(rows.named(new QToolButton(usedBy), "bt_entAdd"));
    bt_entAdd->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    bt_entDel = rows.hinted(rows.named(new QToolButton(usedBy), "bt_entDel"));
    bt_entDel->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    usedGrid->addWidget(entList, 0, 0, 3, 1);
    usedGrid->addWidget(bt_entAdd, 0, 1);
    usedGrid->addWidget(bt_entDel, 1, 1);
    grid->addWidget(usedBy, grid->rowCount(), 0, 1, -1);

    cb_disabled = rows.check(grid, "cb_disabled");
    cb_closeAt = rows.hinted(rows.row(grid, "Label12", new QComboBox(TabSetting), "cb_closeAt"));
    // The items carry the ChartRep constants as data, and apply() stores that data rather than the
    // row number.
    cb_closeAt->addItem(QStringLiteral("At Stop"), ChartRep::kStopAtStop);
    cb_closeAt->addItem(QStringLiteral("At Exit"), ChartRep::kStopAtExit);
    cb_hprec = rows.hinted(rows.check(grid, "cb_hprec"));
    cb_hprec->setChecked(true);
    bt_import = rows.captioned(new QPushButton(TabSetting), "bt_import");
    bt_export = rows.captioned(new QPushButton(TabSetting), "bt_export");
    // Read once for the same reason as axesRow, so both buttons share a row.
    const int buttonsRow = grid->rowCount();
    grid->addWidget(bt_import, buttonsRow, 0);
    grid->addWidget(bt_export, buttonsRow, 1);
}

void TChartProp::buildDrawing()
{
    FormRows rows(this, "ChartProp");
    auto grid = new QGridLayout(TabDrawing);
    Draw = rows.named(new ChartPane(*this, TabDrawing), "Draw");
    h_scroll = zoomBar(rows, Qt::Horizontal, TabDrawing, "h_scroll");
    v_scroll = zoomBar(rows, Qt::Vertical, TabDrawing, "v_scroll");
    grid->addWidget(Draw, 0, 0);
    grid->addWidget(v_scroll, 0, 1);
    grid->addWidget(h_scroll, 1, 0);
}

// Makes a new ChartPlot on each call, so resizing or zooming needs only a repaint. It needs a
// bound chart.
ChartPlot TChartProp::plot() const
{
    return ChartPlot(*chart_, Draw->width(), Draw->height(), hZoom_, vZoom_);
}

void TChartProp::showEvent(QShowEvent* event)
{
    PlotDialog::showEvent(event);
    // Without a chart, the fields stay as they are and the timer is not started.
    ChartRep* shown = bindAttachment<ChartRep>();
    if (!shown)
        return;
    chart_ = shown;
    fromObject();
    tf_data->clear();
    setWindowTitle(QStringLiteral("%1 (%2)").arg(fromLatin1(chart_->name)).arg(chart_->id));
    // Both bars return to the middle silently and the zoom is set directly below, so
    // scrollChange() does not run while the form is being filled.
    for (QScrollBar* bar : {h_scroll, v_scroll}) {
        const QSignalBlocker quiet(bar);
        bar->setValue(50);
    }
    hZoom_ = 0.0f;
    vZoom_ = 0.0f;
    readout_.clear();
    {
        // The page is switched without running PageCtrlChange(), which would reload the ticked
        // entities.
        const QSignalBlocker quiet(PageCtrl);
        PageCtrl->setCurrentWidget(simulationActive() ? TabDrawing : TabSetting);
    }
    // The timer starts only if a simulation is active when the form is shown; unbound() stops it.
    if (simulationActive())
        Timer->start();
    centreOnMainWindow();
}

bool TChartProp::alive() const
{
    // Having a chart is not enough: its win must still point back to this form. The cast makes
    // both sides Form pointers before they are compared.
    return chart_ && chart_->win == static_cast<const Form*>(this);
}

void TChartProp::fromObject()
{
    tf_Name->setText(fromLatin1(chart_->name));
    tf_Graph->setText(fromLatin1(chart_->ownerGraph ? chart_->ownerGraph->name : ""));
    AxisEdits{tf_xmin, tf_xmax, tf_xstep, tf_xunits}.show(chart_->xAxis, "%.2f");
    AxisEdits{tf_ymin, tf_ymax, tf_ystep, tf_yunits}.show(chart_->yAxis, "%.2f");
    // The box says disabled while the chart stores enabled, so apply() writes the opposite of the
    // check state.
    cb_disabled->setChecked(chart_->isDisabled() != 0);
    cb_hprec->setChecked(chart_->highPrecision != 0);
    // Values up to kStopAtStop show as "At Stop", all higher ones as "At Exit".
    cb_closeAt->setCurrentIndex(chart_->closeAt <= ChartRep::kStopAtStop ? 0 : 1);
    fillEntities();
}

// Rebuilds the list from chart_->entries, one row per entry that has an entity. Ticks come from
// entry.shown, so a rebuild keeps them.
void TChartProp::fillEntities()
{
    // Setting flags and check states emits itemChanged, which would run entListClickCheck() on a
    // half-filled list and write its states into the chart.
    const QSignalBlocker quiet(entList);
    entList->clear();
    for (DataList& entry : chart_->entries) {
        // Entries without an entity get no row and are marked as not shown, so every refill resets
        // shown on them.
        if (!entry.entity) {
            entry.shown = 0;
            continue;
        }
        const EntRep& entity = *entry.entity;
        char text[3 * Root::kNameSize + 32];
        // snprintf cuts a text that is too long for the buffer and still ends it with a null.
        std::snprintf(text, sizeof text, "Ent: %s(%d) - Scn: %s", entity.name, entity.id,
                      entity.scenario ? entity.scenario->name : "");
        auto item = new QListWidgetItem(fromLatin1(text), entList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(entry.shown ? Qt::Checked : Qt::Unchecked);
    }
}

template <class Visit>
void TChartProp::forEachRow(Visit visit)
{
    // Counts rows, not entries, because fillEntities() skips entries without an entity. With
    // entries A, none, B, the rows are A = 0 and B = 1, so B gets row 1 although its entry index
    // is 2. Both methods must skip the same entries.
    int row = 0;
    for (DataList& entry : chart_->entries)
        if (entry.entity)
            if (QListWidgetItem* item = entList->item(row++))
                visit(entry, *item);
}

void TChartProp::entListClickCheck()
{
    if (!isBound())
        return;
    // Reads every row rather than the changed one, so the timer can use this handler too. Each
    // ticked entity is reloaded, and the tick reaches the chart without Apply.
    forEachRow([this](DataList& entry, const QListWidgetItem& item) {
        entry.shown = item.checkState() == Qt::Checked ? 1 : 0;
        if (entry.shown)
            chart_->reloadData(entry);
    });
    Draw->update();
}

void TChartProp::apply()
{
    // An unchanged name stops the test at strcmp(), so rename() is not called; the scenarios are
    // updated only when rename() returns a true value.
    if (std::strcmp(toLatin1(tf_Name->text()).constData(), chart_->name) != 0
        && chart_->rename(toLatin1(tf_Name->text()).constData(), 1))
        database().updateScenarios();
    AxisEdits{tf_xmin, tf_xmax, tf_xstep, tf_xunits}.store(chart_->xAxis);
    AxisEdits{tf_ymin, tf_ymax, tf_ystep, tf_yunits}.store(chart_->yAxis);
    chart_->enabled = cb_disabled->isChecked() ? 0 : 1;
    chart_->highPrecision = cb_hprec->isChecked() ? 1 : 0;
    chart_->closeAt = cb_closeAt->currentData().toInt();
}

void TChartProp::unbound()
{
    // The timer stops before chart_ is cleared, as its handler works on the chart.
    Timer->stop();
    {
        const QSignalBlocker quiet(entList);
        entList->clear();
    }
    chart_ = nullptr;
}

void TChartProp::applied()
{
    Draw->update();
}

void TChartProp::bt_entAddClick()
{
    // The picker is a shared startup form, so its list, selection mode and kind are set again each
    // time before it is opened.
    auto* picker = dynamic_cast<TSlctEntList*>(DialogRegistry::startupFormOf("TSlctEntList"));
    if (!isBound() || !picker)
        return;
    picker->lb_availEnt->clear();
    picker->lb_availEnt->addItem(QStringLiteral("ScnPlayer"));
    // Without a current scenario, "ScnPlayer" is the only name offered.
    if (ScnRep* scenario = currentScenario)
        for (const EntRep* entity : scenario->entities)
            picker->lb_availEnt->addItem(fromLatin1(entity->name));
    picker->lb_availEnt->setSelectionMode(QAbstractItemView::MultiSelection);
    picker->keepList = 1;
    picker->kind = kEntityKind;
    DialogRegistry::openModal("TSlctEntList");
    // Events run while the picker is open and may unbind the chart, so this is checked again
    // before chart_ is used.
    if (!isBound())
        return;
    for (EntRep* entity : TSlctEntList::selection())
        chart_->addEntity(entity);
    fillEntities();
}

void TChartProp::bt_entDelClick()
{
    // Bound before the question and still bound after it; any answer other than 1 leaves the
    // entities alone.
    if (!isBound() || TQuestionDlg::AskQuestion("", "Delete Selected", "") != 1 || !isBound())
        return;
    // Collected first and removed afterwards, so removeEntity() is not called while forEachRow()
    // is still walking chart_->entries.
    std::vector<EntRep*> removed;
    forEachRow([&removed](const DataList& entry, const QListWidgetItem& item) {
        if (item.isSelected())
            removed.push_back(entry.entity);
    });
    for (EntRep* entity : removed)
        chart_->removeEntity(entity);
    fillEntities();
}

void TChartProp::PageCtrlChange(int index)
{
    if (!isBound())
        return;
    // Ticked entities are reloaded on entering the drawing page, so the first paint has current
    // data.
    if (PageCtrl->widget(index) == TabDrawing)
        forEachRow([this](DataList& entry, const QListWidgetItem& item) {
            if (item.checkState() == Qt::Checked)
                chart_->reloadData(entry);
        });
    Draw->update();
}

void TChartProp::TimerTimer()
{
    // The timer keeps running if the simulation ends while the form is open; its ticks then do
    // nothing.
    if (!isBound() || !simulationActive())
        return;
    entListClickCheck();
}

void TChartProp::scrollChange()
{
    // Both bars share this handler, so both factors are read again whichever one moved.
    hZoom_ = ChartPlot::zoomAt(h_scroll->value());
    vZoom_ = ChartPlot::zoomAt(v_scroll->value());
    Draw->update();
}

void TChartProp::mouseMovedTo(int x, int y)
{
    if (!isBound())
        return;
    readout_ = plot().readout(x, y);
    Draw->update();
}

void TChartProp::tf_dataBeforeDialog()
{
    const Preferences& preferences = programPreferences();
    // File names pass through decodeName() and encodeName(), Qt's conversions for the system's
    // file name encoding, not through the Latin-1 helpers used for object names.
    tf_data->setDialogFolder(QFile::decodeName(pathInside(preferences.databasePath, preferences.databaseName).c_str()));
}

void TChartProp::tf_dataAfterDialog()
{
    if (!isBound())
        return;
    const QByteArray path = QFile::encodeName(tf_data->text());
    // Must come before the new entry is added: fromObject() refills the list, and that resets
    // shown on entries without an entity, which would include this one. It also puts the chart's
    // stored values back into the fields, dropping edits not yet applied.
    fromObject();
    DataList entry{static_cast<int>(chart_->entries.size()), 1, nullptr, {}};
    ChartRep::readData(entry, path.toStdString());
    chart_->entries.push_back(std::move(entry));
    Draw->update();
}

void TChartProp::tf_SaveSrcClick()
{
    FileQuery query;
    query.save = true;
    query.filter = kChartFilter;
    chooseFile(query);
}

void TChartProp::bt_importClick()
{
    importFile(kExchange, [this](const char* path) { return chart_->importFile(path); });
    // The fields are read again whether or not the import succeeded, so edits not yet applied are
    // replaced by the chart's values.
    if (isBound())
        fromObject();
}

void TChartProp::bt_exportClick()
{
    // The chart's name is passed along with the export; without a chart it is an empty text, which
    // avoids reading through a null chart_.
    exportFile(kExchange, chart_ ? chart_->name : "", [this](const char* path) { return chart_->exportFile(path); });
}
