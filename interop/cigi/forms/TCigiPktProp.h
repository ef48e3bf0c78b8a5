#pragma once

#include "interop/forms/NetDialogs.h"

class CigiPkt;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class RateControls;

// One CIGI packet's name, direction, once flag, sending rate, on-message, options, owner entity
// and four texts, with its ".pkt" file. A typed rate goes into the packet at once.
class TCigiPktProp : public NetItemDialog {
    Q_OBJECT
public:
    explicit TCigiPktProp(QWidget* parent = nullptr);

    QGroupBox* GroupBox2;
    QComboBox* cb_mode;
    QCheckBox* cb_Once;
    QGroupBox* gb_Send;
    QLabel* lb_Freq;
    RateControls* rate;
    QGroupBox* gb_Receive;
    QLabel* lb_OnMessage;
    QLineEdit* tf_OnMessage;
    QGroupBox* GroupBox1;
    QCheckBox* cb_trace;
    QCheckBox* cb_monitor;
    QCheckBox* cb_disabled;
    QGroupBox* GroupBox3;

    // The page the packet dialogs showed last, -1 before the first.
    static int lastPage;

protected:
    void loadOwn() override;
    bool storeOwn() override;
    bool importItem(const char* path) override;
    bool exportItem(const char* path) override;
    // The packets take fresh ids and the CIGI node is refreshed.
    void imported() override;
    NetManager& manager() const override;

private:
    void buildGeneral(FormRows& rows);
    CigiPkt& packet() const;
    void cb_modeChange();
    void cb_OnceClick();
};
