#pragma once

#include "editors/terrain/RoadStripEditor.h"
#include "editors/terrain/forms/RoadPieceDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// One strip of a road, one for the whole run and shown modally: its name, way, category and
// maximum speed in km/h. It steps along the strips of its road, propagates the ticked values to
// all of them, shows the point dialog on either end and the road's dialog; Close stores, the
// window's close box does not.
class TRdStripProp : public RoadPieceDialog<RoadStripEditor, RoadStrip> {
    Q_OBJECT
public:
    explicit TRdStripProp(QWidget* parent = nullptr);

    RoadStrip* strip() const { return editor_.strip(); }

    void OnActivate() { activate(); }
    void bt_closeClick();
    void bt_prevClick();
    void bt_nextClick();
    void bt_propagateClick();
    void cb_pStripWayClick();
    void bt_fromClick();
    void bt_toClick();
    void bt_roadClick();
    void bt_helpClick();

    QGroupBox* GroupBox1;
    QLineEdit* tf_name;
    QComboBox* cb_stripWay;
    QCheckBox* cb_pStripWay;
    QComboBox* cb_stripCateg;
    QCheckBox* cb_pStripCateg;
    QLineEdit* tf_speed;
    QCheckBox* cb_pSpeed;
    QPushButton* bt_from;
    QPushButton* bt_to;
    QPushButton* bt_prev;
    QPushButton* bt_propagate;
    QPushButton* bt_next;
    QPushButton* bt_close;
    QPushButton* bt_road;
    QPushButton* bt_help;

protected:
    void readFields() override;
    void showFields() override;

private:
    void updateEnabledState();
};

// Registers the road strip dialog, a start-up form of owner opened modally on the strip given.
void addRoadStripDialog(QWidget* owner);
