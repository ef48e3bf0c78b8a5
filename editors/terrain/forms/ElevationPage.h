#pragma once

#include <QObject>

#include <functional>

#include "editors/terrain/ElevationTab.h"

class FormRows;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TTLayersProp;

// The elevation page's own controls on the terrain layers dialog: transparency, hill shading,
// display, "Offset LL Corner" and "Optimize"; they join the dialog's load and store.
class ElevationPage final : public QObject, public LayerTab {
    Q_OBJECT
public:
    // reload runs the dialog's load after "Optimize".
    ElevationPage(FormRows& rows, TTLayersProp& dialog, std::function<void()> reload);

    void load() override;
    void store() override;

    QRadioButton* rb_elevTrans0;
    QRadioButton* rb_elevTrans1;
    QLineEdit* tf_elevTransAlt;
    QLabel* lb_elevTransAlt;
    QCheckBox* cb_hillshade;
    QLineEdit* tf_ePrecision;
    QCheckBox* cb_eDynamic;
    QCheckBox* cb_eTexture;
    QPushButton* bt_elevOffset;
    QPushButton* bt_optimizeElev;

private:
    void showFields();
    void readFields();
    void rb_elevTrans0Click();
    void cb_hillshadeClick();
    void bt_elevOffsetClick();
    void bt_optimizeElevClick();

    TTLayersProp& dialog_;
    ElevationTab tab_;
    std::function<void()> reload_;
    QPushButton* tuning_ = nullptr;
};
