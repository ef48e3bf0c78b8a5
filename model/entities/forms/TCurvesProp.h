#pragma once

#include "model/entities/forms/PlotDialog.h"

class ColorButton;
class CurvesRep;
class PlotRep;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QToolButton;
class TExtendEdit;

// The property dialog of a curve family: its name, axes, Z step and unit, constraint and
// outbound handling, each curve's Z and colour, its description, and its ".crv" exchange
// files. One dialog per family, reused while open.
class TCurvesProp : public PlotDialog {
    Q_OBJECT
public:
    explicit TCurvesProp(QWidget* parent = nullptr);

    CurvesRep* family() const { return family_; }
    // The curve becomes the current one, then the dialog shows.
    void open(PlotRep* curve);

    QTabWidget* PageCtrl;
    QLineEdit* tf_Name;
    QLineEdit* tf_Graph;
    QLineEdit* tf_xmin;
    QLineEdit* tf_xmax;
    QLineEdit* tf_xstep;
    QLineEdit* tf_xunits;
    QLineEdit* tf_ymin;
    QLineEdit* tf_ymax;
    QLineEdit* tf_ystep;
    QLineEdit* tf_yunits;
    QGroupBox* gb_zaxis;
    QLineEdit* tf_zunits;
    QLineEdit* tf_zstep;
    QComboBox* cb_ctype;
    QComboBox* cb_outbound;
    QLabel* lb_outbval;
    QLineEdit* tf_outbval;
    QPushButton* bt_import;
    QPushButton* bt_export;
    QListWidget* lb_curves;
    QLineEdit* tf_zval;
    QToolButton* bt_update;
    QToolButton* bt_del;
    ColorButton* bt_color;
    TExtendEdit* HelpDef;

protected:
    // FormShow: the current attachment's family, else the dialog closes.
    void showEvent(QShowEvent* event) override;
    bool alive() const override;
    void apply() override;
    void unbound() override;
    void applied() override { fromObject(); }

private:
    QWidget* buildGeneral(QTabWidget* pages);
    QWidget* buildData(QTabWidget* pages);
    void fromObject();
    void updateEnabledState();
    void fillCurves();
    // The current curve while the family still holds it, else null.
    PlotRep* currentCurve() const;
    // A choice of constraint or outbound: applied and shown at once.
    void choiceChange();
    void sel_curve();
    void bt_updateClick();
    void bt_delClick();
    void pageChange(int index);
    void bt_importClick();
    void bt_exportClick();

    CurvesRep* family_ = nullptr;
    PlotRep* current_ = nullptr;
};
