/*
 * Builds the window, camera and offset controls and moves their values to and from a Vwr3DView.
 * copyIn fills the fields and then runs both change handlers, so that the enabled state and the
 * focus list match the stored modes; the handlers write the modes back into the viewer, as they do
 * on a user's choice. Offsets pass through the derived class's offset and setOffset, and
 * storeOptions collects the rest for copyOut. The offset fields exist only after addOffsetGroups,
 * which has to run before the first copyIn.
 */
#include "viewers/forms/TView3DProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/Str.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"
#include "viewers/View3DKinds.h"
#include "viewers/forms/ViewerControls.h"

namespace {

QString decimal(int value)
{
    return QString::number(value);
}

} // namespace

TView3DProp::TView3DProp(QWidget* parent, const Kind& kind, const View& view)
    : TViewerFilesProp(parent, kind, {"Label7", view.moduleFilter}), view_(view)
{
    FormRows rows(this, kind.section);
    // Index 1 is the place right after the settings, so the tabs run Setting, View3D, Header,
    // Source, Modules, Help.
    View3D = insertPage(1, "View3D");
    viewLayout = new QVBoxLayout(View3D);
    GroupBox3 = rows.group("GroupBox3", View3D);
    auto* window = new QGridLayout(GroupBox3);
    tf_posX = rows.row(window, "lb_posX", new QLineEdit(GroupBox3), "tf_posX");
    tf_posY = rows.row(window, "lb_posY", new QLineEdit(GroupBox3), "tf_posY");
    tf_width = rows.row(window, "lb_width", new QLineEdit(GroupBox3), "tf_width");
    tf_height = rows.row(window, "lb_height", new QLineEdit(GroupBox3), "tf_height");

    GroupBox6 = rows.group("GroupBox6", View3D);
    auto* camera = new QGridLayout(GroupBox6);
    cb_camMode = rows.row(camera, "lb_camMode", new QComboBox(GroupBox6), "cb_camMode");
    addItems(cb_camMode, view.cameraModes);
    lb_focusMode = rows.label("lb_focusMode", GroupBox6);
    cb_focusMode = rows.named(new QComboBox(GroupBox6), "cb_focusMode");
    addItems(cb_focusMode, view.focusModes);
    cb_focusList = rows.named(new QComboBox(GroupBox6), "cb_focusList");
    camera->addWidget(lb_focusMode, 1, 0);
    camera->addWidget(cb_focusMode, 1, 1);
    camera->addWidget(cb_focusList, 1, 2);
    lb_camOffset1 = rows.label("lb_camOffset1", GroupBox6);
    tf_camOffset = rows.named(new QLineEdit(GroupBox6), "tf_camOffset");
    lb_camOffset2 = rows.label("lb_camOffset2", GroupBox6);
    camera->addWidget(lb_camOffset1, 2, 0);
    camera->addWidget(tf_camOffset, 2, 1);
    camera->addWidget(lb_camOffset2, 2, 2);
    viewLayout->addWidget(GroupBox3);
    viewLayout->addWidget(GroupBox6);

    cb_hud = rows.check(optionsGrid, "cb_hud");

    // activated reports only a user's choice, not setCurrentIndex, which is why copyIn calls both
    // handlers itself.
    connect(cb_camMode, &QComboBox::activated, this, &TView3DProp::cb_camModeChange);
    connect(cb_focusMode, &QComboBox::activated, this, &TView3DProp::cb_focusModeChange);
}

void TView3DProp::addOffsetGroups(QWidget* page, QVBoxLayout* layout)
{
    FormRows rows(this, kind().section);
    const char* objectFields[3] = {"tf_xOffset", "tf_yOffset", "tf_zOffset"};
    const char* labels[3] = {"lb_x", "lb_y", "lb_z"};
    GroupBox4 = rows.group("GroupBox4", page);
    terrainGroup = rows.group(view_.terrainGroup, page);
    QGroupBox* groups[2] = {GroupBox4, terrainGroup};
    // Addresses of the four button members, so that the loop below can create each button and
    // still leave it in its named member.
    QPushButton** buttons[2][2] = {{&bt_mapCenterO, &bt_mapCornerO}, {&bt_mapCenterT, &bt_mapCornerT}};
    const char* buttonNames[2][2] = {{"bt_mapCenterO", "bt_mapCornerO"}, {"bt_mapCenterT", "bt_mapCornerT"}};
    for (int group = 0; group < 2; ++group) {
        auto* grid = new QGridLayout(groups[group]);
        for (int axis = 0; axis < 3; ++axis) {
            const char* name = group == 0 ? objectFields[axis] : view_.terrainFields[axis];
            offsetFields[group][axis] = rows.row(grid, labels[axis], new QLineEdit(groups[group]), name, "lb_metres");
        }
        for (int centre = 0; centre < 2; ++centre) {
            *buttons[group][centre] = rows.captioned(new QPushButton(groups[group]), buttonNames[group][centre]);
            grid->addWidget(*buttons[group][centre], centre, 3);
            // Column 0 of the button table holds the centre buttons and column 1 the corner
            // buttons, so centre == 0 passes true for the terrain's centre.
            connect(*buttons[group][centre], &QPushButton::clicked, this, [this, group, centre] { fillFromTerrain(group, centre == 0); });
        }
        layout->addWidget(groups[group]);
    }
}

// Null when no viewer is edited or when it is not a Vwr3DView; copyIn and the two change handlers
// then do nothing.
Vwr3DView* TView3DProp::view() const
{
    return dynamic_cast<Vwr3DView*>(object());
}

void TView3DProp::copyIn()
{
    Vwr3DView* v = view();
    if (!v)
        return;
    TViewerFilesProp::copyIn();
    tf_posX->setText(decimal(v->winX));
    tf_posY->setText(decimal(v->winY));
    tf_width->setText(decimal(v->winWidth));
    tf_height->setText(decimal(v->winHeight));
    cb_hud->setChecked(v->hud != 0);
    for (int group = 0; group < 2; ++group)
        for (int axis = 0; axis < 3; ++axis)
            offsetFields[group][axis]->setText(QString::number(offset(group, axis), 'f', 1));
    selectIndex(cb_camMode, v->cameraMode);
    selectIndex(cb_focusMode, v->focusMode);
    tf_camOffset->setText(decimal(v->cameraOffset));
    copyInKind();
    // The camera handler goes first because it may clear the focus box, which the focus handler
    // then reads. With a free camera and a stored focusMode of 1, the box drops to -1, focusMode
    // becomes -1 and the entity list is disabled.
    cb_camModeChange();
    cb_focusModeChange();
}

void TView3DProp::cb_camModeChange()
{
    Vwr3DView* v = view();
    if (!v)
        return;
    v->cameraMode = cb_camMode->currentIndex();
    // Only modes above kCameraFree follow an entity. For the others the focus box is cleared and
    // the focus and offset controls are disabled; on a user's choice the viewer's focusMode stays
    // as it was until storeOptions sets it to -1.
    const bool following = v->cameraMode > Vwr3DView::kCameraFree;
    if (!following) {
        cb_focusMode->setCurrentIndex(-1);
        cb_focusList->setEnabled(false);
    }
    for (QWidget* control : {static_cast<QWidget*>(lb_focusMode), static_cast<QWidget*>(cb_focusMode),
                             static_cast<QWidget*>(lb_camOffset1), static_cast<QWidget*>(lb_camOffset2),
                             static_cast<QWidget*>(tf_camOffset)})
        control->setEnabled(following);
}

void TView3DProp::cb_focusModeChange()
{
    Vwr3DView* v = view();
    if (!v)
        return;
    v->focusMode = cb_focusMode->currentIndex();
    // Focus mode 1 is the one that needs an entity from the list; any other choice disables the
    // list and clears its selection.
    const bool fixed = v->focusMode == 1;
    cb_focusList->setEnabled(fixed);
    if (!fixed) {
        cb_focusList->setCurrentIndex(-1);
        return;
    }
    // The list is rebuilt on each call, so it shows the entities of the current scenario without
    // duplicates. Each item carries the entity's id as data, since its index changes with the
    // scenario.
    cb_focusList->clear();
    if (ScnRep* scenario = currentScenario)
        for (EntRep* entity : scenario->entities)
            if (!entity->rec || entity->rec->controllable() == 0)
                cb_focusList->addItem(fromLatin1(entity->name), entity->id);
    // With ids 4, 7 and 9 listed, a focusEntity of 7 selects index 1. If 7 is no longer listed the
    // first entity is taken, and an empty list gives -1.
    const int kept = cb_focusList->findData(v->focusEntity);
    cb_focusList->setCurrentIndex(kept >= 0 ? kept : (cb_focusList->count() > 0 ? 0 : -1));
}

void TView3DProp::fillFromTerrain(int group, bool centre)
{
    ScnRep* scenario = currentScenario;
    if (!scenario || !scenario->terrain)
        return;
    // The point starts as the centre; when the corner is wanted, getCorners4 overwrites it with
    // its first corner.
    WCoord point = scenario->terrain->centre;
    if (!centre) {
        WCoord upperLeft, upperRight, lowerRight;
        scenario->terrain->getCorners4(point, upperLeft, upperRight, lowerRight);
    }
    // A centre at (1000, 2500, 30) fills in -1000, -2500 and -30. Only the fields change here; the
    // viewer receives them in storeOptions.
    const double coordinates[3] = {point.x, point.y, point.z};
    for (int axis = 0; axis < 3; ++axis)
        offsetFields[group][axis]->setText(QString::fromLatin1(doubleToStr(-coordinates[axis], 1)));
}

void TView3DProp::storeOptions()
{
    Vwr3DView* v = view();
    v->hud = cb_hud->isChecked() ? 1 : 0;
    for (int group = 0; group < 2; ++group)
        for (int axis = 0; axis < 3; ++axis)
            setOffset(group, axis, leadingNumber(offsetFields[group][axis]));
    v->setWindow(leadingInt(tf_posX), leadingInt(tf_posY), leadingInt(tf_width), leadingInt(tf_height));
    v->cameraMode = cb_camMode->currentIndex();
    v->focusMode = cb_focusMode->currentIndex();
    v->cameraOffset = leadingInt(tf_camOffset);
    storeKind();
    // A following camera takes the entity from the list, or -1 when nothing is selected, as in any
    // focus mode but 1. Otherwise the focus mode just stored is replaced by -1, and focusEntity
    // keeps its earlier value.
    if (v->cameraMode > Vwr3DView::kCameraFree)
        v->focusEntity = cb_focusList->currentIndex() >= 0 ? cb_focusList->currentData().toInt() : -1;
    else
        v->focusMode = -1;
}
