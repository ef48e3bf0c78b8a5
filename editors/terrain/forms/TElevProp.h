#pragma once

#include <QDialog>

#include <functional>

#include "editors/terrain/ElevEditor.h"
#include "editors/terrain/forms/FormActivation.h"

class ColorButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTabBar;
class QTabWidget;
class QToolButton;

// The colours of the current scenario's elevation layer, one dialog for the whole run: the
// submarine and terrain ramps edited layer by layer or coloured automatically, undone by Cancel,
// a hill or a cavity raised at a point picked on the map, and the layer saved as ".elev".
class TElevProp : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPickRequester = 1032;

    explicit TElevProp(QWidget* parent = nullptr);

    // The answer to the map pick: the last mouse position becomes the effect's centre and the
    // form comes back.
    void positionPicked();
    const ElevEditor& editor() const { return editor_; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void done(int result) override;

private:
    void makeGeneralPage(class FormRows& rows);
    void showFields();
    void readFields();
    // A handler's step on the fields as typed, the outcome shown.
    void run(const std::function<void()>& step);
    void onActivate();
    void sb_xymanualClick();
    void btn_SaveClick();

    ElevEditor editor_;
    FormActivation activation_;

    QTabWidget* PageControl1;
    QListWidget* lb_elev;
    QScrollBar* sb_varElev;
    QTabBar* ts_lySelect;
    QPushButton* bt_update;
    QLineEdit* tf_alt;
    ColorButton* bt_color;
    QPushButton* bt_newLayer;
    QPushButton* bt_delLayer;
    QLineEdit* tf_minAlt;
    QLineEdit* tf_maxAlt;
    QPushButton* bt_wizard;
    QComboBox* cb_seType;
    QLineEdit* tf_seAlt;
    QLineEdit* tf_seArea;
    QToolButton* sb_xymanual;
    QLabel* lb_seLat;
    QLabel* lb_seLon;
    QPushButton* bt_seApply;
    QPushButton* bt_ok;
    QPushButton* btn_Save;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;
};

// The elevation and hill-shading dialogs become start-up forms of the owner.
void addElevDialogs(QWidget* owner);
