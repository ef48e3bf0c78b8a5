#pragma once

#include <string>

#include "interop/forms/NetDialogs.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;
class RateControls;
class StnMsg;

// "Message Property Window": one STANAG 4586 message's name, mode, rate or trigger event, the
// event a receiver raises, its Disabled and Trace flags and four texts, with its ".4586e" or
// ".4586r" file; it shows the definition's fields and opens the definition. A rate picked
// goes into the message at once; OK and Apply store, then refuse an emitter with neither a
// rate nor an event. Import and Export are bt_SktImport and bt_SktExport, named bt_import and
// bt_export.
class TStnMsgProp : public NetItemDialog {
    Q_OBJECT
public:
    explicit TStnMsgProp(QWidget* parent = nullptr);

    QGroupBox* gb_settings;
    QComboBox* cb_mode;
    QGroupBox* gb_Mode;
    QLabel* lb_Freq;
    RateControls* rate;
    QLabel* lb_OnEvent;
    QLineEdit* tf_OnEvent;
    QGroupBox* gb_options;
    QCheckBox* cb_disabled;
    QCheckBox* cb_trace;
    QGroupBox* gb_variables;
    QListWidget* lb_varList;
    QLineEdit* tf_def;
    QToolButton* bt_def;

    // The page the message dialogs showed last, -1 before the first.
    static int lastPage;

protected:
    void loadOwn() override;
    bool storeOwn() override;
    bool checked() override;
    // "<name> <lb_properties> (<message type>)", -1 without a definition.
    void showTitle() override;
    std::string contextClass() const override;
    const char* exchangeFilter() const override;
    bool importItem(const char* path) override;
    bool exportItem(const char* path) override;
    // The messages take fresh ids, the scenario's links are mended, the tree node refilled.
    void imported() override;
    NetManager& manager() const override;

private:
    void buildGeneral(FormRows& rows);
    StnMsg& message() const;
    // The item typed or picked; the stored mode while the text names neither.
    int chosenMode() const;
    // byUser: a receiver chosen by the user takes the message's name as its event when empty.
    void cb_modeChange(bool byUser);
    void cb_FreqChange();
    void bt_defClick();
};

// Registers "TStnMsgProp" as the dialog of a STANAG 4586 message.
void addStanagMessageDialog();
