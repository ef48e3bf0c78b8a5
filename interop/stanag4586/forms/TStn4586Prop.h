#pragma once

#include <array>

#include "interop/forms/NetDialogs.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class StnMsgList;

// "STANAG 4586 Properties": the link settings of the STANAG 4586 manager, its edition with the
// edition's table and header files, the address and port; Clear All empties the manager.
// Every activation shows the stored settings; Close stores them and reloads the definition
// tables of the stored edition.
class TStn4586Prop : public NetManagerDialog {
    Q_OBJECT
public:
    explicit TStn4586Prop(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QComboBox* cb_edition;
    QPushButton* bt_clearFom;
    QCheckBox* cb_disabled;
    QLineEdit* tf_inpDir;
    QLineEdit* tf_inpMsg;
    QLineEdit* tf_inpVeh;
    QLineEdit* tf_inpCty;
    QLineEdit* tf_outDir;
    QLineEdit* tf_outMsg;
    QLineEdit* tf_outVeh;
    QLineEdit* tf_outCty;
    QLineEdit* tf_outBld;
    QLineEdit* tf_address;
    QLineEdit* tf_port;
    QPushButton* bt_close;
    QPushButton* bt_help;

protected:
    // FormShow: becomes the manager's window when it has none.
    void showEvent(QShowEvent* event) override;
    // FormActivate: the settings from the manager.
    void changeEvent(QEvent* event) override;
    void apply() override { storeSettings(); }
    void unbound() override {}

private:
    QWidget* buildInputs();
    QWidget* buildOutputs();
    QWidget* buildConnection();
    StnMsgList& manager() const;
    // The nine file boxes in the order of the record.
    std::array<QLineEdit*, 9> fileBoxes() const;
    void loadSettings();
    void storeSettings();
    // The chosen edition's folders and files; nothing without a chosen edition.
    void cb_editionChange();
    void bt_closeClick();
    void bt_clearFomClick();
};

// Registers "TStn4586Prop" as the STANAG 4586 manager's dialog, made at start-up and on demand,
// and "TStnMsgProp" as the dialog of a message.
void addStanagDialogs(QWidget* owner);
