#pragma once

#include "interop/forms/NetDialogs.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class RateControls;
class SocketRep;

// "Socket Property Window": one LAN socket's name, protocol, direction, port, address,
// configuration file, cast, flags, owner entity, send or listen rate, sending event and its
// four texts, with its ".skt" file. A typed rate goes into the socket at once; OK and Apply
// check every field before anything is stored.
class TSocketProp : public NetItemDialog {
    Q_OBJECT
public:
    explicit TSocketProp(QWidget* parent = nullptr);

    QGroupBox* GroupBox2;
    QComboBox* cb_type;
    QComboBox* cb_mode;
    QLineEdit* tf_port;
    QLineEdit* tf_ip;
    QToolButton* BitBtn1;
    QLineEdit* tf_config;
    QToolButton* bt_openSrc;
    QGroupBox* gb_Send;
    QLabel* lb_SFreq;
    RateControls* sendRate;
    QLabel* lb_OnEvent;
    QLineEdit* tf_OnEvent;
    QGroupBox* gb_Recv;
    QLabel* lb_RFreq;
    RateControls* receiveRate;
    QCheckBox* cb_MData;
    QGroupBox* GroupBox1;
    QComboBox* cb_cast;
    QCheckBox* cb_disabled;
    QCheckBox* cb_trace;
    QCheckBox* cb_monitor;
    QGroupBox* GroupBox3;

    // The page the socket dialogs showed last, -1 before the first.
    static int lastPage;

protected:
    void loadOwn() override;
    bool storeOwn() override;
    bool importItem(const char* path) override;
    bool exportItem(const char* path) override;
    // The outcome told in a window titled "Exporter".
    void exportClicked() override;
    NetManager& manager() const override;

private:
    void buildSettings(FormRows& rows);
    void buildRates(FormRows& rows);
    void buildOptions(FormRows& rows);
    SocketRep& socket() const;
    // The first refusal of the controls, null when they can be stored.
    const char* refusal(int mode, long long& port) const;
    void cb_modeChange();
    void cb_typeChange();
    void onEventChange();
    void bt_openSrcClick();
};

// Registers "TSocketProp" as the dialog of a socket.
void addSocketDialog();
