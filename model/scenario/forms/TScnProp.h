#pragma once

#include <ctime>

#include "database/forms/BoundDialog.h"

class ColorButton;
class EntRep;
class FormRows;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSlider;
class QTabWidget;
class QToolButton;
class ReactionPage;
class ScnRep;
class TExtendEdit;

// The property dialog of the workspace's current scenario, one for the whole run: its name,
// run options, display flags and lock, its entities and catalog, its code, description,
// reference time, commands, callbacks and facts.
class TScnProp : public BoundDialog {
    Q_OBJECT
public:
    explicit TScnProp(QWidget* parent = nullptr);

    // The page shown last; -1 before the first.
    static int lastPage;

    ScnRep* scenario() const { return isBound() ? scenario_ : nullptr; }
    void fill();
    void apply() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool alive() const override;
    void unbound() override;

private:
    // The frame and the General, Code and Description pages (TScnProp.cpp).
    void buildGeneral(FormRows& rows);
    void buildCode(FormRows& rows);
    void buildDescription(FormRows& rows);
    void fillGeneral();
    void storeGeneral();
    void btn_OKClick();
    void btn_ApplyClick();
    void btn_CancelClick();
    void pageChange();
    void CodeCtrlChange();
    void cb_DefaultClick();
    void cb_lockedClick();
    void bt_makeTemplateClick();
    void bt_importClick();
    void bt_exportClick();
    void repaintViews();
    // Orbits follow the reference date.
    void computeOrbits();

    // The Entities page (TScnPropEntities.cpp).
    void buildEntities(FormRows& rows);
    void buildFilters(FormRows& rows, QWidget* filters);
    void fillEntities();
    // The entity of a row, looked up again by its id in its scenario; null when it is gone.
    EntRep* entityOf(const QListWidgetItem* row) const;
    void SelectEnt();
    void SelectDbEnt();
    void SelectTmpl();
    // Unselects the scenario's entities; the buttons of a selection handler.
    void startSelection(std::initializer_list<QPushButton*> enabled, std::initializer_list<QPushButton*> disabled,
                        std::initializer_list<QListWidget*> cleared);
    // False, with the warning shown, while the simulation runs.
    bool allowedNow();
    // The scenario's node and the unsaved mark, then the main window's refresh.
    void markChanged();
    void pb_EntAddClick();
    void pb_AddEntClick();
    void pb_addCatClick();
    void pb_EntPropClick();
    void pb_EntDelClick();
    void pb_CatDelClick();
    void pb_MkTmplClick();
    void ga_symbTypeChange();
    void ga_applyClick();

    // The reference time group (TScnPropTime.cpp).
    void buildTime(FormRows& rows, QGroupBox* group);
    void fillTime();
    // False, with the typed year shown as stored, for a year the record cannot take.
    bool yearAccepted();
    void storeTime();
    void resetTime();
    void restoreTime();
    void cb_enableRefTimeClick();
    void cb_wallClockClick(bool byUser);
    void cb_utcClockClick();
    void bt_setDateClick();
    void bt_setJulianClick();
    void tf_timeChange();
    void cb_timeOffUnitChange();
    void tb_timeOffScaleChange();
    void showDate();
    // After the record changed: the scenario, the globe, the orbits and the views follow.
    void followDate();

    ScnRep* scenario_ = nullptr;
    int selectedCount = 0;
    bool previewed = false;
    bool busy = false;
    std::time_t savedTime = 0;
    std::time_t workingTime = 0;

    QTabWidget* PageCtrl;
    QWidget* tb_general;
    QWidget* tab_entities;
    QWidget* tab_code;
    QWidget* tab_reactions;
    QWidget* tab_description;
    QPushButton* btn_OK;
    QPushButton* btn_Apply;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;

    QLineEdit* tf_ScnName;
    QLineEdit* tf_ScnDb;
    QLineEdit* tf_ClassName;
    QToolButton* bt_changeClass;
    QCheckBox* cb_Default;
    QCheckBox* cb_Standalone;
    QCheckBox* cb_MuteSharedMem;
    QCheckBox* displayBoxes[9];
    QCheckBox* cb_locked;
    QPushButton* bt_makeTemplate;
    QPushButton* bt_scnImport;
    QPushButton* bt_scnExport;

    QCheckBox* cb_enableRefTime;
    QLineEdit* tf_year;
    QComboBox* cb_month;
    QComboBox* cb_day;
    QLabel* lb_time;
    QLineEdit* tf_time;
    QToolButton* bt_setDate;
    QCheckBox* cb_wallClock;
    QCheckBox* cb_utcClock;
    QCheckBox* cb_startAtTime;
    QLabel* lb_timeOffValue;
    QLineEdit* tf_timeOffValue;
    QComboBox* cb_timeOffUnit;
    QSlider* tb_timeOffScale;
    QLabel* lb_julian;
    QLineEdit* tf_julian;
    QToolButton* bt_setJulian;

    QGroupBox* gb_entlist;
    QListWidget* lb_EntityList;
    QPushButton* pb_EntAdd;
    QPushButton* pb_EntDel;
    QPushButton* pb_EntProp;
    QPushButton* pb_MkTmpl;
    QGroupBox* gb_dbEntList;
    QListWidget* lb_dbEntList;
    QPushButton* pb_dbEntProp;
    QPushButton* pb_addEnt;
    QGroupBox* gb_CatalogList;
    QListWidget* lb_CatalogList;
    QPushButton* pb_CatDel;
    QPushButton* pb_CatProp;
    QPushButton* pb_addCat;
    QCheckBox* ga_dname;
    QCheckBox* ga_dheading;
    QCheckBox* ga_symChange;
    QComboBox* ga_symbType;
    QLabel* lb_symbValue;
    QComboBox* cb_symbValue;
    QCheckBox* ga_colChange;
    ColorButton* ga_colButton;
    QPushButton* ga_apply;
    QCheckBox* cb_sample;
    QLineEdit* tf_cent;
    QCheckBox* cb_clogk;
    QCheckBox* cb_cknow;
    QCheckBox* cb_cmodl;
    QLabel* lb_ebitmap;
    QLineEdit* tf_ebitmap;
    QToolButton* bt_changeBitmap;

    QTabWidget* CodeCtrl;
    TExtendEdit* InitCode;
    TExtendEdit* SrcCode;
    TExtendEdit* SimDisplay;
    TExtendEdit* HelpDef;
    ReactionPage* reaction;
};
