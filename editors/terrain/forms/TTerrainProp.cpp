/*
 * Edits the area of the current scenario's terrain, with a second sheet for its 3-D world. Values
 * go from the terrain into settings_ and on to the controls; on the way back readSettings copies
 * the screen into settings_, whose store writes the terrain. showEvent binds the dialog to one
 * terrain and unbound() lets go of it; in between, scenario_ and terrain_ may be used only while
 * isBound() holds, so handlers test it first, directly or through storeValues. Picking the centre
 * takes two calls: sb_xymanualClick starts it and centrePicked receives the click.
 */
#include "editors/terrain/forms/TTerrainProp.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/BWin.h"
#include "database/Database.h"
#include "editors/terrain/forms/DrawnIcons.h"
#include "editors/terrain/forms/PointPick.h"
#include "editors/terrain/forms/World3DSheet.h"
#include "launch/WarnBox.h"
#include "model/scenario/ScnRep.h"
#include "plugins/Plugin.h"
#include "terrain/TerrainRep.h"
#include "workspace/InteractionState.h"
#include "workspace/WorkspaceState.h"

namespace {

using S = TerrainSettings;

constexpr const char* kSection = "TerrainProp";
constexpr const char* kFilter = "Terrain Files (*.ter)";
// Help topics; the Help button chooses between them by the tab on show.
constexpr int kSettingsHelp = 5402;
constexpr int kWorld3DHelp = 5568;
constexpr int kEditor3DApply = 36;
constexpr int kReprojectView = 1116;
constexpr int kMinWidth = 711;
constexpr int kMinHeight = 498;

// Qt makes a dialog's push buttons auto-default, so Enter typed in a field could click one of
// them. Switching that off leaves Enter harmless while a number is being edited.
QPushButton* plainButton(FormRows& rows, const char* name, QWidget* parent)
{
    auto button = rows.captioned(new QPushButton(parent), name);
    button->setAutoDefault(false);
    return button;
}

// The terrain's link to the dialog, cleared when the dialog goes while it still holds the
// terrain: the main window's children go before the database.
class TerrainLink final : public QObject {
public:
    // linkOf finds the object by this name, so the two strings must stay equal.
    explicit TerrainLink(QObject* dialog) : QObject(dialog) { setObjectName(QStringLiteral("terrainLink")); }
    // Runs while the dialog deletes its children, when TTerrainProp's own members are already
    // gone, so it works from the link pointer alone.
    ~TerrainLink() override
    {
        if (link)
            link->win = nullptr;
    }
    BWin* link = nullptr;
};

// Searches for a plain QObject and casts, because TerrainLink has no Q_OBJECT macro for findChild
// to match on. The result is dereferenced untested: the constructor must have made the link first.
TerrainLink& linkOf(const QObject& dialog)
{
    return *static_cast<TerrainLink*>(
        dialog.findChild<QObject*>(QStringLiteral("terrainLink"), Qt::FindDirectChildrenOnly));
}

// A row of the field's label and the field, with its unit after it when given.
struct FieldRow {
    const char* label;
    S::Field field;
    const char* unit;
};

} // namespace

TTerrainProp::TTerrainProp(QWidget* parent) : BoundDialog(parent)
{
    FormRows rows(this, kSection);
    new TerrainLink(this);
    setMinimumSize(kMinWidth, kMinHeight);
    TerrSubPages = rows.named(new QTabWidget(this), "TerrSubPages");
    QWidget* settingsPage = rows.page(TerrSubPages, "pg_Tmain");
    QGroupBox* area = rows.group("GroupBox6", settingsPage);
    (new QVBoxLayout(settingsPage))->addWidget(area);
    auto pages = new QHBoxLayout(area);

    // Files the edit under its Field value, the same index that settings_.fields and kFieldNames
    // use, so the loops in showSettings and readSettings can pair them by number.
    auto addField = [&](QGridLayout* grid, const FieldRow& row) {
        auto edit = rows.row(grid, row.label, new QLineEdit, S::kFieldNames[row.field], row.unit);
        fields_[row.field] = rows.hinted(edit);
    };
    auto addGroup = [&](QWidget* page, QVBoxLayout* column, const char* name, std::initializer_list<FieldRow> group) {
        QGroupBox* box = rows.group(name, page);
        auto grid = new QGridLayout(box);
        for (const FieldRow& row : group)
            addField(grid, row);
        column->addWidget(box);
    };
    auto addBox = [&](QVBoxLayout* column, S::Box box, QWidget* page) {
        boxes_[box] = rows.captioned(new QCheckBox(page), S::kBoxNames[box]);
        column->addWidget(boxes_[box]);
        // clicked comes from the user and not from setChecked, so showSettings can set the ticks
        // without coming back here. box is captured by value because the constructor's locals are
        // gone when the click arrives.
        connect(boxes_[box], &QCheckBox::clicked, this, [this, box] { boxClicked(box); });
    };
    auto addPage = [&](const char* tabsName, const char* pageName) {
        auto tabs = rows.named(new QTabWidget(area), tabsName);
        pages->addWidget(tabs);
        QWidget* page = rows.page(tabs, pageName);
        return std::pair(page, new QVBoxLayout(page));
    };

    auto [xyPage, xy] = addPage("PageControl2", "pg_xy");
    addBox(xy, S::cb_xy_center, xyPage);
    // Captions repeat between groups: lb_x stands in Center, BottomLeft and TopRight. The Field
    // beside it tells them apart, here tf_ox, later tf_blx and tf_trx.
    addGroup(xyPage, xy, "Center", {{"lb_x", S::tf_ox, nullptr}, {"lb_y", S::tf_oy, nullptr}, {"lb_z", S::tf_oz, nullptr}});
    auto size = new QGridLayout;
    addField(size, {"lb_width", S::tf_twidth, "lb_m"});
    addField(size, {"lb_height", S::tf_theight, "lb_m"});
    xy->addLayout(size);
    sb_xymanual = rows.hinted(rows.named(new QToolButton(xyPage), "sb_xymanual"));
    sb_xymanual->setIcon(themeOrDrawnIcon("find-location"));
    xy->addWidget(sb_xymanual);
    addBox(xy, S::cb_xy_rect, xyPage);
    addGroup(xyPage, xy, "BottomLeft", {{"lb_x", S::tf_blx, nullptr}, {"lb_y", S::tf_bly, nullptr}, {"lb_z", S::tf_blz, nullptr}});
    addGroup(xyPage, xy, "TopRight", {{"lb_x", S::tf_trx, nullptr}, {"lb_y", S::tf_try, nullptr}, {"lb_z", S::tf_trz, nullptr}});

    auto [llPage, ll] = addPage("PageControl3", "TabSheet24");
    addBox(ll, S::cb_ll_center, llPage);
    addGroup(llPage, ll, "LLCenter",
             {{"lb_lat", S::tf_orgLat, nullptr}, {"lb_lon", S::tf_orgLon, nullptr}, {"lb_alt", S::tf_orgAlt, "lb_m"}});
    auto llSize = new QGridLayout;
    addField(llSize, {"lb_width", S::tf_lwidth, "lb_km"});
    addField(llSize, {"lb_height", S::tf_lheight, "lb_km"});
    ll->addLayout(llSize);
    addBox(ll, S::cb_ll_rect, llPage);
    addGroup(llPage, ll, "LLBottomLeft",
             {{"lb_lat", S::tf_blLat, nullptr}, {"lb_lon", S::tf_blLon, nullptr}, {"lb_alt", S::tf_blAlt, "lb_m"}});
    addGroup(llPage, ll, "LLTopRight",
             {{"lb_lat", S::tf_trLat, nullptr}, {"lb_lon", S::tf_trLon, nullptr}, {"lb_alt", S::tf_trAlt, "lb_m"}});

    world3D_ = new World3DSheet(rows, TerrSubPages, *this);

    btn_OK = plainButton(rows, "btn_OK", this);
    btn_Apply = plainButton(rows, "btn_Apply", this);
    btn_Cancel = plainButton(rows, "btn_Cancel", this);
    btn_Help = plainButton(rows, "btn_Help", this);
    bt_import = plainButton(rows, "bt_import", this);
    bt_export = plainButton(rows, "bt_export", this);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(TerrSubPages);
    auto buttons = buttonRow(btn_Help, {bt_import, bt_export, btn_OK, btn_Apply, btn_Cancel});
    layout->addLayout(buttons);
    // Walks the whole of fields_ and boxes_, which start as uninitialised pointers, so each Field
    // and Box needs its control made above this call.
    showSettings();

    connect(btn_OK, &QPushButton::clicked, this, &TTerrainProp::btn_OKClick);
    connect(btn_Apply, &QPushButton::clicked, this, &TTerrainProp::btn_ApplyClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_Help, &QPushButton::clicked, this, [this] {
        if (MainApp)
            MainApp->showHelp(TerrSubPages->currentWidget() == world3D_->TabSheet22 ? kWorld3DHelp : kSettingsHelp);
    });
    connect(bt_import, &QPushButton::clicked, this, &TTerrainProp::bt_importClick);
    connect(bt_export, &QPushButton::clicked, this, &TTerrainProp::bt_exportClick);
    connect(sb_xymanual, &QToolButton::clicked, this, &TTerrainProp::sb_xymanualClick);
}

void TTerrainProp::showEvent(QShowEvent* event)
{
    BoundDialog::showEvent(event);
    // Shown again while still bound: reloading here would overwrite edits not yet stored.
    if (isBound())
        return;
    ScnRep* shown = currentScenario;
    if (!shown || shown->type != ScnRep::kType || !shown->terrain) {
        closeSoon();
        return;
    }
    // The terrain already open here keeps the edits on screen.
    if (!bind(shown->terrain->win))
        return;
    // Both pointers must be set before loadValues, which reads through them, and alive() compares
    // against them.
    scenario_ = shown;
    terrain_ = shown->terrain.get();
    // From here until unbound(), destroying the dialog clears the terrain's pointer to it.
    linkOf(*this).link = &terrain_->win;
    centreOnMainWindow();
    loadValues();
    world3D_->show(scenario_->editor3D);
}

// Looks for scenario_ by address among the database's scenarios and dereferences it only once
// found, so a deleted scenario is never read. A scenario that now has a different terrain also
// counts as gone.
bool TTerrainProp::alive() const
{
    for (const ScnRep* held : database().scenarios)
        if (held == scenario_)
            return scenario_->terrain.get() == terrain_;
    return false;
}

// The link is cleared too, otherwise its destructor could later write into a terrain that no
// longer exists.
void TTerrainProp::unbound()
{
    linkOf(*this).link = nullptr;
    scenario_ = nullptr;
    terrain_ = nullptr;
}

// Rewrites every field and tick from settings_, so text typed since the last readSettings is lost.
// A field without a hint keeps the tooltip it had.
void TTerrainProp::showSettings()
{
    for (int field = 0; field < S::kFieldCount; ++field) {
        const TerrainField& shown = settings_.fields[field];
        fields_[field]->setText(fromLatin1(shown.text.c_str()));
        fields_[field]->setEnabled(shown.enabled);
        if (!shown.hint.empty())
            fields_[field]->setToolTip(fromLatin1(shown.hint.c_str()));
    }
    for (int box = 0; box < S::kBoxCount; ++box)
        boxes_[box]->setChecked(settings_.ticked[box]);
}

// Takes only texts and ticks; the enabled flags and hints in settings_ stay as they were.
void TTerrainProp::readSettings()
{
    for (int field = 0; field < S::kFieldCount; ++field)
        settings_.fields[field].text = toLatin1(fields_[field]->text()).toStdString();
    for (int box = 0; box < S::kBoxCount; ++box)
        settings_.ticked[box] = boxes_[box]->isChecked();
}

// Reads the screen first so that typed numbers survive the rewrite, then lets settings_ work out
// what the tick changes.
void TTerrainProp::boxClicked(TerrainSettings::Box box)
{
    readSettings();
    settings_.boxClicked(box);
    showSettings();
}

void TTerrainProp::loadValues()
{
    if (!isBound())
        return;
    // A locked scenario or repository mode disables OK and Apply only; the dialog can still be
    // looked through.
    const bool editable = !scenario_->Base::locked && !repositoryMode;
    btn_OK->setEnabled(editable);
    btn_Apply->setEnabled(editable);
    world3D_->load(scenario_->editor3D);
    // With the screen copied in first, whatever load leaves alone in settings_ keeps its displayed
    // value.
    readSettings();
    settings_.load(*terrain_);
    showSettings();
    showQuery();
    if (MainApp)
        MainApp->repaintAll();
}

bool TTerrainProp::storeValues()
{
    if (!isBound())
        return false;
    readSettings();
    // A refused size returns before the 3-D world is stored, the plugin called or the database
    // marked modified, so the two sheets are not stored by halves.
    if (!settings_.store(*terrain_)) {
        TWarningDlg::ShowWarning("Warning", "Check terrain size (width & height)", 1);
        return false;
    }
    world3D_->store(scenario_->editor3D);
    showSettings();
    Plugin& plugins = database().plugins;
    if (plugins.bound(Plugin::kEditor3D))
        plugins.call(Plugin::kEditor3D, MainApp ? MainApp->mainDrawing() : nullptr, scenario_, kEditor3DApply);
    terrain_->setScenario(nullptr);
    database().modified = 1;
    return true;
}

void TTerrainProp::showQuery()
{
    if (isBound())
        world3D_->showQuery(scenario_->editor3D);
}

// Reloads after storing so that the controls show what the terrain now holds, then has the main
// window follow the map size before the entities are refreshed and everything is repainted. The
// result tells OK whether it may close.
bool TTerrainProp::btn_ApplyClick()
{
    if (!storeValues())
        return false;
    loadValues();
    if (MainApp)
        MainApp->followMapSize();
    scenario_->refreshEntities();
    if (MainApp)
        MainApp->repaintAll();
    return true;
}

void TTerrainProp::btn_OKClick()
{
    // After a refused store the dialog stays open with the typed values, ready for correction.
    if (btn_ApplyClick())
        accept();
}

void TTerrainProp::bt_importClick()
{
    if (!isBound())
        return;
    const QByteArray path = openExchangeFile(kFilter);
    // An empty path means no file was chosen. The binding is tested again because it may have
    // ended while the file was being chosen.
    if (path.isEmpty() || !isBound())
        return;
    if (terrain_->importFile(path.constData()))
        WarnBox::add("Scenario imported successfully");
    else
        TErrorDlg::ShowError("", "Cannot Import Scenario!", 1);
    // Done after a failed import as well, so the fields follow whatever the terrain holds now.
    loadValues();
    if (!MainApp)
        return;
    MainApp->refreshEntityTrees();
    MainApp->refreshAll();
}

// Exports the terrain as it stands; edits that are only in the fields are not stored first.
void TTerrainProp::bt_exportClick()
{
    if (!isBound())
        return;
    exportObject(kFilter, scenario_->name, [this](const char* path) { return terrain_->exportFile(path); },
                 "Scenario exported successfully", "Cannot Export Scenario!");
}

void TTerrainProp::sb_xymanualClick()
{
    startFormPick(*this, kPickRequester);
}

void TTerrainProp::centrePicked()
{
    // A dialog closed meanwhile holds no terrain to write to.
    if (!isBound()) {
        endPointPick();
        return;
    }
    if (scenario_ == currentScenario) {
        const MapPick& pick = workspace.mapPick;
        // Written straight into the terrain, without waiting for OK or Apply. The int casts drop
        // any fraction of the click position: 120.8 counts as 120.
        terrain_->setCentre(terrain_->toWorld(float(int(pick.x0)), float(int(pick.y0))));
        // Keeps the other edits on screen: only the X-Y and latitude-longitude fields are then
        // refreshed from the terrain, where loadValues would reload everything.
        readSettings();
        settings_.showXYFields(*terrain_);
        settings_.showLLFields(*terrain_);
        showSettings();
    }
    // Reached also when another scenario has become current; the click is then ignored, but the
    // pick must still end.
    endFormPick(*this);
    terrain_->draw(kReprojectView);
    if (MainApp)
        MainApp->repaintAll();
}
