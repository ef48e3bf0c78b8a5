#pragma once

#include <QPointer>

#include <memory>

#include "database/forms/BoundDialog.h"
#include "hla/federation/FedItemCode.h"

class FedRep;
class FormRows;
class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;
class SomEntry;
class TFedProp;

// "FedItem Member Code": the user code, data type and flags of one SOM entry of a federation
// item, with the wizards that write ready-made code. Modeless and on top; the window of the
// entry it is shown for, which stays its link when the name box switches it to a sibling.
class TFedItemProp : public BoundDialog {
    Q_OBJECT
public:
    static constexpr int kRegisterPage = 0;
    static constexpr int kRuntimePage = 1;
    static constexpr int kParametersPage = 2;
    static constexpr int kHelpPage = 3;
    static constexpr int kCodePage = 0;
    static constexpr int kDiscoverPage = 1;
    static constexpr int kRemovePage = 2;
    static constexpr int kGuiPage = 3;

    explicit TFedItemProp(QWidget* parent = nullptr);
    ~TFedItemProp() override;

    // The owner dialog (null for none), the item and the entry, kept without showing. A dialog
    // already linked keeps what it edits, and its owner unless it is given one.
    void setObject(TFedProp* owner, FedRep* item, SomEntry* entry);
    // The owner closes: the dialog forgets it when it is that one.
    void forgetOwner(const TFedProp* owner);
    // The entry goes away: the dialog forgets it and closes without touching it.
    void objectReleased() override { dropObject(); }
    // The entries of the item changed: a dialog whose edited entry is gone closes.
    void entriesChanged();
    const FedItemCode* code() const { return code_.get(); }

    QComboBox* cb_dparent;
    QComboBox* cb_dtype;
    QComboBox* cb_dname;
    QCheckBox* cb_enabled;
    QCheckBox* cb_spy;
    QTabWidget* PageCtrl;
    QTabWidget* CodeCtrl;
    QTabWidget* HelpCtrl;
    TExtendEdit* RegDef;
    TExtendEdit* CodeDef;
    TExtendEdit* DcvrDef;
    TExtendEdit* RemvDef;
    TExtendEdit* UserVal;
    TExtendEdit* PubDef;
    TExtendEdit* VarDef;
    TExtendEdit* HelpDef;
    QPushButton* bt_codeWizard;
    QPushButton* bt_discoverWizard;
    QCheckBox* cb_uvAuto;
    QPushButton* btn_Ok;
    QPushButton* btn_Apply;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;

protected:
    // FormShow: links the dialog to its entry and fills the controls when the entry has no
    // window; shown again while linked, the controls stay as they are.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Linked to its entry, which is still the item's.
    bool alive() const override;
    void apply() override;
    // FormClose: the owner rebuilds its tree after a change ...
    void done(int result) override;
    // ... and forgets the dialog.
    void unbound() override;

private:
    QWidget* controlBar(FormRows& rows);
    void buildPages(FormRows& rows);
    void connectControls();
    TExtendEdit* codeEditor(int section) const;

    void loadControls(bool names);
    FedItemCode::Fields controls() const;
    void showPages();

    void btn_OkClick();
    void btn_ApplyClick();
    void pageChange();
    void CodeCtrlChange();
    void HelpCtrlChange();
    void DcvrDefKeyPress();
    void cb_enabledClick();
    void cb_uvAutoClick();
    void cb_dnameChange();
    void bt_codeWizardClick();
    void bt_discoverWizardClick();
    void activate();

    QPointer<TFedProp> owner_;
    FedRep* item_ = nullptr;
    SomEntry* shownFor_ = nullptr;  // the entry given, until the show links it
    int linkedId_ = 0;
    std::unique_ptr<FedItemCode> code_;
};

// Registers "TFedItemProp" as the dialog of a SOM entry.
void addFedItemCodeDialog();
