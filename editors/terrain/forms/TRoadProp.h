#pragma once

#include "database/forms/BoundDialog.h"
#include "editors/terrain/RoadEditor.h"

class ColorButton;
class FormRows;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTabWidget;

// One road of the current scenario's network, one window per road, not modal: its name,
// geometry, look, flags and strips. The road changes at OK; deleting a strip acts at once.
class TRoadProp : public BoundDialog {
    Q_OBJECT
public:
    explicit TRoadProp(QWidget* parent = nullptr);

    // Shows the window on the road; the road's own window is shown again without a fill.
    void openOn(RoadRep* road);
    RoadRep* road() const { return editor_.road(); }
    void objectReleased() override { dropObject(); }

    void onSelect();
    void bt_propClick();
    void bt_delClick();
    void cb_locationChange();
    void cb_visualChange();
    void cb_lockedClick();
    void bt_okClick();

    QTabWidget* PageCtrl;
    QLineEdit* tf_name;
    QLineEdit* tf_id;
    QLabel* lb_strips;
    QListWidget* strips;
    QPushButton* bt_prop;
    QPushButton* bt_del;
    QComboBox* cb_location;
    QLineEdit* tf_width;
    QLabel* lb_height;
    QLineEdit* tf_height;
    QLabel* lb_unitHeight;
    QComboBox* cb_lanes;
    QComboBox* cb_ways;
    QComboBox* cb_visual;
    ColorButton* bt_color;
    QSlider* tb_transp;
    QCheckBox* cb_hidden;
    QCheckBox* cb_locked;
    QPushButton* bt_ok;
    QPushButton* bt_cancel;
    QPushButton* bt_help;

protected:
    void showEvent(QShowEvent* event) override;
    bool alive() const override;
    void apply() override;
    void unbound() override;

private:
    void makeGeneralPage(FormRows& rows);
    void makeSettingsPage(FormRows& rows);
    void showFields();
    void readFields();
    void updateEnabledState();

    RoadEditor editor_;
    RoadRep* pending_ = nullptr;
};

// Registers the road dialog, one made for each road it opens on.
void addRoadDialog();
