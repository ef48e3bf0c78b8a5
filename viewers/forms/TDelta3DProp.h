#pragma once

#include "viewers/forms/TView3DProp.h"

class VwrDelta3D;

// The Delta3D viewer's dialog: besides the 3-D view, the context folder and map name of the
// Delta3D project, and the lighting, shadows and fog flags.
class TDelta3DProp final : public TView3DProp {
    Q_OBJECT
public:
    explicit TDelta3DProp(QWidget* parent = nullptr);

    QLabel* Label2;
    FileEdit* tf_ctx;
    QLabel* Label9;
    QLineEdit* tf_map;
    QGroupBox* GroupBox5;
    QCheckBox* cb_specific;
    QCheckBox* cb_shadows;
    QCheckBox* cb_fog;

protected:
    char* headerFile() override;
    void setDefaultModules() override;
    double offset(int group, int axis) const override;
    void setOffset(int group, int axis, double value) override;
    void copyInKind() override;
    void storeKind() override;

private:
    VwrDelta3D* d3d() const;
};
