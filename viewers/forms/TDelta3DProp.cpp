/*
 * Extends the shared 3-D view dialog with the fields of the Delta3D viewer. The constructor hands
 * the base its texts and choices, then adds rows and groups to layouts the base has made. The
 * overrides give the base access to the header, modules and offsets of the edited viewer, and
 * copyInKind and storeKind carry the remaining fields in and out. They all reach the viewer
 * through d3d.
 */
#include "viewers/forms/TDelta3DProp.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "core/forms/FileEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "viewers/View3DKinds.h"

TDelta3DProp::TDelta3DProp(QWidget* parent)
    : TView3DProp(parent, {"Delta3DProp", 8158, "/Delta3D"},
                  {{"Free", "Cockpit", "Behind", "Top"}, {"Focused One", "Fixed One"}, "GroupBox7",
                   {"tf_xTerrain", "tf_yTerrain", "tf_zTerrain"}, "C/C++ Files (*.cpp *.c);;All Files (*)"})
{
    FormRows rows(this, kind().section);
    Label2 = rows.label("Label2", GroupBox1);
    tf_ctx = rows.named(new FileEdit(FileEdit::Folder, GroupBox1), "tf_ctx");
    tf_ctx->setDialogFolder(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    Label9 = rows.label("Label9", GroupBox1);
    tf_map = rows.named(new QLineEdit(GroupBox1), "tf_map");
    // Rows 2 and 3 continue the grid inherited from the base dialog.
    filesGrid->addWidget(Label2, 2, 0);
    filesGrid->addWidget(tf_ctx, 2, 1);
    filesGrid->addWidget(Label9, 3, 0);
    filesGrid->addWidget(tf_map, 3, 1);
    addPathField(tf_ctx);
    addPathField(tf_map);

    GroupBox5 = rows.group("GroupBox5", View3D);
    auto* light = new QGridLayout(GroupBox5);
    cb_specific = rows.check(light, "cb_specific");
    cb_shadows = rows.check(light, "cb_shadows");
    cb_fog = rows.check(light, "cb_fog");
    viewLayout->addWidget(GroupBox5);
    addOffsetGroups(View3D, viewLayout);
}

VwrDelta3D* TDelta3DProp::d3d() const
{
    // The cast gives null when there is no object or it is of another kind; the callers below use
    // the result unchecked, so they need a Delta3D viewer in the dialog.
    return dynamic_cast<VwrDelta3D*>(object());
}

char* TDelta3DProp::headerFile()
{
    return d3d()->headerFile;
}

void TDelta3DProp::setDefaultModules()
{
    d3d()->setDefaultModules();
}

double TDelta3DProp::offset(int group, int axis) const
{
    // Group 0 is the object's offset and any other number the terrain's origin; likewise axis 0 is
    // x, 1 is y and the rest z.
    const WCoord& point = group == 0 ? d3d()->objectOffset : d3d()->terrainOrigin;
    return axis == 0 ? point.x : axis == 1 ? point.y : point.z;
}

void TDelta3DProp::setOffset(int group, int axis, double value)
{
    // The reference makes the assignment below land in the viewer itself, not in a copy.
    WCoord& point = group == 0 ? d3d()->objectOffset : d3d()->terrainOrigin;
    (axis == 0 ? point.x : axis == 1 ? point.y : point.z) = value;
}

void TDelta3DProp::copyInKind()
{
    VwrDelta3D* v = d3d();
    tf_ctx->setText(fromLatin1(v->contextDir));
    tf_map->setText(fromLatin1(v->mapName));
    cb_specific->setChecked(v->specificLight != 0);
    cb_shadows->setChecked(v->shadows != 0);
    cb_fog->setChecked(v->fog != 0);
}

void TDelta3DProp::storeKind()
{
    // Mirrors copyInKind field by field; a new field needs a line in both.
    VwrDelta3D* v = d3d();
    copyLatin1(tf_ctx->text(), v->contextDir);
    copyLatin1(tf_map->text(), v->mapName);
    v->specificLight = cb_specific->isChecked() ? 1 : 0;
    v->shadows = cb_shadows->isChecked() ? 1 : 0;
    v->fog = cb_fog->isChecked() ? 1 : 0;
}
