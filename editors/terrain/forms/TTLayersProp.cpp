/*
 * Builds the layers dialog from a table with one row per page and keeps each page's controls in
 * pages_, null where the page has no such control. Showing it binds the current scenario and hands
 * its terrain to a LayersEditor; loadValues() then fills the pages from the editor. Handlers are
 * given the page index, pass changes to the editor and refresh what depends on them, and do
 * nothing while unbound. OK and Apply store the hide flags and bring the main window up to date.
 * The last part lends other layer windows to this dialog while it is open and returns them to
 * their owners afterwards.
 */
#include "editors/terrain/forms/TTLayersProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>

#include "app/shell/DialogRegistry.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "editors/terrain/forms/ElevationPage.h"
#include "editors/terrain/forms/ModelPages.h"
#include "editors/terrain/forms/RasterPage.h"
#include "editors/terrain/forms/SvgPage.h"
#include "editors/terrain/forms/VectorPages.h"
#include "editors/terrain/forms/WebMapPage.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"
#include "workspace/WorkspaceState.h"

namespace {

using E = LayersEditor;

constexpr const char* kSection = "TLayersProp";
constexpr int kMinWidth = 711;
constexpr int kMinHeight = 498;
// QLineEdit applies its maximum to setText() as well as to typing, so the limit also holds for
// paths that fillShared() puts in the field.
constexpr int kFileLength = 255;

// A button that shows a layer's own dialog.
struct EditButton {
    const char* name;
    const char* form;
    // True opens the form through openModal(), false through showBeside(), which makes it a child
    // of this dialog.
    bool modal;
};

// The names of a page's shared controls; null for a control the page lacks.
struct PageNames {
    const char* tab;
    const char* prefix;  // of the names of its labels and coordinates group
    const char* file;
    const char* list;
    const char* system;
    // Lower left x and y, then upper right x and y; makePage() and showCoords() index them in this
    // order.
    const char* corners[4];
    const char* hide;
    const char* clear;
    // The button that calls boundTerrain() for the page. It is not kept in pages_.
    const char* bound;
    const char* save;
    const char* lod;
    const char* autoLod;
    // The heading, then the labels at the low and the high end of the scroll bar.
    const char* lodLabels[3];
    // A slot with a null name is unused and is skipped.
    EditButton edits[2];
};

// The position of a row is its page number, so the order must match the page constants and
// kPageInfo in LayersEditor. Members left out or given as {} become null, which makePage() takes
// as "no such control".
constexpr PageNames kNames[E::kPages] = {
    {"RasterTab", "r", "tf_rasterFname", nullptr, nullptr, {}, "cb_rasterHide", "bt_Rclear", nullptr, "bt_mapSave",
     nullptr, nullptr, {}, {{"bt_rasterEdit", "TRasterProp", false}}},
    {"ElevationTab", "e", "tf_elevFname", "cl_elevLayers", "cb_eCoord", {"tf_ell_x", "tf_ell_y", "tf_eur_x", "tf_eur_y"},
     "cb_elevHide", "bt_Eclear", "bt_elevbound", "bt_saveElev", nullptr, nullptr, {},
     {{"bt_elevLayers", "TElevProp", false}, {"bt_hillshade", "THillshadeProp", true}}},
    {"WireFrameTab", "w", "tf_wframeFname", "cl_wfLayers", "cb_wCoord", {"tf_wll_x", "tf_wll_y", "tf_wur_x", "tf_wur_y"},
     "cb_wframeHide", "bt_clearWFrame", "bt_wfBounds", nullptr, nullptr, nullptr, {}, {{"bt_wfEdit", "TWireFrameProp", false}}},
    {"OpenFlightTab", "o", "tf_openfltFname", "cl_opfLayers", "cb_oCoord",
     {"tf_oll_x", "tf_oll_y", "tf_our_x", "tf_our_y"}, "cb_openfltHide", "bt_clearOpenFlt", "bt_opfBound", nullptr, "sb_openfltLOD",
     "cb_openfltAutoLOD", {"lb_openfltLOD", "lb_openfltLODmin", "lb_openfltLODmax"},
     {{"bt_opfEdit", "TOpenFltProp", false}}},
    {"ArcInfoTab", "a", "tf_arcinfoFname", "cl_geoLayers", "cb_aCoord", {"tf_all_x", "tf_all_y", "tf_aur_x", "tf_aur_y"},
     "cb_arcinfoHide", "bt_clearArcInfo", "bt_arcbound", "bt_arcinfoSave", "sb_arcinfoLOD", "cb_arcinfoAutoLOD",
     {"lb_arcinfoLOD", "lb_arcinfoLODmin", "lb_arcinfoLODmax"}, {{"bt_geoEdit", "TArcinfoProp", false}}},
    {"NavChartTab", "n", "tf_navFname", nullptr, "cb_nCoord", {"tf_nll_x", "tf_nll_y", "tf_nur_x", "tf_nur_y"},
     "cb_navHide", "bt_NavClear", "bt_navBound", nullptr, nullptr, nullptr, {}, {{"bt_navEdit", "TNavChartProp", false}}},
    {"CoastLineTab", "c", "tf_coastFname", nullptr, "cb_cCoord", {"tf_cll_x", "tf_cll_y", "tf_cur_x", "tf_cur_y"},
     "cb_coastHide", "bt_CoastClear", "bt_coastBound", "bt_coastSave", "sb_coastLOD", "cb_coastAutoLOD",
     {"lb_coastLOD", "lb_coastLODmin", "lb_coastLODmax"}, {}},
    {"sTabSheet1", "web", nullptr, nullptr, nullptr, {}, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {}},
    {"sTabSheet2", "svg", "tf_svgFname", "cl_svgLayers", "cb_svgCoord",
     {"tf_svll_x", "tf_svll_y", "tf_svur_x", "tf_svur_y"}, "cb_svgHide", "bt_svgClear", nullptr, "bt_svgSave", nullptr, nullptr,
     {}, {{"bt_svgEdit", "TSvgMapProp", false}}},
};

// The pages whose empty part, pressed, reloads the dialog.
bool reloadsOnPress(int page)
{
    return page == E::kElevation || page == E::kArcInfo || page == E::kOpenFlight || page == E::kWireFrame;
}

// Whether the corner fields can be typed in.
bool cornersEditable(int page)
{
    return page == E::kRaster || page == E::kElevation || page == E::kSvg;
}

// Joins prefix and name to an object name: "e" and "File" give "lb_eFile", "svg" and "LowerLeft"
// give "lb_svgLowerLeft". The result is a temporary, so c_str() on it is good only within the same
// expression.
std::string keyOf(const char* prefix, const char* name)
{
    return std::string("lb_") + prefix + name;
}

} // namespace

TTLayersProp::TTLayersProp(QWidget* parent) : BoundDialog(parent)
{
    FormRows rows(this, kSection);
    setMinimumSize(kMinWidth, kMinHeight);
    // The layer dialogs its pages open, children of the main window, take input while it shows.
    setWindowModality(Qt::WindowModal);
    LayersCtrl = rows.named(new QTabWidget(this), "LayersCtrl");
    for (int page = 0; page < E::kPages; ++page)
        makePage(rows, page);
    // The raster page lists and places its tiles itself; the page owns it.
    new RasterPage(rows, pages_[E::kRaster], editor_, {[this] { return isBound(); }, [this] { loadValues(); }});
    // Found by object name, which works only after the loop above has made the pages.
    for (const char* hinted : {"bt_mapSave", "cb_svgCoord"})
        rows.hinted(findChild<QWidget*>(fromLatin1(hinted)));
    // The pages that are given a callback can have the whole dialog filled again through
    // loadValues().
    new ElevationPage(rows, *this, [this] { loadValues(); });
    new CoastPage(rows, *this, [this] { loadValues(); });
    new ArcInfoPage(rows, *this, [this] { loadValues(); });
    new NavChartPage(rows, *this);
    new OpenFltPageView(rows, *this);
    new WireFramePageView(rows, *this);
    new WebMapPage(rows, *this);
    new SvgPage(rows, *this, [this] { loadValues(); });

    auto plainButton = [&](const char* name) {
        auto button = rows.captioned(new QPushButton(this), name);
        // Keeps Enter in one of the many text fields from pressing a button of the dialog.
        button->setAutoDefault(false);
        return button;
    };
    btn_OK = plainButton("btn_OK");
    btn_Apply = plainButton("btn_Apply");
    btn_Cancel = plainButton("btn_Cancel");
    btn_Help = plainButton("btn_Help");
    auto layout = new QVBoxLayout(this);
    layout->addWidget(LayersCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));

    // finished follows OK, Cancel and the window's close button alike, so lent windows don't stay
    // children of a closed dialog.
    connect(this, &QDialog::finished, this, [this] { giveBack(); });
    connect(btn_OK, &QPushButton::clicked, this, &TTLayersProp::btn_OKClick);
    connect(btn_Apply, &QPushButton::clicked, this, &TTLayersProp::btn_ApplyClick);
    // Nothing is stored on this way out; the main window is repainted before the dialog goes.
    connect(btn_Cancel, &QPushButton::clicked, this, [this] {
        if (MainApp)
            MainApp->repaintAll();
        reject();
    });
    connect(btn_Help, &QPushButton::clicked, this, [this] {
        if (MainApp)
            MainApp->showHelp(E::kPageInfo[LayersCtrl->currentIndex()].help);
    });
}

// Adds a control only where the table names it, from top to bottom: file line, list beside
// coordinates, level of detail, buttons. The lambdas capture the page number and find the controls
// through pages_ when they run.
void TTLayersProp::makePage(FormRows& rows, int page)
{
    const PageNames& names = kNames[page];
    PageControls& shown = pages_[page];
    shown.page = rows.page(LayersCtrl, names.tab);
    // Lets eventFilter() see mouse presses that reach the page itself.
    shown.page->installEventFilter(this);
    auto column = new QVBoxLayout(shown.page);
    
    if (names.file) {
        auto line = new QHBoxLayout;
        line->addWidget(rows.label(keyOf(names.prefix, "File").c_str(), shown.page));
        shown.file = rows.named(new QLineEdit(shown.page), names.file);
        shown.file->setMaxLength(kFileLength);
        line->addWidget(shown.file);
        // The name is built from the field's: "tf_elevFname" gives "tf_elevFnameBrowse".
        shown.browse = rows.named(new QToolButton(shown.page), (std::string(names.file) + "Browse").c_str());
        shown.browse->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
        line->addWidget(shown.browse);
        if (names.save) {
            shown.save = rows.named(new QToolButton(shown.page), names.save);
            shown.save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
            line->addWidget(shown.save);
            connect(shown.save, &QToolButton::clicked, this, [this, page] {
                // Saves under the path that stands in the field now, including one typed and not
                // yet loaded.
                if (isBound())
                    editor_.save(page, toLatin1(pages_[page].file->text()).toStdString());
            });
        }
        column->addLayout(line);
        connect(shown.browse, &QToolButton::clicked, this, [this, page] { browseClicked(page); });
    }

    auto middle = new QHBoxLayout;
    if (names.list) {
        auto lines = new QVBoxLayout;
        lines->addWidget(rows.label(keyOf(names.prefix, "Layers").c_str(), shown.page));
        shown.list = rows.named(new QListWidget(shown.page), names.list);
        lines->addWidget(shown.list);
        middle->addLayout(lines);
        // itemChanged is emitted for changes from code too, so whoever fills the list must block
        // its signals, as fillShared() does.
        connect(shown.list, &QListWidget::itemChanged, this, [this, page] { listChanged(page); });
        connect(shown.list, &QListWidget::itemClicked, this,
                [this, page](QListWidgetItem* item) { listClicked(page, pages_[page].list->row(item)); });
    }
    if (names.system) {
        QGroupBox* group = rows.group(("gb_" + std::string(names.prefix) + "Coords").c_str(), shown.page);
        auto grid = new QGridLayout(group);
        shown.system = rows.row(grid, keyOf(names.prefix, "System").c_str(), new QComboBox, names.system);
        // The row number is what cornerTexts() receives, so the order of these items is fixed.
        // They are added before the signal is connected below; the first one becomes current at
        // once and would otherwise call showCoords() before the corner fields exist.
        for (const char* item : {"X-Y", "Lat-Lon", "LL Decimal"})
            shown.system->addItem(fromLatin1(item));
        const char* cornerLabels[2] = {"LowerLeft", "UpperRight"};
        for (int corner = 0; corner < 2; ++corner) {
            const int row = grid->rowCount();
            grid->addWidget(rows.label(keyOf(names.prefix, cornerLabels[corner]).c_str(), group), row, 0);
            for (int axis = 0; axis < 2; ++axis) {
                // A reference to the slot in pages_, so the assignment fills it. Corner 1 with
                // axis 0 gives index 2, the upper right x.
                QLineEdit*& field = shown.corners[2 * corner + axis];
                field = rows.named(new QLineEdit(group), names.corners[2 * corner + axis]);
                field->setReadOnly(!cornersEditable(page));
                grid->addWidget(field, row, 1 + axis);
            }
        }
        middle->addWidget(group);
        connect(shown.system, &QComboBox::currentIndexChanged, this, [this, page] { showCoords(page); });
    }
    column->addLayout(middle);

    if (names.lod) {
        auto group = new QWidget(shown.page);
        auto grid = new QGridLayout(group);
        for (int label = 0; label < 3; ++label)
            shown.lodLabels[label] = rows.label(names.lodLabels[label], group);
        grid->addWidget(shown.lodLabels[0], 0, 0, 1, 3);
        shown.lod = rows.named(new QScrollBar(Qt::Horizontal, group), names.lod);
        // A new scroll bar stands at 0, so this range moves it to 1. As valueChanged is connected
        // only further down, that is not taken for a move by the user.
        shown.lod->setRange(1, 100);
        grid->addWidget(shown.lodLabels[1], 1, 0);
        grid->addWidget(shown.lod, 1, 1);
        grid->addWidget(shown.lodLabels[2], 1, 2);
        shown.autoLod = rows.captioned(new QCheckBox(group), names.autoLod);
        grid->addWidget(shown.autoLod, 2, 0, 1, 3);
        column->addWidget(group);
        connect(shown.lod, &QScrollBar::valueChanged, this, [this, page](int position) { lodMoved(page, position); });
        // clicked, not toggled: the setChecked() calls in fillShared() and lodMoved() must not
        // come back as a user's choice.
        connect(shown.autoLod, &QCheckBox::clicked, this, [this, page] { autoLodClicked(page); });
    }

    auto buttons = new QHBoxLayout;
    if (names.hide) {
        shown.hide = rows.captioned(new QCheckBox(shown.page), names.hide);
        buttons->addWidget(shown.hide);
    }
    if (names.clear) {
        shown.clear = rows.captioned(new QPushButton(shown.page), names.clear);
        shown.clear->setAutoDefault(false);
        buttons->addWidget(shown.clear);
        connect(shown.clear, &QPushButton::clicked, this, [this, page] { clearClicked(page); });
    }
    if (names.bound) {
        auto bound = rows.captioned(new QPushButton(shown.page), names.bound);
        bound->setAutoDefault(false);
        buttons->addWidget(bound);
        connect(bound, &QPushButton::clicked, this, [this, page] {
            if (!isBound())
                return;
            editor_.boundTerrain(page);
            if (MainApp)
                MainApp->repaintAll();
        });
    }
    // The entry is copied into the lambda, and its name pointers refer to string literals, so they
    // stay valid for as long as the button exists.
    for (const EditButton& edit : names.edits) {
        if (!edit.name)
            continue;
        auto button = rows.captioned(new QPushButton(shown.page), edit.name);
        button->setAutoDefault(false);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, edit] {
            if (edit.modal)
                DialogRegistry::openModal(edit.form);
            else
                showBeside(edit.form);
        });
    }
    buttons->addStretch();
    column->addLayout(buttons);
    column->addStretch();
}

// The tab must be chosen before the dialog is shown, since showEvent() hides all the others. A
// type without a page gives a negative number and leaves the tab as it was.
void TTLayersProp::showLayerPage(int layerType)
{
    const int page = E::pageOfKind(layerType);
    if (page >= 0)
        LayersCtrl->setCurrentIndex(page);
    runModal(*this);
}

// Returns the layer kind of the current tab, not its index; pageOfKind() in showLayerPage() goes
// the opposite way.
int TTLayersProp::page() const
{
    return E::kPageInfo[LayersCtrl->currentIndex()].kind;
}

// Leaves only the chosen tab visible, then binds on the first show. A later show event while still
// bound stops there, so entries in progress are not loaded over.
void TTLayersProp::showEvent(QShowEvent* event)
{
    BoundDialog::showEvent(event);
    const int active = LayersCtrl->currentIndex();
    for (int page = 0; page < E::kPages; ++page)
        LayersCtrl->setTabVisible(page, page == active);
    if (isBound())
        return;
    ScnRep* shown = currentScenario;
    // Without a current scenario that has a terrain there is nothing to edit, and the dialog
    // closes again.
    if (!shown || shown->type != ScnRep::kType || !shown->terrain) {
        closeSoon();
        return;
    }
    // While another window holds the scenario the controls stay as they were.
    if (!bind(*shown))
        return;
    // Scenario and terrain are set together and before loadValues(), which reads both; alive()
    // compares one with the other.
    scenario_ = shown;
    editor_.setTerrain(shown->terrain.get());
    centreOnMainWindow();
    loadValues();
}

// A press on the bare part of certain pages loads the values again. The event is passed on
// afterwards as usual.
bool TTLayersProp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && isBound())
        for (int page = 0; page < E::kPages; ++page)
            if (watched == pages_[page].page && reloadsOnPress(page))
                loadValues();
    return BoundDialog::eventFilter(watched, event);
}

// Looks for the scenario's address in the database before following the pointer, since the
// scenario may have been deleted. One that is still there but has been given another terrain also
// counts as gone, because the editor works on the old one.
bool TTLayersProp::alive() const
{
    for (const ScnRep* held : database().scenarios)
        if (held == scenario_)
            return scenario_->terrain.get() == editor_.terrain();
    return false;
}

// Both pointers go together, so neither the dialog nor the editor keeps hold of a scenario that is
// no longer bound.
void TTLayersProp::unbound()
{
    scenario_ = nullptr;
    editor_.setTerrain(nullptr);
}

void TTLayersProp::loadValues()
{
    if (!isBound())
        return;
    // For a locked scenario or in repository mode the values can be looked at, but OK and Apply
    // are off.
    const bool editable = !scenario_->Base::locked && !repositoryMode;
    btn_OK->setEnabled(editable);
    btn_Apply->setEnabled(editable);
    // The editor calls fillShared() back with the number of a page to fill.
    editor_.load([this](int page) { fillShared(page); });
    const std::array<bool, 8> hidden = editor_.hiddenFlags();
    // The boxes have a numbering of their own, which kHidePages maps to pages. It may name only
    // pages with a hide entry in kNames, as the pointer is used without a test.
    for (size_t box = 0; box < hidden.size(); ++box)
        pages_[E::kHidePages[box]].hide->setChecked(hidden[box]);
    if (MainApp)
        MainApp->repaintAll();
}

// Gathers the hide boxes only. List ticks and levels of detail have already reached the editor
// through their own handlers.
void TTLayersProp::storeValues()
{
    if (!isBound())
        return;
    std::array<bool, 8> hidden{};
    for (size_t box = 0; box < hidden.size(); ++box)
        hidden[box] = pages_[E::kHidePages[box]].hide->isChecked();
    editor_.store(hidden);
}

// Fills the controls that pages have in common and skips those this page lacks.
void TTLayersProp::fillShared(int page)
{
    PageControls& shown = pages_[page];
    if (shown.file)
        shown.file->setText(fromLatin1(editor_.fileText(page).c_str()));
    if (shown.list) {
        // Without this, setting up the first of three items would run listChanged() and send the
        // editor one tick for three lines.
        const QSignalBlocker quiet(shown.list);
        shown.list->clear();
        for (const E::Line& line : editor_.lines(page)) {
            auto item = new QListWidgetItem(fromLatin1(line.name.c_str()), shown.list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(line.ticked ? Qt::Checked : Qt::Unchecked);
        }
    }
    // Uses the coordinate system chosen at present, so a refill doesn't change the user's choice.
    if (shown.system)
        showCoords(page);
    if (shown.lod) {
        // setValue() would otherwise run lodMoved(), which clears the automatic box and reports a
        // move nobody made.
        const QSignalBlocker quiet(shown.lod);
        shown.lod->setValue(E::positionOfLod(editor_.lod(page)));
        shown.autoLod->setChecked(editor_.autoLod(page));
        showLodEnabled(page);
    }
}

// Asks the editor for four texts in the order of the corner fields. The page must have a system
// box; in kNames the corner fields come with it.
void TTLayersProp::showCoords(int page)
{
    const PageControls& shown = pages_[page];
    const std::array<std::string, 4> texts = editor_.cornerTexts(page, shown.system->currentIndex());
    for (int field = 0; field < 4; ++field)
        shown.corners[field]->setText(fromLatin1(texts[field].c_str()));
}

// One value per row in row order. The page must have a list, as the pointer is not tested.
std::vector<bool> TTLayersProp::ticks(int page) const
{
    std::vector<bool> ticked;
    const QListWidget* list = pages_[page].list;
    for (int row = 0; row < list->count(); ++row)
        ticked.push_back(list->item(row)->checkState() == Qt::Checked);
    return ticked;
}

void TTLayersProp::listChanged(int page)
{
    if (isBound())
        editor_.tickLines(page, ticks(page));
}

// The editor gets the row together with all ticks, and the corners are read again afterwards. That
// needs a system box, so a page with a list in kNames must name one too.
void TTLayersProp::listClicked(int page, int row)
{
    if (!isBound())
        return;
    editor_.clickLine(page, row, ticks(page));
    showCoords(page);
}

void TTLayersProp::browseClicked(int page)
{
    if (!isBound())
        return;
    FileQuery query;
    query.folder = editor_.browseFolder(page);
    query.filter = E::kPageInfo[page].filter;
    const std::string chosen = chooseFile(query);
    // An empty result means that no file was chosen. The binding is tested a second time because
    // the scenario can go away while the chooser is open.
    if (chosen.empty() || !isBound())
        return;
    editor_.openFile(page, chosen);
    loadValues();
}

// Refreshes this page's shared controls only, where opening a file reloads all the values.
void TTLayersProp::clearClicked(int page)
{
    if (!isBound())
        return;
    editor_.clear(page);
    fillShared(page);
}

// Moving the bar by hand switches to the manual setting. setChecked() emits no clicked signal, so
// autoLodClicked() does not run as well.
void TTLayersProp::lodMoved(int page, int position)
{
    if (!isBound())
        return;
    editor_.moveLod(page, position);
    pages_[page].autoLod->setChecked(false);
    showLodEnabled(page);
}

void TTLayersProp::autoLodClicked(int page)
{
    if (!isBound())
        return;
    editor_.setAutoLod(page, pages_[page].autoLod->isChecked());
    showLodEnabled(page);
}

// The bar and its three labels can be used only while the automatic box is off. Call it after the
// box has been set, since the box is where it looks.
void TTLayersProp::showLodEnabled(int page)
{
    const PageControls& shown = pages_[page];
    const bool manual = !shown.autoLod->isChecked();
    shown.lod->setEnabled(manual);
    for (QLabel* label : shown.lodLabels)
        label->setEnabled(manual);
}

// Values are stored first, so that the map size, the entities and the repaint all follow the new
// state. Unlike Apply it also hands the SVG sets to keepSvgSets() under the scenario's name.
void TTLayersProp::btn_OKClick()
{
    if (!isBound())
        return;
    storeValues();
    editor_.keepSvgSets(scenario_->name);
    if (MainApp)
        MainApp->followMapSize();
    scenario_->refreshEntities();
    if (MainApp)
        MainApp->repaintAll();
    // Last, because scenario_ is needed up to here and unbound() sets it to null.
    accept();
}

// Loads straight after storing, so the controls show what the editor made of the values, and stays
// open.
void TTLayersProp::btn_ApplyClick()
{
    if (!isBound())
        return;
    storeValues();
    loadValues();
    if (MainApp)
        MainApp->followMapSize();
    scenario_->refreshEntities();
    if (MainApp)
        MainApp->repaintAll();
}

namespace {

// The window under another parent, shown again where it stood when it was shown.
void reparentWindow(QDialog& window, QWidget* parent)
{
    // Under the right parent already: setParent() would only hide the window and make it flicker.
    if (window.parentWidget() == parent)
        return;
    // Visibility and position are taken first, because setParent() hides the window. One that was
    // hidden stays hidden.
    const bool shown = window.isVisible();
    const QPoint at = window.pos();
    window.setParent(parent, window.windowFlags());
    if (shown) {
        window.move(at);
        window.show();
        window.raise();
        window.activateWindow();
    }
}

} // namespace

// Returns all lent windows first, so the registry finds every form under its own owner, then shows
// the requested one and borrows the visible ones again. Asking for a window that is already open
// puts it in the list twice; the second lend() sees that this dialog is its parent and does
// nothing.
void TTLayersProp::showBeside(const char* className)
{
    std::vector<QDialog*> shown = giveBack();
    if (DialogRegistry::showForm(className))
        shown.push_back(DialogRegistry::startupFormOf(className));
    if (isVisible())
        for (QDialog* window : shown)
            lend(window);
}

void TTLayersProp::lend(QDialog* window)
{
    if (!window || window->parentWidget() == this)
        return;
    // The owner is noted before the window moves, as afterwards parentWidget() is this dialog.
    lent_.push_back({window, window->parentWidget()});
    reparentWindow(*window, this);
}

// Returns the windows that were still visible, for showBeside() to borrow again. Those closed in
// the meantime go back as well but are not reported, and an entry whose window or owner no longer
// exists is passed over.
std::vector<QDialog*> TTLayersProp::giveBack()
{
    std::vector<QDialog*> shown;
    for (const LentWindow& lent : lent_) {
        if (!lent.window || !lent.owner)
            continue;
        // Asked before the window moves, while its state is still the user's.
        if (lent.window->isVisible())
            shown.push_back(lent.window);
        reparentWindow(*lent.window, lent.owner);
    }
    // With the list empty, a further call, such as the one at finished, finds nothing to do.
    lent_.clear();
    return shown;
}
