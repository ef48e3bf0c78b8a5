#pragma once

#include "viewers/forms/TView3DProp.h"

class VwrOSG;

// The OpenSceneGraph viewer's dialog: besides the 3-D view, the Code Wizard, the build layers,
// shadows, fog and lighting.
class TOSGProp final : public TView3DProp {
    Q_OBJECT
public:
    explicit TOSGProp(QWidget* parent = nullptr);

    // The lighting controls follow "Specific", the time field "Simulation Time", the shadow
    // boxes whether a technique is chosen.
    void cb_specificClick();
    void cb_simTimeClick();
    void cb_shadTekChange();

    QCheckBox* cb_gencode;
    QGroupBox* GroupBox7;
    QCheckBox* cb_tRaster;
    QCheckBox* cb_tWframe;
    QCheckBox* cb_tChecker;
    QCheckBox* cb_tElev;
    QCheckBox* cb_tOsg;
    QCheckBox* cb_tBorder;
    QWidget* Effects;
    QGroupBox* GroupBox10;
    QCheckBox* cb_shadTer;
    QCheckBox* cb_shadMdl;
    QComboBox* cb_shadTek;
    QGroupBox* GroupBox11;
    QCheckBox* cb_fog;
    QLineEdit* tf_fogmin;
    QLineEdit* tf_fogmax;
    QGroupBox* GroupBox5;
    QCheckBox* cb_specific;
    QLineEdit* tf_ambient;
    QLineEdit* tf_diffuse;
    QLineEdit* tf_specular;
    QLineEdit* tf_attenuation;
    QLineEdit* tf_ltime;
    QCheckBox* cb_simTime;

protected:
    char* headerFile() override;
    void setDefaultModules() override;
    double offset(int group, int axis) const override;
    void setOffset(int group, int axis, double value) override;
    void copyInKind() override;
    void storeKind() override;

private:
    VwrOSG* osg() const;
    void buildEffects();
    // The check boxes of the build layers with the layer fields they show, in the copy order.
    std::vector<std::pair<QCheckBox*, int16_t VwrOSG::*>> layers() const;
};
