/*
 * Adds the OpenSceneGraph settings to the shared 3D view dialog: code generation, visible layers,
 * shadows, fog and light. The base class is given the texts and names for this kind and builds the
 * common pages, which the constructor then extends. Values travel in a pair: copyInKind() loads
 * the controls from the VwrOSG, and storeKind() writes them back. Both go through osg() for the
 * object and layers() for the layer boxes, so a new setting needs its line in each direction.
 */
#include "viewers/forms/TOSGProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/Str.h"
#include "core/forms/FormRows.h"
#include "viewers/View3DKinds.h"
#include "viewers/forms/ViewerControls.h"

// The base constructor must finish first, because the body relies on its kind(), optionsGrid,
// settingLayout and viewLayout.
TOSGProp::TOSGProp(QWidget* parent)
    : TView3DProp(parent, {"OSGProp", 7991, "/OSG"},
                  {{"Free", "Cockpit", "Behind", "Top", "Attached"}, {"On Select", "Is Fixed On ->"}, "GroupBox9",
                   {"tf_osgOrgX", "tf_osgOrgY", "tf_osgOrgZ"},
                   "C/C++ Files (*.cpp *.c);;Header Files (*.h);;OpenSceneGraph (*.ive *.osg *.flt);;All Files (*)"})
{
    FormRows rows(this, kind().section);
    cb_gencode = rows.hinted(rows.check(optionsGrid, "cb_gencode"));
    addOffsetGroups(Setting, settingLayout);

    GroupBox7 = rows.group("GroupBox7", View3D);
    auto* layerGrid = new QGridLayout(GroupBox7);
    cb_tRaster = rows.check(layerGrid, "cb_tRaster");
    cb_tWframe = rows.check(layerGrid, "cb_tWframe");
    cb_tChecker = rows.check(layerGrid, "cb_tChecker");
    cb_tElev = rows.check(layerGrid, "cb_tElev");
    cb_tOsg = rows.check(layerGrid, "cb_tOsg");
    cb_tBorder = rows.check(layerGrid, "cb_tBorder");
    viewLayout->addWidget(GroupBox7);
    buildEffects();
}

// Builds the page with the shadow, fog and light groups and connects the handlers that grey
// dependent controls. It needs kind(), so it can run only once the base is constructed.
void TOSGProp::buildEffects()
{
    FormRows rows(this, kind().section);
    Effects = insertPage(2, "Effects");
    auto* layout = new QVBoxLayout(Effects);
    GroupBox10 = rows.group("GroupBox10", Effects);
    auto* shadows = new QGridLayout(GroupBox10);
    cb_shadTer = rows.check(shadows, "cb_shadTer");
    cb_shadMdl = rows.check(shadows, "cb_shadMdl");
    cb_shadTek = rows.row(shadows, "lb_shadowType", new QComboBox(GroupBox10), "cb_shadTek");
    // The position in this list is the value kept in shadowTechnique: "None" is 0 and "Soft" is 3.
    // Inserting or reordering entries would change what stored numbers mean; new ones belong at
    // the end.
    addItems(cb_shadTek, {"None", "Minimal", "Standard", "Soft"});
    GroupBox11 = rows.group("GroupBox11", Effects);
    auto* fog = new QGridLayout(GroupBox11);
    cb_fog = rows.check(fog, "cb_fog");
    tf_fogmin = rows.row(fog, "lb_fogmin", new QLineEdit(GroupBox11), "tf_fogmin", "lb_fogminUnit");
    tf_fogmax = rows.row(fog, "l_fogmax", new QLineEdit(GroupBox11), "tf_fogmax", "lb_fogmaxUnit");
    GroupBox5 = rows.group("GroupBox5", Effects);
    auto* light = new QGridLayout(GroupBox5);
    cb_specific = rows.check(light, "cb_specific");
    tf_ambient = rows.row(light, "lb_ambient", new QLineEdit(GroupBox5), "tf_ambient");
    tf_diffuse = rows.row(light, "lb_diffuse", new QLineEdit(GroupBox5), "tf_diffuse");
    tf_specular = rows.row(light, "lb_specular", new QLineEdit(GroupBox5), "tf_specular");
    tf_attenuation = rows.row(light, "lb_attenuation", new QLineEdit(GroupBox5), "tf_attenuation");
    tf_ltime = rows.row(light, "lb_ltime", new QLineEdit(GroupBox5), "tf_ltime");
    cb_simTime = rows.check(light, "cb_simTime");
    for (QGroupBox* group : {GroupBox10, GroupBox11, GroupBox5})
        layout->addWidget(group);

    // clicked and activated are emitted for user actions, not for setChecked() or
    // setCurrentIndex(). Filling the controls therefore does not run these handlers.
    connect(cb_specific, &QCheckBox::clicked, this, &TOSGProp::cb_specificClick);
    connect(cb_simTime, &QCheckBox::clicked, this, &TOSGProp::cb_simTimeClick);
    connect(cb_shadTek, &QComboBox::activated, this, &TOSGProp::cb_shadTekChange);
}

// Gives null when the bound object is not a VwrOSG. The methods below use the result without
// testing it, so they may run only while such an object is bound.
VwrOSG* TOSGProp::osg() const
{
    return dynamic_cast<VwrOSG*>(object());
}

char* TOSGProp::headerFile()
{
    return osg()->headerFile;
}

void TOSGProp::setDefaultModules()
{
    osg()->setDefaultModules();
}

// Group 0 is the object offset and any other group the terrain origin; axis indexes the chosen
// array directly. offset(1, 2), for instance, reads terrainOrigin[2].
double TOSGProp::offset(int group, int axis) const
{
    return group == 0 ? osg()->objectOffset[axis] : osg()->terrainOrigin[axis];
}

// Picks the array by the same rule as offset(), so the two must change together. The value is
// narrowed to float when stored.
void TOSGProp::setOffset(int group, int axis, double value)
{
    (group == 0 ? osg()->objectOffset : osg()->terrainOrigin)[axis] = static_cast<float>(value);
}

// The single table of layer boxes and the fields they stand for, walked by both copyInKind() and
// storeKind(). A further layer needs just one more entry, provided its field is an int16_t, as the
// member pointer type demands.
std::vector<std::pair<QCheckBox*, int16_t VwrOSG::*>> TOSGProp::layers() const
{
    return {{cb_tOsg, &VwrOSG::layerOsgFile},     {cb_tRaster, &VwrOSG::layerRaster}, {cb_tWframe, &VwrOSG::layerWireframe},
            {cb_tElev, &VwrOSG::layerElevation},  {cb_tChecker, &VwrOSG::layerChecker}, {cb_tBorder, &VwrOSG::layerBorder}};
}

void TOSGProp::copyInKind()
{
    VwrOSG* v = osg();
    cb_gencode->setChecked(v->codeWizard != 0);
    cb_specific->setChecked(v->specificLight != 0);
    cb_shadTer->setChecked(v->shadowTerrain != 0);
    cb_shadMdl->setChecked(v->shadowModels != 0);
    selectIndex(cb_shadTek, v->shadowTechnique);
    cb_fog->setChecked(v->fog != 0);
    // The cast drops the fraction, so a fog distance of 250.75 is shown as 250.
    tf_fogmin->setText(QString::number(static_cast<int>(v->fogMin)));
    tf_fogmax->setText(QString::number(static_cast<int>(v->fogMax)));
    for (auto [box, field] : layers())
        box->setChecked(v->*field != 0);
    tf_ambient->setText(QString::fromLatin1(doubleToStr(v->ambient, 2)));
    tf_diffuse->setText(QString::fromLatin1(doubleToStr(v->diffuse, 2)));
    tf_specular->setText(QString::fromLatin1(doubleToStr(v->specular, 2)));
    tf_attenuation->setText(QString::fromLatin1(doubleToStr(v->attenuation, 3)));
    tf_ltime->setText(QString::number(v->lightTime));
    cb_simTime->setChecked(v->simTime != 0);
    // The handlers are called by hand, after the boxes are filled, because they derive the enabled
    // states from what the controls now show.
    cb_specificClick();
    cb_shadTekChange();
}

// Takes each value from its control as it stands, including greyed ones: the light numbers are
// stored even when cb_specific is unticked. No value is refused here, as the method has no failure
// result.
void TOSGProp::storeKind()
{
    VwrOSG* v = osg();
    v->codeWizard = cb_gencode->isChecked() ? 1 : 0;
    v->specificLight = cb_specific->isChecked() ? 1 : 0;
    v->shadowTerrain = cb_shadTer->isChecked() ? 1 : 0;
    v->shadowModels = cb_shadMdl->isChecked() ? 1 : 0;
    // With nothing selected in the combo box, currentIndex() is -1 and that is what gets stored.
    v->shadowTechnique = cb_shadTek->currentIndex();
    v->fog = cb_fog->isChecked() ? 1 : 0;
    v->fogMin = static_cast<float>(leadingNumber(tf_fogmin));
    v->fogMax = static_cast<float>(leadingNumber(tf_fogmax));
    for (auto [box, field] : layers())
        v->*field = box->isChecked() ? 1 : 0;
    v->ambient = static_cast<float>(leadingNumber(tf_ambient));
    v->diffuse = static_cast<float>(leadingNumber(tf_diffuse));
    v->specular = static_cast<float>(leadingNumber(tf_specular));
    v->attenuation = static_cast<float>(leadingNumber(tf_attenuation));
    v->lightTime = leadingInt(tf_ltime);
    v->simTime = cb_simTime->isChecked() ? 1 : 0;
}

void TOSGProp::cb_specificClick()
{
    const bool on = cb_specific->isChecked();
    // Each light field is greyed together with its caption. rowLabelOf() may find no label, hence
    // the test.
    for (QLineEdit* field : {tf_ambient, tf_diffuse, tf_specular, tf_attenuation, tf_ltime}) {
        field->setEnabled(on);
        if (QWidget* label = rowLabelOf(field))
            label->setEnabled(on);
    }
    cb_simTime->setEnabled(on);
}

// The typed light time is open for editing only while simulation time is not used; ticking
// cb_simTime greys the field and its caption but keeps the text.
void TOSGProp::cb_simTimeClick()
{
    const bool own = !cb_simTime->isChecked();
    tf_ltime->setEnabled(own);
    if (QWidget* label = rowLabelOf(tf_ltime))
        label->setEnabled(own);
}

void TOSGProp::cb_shadTekChange()
{
    // Only an empty selection (-1) disables the two shadow boxes. "None" is index 0 and counts as
    // chosen, so they stay usable with it.
    const bool chosen = cb_shadTek->currentIndex() >= 0;
    cb_shadTer->setEnabled(chosen);
    cb_shadMdl->setEnabled(chosen);
}
