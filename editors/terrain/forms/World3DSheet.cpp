/*
 * Builds the 3-D database page and passes values between its widgets and the page object that does
 * the work. load and store move the offsets, the internal system, the UTM fields and the show box
 * through that object's fields. Opening, reloading, clearing and recomputing take the scenario
 * from the dialog at each click and do nothing without one. The bounding box appears in nine
 * labels, and the offset buttons read those labels back to fill one group of offsets.
 */
#include "editors/terrain/forms/World3DSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>

#include "core/Environment.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/MainHooks.h"
#include "editors/terrain/forms/TTerrainProp.h"
#include "model/scenario/ScnRep.h"

namespace {

using P = World3DPage;

void setTexts(const std::array<QLineEdit*, 3>& edits, const std::array<std::string, 3>& texts)
{
    for (int axis = 0; axis < 3; ++axis)
        edits[axis]->setText(fromLatin1(texts[axis].c_str()));
}

std::array<std::string, 3> textsOf(const std::array<QLineEdit*, 3>& edits)
{
    std::array<std::string, 3> texts;
    for (int axis = 0; axis < 3; ++axis)
        texts[axis] = toLatin1(edits[axis]->text()).toStdString();
    return texts;
}

// Null when there is no main application object; the commands pass the result on as it is.
Draw* mainMap()
{
    return MainApp ? MainApp->mainDrawing() : nullptr;
}

} // namespace

World3DSheet::World3DSheet(FormRows& rows, QTabWidget* pages, TTerrainProp& dialog) : QObject(&dialog), dialog_(dialog)
{
    TabSheet22 = rows.page(pages, "TabSheet22");
    QGroupBox* viewer = rows.group("GroupBox42", TabSheet22);
    (new QVBoxLayout(TabSheet22))->addWidget(viewer);
    auto* viewerTabs = rows.named(new QTabWidget(viewer), "PageControl1");
    (new QVBoxLayout(viewer))->addWidget(viewerTabs);
    QWidget* osg = rows.page(viewerTabs, "TabSheet23");
    auto* column = new QVBoxLayout(osg);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(rows.label("Label3", osg));
    tf_osgFname = rows.named(new QLineEdit(osg), "tf_osgFname");
    fileRow->addWidget(tf_osgFname);
    bt_openOsg = rows.named(new QToolButton(osg), "bt_openOsg");
    bt_openOsg->setIcon(osg->style()->standardIcon(QStyle::SP_DialogOpenButton));
    bt_reloadOsg = rows.named(new QToolButton(osg), "bt_reloadOsg");
    bt_reloadOsg->setIcon(osg->style()->standardIcon(QStyle::SP_BrowserReload));
    bt_cleanOsg = rows.captioned(new QPushButton(osg), "bt_cleanOsg");
    bt_cleanOsg->setAutoDefault(false);
    for (QWidget* button : {static_cast<QWidget*>(bt_openOsg), static_cast<QWidget*>(bt_reloadOsg),
                            static_cast<QWidget*>(bt_cleanOsg)})
        fileRow->addWidget(button);
    column->addLayout(fileRow);

    auto* offsets = new QHBoxLayout;
    // Builds one offset group: three fields with their labels and units, and two buttons beneath.
    // The field pointers go straight into the member array passed as edits. The click handlers
    // copy objects, as they outlive this call; it tells offsetClicked which group to fill, false
    // for the terrain and true for the objects.
    auto offsetGroup = [&](const char* name, std::array<QLineEdit*, 3>& edits, const char* const (&names)[3],
                           const char* centreName, const char* cornerName, bool objects) {
        QGroupBox* group = rows.group(name, osg);
        auto* grid = new QGridLayout(group);
        const char* labels[3] = {"lb_x", "lb_y", "lb_z"};
        for (int axis = 0; axis < 3; ++axis)
            edits[axis] = rows.row(grid, labels[axis], new QLineEdit, names[axis], "lb_m");
        auto* centre = rows.captioned(new QPushButton(group), centreName);
        auto* corner = rows.captioned(new QPushButton(group), cornerName);
        for (QPushButton* button : {centre, corner})
            button->setAutoDefault(false);
        // Taken once, before either button is added: placing the first one makes the grid a row
        // longer, and a second call would put the other button on a line of its own.
        const int row = grid->rowCount();
        grid->addWidget(centre, row, 0, 1, 2);
        grid->addWidget(corner, row, 2);
        connect(centre, &QPushButton::clicked, this, [this, objects] { offsetClicked(objects, true); });
        connect(corner, &QPushButton::clicked, this, [this, objects] { offsetClicked(objects, false); });
        offsets->addWidget(group);
    };
    offsetGroup("GroupBox4", terrainOffset, {"tf_osgLLx", "tf_osgLLy", "tf_osgLLz"}, "bt_mapCenter1", "bt_mapCorner1", false);
    offsetGroup("GroupBox1", objectsOffset, {"tf_xOffset", "tf_yOffset", "tf_zOffset"}, "bt_mapCenter2", "bt_mapCorner2", true);
    column->addLayout(offsets);

    QGroupBox* queryGroup = rows.group("GroupBox3", osg);
    auto* queryColumn = new QVBoxLayout(queryGroup);
    auto* systemRow = new QHBoxLayout;
    systemRow->addWidget(rows.label("Label8", queryGroup));
    cb_sCoord = rows.named(new QComboBox(queryGroup), "cb_sCoord");
    int item = 0;
    for (const char* system : {"X-Y", "Lat-Lon", "LL Decimal"})
        cb_sCoord->addItem(fromLatin1(system), item++);
    systemRow->addWidget(cb_sCoord);
    bt_compute = rows.captioned(new QPushButton(queryGroup), "bt_compute");
    bt_compute->setAutoDefault(false);
    systemRow->addWidget(bt_compute);
    queryColumn->addLayout(systemRow);
    auto* boxes = new QHBoxLayout;
    // The order here only sets the order of the groups on screen; the labels are filed in query
    // under the corner value. The three values must cover 0 to 2, because showQueryLabels and
    // offsetClicked go through all nine entries without a null check.
    const struct {
        const char* group;
        const char* prefix;
        P::Corner corner;
    } corners[] = {{"GroupBox8", "tf_bl_", P::kBottomLeft}, {"GroupBox2", "tf_ct_", P::kCentre}, {"GroupBox5", "tf_tr_", P::kTopRight}};
    for (const auto& corner : corners) {
        QGroupBox* group = rows.group(corner.group, queryGroup);
        auto* values = new QVBoxLayout(group);
        for (int axis = 0; axis < 3; ++axis) {
            // One letter is picked from "xyz" by axis, so the bottom-left group with axis 1 gives
            // "tf_bl_y".
            const std::string name = corner.prefix + std::string(1, "xyz"[axis]);
            query[corner.corner][axis] = rows.label(name.c_str(), group);
            values->addWidget(query[corner.corner][axis]);
        }
        boxes->addWidget(group);
    }
    queryColumn->addLayout(boxes);
    column->addWidget(queryGroup);

    auto* internal = new QGridLayout;
    cb_cType = rows.hinted(rows.row(internal, "sLabel1", new QComboBox, "cb_cType"));
    item = 0;
    for (const char* system : {"XYZ", "ECEF", "Lat-Lon", "UTM"})
        cb_cType->addItem(fromLatin1(system), item++);
    cb_cType->setPlaceholderText(fromLatin1("Choose..."));
    // No system is selected at first, which makes the placeholder visible. The handler is
    // connected further down, so typeChanged does not run for this.
    cb_cType->setCurrentIndex(-1);
    tf_zone = rows.row(internal, "lb_zone", new QLineEdit, "tf_zone");
    tf_h = rows.row(internal, "lb_h", new QLineEdit, "tf_h");
    // Joining the column makes the grid's widgets children of osg. The findChild calls for the
    // zone and hemisphere labels depend on it: they search below osg, and a null result would
    // break showUtmEnabled.
    column->addLayout(internal);

    QGroupBox* options = rows.group("GroupBox43", osg);
    cb_osgShow = rows.captioned(new QCheckBox(options), "cb_osgShow");
    (new QVBoxLayout(options))->addWidget(cb_osgShow);
    column->addWidget(options);
    column->addStretch();

    // The labels the rows gave the zone and hemisphere fields.
    lb_zone = osg->findChild<QLabel*>(QStringLiteral("lb_zone"));
    lb_h = osg->findChild<QLabel*>(QStringLiteral("lb_h"));

    connect(bt_openOsg, &QToolButton::clicked, this, &World3DSheet::bt_openOsgClick);
    connect(bt_reloadOsg, &QToolButton::clicked, this, [this] {
        if (ScnRep* scenario = dialog_.scenario())
            P::reload(*scenario, mainMap());
    });
    connect(bt_cleanOsg, &QPushButton::clicked, this, [this] {
        if (ScnRep* scenario = dialog_.scenario()) {
            // The page drops the database first, then the field is emptied; without a scenario the
            // name stays as it is.
            page_.clear(*scenario, mainMap());
            tf_osgFname->clear();
        }
    });
    connect(bt_compute, &QPushButton::clicked, this, [this] {
        if (ScnRep* scenario = dialog_.scenario()) {
            // The labels do not follow the page's fields by themselves, so they are rewritten
            // after the box is computed.
            page_.recompute(scenario->editor3D);
            showQueryLabels();
        }
    });
    // This is the dialog's showQuery; the sheet's own needs the 3-D record as an argument and
    // reads the chosen system from the combo itself.
    connect(cb_sCoord, &QComboBox::currentIndexChanged, this, [this] { dialog_.showQuery(); });
    // Runs for a choice by the user and for setCurrentIndex in showFields alike, but only when the
    // index really changes. The page decides whether the UTM fields apply, and the widgets then
    // follow its flag.
    connect(cb_cType, &QComboBox::currentIndexChanged, this, [this](int index) {
        page_.typeChanged(index);
        showUtmEnabled();
    });
}

void World3DSheet::show(const Editor3D& world)
{
    page_.show(world);
    tf_osgFname->setText(fromLatin1(page_.fields.file.c_str()));
    cb_osgShow->setChecked(page_.fields.showAtStart);
}

void World3DSheet::load(const Editor3D& world)
{
    page_.load(world);
    // showFields leaves the file name alone; that field is written by show and by the open and
    // clear commands.
    showFields();
}

void World3DSheet::store(Editor3D& world)
{
    // The widgets must be read first, as the page stores its own fields and knows nothing of the
    // text on screen.
    readFields();
    page_.store(world);
}

void World3DSheet::showQuery(Editor3D& world)
{
    // The system goes in before the query so that the page works with the one now selected.
    page_.fields.system = cb_sCoord->currentIndex();
    page_.showQuery(world);
    showQueryLabels();
}

void World3DSheet::showFields()
{
    const World3DFields& shown = page_.fields;
    cb_osgShow->setChecked(shown.showAtStart);
    // An index of -1 shows the placeholder again. A changed index calls typeChanged at once, on
    // the same fields that shown refers to, so the lines below show what it leaves there.
    cb_cType->setCurrentIndex(shown.internal);
    tf_zone->setText(fromLatin1(shown.zone.c_str()));
    tf_h->setText(fromLatin1(shown.hemisphere.c_str()));
    // Needed although the combo's handler does the same: if the loaded system equals the one
    // already shown, no signal comes and the fields would keep their old enabled state.
    showUtmEnabled();
    setTexts(terrainOffset, shown.terrainOffset);
    setTexts(objectsOffset, shown.objectsOffset);
}

void World3DSheet::showUtmEnabled()
{
    for (QWidget* utm : {static_cast<QWidget*>(lb_zone), static_cast<QWidget*>(tf_zone), static_cast<QWidget*>(lb_h),
                         static_cast<QWidget*>(tf_h)})
        utm->setEnabled(page_.fields.utmEnabled);
}

void World3DSheet::readFields()
{
    World3DFields& typed = page_.fields;
    typed.showAtStart = cb_osgShow->isChecked();
    // Gives -1 while no system has been chosen.
    typed.internal = cb_cType->currentIndex();
    typed.zone = toLatin1(tf_zone->text()).toStdString();
    typed.hemisphere = toLatin1(tf_h->text()).toStdString();
    typed.terrainOffset = textsOf(terrainOffset);
    typed.objectsOffset = textsOf(objectsOffset);
}

void World3DSheet::showQueryLabels()
{
    for (int corner = 0; corner < 3; ++corner)
        for (int axis = 0; axis < 3; ++axis)
            query[corner][axis]->setText(fromLatin1(page_.fields.query[corner][axis].c_str()));
}

void World3DSheet::offsetClicked(bool objects, bool centre)
{
    const TerrainRep* terrain = dialog_.terrain();
    if (!terrain)
        return;
    // Brings in all that has been typed but not yet stored, so the page works from the offsets on
    // screen and not from older ones.
    readFields();
    // The box is taken from the labels, so the offset is worked out from the figures the user
    // sees, in the page's own corner and axis order.
    for (int corner = 0; corner < 3; ++corner)
        for (int axis = 0; axis < 3; ++axis)
            page_.fields.query[corner][axis] = toLatin1(query[corner][axis]->text()).toStdString();
    if (centre)
        page_.mapCenter(objects, *terrain);
    else
        page_.mapCorner(objects, *terrain);
    // Only the clicked group is written back. With objects true and centre false, mapCorner runs
    // for the objects and objectsOffset is shown, while the terrain's fields stay as typed.
    setTexts(objects ? objectsOffset : terrainOffset, objects ? page_.fields.objectsOffset : page_.fields.terrainOffset);
}

void World3DSheet::bt_openOsgClick()
{
    if (!dialog_.scenario())
        return;
    FileQuery query;
    query.folder = getDataDir();
    query.filter = P::kFilter;
    const std::string chosen = chooseFile(query);
    // The scenario is asked for again because the chooser stands between the two uses, and a
    // pointer from before it might no longer be the current one. An empty name means nothing was
    // chosen, and all stays as it was.
    ScnRep* scenario = dialog_.scenario();
    if (chosen.empty() || !scenario)
        return;
    page_.setFile(*scenario, mainMap(), chosen);
    // Shows the name the page now holds, not the raw answer of the chooser.
    tf_osgFname->setText(fromLatin1(page_.fields.file.c_str()));
}
