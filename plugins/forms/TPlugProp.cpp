/*
 * Builds the editor's pages from one table of rows and keeps the shown names in step with the
 * slots of the loaded database. A row gives the slot number, the widget names and the failure
 * text; the MAP and Other pages use its shared-object half, the SIM page its library half. A
 * button changes the slot at once and copyIn then refills the fields from the slots, so the fields
 * are a view and not a second copy. Browsing runs from browseDll or browseLib to chooseDll or
 * chooseLib, where the checks on the chosen file are made.
 */
#include "plugins/forms/TPlugProp.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <strings.h>

#include <cstring>
#include <filesystem>

#include "app/shell/DialogRegistry.h"
#include "core/Paths.h"
#include "core/Preferences.h"
#include "core/Ui.h"
#include "core/forms/FileChooser.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "plugins/Plugin.h"

// The field names become Qt object names, and copyIn finds the fields by them, so a name used
// twice would leave one field unfilled. The page text must equal an entry of kMapPages or
// kOtherPages, or the row shows up nowhere. A null libField keeps the row off the SIM page and
// makes copyIn pass over the library half.
const std::vector<PlugRow> kPlugRows = {
    {"Graphics", "Entity", "Entity", Plugin::kEntDraw, "tf_entDll", "bt_EDdel", "tf_entLib", "bt_ELdel", "Problem with Entity DLL"},
    {"Graphics", "Grid", "Grid", Plugin::kGridDraw, "tf_gridDll", "bt_GDdel", "tf_gridLib", "bt_GLdel", "Problem with Grid DLL"},
    {"Graphics", "Scenario", "Scenario", Plugin::kScenDraw, "tf_scenDll", "bt_SDdel", "tf_scenLib", "bt_SLdel", "Problem with Scenario DLL"},
    {"Graphics", "Overlay", "Overlay", Plugin::kOvrlyDraw, "tf_ovrlyDll", "bt_ODdel", "tf_ovrlyLib", "bt_OLdel", "Problem with Overlay DLL"},
    {"Graphics", "Graphics", "Graphics", Plugin::kGfxDraw, "tf_gfxDll", "bt_XDdel", "tf_gfxLib", "bt_XLdel", "Problem with Gfx DLL"},
    {"Graphics", "Extra", "Extra", Plugin::kExtraDraw, "tf_extraDll", "BitBtn1", "tf_extraLib", "bt_ULdel", "Problem with User DLL"},
    {"Graphics", "Plans", "Plan", Plugin::kPlanDraw, "tf_planDll", "bt_PlDel", "tf_planLib", "bt_plLdel", "Problem with Plan DLL"},
    {"Layers", "FlightPlan", "FlightPlan", Plugin::kFlightPlanDraw, "tf_fplanDll", "bt_FplanDdel", "tf_fplanLib", "bt_FplanLdel", "Problem with Flight-Plan DLL"},
    {"Layers", "RNav", "RNav", Plugin::kRNavDraw, "tf_rnavDll", "bt_RnavDdel", "tf_rnavLib", "bt_RnavLdel", "Problem with RNav DLL"},
    {"Layers", "Road", "Road", Plugin::kRoadDraw, "tf_roadDll", "bt_RdDdel", "tf_roadLib", "bt_RdLdel", "Problem with Road DLL"},
    {"Layers", "Wind", "Wind", Plugin::kWindDraw, "tf_windDll", "bt_WdDdel", "tf_windLib", "bt_WdLdel", "Problem with Wind DLL"},
    {"Layers", "Mesh", "Mesh", Plugin::kMeshDraw, "tf_meshDll", "bt_MhDdel", "tf_meshLib", "bt_MhLdel", "Problem with Mesh DLL"},
    {"Layers", "Orbit", "Orbit", Plugin::kOrbitDraw, "tf_orbitDll", "bt_OrbitDdel", "tf_orbitLib", "bt_OrbitLdel", "Problem with Orbit DLL"},
    {"Terrain", "Elev", "Elev", Plugin::kElevDraw, "tf_elevDll", "bt_LVDdel", "tf_elevLib", "bt_LVLdel", "Problem with Elev DLL"},
    {"Terrain", "Coast", "Coast", Plugin::kCoastDraw, "tf_coastDll", "bt_TPDdel", "tf_coastLib", "bt_TPLdel", "Problem with Coast DLL"},
    {"Terrain", "WFrame", "WFrame", Plugin::kWireFrameDraw, "tf_wframeDll", "bt_WFDdel", "tf_wframeLib", "bt_WFLdel", "Problem with Wire-Frame DLL"},
    {"Terrain", "OpenFlt", "OpenFlt", Plugin::kOpenFltDraw, "tf_openfltDll", "bt_OFDdel", "tf_openfltLib", "bt_OFLdel", "Problem with Open-Flight DLL"},
    {"Terrain", "NavChart", "NavChart", Plugin::kNavChartDraw, "tf_navchartDll", "bt_NCDdel", "tf_navchartLib", "bt_NCLdel", "Problem with NavChart DLL"},
    {"Terrain", "ArcInfo", "ArcInfo", Plugin::kArcInfoDraw, "tf_arcinfDll", "bt_AIDdel", "tf_arcinfLib", "bt_AILdel", "Problem with ArcInfo DLL"},
    {"Terrain", "Raster", "Raster", Plugin::kRasterDraw, "tf_rasterDll", "bt_RDdel", "tf_rasterLib", "bt_RLdel", "Problem with Map/Raster DLL"},
    {"Terrain", "WebMap", "WebMap", Plugin::kWebMapDraw, "tf_webmapDll", "bt_WMDdel", "tf_webmapLib", "bt_WMdel", "Problem with Map/Raster DLL"},
    {"Terrain", "SVG Map", "SVG Map", Plugin::kSvgMapDraw, "tf_svgmapDll", "bt_SVGDdel", "tf_svgmapLib", "bt_SVGdel", "Problem with SvgMap DLL"},
    {"GUI", "Runtime", "Runtime", Plugin::kEntList, "tf_runtimeDll", "bt_RtDel", nullptr, nullptr, "Problem with Runtime DLL"},
    {"GUI", "3D Editor", "3D Editor", Plugin::kEditor3D, "tf_x3dDll", "bt_x3dDel", nullptr, nullptr, "Problem with Editor3D DLL"},
};

namespace {

constexpr const char* kDllFilter = "Shared objects (*.so);;All files (*)";
constexpr const char* kLibFilter = "Libraries (lib*.a lib*.so *.lib);;All files (*)";
// Compared with PlugRow::page, and used as the tab's title and as the tail of the page's object
// name: "Layers" under "SIM" gives "SIMLayers".
constexpr const char* kMapPages[] = {"Graphics", "Layers", "Terrain"};
constexpr const char* kOtherPages[] = {"GUI"};

// Asks database() at each call, so no pointer to the set is kept between two clicks.
Plugin& plugins()
{
    return database().plugins;
}

// The slot number indexes calls directly, so a row must carry one of Plugin's slot constants.
PlugFunc& slotOf(const PlugRow& row)
{
    return plugins().calls[row.slot];
}

// Compares the tail without regard to case, so "MAP.DLL" ends in ".dll". The length test has to
// come first: for the name "so" and the ending ".so", 2 >= 3 fails and the pointer is not moved to
// before the start of the name.
bool hasExtension(const std::string& name, const char* extension)
{
    const std::size_t length = std::strlen(extension);
    return name.size() >= length && strcasecmp(name.c_str() + name.size() - length, extension) == 0;
}

// Gives an empty string for a bare file name, which chooseDll takes to mean that no folder was
// named.
std::string folderOf(const std::string& path)
{
    return std::filesystem::path(path).parent_path().string();
}

// Both sides are resolved before the comparison, so a symbolic link or a ".." in one of them does
// not make one folder look like two. The error_code form keeps a file system failure from throwing
// out of a click handler.
bool sameFolder(const std::string& a, const std::string& b)
{
    std::error_code error;
    return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
}

QToolButton* toolButton(QWidget* parent, const QString& name, const char* text, const char* hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QLatin1String(text));
    if (hint)
        button->setToolTip(QLatin1String(hint));
    return button;
}

// The field is read-only, so names reach the slots through the browse and delete buttons and not
// by typing.
QLineEdit* nameField(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setMinimumWidth(260);
    return edit;
}

// Works on a copy of the palette, as Qt hands out the widget's own one as const. The Base role is
// the background behind the text, so the name stays readable in the normal text colour.
void setRed(QLineEdit* edit, bool red)
{
    QPalette colours = edit->palette();
    colours.setColor(QPalette::Base, red ? QColor(Qt::red) : QColor(Qt::white));
    edit->setPalette(colours);
}

} // namespace

// Only builds and connects the widgets. The names are still blank afterwards; showEvent fills
// them.
TPlugProp::TPlugProp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PlugProp"));
    setWindowTitle(QStringLiteral("Plugin Editor"));
    setModal(true);
    PageCtrl = new QTabWidget(this);
    PageCtrl->setObjectName(QStringLiteral("PageCtrl"));
    PageCtrl->addTab(makePage("MAP", false), QStringLiteral("MAP"));
    PageCtrl->addTab(makePage("SIM", true), QStringLiteral("SIM"));
    PageCtrl->addTab(makePage("Other", false), QStringLiteral("Other"));

    cb_showFullPath = new QCheckBox(QStringLiteral("Show Full Paths"), this);
    cb_showFullPath->setObjectName(QStringLiteral("cb_showFullPath"));
    btn_Save = new QPushButton(QStringLiteral("Save"), this);
    btn_Save->setObjectName(QStringLiteral("btn_Save"));
    btn_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    btn_Help = new QPushButton(QStringLiteral("Help"), this);
    btn_Help->setObjectName(QStringLiteral("btn_Help"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cb_showFullPath);
    buttons->addStretch();
    for (QPushButton* button : {btn_Save, btn_Cancel, btn_Help})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttons);

    // The signal's checked argument is dropped. copyIn asks the box for its state through
    // shownPath, so one click rewrites the names on all the pages in the other style.
    connect(cb_showFullPath, &QCheckBox::clicked, this, &TPlugProp::copyIn);
    connect(btn_Save, &QPushButton::clicked, this, &TPlugProp::btn_SaveClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_Help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(kHelpContext);
    });
}

// Makes the inner tabs of one outer tab. The widgets start without a parent and are taken over by
// addTab, the pages here and the returned widget in the constructor, so the caller must add it to
// a tab widget or delete it.
QWidget* TPlugProp::makePage(const char* tab, bool sim)
{
    auto* pages = new QTabWidget;
    pages->setObjectName(QLatin1String(tab) + QStringLiteral("Pages"));
    const bool other = std::strcmp(tab, "Other") == 0;
    for (const char* name : other ? std::vector<const char*>(std::begin(kOtherPages), std::end(kOtherPages))
                                  : std::vector<const char*>(std::begin(kMapPages), std::end(kMapPages))) {
        auto* page = new QWidget;
        page->setObjectName(QLatin1String(tab) + QLatin1String(name));
        // Created with the page as its parent, the layout installs itself there. addRow and the
        // code below get it back through page->layout() and cast it to QGridLayout, so a page
        // needs this very type of layout.
        new QGridLayout(page);
        // The reference matters: the click handlers made in addRow keep it and run long after this
        // loop. A copy made here would be gone by the first click, while the entries of kPlugRows
        // last as long as the program.
        for (const PlugRow& row : kPlugRows)
            if (std::strcmp(row.page, name) == 0 && (!sim || row.libField))
                addRow(page, row, sim);
        if (other) {
            // The globe's row is shown and connected to nothing.
            auto* grid = static_cast<QGridLayout*>(page->layout());
            const int at = grid->rowCount();
            grid->addWidget(new QLabel(QStringLiteral("Globe "), page), at, 0);
            grid->addWidget(nameField(page, "tf_xGlobeDll"), at, 1);
            grid->addWidget(toolButton(page, QStringLiteral("bt_xGlobeDel"), "X", "Unload the DLL"), at, 3);
        }
        // The row past the last one takes all the spare height, which keeps the entries together
        // at the top of the page.
        static_cast<QGridLayout*>(page->layout())->setRowStretch(static_cast<QGridLayout*>(page->layout())->rowCount(), 1);
        pages->addTab(page, QLatin1String(name));
    }
    return pages;
}

// Adds label, field, browse and delete button as one grid row. The sim flag picks the half of the
// PlugRow used, for the object names as well as for the handlers, so a SIM row must have its
// libField and libDelete set; makePage sees to the first.
void TPlugProp::addRow(QWidget* page, const PlugRow& row, bool sim)
{
    auto* grid = static_cast<QGridLayout*>(page->layout());
    // rowCount gives the first row below those in use, so successive calls go down the page in
    // table order.
    const int at = grid->rowCount();
    const char* fieldName = sim ? row.libField : row.dllField;
    QLineEdit* edit = nameField(page, fieldName);
    auto* label = new QLabel(QLatin1String(sim ? row.simLabel : row.label), page);
    label->setBuddy(edit);
    // Chooses between two tooltips and nothing else; what the button does depends on sim alone.
    const bool entityHint = !sim && std::strcmp(row.page, "GUI") != 0 && row.slot != Plugin::kPlanDraw;
    QToolButton* browse = toolButton(page, QLatin1String(fieldName) + QStringLiteral("Browse"), "...", nullptr);
    QToolButton* remove = toolButton(page, QLatin1String(sim ? row.libDelete : row.dllDelete), "X",
                                     entityHint ? "Delete the selected Entity" : "Unload the DLL");
    grid->addWidget(label, at, 0);
    grid->addWidget(edit, at, 1);
    grid->addWidget(browse, at, 2);
    grid->addWidget(remove, at, 3);
    if (sim) {
        connect(browse, &QToolButton::clicked, this, [this, &row] { browseLib(row); });
        // The slot is changed first and the fields are read back from it afterwards, so they show
        // what the slot really holds after the call.
        connect(remove, &QToolButton::clicked, this, [this, &row] {
            slotOf(row).setLib("");
            copyIn();
        });
    } else {
        connect(browse, &QToolButton::clicked, this, [this, &row] { browseDll(row); });
        connect(remove, &QToolButton::clicked, this, [this, &row] {
            slotOf(row).unload();
            copyIn();
        });
    }
}

// Searches the whole tree of child widgets, nested tab pages included, and gives null when no line
// edit has the name.
QLineEdit* TPlugProp::field(const char* name) const
{
    return findChild<QLineEdit*>(QLatin1String(name));
}

// The ending picks the rule, and a null name counts as empty. With full paths off, "/opt/a/libx.a"
// shows as "libx.a"; with them on it stays whole, "x.lib" gets the library folder in front, and
// "libx.a" without a folder is shown as it is. For ".dll" and ".so" names pluginPath supplies the
// name to show, unless a full path is wanted and the name already has a folder.
std::string TPlugProp::shownPath(const char* name) const
{
    const std::string text = name ? name : "";
    const char* part = fileOfPath(text.c_str());
    const Preferences& preferences = programPreferences();
    if (hasExtension(text, ".dll") || hasExtension(text, ".so")) {
        const std::string loaded = pluginPath(part);
        if (!cb_showFullPath->isChecked() || text.empty())
            return fileOfPath(loaded.c_str());
        return text.find('/') != std::string::npos ? text : loaded;
    }
    if (!cb_showFullPath->isChecked() || text.empty())
        return part;
    if (text.find('/') != std::string::npos)
        return text;
    if (hasExtension(text, ".lib"))
        return std::string(preferences.libraryPath) + "/" + text;
    return part;
}

// One pass fills both halves of a row, because a slot holds the shared object's name and the
// library's name together. It reads the slots and writes the widgets, so it can be called after
// any change or failed change.
void TPlugProp::copyIn()
{
    for (const PlugRow& row : kPlugRows) {
        const PlugFunc& slot = slotOf(row);
        if (QLineEdit* dll = field(row.dllField)) {
            dll->setText(fromLatin1(shownPath(slot.dllName).c_str()));
            // Red stands for any status other than kLoaded.
            setRed(dll, slot.status != PlugFunc::kLoaded);
        }
        if (QLineEdit* lib = row.libField ? field(row.libField) : nullptr)
            lib->setText(fromLatin1(shownPath(slot.libName).c_str()));
    }
}

// An empty answer from the file chooser ends the matter here, with the slot left as it was.
void TPlugProp::browseDll(const PlugRow& row)
{
    FileQuery query;
    query.folder = std::string(programPreferences().pluginsPath) + "/";
    query.filter = kDllFilter;
    const std::string chosen = chooseFile(query);
    if (!chosen.empty())
        chooseDll(row, chosen);
}

void TPlugProp::browseLib(const PlugRow& row)
{
    FileQuery query;
    query.folder = std::string(programPreferences().libraryPath) + "/";
    // The Terrain rows leave the filter as FileQuery sets it; the other rows offer files with
    // library endings.
    if (std::strcmp(row.page, "Terrain") != 0)
        query.filter = kLibFilter;
    const std::string chosen = chooseFile(query);
    if (!chosen.empty())
        chooseLib(row, chosen);
}

// The folder is checked before the slot is touched, so a refused file leaves the present plug-in
// in place. A name without a folder passes the check. After a load the slot's function pointer
// decides whether the choice holds: without one the slot is unloaded again.
void TPlugProp::chooseDll(const PlugRow& row, const std::string& chosen)
{
    const std::string folder = folderOf(chosen);
    const char* plugins = programPreferences().pluginsPath;
    if (!folder.empty() && !sameFolder(folder, plugins)) {
        TErrorDlg::ShowError("Error Loading Plugin",
                             ("Plugins are taken from the plugin folder only:\n" + std::string(plugins) + "\nnot from:\n" + folder)
                                 .c_str(),
                             1);
        return;
    }
    PlugFunc& slot = slotOf(row);
    // The message does not end the method. The steps below still refresh the fields and settle a
    // slot that was left without a function.
    if (slot.load(chosen.c_str()) == -1)
        TErrorDlg::ShowError("Error Loading Plugin", ("Cannot find: " + chosen).c_str(), 1);
    // Runs before the unload below, so that the field gets its colour from the status this load
    // left behind.
    copyIn();
    if (!slot.function) {
        // Tried and let go at once; the status stays for the field's colour.
        const int status = slot.status;
        slot.unload();
        slot.status = status;
        TErrorDlg::ShowError("Error Loading Plugin", row.failure, 1);
        // copyIn has just written the tried name into the field. Clearing the text alone takes the
        // name out and leaves the colour as a sign of the failure.
        field(row.dllField)->clear();
    }
}

void TPlugProp::chooseLib(const PlugRow& row, const std::string& chosen)
{
    PlugFunc& slot = slotOf(row);
    slot.setLib(chosen.c_str());
    copyIn();
    // The name kept by the slot is the test for success: empty after setLib means that the file
    // was not taken.
    if (!slot.libName[0])
        TErrorDlg::ShowError("Error Loading Lib", ("Cannot find:\n" + chosen).c_str(), 1);
}

void TPlugProp::btn_SaveClick()
{
    if (!plugins().write(""))
        TErrorDlg::ShowError("Saving", "Cannot Save the Plugin!", 1);
    // Done whether or not the file could be written, because the choices are already live in the
    // slots.
    if (currentScenario)
        currentScenario->refreshLinks();
    accept();
}

void TPlugProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Subtracting the dialog's own centre turns the owner's centre into a top left corner: with
    // the owner's centre at (500, 400) and a dialog of 300 by 200, whose centre is (149, 99), it
    // moves to (351, 301).
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    // Read again at each showing, so slots changed while the dialog was hidden appear with their
    // present names.
    copyIn();
}

void addPluginEditor(QWidget* owner)
{
    // The registry key is "TPlugProp" while the dialog's object name is "PlugProp"; a lookup must
    // use the one that belongs to it.
    DialogRegistry::addStartupForm("TPlugProp", DialogRegistry::childForm<TPlugProp>(owner));
}
