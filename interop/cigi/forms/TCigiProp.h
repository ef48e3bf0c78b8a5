#pragma once

#include <array>

#include "interop/forms/NetDialogs.h"

class CigiList;
struct CodeText;
class FormRows;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TExtendEdit;

// "CIGI Settings": the image-generator link of the CIGI manager (address, ports, service,
// terrain id, mode, version, smoothing), its disabled flag and its five code sections, with the
// whole manager's ".cigi" file. One dialog at a time, the manager's window while it is open.
class TCigiProp : public NetManagerDialog {
    Q_OBJECT
public:
    explicit TCigiProp(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QGroupBox* GroupBox7;
    QLineEdit* tf_h2ig;
    QLineEdit* tf_ig2h;
    QLineEdit* tf_igIp;
    QToolButton* BitBtn1;
    QComboBox* cb_service;
    QGroupBox* sGroupBox1;
    QLineEdit* tf_terrain;
    QComboBox* cb_mode;
    QComboBox* cb_version;
    QComboBox* cb_smoothing;
    QCheckBox* cb_disabled;
    QPushButton* bt_import;
    QPushButton* bt_export;
    // In the order of the manager's sections: includes, declarations, initialization, runtime,
    // IG control.
    TExtendEdit* IncDef;
    TExtendEdit* VarDef;
    TExtendEdit* InitCode;
    TExtendEdit* RunCode;
    TExtendEdit* IgCtrl;
    QPushButton* bt_ok;
    QPushButton* bt_help;
    QPushButton* bt_cancel;

protected:
    // FormShow: becomes the manager's window and loads it, unless it has one.
    void showEvent(QShowEvent* event) override;
    void apply() override { storeSettings(); }
    void unbound() override {}

private:
    void buildGeneral(FormRows& rows);
    CigiList& manager() const;
    std::array<TExtendEdit*, 5> editors() const { return {IncDef, VarDef, InitCode, RunCode, IgCtrl}; }
    // The editors over the manager's sections in their order, with their default texts.
    std::array<CodeText, 5> codeTexts() const;
    void loadSettings();
    // Stores the controls; false, the message shown and nothing stored, for a refused number.
    bool storeSettings();
    void bt_importClick();
    void bt_exportClick();
};

// Registers "TCigiProp", the CIGI settings of the main window, and "TCigiPktProp".
void addCigiDialogs(QWidget* owner);
