#pragma once

#include "editors/terrain/RoadPointEditor.h"
#include "editors/terrain/forms/RoadPieceDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// One point of a road, one for the whole run and shown modally: its name, altitude, proximity,
// signal and position in X-Y or latitude and longitude. It steps along the points of the
// selected road and propagates the ticked values to all of them; Close stores, the window's
// close box does not.
class TRdPointProp : public RoadPieceDialog<RoadPointEditor, RoadPoint> {
    Q_OBJECT
public:
    explicit TRdPointProp(QWidget* parent = nullptr);

    RoadPoint* point() const { return editor_.point(); }

    void onActivate() { activate(); }
    void bt_closeClick();
    void bt_prevClick();
    void bt_nextClick();
    void bt_propagateClick();
    void cb_pWptCategClick();
    void tf_posKeyDown();
    void bt_helpClick();

    QGroupBox* GroupBox1;
    QLineEdit* tf_name;
    QComboBox* cb_wptCateg;
    QLineEdit* tf_altitude;
    QCheckBox* cb_pAltitude;
    QLineEdit* tf_proximity;
    QCheckBox* cb_pProximity;
    QComboBox* cb_wptSignal;
    QCheckBox* cb_pWptSignal;
    QTabWidget* pg_xyll;
    QWidget* TabSheet15;
    QWidget* TabSheet16;
    QLineEdit* tf_xy_X;
    QLineEdit* tf_xy_Y;
    QLineEdit* tf_ll_Lat;
    QLineEdit* tf_ll_Lon;
    QPushButton* bt_prev;
    QPushButton* bt_propagate;
    QPushButton* bt_next;
    QPushButton* bt_close;
    QPushButton* bt_help;

protected:
    // Key presses in the position fields.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void readFields() override;
    void showFields() override;

private:
    void updateEnabledState();
};

// Registers the road point dialog, a start-up form of owner opened modally on the point given.
void addRoadPointDialog(QWidget* owner);
