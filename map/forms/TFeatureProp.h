#pragma once

#include <QDialog>

class Feature;
class FeatureMgr;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Features": the features of the current feature manager in drawing order; creates one by
// name (choosing its shape for zones and search patterns), deletes, moves, opens, imports and
// exports them.
class TFeatureProp : public QDialog {
    Q_OBJECT
public:
    explicit TFeatureProp(QWidget* parent = nullptr);

    // Shows the dialog modally on the current feature manager, the shape index kind chosen.
    void open(int shape);
    // Refills the list.
    void Update();

    void onActivate();
    void onSelect();
    void gb_featureClick();
    void bt_feaNewClick();
    void bt_propClick();
    void bt_delClick();
    void bt_upClick();
    void bt_downClick();
    void bt_importClick();
    void bt_exportClick();
    void bt_closeClick();
    void bt_helpClick();

    int kind = 0;
    Feature* current = nullptr;

    QGroupBox* gb_feature;
    QListWidget* lb_fea;
    QLineEdit* tf_feaName;
    QComboBox* cb_type;
    QPushButton* bt_feaNew;
    QPushButton* bt_prop;
    QPushButton* bt_del;
    QPushButton* bt_up;
    QPushButton* bt_down;
    QPushButton* bt_import;
    QPushButton* bt_export;
    QPushButton* bt_help;
    QPushButton* Button1;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A press on the group's frame is gb_featureClick.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static FeatureMgr* manager();
    // The selectable buttons on or off.
    void enableSelected(bool on);
};
