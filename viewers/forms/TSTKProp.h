#pragma once

#include "viewers/forms/TViewerFilesProp.h"

class QComboBox;
class QLineEdit;
class VwrSTK;

// The STK viewer's dialog: the mode chooses which files and pages matter; the animation
// settings of the link.
class TSTKProp final : public TViewerFilesProp {
    Q_OBJECT
public:
    explicit TSTKProp(QWidget* parent = nullptr);

    void onActivate() override;
    void copyIn() override;
    // The fields, pages and settings of the chosen mode; Active-X takes the default modules at
    // once.
    void cb_typeChange();
    void tf_scnAfterDialog();

    QLabel* lb_type;
    QComboBox* cb_type;
    QLabel* lb_scn;
    FileEdit* tf_scn;
    QGroupBox* gb_settings;
    QLineEdit* tf_ms;
    QComboBox* cb_rmode;
    QLineEdit* tf_rdelta;
    QComboBox* cb_amode;
    QLineEdit* tf_xrt;

protected:
    char* headerFile() override;
    void setDefaultModules() override;
    // An edited editor is written to the viewer's file, which stays; else the field's path.
    bool storeFiles() override;
    void storeOptions() override;

private:
    VwrSTK* stk() const;
    // A file chosen in a picker keeps the mode the box showed when the picker opened; copyIn
    // takes it first.
    void keepChosenMode();

    int chosenMode_ = -1;
};
