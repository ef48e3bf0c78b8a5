#pragma once

#include <QDialog>

#include "database/MainHooks.h"
#include "editors/terrain/RoadPointEditor.h"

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
class TRdPointProp : public QDialog, public Form {
    Q_OBJECT
public:
    explicit TRdPointProp(QWidget* parent = nullptr);

    // The point the next showing shows.
    void setObject(RoadPoint* point) { editor_.setObject(point); }
    RoadPoint* point() const { return editor_.point(); }
    // The point kept, then the form shown modally; nothing when it is on show already.
    void open(RoadPoint* point);

    // The main window closes its dialogs: the shown point is stored first.
    void closeForm() override;
    void objectReleased() override;

    void onActivate();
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
    void showEvent(QShowEvent* event) override;
    // Every close ends here: the point's link is released.
    void done(int result) override;
    // Key presses in the position fields.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controls into the editor's fields, and back.
    void readFields();
    void showFields();
    void updateEnabledState();
    // The controls read, the step or store run, the fields shown again; false when a text
    // cannot be stored.
    template <class Action>
    bool act(Action action);

    RoadPointEditor editor_{*this};
};

// Registers the road point dialog, a start-up form of owner opened modally on the point given.
void addRoadPointDialog(QWidget* owner);
