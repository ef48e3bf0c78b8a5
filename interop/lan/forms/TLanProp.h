#pragma once

#include "interop/forms/NetDialogs.h"

class FormRows;
class QCheckBox;
class QGridLayout;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;
class SocketList;
class SocketRep;
class TExtendEdit;

// "Socket Network Setting": the LAN manager's settings and message declarations, its emitters
// and receivers (opened, deleted one or all), their positions reverted, and the ".lan" package.
// One dialog at a time, the manager's window while it is open. A socket acted on is looked up
// in the manager first: one deleted elsewhere is not touched.
class TLanProp : public NetManagerDialog {
    Q_OBJECT
public:
    explicit TLanProp(QWidget* parent = nullptr);

    QTabWidget* SktPages;
    QWidget* TabSheet6;
    QWidget* TabSheet3;
    QListWidget* lb_emitters;
    QToolButton* bt_emitterProp;
    QToolButton* bt_emitterDel;
    QPushButton* bt_delAllEmitters;
    QListWidget* lb_receivers;
    QToolButton* bt_receiverProp;
    QToolButton* bt_receiverDel;
    QPushButton* bt_delAllReceivers;
    QGroupBox* GroupBox4;
    QCheckBox* cb_disabled;
    QCheckBox* cb_pragmaPack;
    QPushButton* bt_revertAll;
    QPushButton* bt_SktImport;
    QPushButton* bt_SktExport;
    QGroupBox* GroupBox1;
    QComboBox* cb_sockConn;
    QLineEdit* tf_sourceId;
    QCheckBox* cb_filterOut;
    TExtendEdit* SckDeclare;
    QPushButton* btn_ok;
    QPushButton* btn_Apply;
    QPushButton* btn_cancel;
    QPushButton* btn_help;

protected:
    // FormShow: becomes the manager's window and loads it, unless it has one.
    void showEvent(QShowEvent* event) override;
    // onActivate: the declarations' code-insight class.
    void changeEvent(QEvent* event) override;
    void apply() override { storeFields(); }
    void unbound() override { selectedId_ = -1; }

private:
    // One side of the sockets: its list and buttons.
    struct Side {
        QListWidget* list;
        QToolButton* properties;
        QToolButton* remove;
        const char* question;
        const char* removeAll;
    };

    void buildSockets(FormRows& rows, QGridLayout* page);
    void buildSettings(FormRows& rows, QGridLayout* page);
    SocketList& manager() const;
    Side side(int mode) const;
    void loadFields();
    // The settings stored; false, the message shown and nothing stored, for a refused source id.
    bool storeFields();
    void fill(int mode, bool disableButtons);
    // The selected socket while the manager holds it; else null.
    SocketRep* selected() const;
    void listClick(int mode);
    void propertiesClick();
    void deleteClick(int mode);
    void deleteAllClick(int mode);
    void forgetSelection();
    void bt_SktImportClick();
    void bt_SktExportClick();
    void btn_okClick();
    void btn_ApplyClick();

    int selectedId_ = -1;
};

// Registers "TLanProp" as the dialog of the LAN manager.
void addLanDialog();
