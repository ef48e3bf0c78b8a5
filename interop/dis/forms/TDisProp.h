#pragma once

#include "interop/forms/NetDialogs.h"

class PduList;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

// "DIS Settings": the site id, the application id and the disabled flag of the open database's
// DIS manager. One dialog at a time, the manager's window while it is open; its fields are
// filled again whenever it becomes active.
class TDisProp : public NetManagerDialog {
    Q_OBJECT
public:
    explicit TDisProp(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QGroupBox* GroupBox7;
    QLineEdit* tf_siteId;
    QLineEdit* tf_appId;
    QLabel* lb_notSaved;
    QCheckBox* cb_DisDisabled;
    QPushButton* bt_ok;
    QPushButton* bt_cancel;
    QPushButton* bt_help;

protected:
    // FormShow: becomes the manager's window when it has none.
    void showEvent(QShowEvent* event) override;
    // FormActivate: the fields from the manager.
    void changeEvent(QEvent* event) override;
    void apply() override;
    void unbound() override {}

private:
    void loadFields();
    void bt_okClick();

    PduList& manager() const;
};

// Registers "TDisProp" as the dialog of the DIS manager.
void addDisDialog();
