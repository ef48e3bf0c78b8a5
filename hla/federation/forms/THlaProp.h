#pragma once

#include "database/forms/BoundDialog.h"
#include "hla/federation/HlaSettings.h"

class FedList;
class FileEdit;
class FormRows;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class TExtendEdit;

// "HLA Network Settings": the federation-level settings of the open database's HLA manager.
// Modeless and on top; one at a time, the manager's window while it is open. Most edits reach
// the manager on Apply or OK; the RTI choice, the rate, the FOM file and the commands act at
// once.
class THlaProp : public BoundDialog {
    Q_OBJECT
public:
    explicit THlaProp(QWidget* parent = nullptr);

    // The main window closing its dialogs: as Cancel, so that no check or reminder stops a
    // build, a launch or the database closing.
    void closeForm() override;

    QTabWidget* HlaPages;
    QTabWidget* RtiPages;
    // Properties
    QCheckBox* cb_HlaDisabled;
    QLineEdit* tf_fomName;
    FileEdit* tf_fomFile;
    QCheckBox* cb_nopath;
    QLineEdit* tf_fedName;
    QCheckBox* cb_force_ccg;
    QPushButton* bt_HlaImport;
    QPushButton* bt_HlaExport;
    QPushButton* bt_clearFom;
    QPushButton* bt_reloadFOM;
    // RTI: General
    QComboBox* cb_rti;
    QLineEdit* tf_rti_cpp;
    QLineEdit* tf_rti_inc_path;
    QLineEdit* tf_rti_lib;
    QLineEdit* tf_rti_lib_path;
    QLineEdit* tf_rti_options;
    FileEdit* tf_rtiDec;
    FileEdit* tf_rtiMet;
    // RTI: Services
    QCheckBox* cb_RtiTimeRegulating;
    QCheckBox* cb_RtiTimeConstrained;
    QCheckBox* cb_RtiAsynchronous;
    QLabel* lb_RtiLookAhead;
    QLineEdit* tf_RtiLookAhead;
    QCheckBox* cb_syncOn;
    QLabel* lb_syncNumFed;
    QLineEdit* tf_syncNumFed;
    QLabel* lb_syncStart;
    QLineEdit* tf_syncStart;
    QRadioButton* cb_syncMaster;
    QRadioButton* cb_syncSlave;
    QCheckBox* cb_allowRegions;
    // RTI: Tuning
    QLineEdit* tf_crcIP;
    QPushButton* bt_getIP;
    QLineEdit* tf_crcPort;
    QCheckBox* cb_trace;
    QCheckBox* cb_reqUpdD;
    QComboBox* cb_fedCall;
    QComboBox* cb_rtmCall;
    QComboBox* cb_Freq;
    QCheckBox* cb_fixedFreq;
    QLineEdit* tf_tkMin;
    QLineEdit* tf_tkMax;
    // The code pages, Definitions first, and the placements of all but Definitions.
    TExtendEdit* editors[HlaSettings::kCodeSections];
    QComboBox* placements[HlaSettings::kPlacements];
    QLabel* infoLabels[HlaSettings::kCodeSections + 1];

    QPushButton* btn_ok;
    QPushButton* btn_Apply;
    QPushButton* btn_cancel;
    QPushButton* btn_help;

protected:
    // FormShow: becomes the manager's window and fills the controls when it has none; shown
    // again while linked, the controls stay as they are.
    void showEvent(QShowEvent* event) override;
    bool alive() const override;
    void apply() override { store(); }
    void unbound() override {}

private:
    QWidget* propertiesPage(FormRows& rows);
    QWidget* generalPage(FormRows& rows);
    QWidget* servicesPage(FormRows& rows);
    QWidget* tuningPage(FormRows& rows);
    QWidget* codePage(FormRows& rows, int section);
    void connectControls();

    // The controls from the manager, and the manager from the controls.
    void loadControls();
    void fill(const HlaSettings::Fields& fields);
    HlaSettings::Fields controls() const;
    void showRti(const HlaSettings::Fields& fields);
    void showFom();
    // Apply, then the tuning check: whether it all passed.
    bool store();
    void updateEnabledState();

    void btn_okClick();
    void btn_ApplyClick();
    void cb_rtiChange(int item);
    void cb_fixedFreqClick();
    void cb_FreqChange(const QString& text);
    void tf_fomFileAfterDialog();
    void ambassadorAfterDialog(bool header);
    void bt_clearFomClick();
    void bt_HlaImportClick();
    void bt_HlaExportClick();

    FedList& manager() const;
    HlaSettings settings() const { return HlaSettings(manager()); }
};

// Registers "THlaProp" as the dialog of the HLA manager.
void addHlaDialog();
