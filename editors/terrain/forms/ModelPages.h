#pragma once

#include <QObject>

#include "editors/terrain/ModelTabs.h"

class FormRows;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QSlider;
class TTLayersProp;

// The own controls of the OpenFlight and wire-frame pages on the terrain layers dialog; they join
// the dialog's load and store.

class OpenFltPageView final : public QObject, public LayerTab {
    Q_OBJECT
public:
    OpenFltPageView(FormRows& rows, TTLayersProp& dialog);

    void load() override;
    void store() override;

    QCheckBox* cb_opfSelectable;
    QCheckBox* cb_opfMoveable;
    QPushButton* bt_opfHdr;
    QLineEdit* tf_opf_width;
    QLineEdit* tf_opf_height;

private:
    void showSize();
    // The first selected line's record in the header window; the button disabled without one.
    void bt_opfHdrClick();

    QListWidget* list_;
    OpenFltPage tab_;
};

class WireFramePageView final : public QObject, public LayerTab {
    Q_OBJECT
public:
    WireFramePageView(FormRows& rows, TTLayersProp& dialog);

    void load() override;
    void store() override;

    QLineEdit* tf_wfTex;
    QCheckBox* cb_wfTex;
    QGroupBox* rg_wfMode;
    QRadioButton* modes[2];
    QLabel* lb_wpixels;
    QLineEdit* tf_wpixels;
    QLabel* ut_wpixels;
    QCheckBox* cb_wfAutoLod;
    QSlider* tb_wfLod;
    QLabel* lb_wfLod;
    QLabel* lb_wfMin;
    QLabel* lb_wfMax;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFields();
    void showLodEnabled();
    // The clicked line's frame, or the current line's again.
    void chooseLine(const QListWidgetItem* item);

    TTLayersProp& dialog_;
    QListWidget* list_;
    QButtonGroup* modeGroup_;
    WireFramePage tab_;
};
