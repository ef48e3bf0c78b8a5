#pragma once

#include <QDialog>

#include "database/MainHooks.h"
#include "editors/terrain/RoadStripEditor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// One strip of a road, one for the whole run and shown modally: its name, way, category and
// maximum speed in km/h. It steps along the strips of its road, propagates the ticked values to
// all of them, shows the point dialog on either end and the road's dialog; Close stores, the
// window's close box does not.
class TRdStripProp : public QDialog, public Form {
    Q_OBJECT
public:
    explicit TRdStripProp(QWidget* parent = nullptr);

    // The strip the next showing shows.
    void setObject(RoadStrip* strip) { editor_.setObject(strip); }
    RoadStrip* strip() const { return editor_.strip(); }
    // The strip kept, then the form shown modally; nothing when it is on show already.
    void open(RoadStrip* strip);

    // The main window closes its dialogs: the shown strip is stored first.
    void closeForm() override;
    void objectReleased() override;

    void OnActivate();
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
    void showEvent(QShowEvent* event) override;
    // Every close ends here: the strip's link is released.
    void done(int result) override;

private:
    // The controls into the editor's fields, and back.
    void readFields();
    void showFields();
    void updateEnabledState();
    // The controls read, the step or store run, the fields shown again; false when a text
    // cannot be stored.
    template <class Action>
    bool act(Action action);

    RoadStripEditor editor_{*this};
};

// Registers the road strip dialog, a start-up form of owner opened modally on the strip given.
void addRoadStripDialog(QWidget* owner);
