#pragma once

#include <QDialog>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// Fills an area of the map with clones of the entities selected in the current scenario: a
// segment, a rectangle or a circle drawn on the map, or a special zone of the scenario. One form,
// made at start-up. While the area is drawn the map pick carries the dialog's request; the area
// itself is kept here.
class TPopulateProp : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRequester = 944;
    static constexpr int kHelpContext = 3776;
    static constexpr int kZoneNameLength = 79;
    enum Shape { kSegment, kRectangle, kCircle, kSpecialZone };
    enum State { kIdle, kShapeChosen, kDrawing, kAreaReady };

    explicit TPopulateProp(QWidget* parent = nullptr);

    // The main window's Populate command: a fresh request, "Rectangle" chosen, the dialog shown.
    void openArea();
    // The map's release of the area drawing: the area taken from the pick, the dialog shown again.
    void onMapPick();

    void activate();
    void cb_shapeChange();
    void bt_defshapeClick();
    void bt_findxzoneClick();
    void bt_doneClick();
    void bt_cancelClick();
    void bt_helpClick();
    void tf_tpopMouseLeave();

    int state = kIdle;
    int target = 0;
    int shape = kRectangle;
    std::string zoneName;
    // Map-pane pixels: segment start, rectangle corner or circle centre; the segment end or the
    // opposite corner, or in x the circle's radius.
    float ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f;

    QLabel* Label1;
    QListWidget* lb_slctent;
    QLabel* lb_nbent;
    QLabel* Label2;
    QLineEdit* tf_tpop;
    QComboBox* cb_shape;
    QPushButton* bt_defshape;
    QLineEdit* tf_xzone;
    QPushButton* bt_findxzone;
    QPushButton* bt_done;
    QPushButton* bt_cancel;
    QPushButton* bt_help;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearRequest();
    void readTarget();
    void refresh();
};
