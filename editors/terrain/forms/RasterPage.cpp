/*
 * Builds the raster controls into a page the dialog has already laid out and keeps them in step
 * with the tab's fields. Nearly every handler goes through run(): the controls are read into
 * tab_.fields, one tab command works on those fields, and the outcome is written back to the
 * controls. load() and store() make the same round trip when the dialog asks. Commands that can
 * change more than this page, adding an image and optimizing, skip the round trip and ask the
 * dialog for a reload. While the dialog is not bound to a scenario, no handler reaches the tab.
 */
#include "editors/terrain/forms/RasterPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/forms/FileChooser.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/MainHooks.h"
#include "editors/terrain/RasterEditor.h"
#include "terrain/TerrainRep.h"

namespace {

using F = RasterTabFields;

constexpr const char* kImageFilter = "Bitmap/Raster (*.bmp *.jpg *.gif *.tga *.png *.jpeg)";
constexpr const char* kCornerNames[8] = {"tf_mllx", "tf_mlly", "tf_mulx", "tf_muly",
                                         "tf_murx", "tf_mury", "tf_mlrx", "tf_mlry"};
constexpr const char* kCornerLabels[4] = {"lb_rLowerLeft", "lb_mul", "lb_rUpperRight", "lb_mlr"};

std::string bytesOf(const QLineEdit* edit)
{
    return toLatin1(edit->text()).toStdString();
}

void repaint()
{
    if (MainApp)
        MainApp->repaintAll();
}

} // namespace

// The page widget is the QObject parent, so this object is deleted with it. shared is kept by
// reference and read again in later events, so the dialog's controls must outlive the page.
RasterPage::RasterPage(FormRows& rows, const TTLayersProp::PageControls& shared, LayersEditor& editor, Dialog dialog)
    : QObject(shared.page), tab_(editor), shared_(shared), dialog_(std::move(dialog))
{
    QWidget* page = shared.page;
    // The cast is unchecked: the page must arrive with a vertical box layout. The two insertions
    // below, at 1 and then 2, put this content directly under its first item.
    auto column = static_cast<QVBoxLayout*>(page->layout());

    auto top = new QHBoxLayout;
    bt_addRaster = rows.named(new QToolButton(page), "bt_addRaster");
    bt_addRaster->setIcon(page->style()->standardIcon(QStyle::SP_FileIcon));
    bt_mapListRefresh = rows.hinted(rows.named(new QToolButton(page), "bt_mapListRefresh"));
    bt_mapListRefresh->setIcon(page->style()->standardIcon(QStyle::SP_BrowserReload));
    top->addWidget(bt_addRaster);
    top->addWidget(bt_mapListRefresh);
    top->addStretch();
    column->insertLayout(1, top);

    auto middle = new QHBoxLayout;
    auto lines = new QVBoxLayout;
    auto head = new QHBoxLayout;
    head->addWidget(rows.label("lb_rLayers", page));
    lb_layers = rows.named(new QLabel(QStringLiteral("---"), page), "lb_layers");
    head->addWidget(lb_layers);
    head->addStretch();
    lines->addLayout(head);
    cb_mList = rows.named(new QListWidget(page), "cb_mList");
    lines->addWidget(cb_mList);
    auto options = new QWidget(page);
    auto optionsGrid = new QGridLayout(options);
    tf_mpixels = rows.row(optionsGrid, "lb_mdraw", new QLineEdit, "tf_mpixels", "lb_mpixels");
    cb_rasterSelectable = rows.hinted(rows.check(optionsGrid, "cb_rasterSelectable"));
    cb_rasterMemPerf = rows.hinted(rows.check(optionsGrid, "cb_rasterMemPerf"));
    cb_rasterWire = rows.hinted(rows.check(optionsGrid, "cb_rasterWire"));
    cb_rasterDisplayed = rows.check(optionsGrid, "cb_rasterDisplayed");
    // The terrain has no globe layer yet.
    cb_rasterDaylight = rows.check(optionsGrid, "cb_rasterDaylight");
    // Holds only until the first showFields(), which sets the state from daylightEnabled.
    cb_rasterDaylight->setEnabled(false);
    auto plainButton = [&](const char* name, QWidget* parent) {
        auto button = rows.hinted(rows.captioned(new QPushButton(parent), name));
        // Push buttons in a QDialog are auto-default, so Enter in a text field could otherwise
        // click one of them.
        button->setAutoDefault(false);
        return button;
    };
    bt_mapFixLod = plainButton("bt_mapFixLod", options);
    bt_mapOptimize = plainButton("bt_mapOptimize", options);
    bt_rWide = plainButton("bt_rWide", options);
    for (QPushButton* button : {bt_mapFixLod, bt_mapOptimize, bt_rWide})
        optionsGrid->addWidget(button, optionsGrid->rowCount(), 0, 1, -1);
    lines->addWidget(options);
    middle->addLayout(lines);

    QGroupBox* group = rows.group("GroupBox17", page);
    auto grid = new QGridLayout(group);
    cb_rCoord = rows.row(grid, "lb_rCoord", new QComboBox, "cb_rCoord");
    for (const char* item : {"X-Y", "Lat-Lon", "LL Decimal"})
        cb_rCoord->addItem(fromLatin1(item));
    // Corners run lower left, upper left, upper right, lower right, x before y, and the name
    // tables and fields.corners share that order. Corner 2 with axis 1 gives index 5, tf_mury, in
    // column 2 of its row.
    for (int corner = 0; corner < 4; ++corner) {
        // Taken once before anything is added: rowCount() grows with the label, and the two fields
        // would land on later rows.
        const int row = grid->rowCount();
        cornerLabels[corner] = rows.label(kCornerLabels[corner], group);
        grid->addWidget(cornerLabels[corner], row, 0);
        for (int axis = 0; axis < 2; ++axis) {
            corners[2 * corner + axis] = rows.named(new QLineEdit(group), kCornerNames[2 * corner + axis]);
            grid->addWidget(corners[2 * corner + axis], row, 1 + axis);
        }
    }
    tf_mwidth = rows.row(grid, "lb_mwidth", new QLineEdit, "tf_mwidth", "lb_mwidthUnit");
    tf_mheight = rows.row(grid, "lb_mheight", new QLineEdit, "tf_mheight", "lb_mheightUnit");
    tf_lod = rows.row(grid, "lb_lod", new QLineEdit, "tf_lod");
    for (QLineEdit* shown : {tf_mwidth, tf_mheight, tf_lod})
        shown->setReadOnly(true);
    // The row helper returned only the field, so the label it made beside it is looked up by its
    // object name.
    lb_lod = group->findChild<QLabel*>(QStringLiteral("lb_lod"));
    lb_lod->setEnabled(false);
    cb_R_autofill = rows.check(grid, "cb_R_autofill");
    bt_mUpdate = rows.named(new QPushButton(group), "bt_mUpdate");
    bt_mUpdate->setAutoDefault(false);
    bt_mUpdate->setIcon(page->style()->standardIcon(QStyle::SP_DialogApplyButton));
    grid->addWidget(bt_mUpdate, grid->rowCount(), 0, 1, -1);
    cb_autoTerrain = rows.hinted(rows.check(grid, "cb_autoTerrain"));
    cb_stretchOnTerrain = rows.hinted(rows.check(grid, "cb_stretchOnTerrain"));
    cb_stretchOnTerrain->setEnabled(false);
    middle->addWidget(group);
    column->insertLayout(2, middle);

    page->installEventFilter(this);
    tf_mpixels->installEventFilter(this);
    editor.plugTab(LayersEditor::kRaster, *this);

    // Each change of a line sends the ticks of the whole list, one per row in list order. The
    // ticks are not part of readFields(), so they are gathered here, before showFields() rebuilds
    // the list.
    connect(cb_mList, &QListWidget::itemChanged, this, [this] {
        run([this] {
            std::vector<bool> ticks;
            for (int row = 0; row < cb_mList->count(); ++row)
                ticks.push_back(cb_mList->item(row)->checkState() == Qt::Checked);
            tab_.tickLines(ticks);
        });
    });
    // The item is turned into a row number inside the step, while it still exists; the
    // showFields() that follows clears the list and deletes its items.
    connect(cb_mList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { run([this, item] { tab_.clickLine(cb_mList->row(item)); }); });
    for (QAbstractButton* refill : std::initializer_list<QAbstractButton*>{bt_mapListRefresh, cb_rasterDisplayed, cb_rasterDaylight})
        connect(refill, &QAbstractButton::clicked, this, [this] { run([this] { tab_.fillList(); }); });
    connect(shared.clear, &QPushButton::clicked, this, [this] { run([this] { tab_.clear(); }); });
    // readFields() has already put the new index into fields.system when the step runs.
    // showFields() never sets this box, so the handler does not trigger itself.
    connect(cb_rCoord, &QComboBox::currentIndexChanged, this, [this] { run([this] { tab_.showCoords(); }); });
    // The enabling of the corner fields follows the box even while unbound; only the filling of
    // the corners needs a scenario.
    connect(cb_R_autofill, &QCheckBox::clicked, this, [this] {
        showAutofill();
        run([this] { tab_.autofillCorners(); });
    });
    connect(bt_mapFixLod, &QPushButton::clicked, this, [this] { run([this] { tab_.fixLod(); }); });
    connect(bt_rWide, &QPushButton::clicked, this, [this] { run([this] { tab_.pacificCentre(); }); });
    // Not passed through run(): the controls are neither read nor rewritten here, and the reload
    // comes only when optimize() reports true.
    connect(bt_mapOptimize, &QPushButton::clicked, this, [this] {
        if (dialog_.bound() && tab_.optimize())
            dialog_.reload();
    });
    connect(cb_autoTerrain, &QCheckBox::clicked, this, [this] {
        run([this] { tab_.resizeTerrain(); });
        repaint();
    });
    connect(cb_stretchOnTerrain, &QCheckBox::clicked, this, [this] {
        run([this] { tab_.stretchOnTerrain(); });
        repaint();
    });
    connect(bt_mUpdate, &QPushButton::clicked, this, &RasterPage::updateClicked);
    connect(bt_addRaster, &QToolButton::clicked, this, &RasterPage::addClicked);
}

// The controls are read first because tab_.load() works on the same fields, so the coordinate
// system and the options now chosen are in place before the tab fills in the rest.
void RasterPage::load()
{
    readFields();
    tab_.load();
    showFields();
}

// The automatic corners are worked out from the texts just read and before the store, so the tab
// does not store corners left over from an earlier edit.
void RasterPage::store()
{
    readFields();
    tab_.autofillCorners();
    tab_.store();
    showFields();
}

bool RasterPage::eventFilter(QObject* watched, QEvent* event)
{
    // Only these: other events also come while the dialog is taken down.
    const bool typed = watched == tf_mpixels && event->type() == QEvent::KeyRelease;
    // Qt passes a mouse press that a child ignores up to its parent, so this also sees presses on
    // inert parts of the page such as labels.
    const bool pressed = watched == shared_.page && event->type() == QEvent::MouseButtonPress;
    const bool shown = watched == shared_.page && event->type() == QEvent::Show;
    // Unbound, a key or a press is dropped, and showing the page only disables the stretch box,
    // without asking the tab for its selection.
    if ((typed || pressed || shown) && !dialog_.bound()) {
        if (shown)
            cb_stretchOnTerrain->setEnabled(false);
    } else if (typed) {
        // Goes straight to the tab, because run() would rewrite the text and move the cursor while
        // the user types. Key releases also keep the setText() of showFields() from coming back
        // here, as a textChanged signal would.
        tab_.setMinPixels(bytesOf(tf_mpixels));
    } else if (pressed) {
        run([this] { tab_.unselect(); });
    } else if (shown) {
        // Set on the control alone; readFields() carries the state into the fields at the next
        // step.
        cb_stretchOnTerrain->setEnabled(tab_.hasSelection());
    }
    // The event is passed on in every case, so the widgets still get their keys, presses and
    // shows.
    return QObject::eventFilter(watched, event);
}

// The step may rely on tab_.fields matching the controls, and must leave its results there:
// whatever it sets outside the fields is not shown. The list is rebuilt each time, so no item
// pointer survives a call.
void RasterPage::run(const std::function<void()>& step)
{
    if (!dialog_.bound())
        return;
    readFields();
    step();
    showFields();
}

// Takes only what the user or the event filter can change, and the LOD text. The lines, the count,
// the width and the height travel outward only.
void RasterPage::readFields()
{
    F& fields = tab_.fields;
    for (size_t field = 0; field < corners.size(); ++field)
        fields.corners[field] = bytesOf(corners[field]);
    fields.lod = bytesOf(tf_lod);
    fields.system = cb_rCoord->currentIndex();
    fields.autofill = cb_R_autofill->isChecked();
    fields.activeOnly = cb_rasterDisplayed->isChecked();
    fields.minPixels = bytesOf(tf_mpixels);
    fields.wireFrame = cb_rasterWire->isChecked();
    fields.selectable = cb_rasterSelectable->isChecked();
    fields.saveMemory = cb_rasterMemPerf->isChecked();
    fields.daylight = cb_rasterDaylight->isChecked();
    // The enabled state is read back because the event filter changes it directly on the box.
    // Without this, showFields() would restore the older value.
    fields.stretchEnabled = cb_stretchOnTerrain->isEnabled();
}

void RasterPage::showFields()
{
    const F& fields = tab_.fields;
    bt_addRaster->setEnabled(fields.addEnabled);
    {
        // Making an item checkable and ticking it emits itemChanged, whose handler would run a
        // step and rebuild the list in the middle of this loop.
        const QSignalBlocker quiet(cb_mList);
        cb_mList->clear();
        for (const F::Line& line : fields.lines) {
            auto item = new QListWidgetItem(fromLatin1(line.name.c_str()), cb_mList);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(line.ticked ? Qt::Checked : Qt::Unchecked);
            // Works only because the item was constructed into the list; an item without a list
            // has no selection to join.
            item->setSelected(line.selected);
        }
    }
    cb_mList->setEnabled(fields.listEnabled);
    lb_layers->setText(fromLatin1(fields.count.c_str()));
    for (size_t field = 0; field < corners.size(); ++field)
        corners[field]->setText(fromLatin1(fields.corners[field].c_str()));
    tf_mwidth->setText(fromLatin1(fields.width.c_str()));
    tf_mheight->setText(fromLatin1(fields.height.c_str()));
    tf_lod->setText(fromLatin1(fields.lod.c_str()));
    lb_lod->setEnabled(fields.lodEnabled);
    tf_mpixels->setText(fromLatin1(fields.minPixels.c_str()));
    cb_rasterWire->setChecked(fields.wireFrame);
    cb_rasterSelectable->setChecked(fields.selectable);
    cb_rasterMemPerf->setChecked(fields.saveMemory);
    cb_rasterDaylight->setEnabled(fields.daylightEnabled);
    cb_rasterDaylight->setChecked(fields.daylight);
    cb_stretchOnTerrain->setEnabled(fields.stretchEnabled);
    // Save is only ever switched on here. A false saveEnabled leaves the button as it is, and a
    // page without a save button is skipped.
    if (fields.saveEnabled && shared_.save)
        shared_.save->setEnabled(true);
}

// With autofill ticked, the upper left (fields 2 and 3) and the lower right (6 and 7) are greyed
// with their labels. The lower left (0 and 1) and the upper right (4 and 5) stay open for typing.
void RasterPage::showAutofill()
{
    const bool typed = !cb_R_autofill->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{cornerLabels[F::kUpperLeft], corners[2], corners[3],
                                                            cornerLabels[F::kLowerRight], corners[6], corners[7]})
        control->setEnabled(typed);
}

// The order matters: the missing corners are filled in first, then all are applied to the raster,
// and the bounds are updated after that. saveEnabled is set within the step so that the
// showFields() ending run() enables Save.
void RasterPage::updateClicked()
{
    run([this] {
        tab_.autofillCorners();
        tab_.applyRasterCorners();
        tab_.updateBounds();
        tab_.fields.saveEnabled = true;
    });
    repaint();
}

void RasterPage::addClicked()
{
    if (!dialog_.bound())
        return;
    FileQuery query;
    query.folder = RasterEditor::saveFolder();
    query.filter = kImageFilter;
    const std::string chosen = chooseFile(query);
    // An empty answer means no file was chosen. The binding is tested again because it may have
    // gone while the chooser was open.
    if (chosen.empty() || !dialog_.bound())
        return;
    tab_.addImage(chosen);
    dialog_.reload();
    repaint();
}
