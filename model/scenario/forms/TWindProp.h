#pragma once

#include <QDialog>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TExtendEdit;
class WindRep;

// The fields both pages have, the area's named with an A and the tube's with a T.
struct WindPageFields {
    QLineEdit* name;
    QLineEdit* top;
    QLineEdit* base;
    QLineEdit* vertSampling;
    QLineEdit* force;
    QLineEdit* orientation;
    QLineEdit* temperature;
    QLineEdit* pressure;
    QCheckBox* hideAtRuntime;
    QCheckBox* hideAtDesign;
    QCheckBox* locked;
};

// The properties of one wind area or tube, shown modally: values in knots, degrees, hPa and km,
// kept in m/s, radians, Pa and m. Create, Resample, Clear, Delete and Import act on the object at
// once; OK needs at least one cell.
class TWindProp : public QDialog {
    Q_OBJECT
public:
    explicit TWindProp(QWidget* parent = nullptr);

    // The object the next show edits.
    void setObject(WindRep* wind) { wind_ = wind; }
    // 1 after OK, 0 after Cancel or a refused OK.
    int result = 0;

    void bt_okClick();
    void bt_cancelClick();
    void bt_createClick();
    void bt_clearClick();
    void bt_deleteClick();
    void bt_resampleAreaClick();
    void bt_resampleTubeClick();
    void bt_importClick();
    void bt_editAreaCellsClick();
    void bt_editTubeCellsClick();

    QTabWidget* PageCtrl;
    WindPageFields area;
    WindPageFields tube;
    QLabel* lb_size;
    QLabel* lb_cells;
    QLabel* lb_area;
    QLineEdit* tf_hspl;
    QCheckBox* cb_Agrid;
    QPushButton* bt_create;
    QPushButton* bt_clear;
    QPushButton* bt_delete;
    QPushButton* bt_resampleArea;
    QPushButton* bt_import;
    QPushButton* bt_editAreaCells;
    QLabel* lb_lat;
    QLabel* lb_lon;
    QLineEdit* tf_Tsize;
    QPushButton* bt_resampleTube;
    QPushButton* bt_editTubeCells;
    TExtendEdit* HelpDef;
    QPushButton* bt_ok;
    QPushButton* bt_cancel;
    QPushButton* bt_help;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int code) override;

private:
    bool isArea() const;
    WindPageFields& page() { return isArea() ? area : tube; }
    void fromObject();
    void toObject();
    // The building's answer told as the dialog does; then the fields again.
    void build();
    void repaint();
    // The column window on the object's picked column, from the page of its kind.
    void editCells(bool areaPage);
    // Asks the question; true on Yes.
    static bool confirm(const char* question);

    WindRep* wind_ = nullptr;
};

// Registers the wind dialog (a start-up form of owner) and the column window, and has the wind
// tools open the dialog.
void addWindDialogs(QWidget* owner);
