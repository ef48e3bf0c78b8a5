#pragma once

#include <QPointer>

#include <memory>
#include <vector>

#include "database/forms/BoundDialog.h"
#include "hla/federation/FedItemSettings.h"

class FedRep;
class FormRows;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TFedItemProp;

// "FedItem Property Window": one federation item's name, mode, category, rate or trigger
// event, data model, users, options, code, help and SOM entries. Modeless and on top; the
// item's window while it is open. Most edits reach the item on Apply or OK; the SOM commands,
// the category, the rate and the used-by list act at once.
class TFedProp : public BoundDialog {
    Q_OBJECT
public:
    static constexpr int kGeneralPage = 0;
    static constexpr int kSomPage = 1;
    static constexpr int kDeclarationsPage = 2;
    static constexpr int kInitializationPage = 3;
    static constexpr int kHelpPage = 4;

    explicit TFedProp(QWidget* parent = nullptr);
    ~TFedProp() override;

    // The item is going away: the dialog forgets it and closes without touching it.
    void objectReleased() override { dropObject(); }
    // The SOM groups' widths and places for a page control of that width.
    struct SomLayout {
        int groupWidth;
        int addLeft;
        int availableLeft;
    };
    static SomLayout somLayout(int pageWidth);
    // The least page width whose SOM groups are groupWidth wide.
    static int minimumPageWidth(int groupWidth);

    // For the member code dialogs opened from the SOM page: the selected-entries tree built
    // again, and a closing dialog dropped from the list.
    void rebuildSelected();
    void forgetMemberDialog(const TFedItemProp* dialog);

    QTabWidget* PageCtrl;
    // General
    QLineEdit* tf_name;
    QComboBox* cb_mode;
    QComboBox* cb_categ;
    QGroupBox* gb_Mode;
    QLabel* lb_Freq;
    QComboBox* cb_Freq;
    QCheckBox* cb_fixedFreq;
    QLabel* lb_OnEvent;
    QLineEdit* tf_OnEvent;
    QComboBox* cb_dmod_list;
    QPushButton* bt_dmProp;
    QGroupBox* gb_usedby;
    QListWidget* cl_entList;
    QPushButton* bt_entAdd;
    QPushButton* bt_entDel;
    QCheckBox* cb_hdl_rt;
    QCheckBox* cb_disabled;
    QCheckBox* cb_trace;
    QPushButton* bt_import;
    QPushButton* bt_export;
    // SOM
    QGroupBox* gb_selected;
    QTreeWidget* tv_selected;
    QPushButton* pb_del;
    QPushButton* pb_prop;
    QPushButton* bt_merge;
    QPushButton* bt_up;
    QPushButton* bt_down;
    QPushButton* pb_add;
    QGroupBox* gb_available;
    QTreeWidget* tv_available;
    QCheckBox* cb_excludesys;
    // Code and help
    TExtendEdit* VarDef;
    TExtendEdit* InitCode;
    TExtendEdit* HelpDef;

    QPushButton* btn_ok;
    QPushButton* btn_Apply;
    QPushButton* btn_cancel;
    QPushButton* btn_help;

protected:
    // FormShow: becomes the item's window and fills the controls when it has none; shown again
    // while linked, the controls stay as they are.
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Wide enough, once the captions have their style, for the SOM groups to show their buttons
    // whole: the page shares its width between them.
    void keepSomButtonsWhole();
    void keyPressEvent(QKeyEvent* event) override;
    bool alive() const override;
    void apply() override;
    void unbound() override;

private:
    QWidget* generalPage(FormRows& rows);
    QWidget* somPage(FormRows& rows);
    void connectControls();
    void connectSomPage();

    // The controls from the item, and the item from the controls.
    void loadControls();
    FedItemSettings::Fields controls() const;

    void btn_okClick();
    void btn_ApplyClick();
    void cb_modeChange(bool byUser);
    void cb_FreqChange();
    void cb_fixedFreqClick();
    void cb_disabledClick();
    void cb_categChange();
    void bt_dmPropClick();
    void bt_entAddClick();
    void bt_entDelClick();
    void cl_entListClickCheck();
    void bt_importClick();
    void bt_exportClick();
    void fillUsedBy();
    void fillDataModels();
    void PageCtrlChange(int page);

    // The SOM page.
    void buildAvailable();
    void buildSelected();
    void onSelectSelect();
    void onAvailSelect();
    void pb_propClick();
    void change_txt(QTreeWidgetItem* node);
    // Runs a SOM command on the node chosen in a tree; a change reloads the controls.
    void somCommand(QTreeWidget* tree, const std::vector<SomNode>& nodes,
                    bool (FedItemSettings::*command)(const SomNode&));
    const SomNode* chosen(QTreeWidget* tree, const std::vector<SomNode>& nodes) const;
    // The member dialogs whose entries went away close.
    void entriesChanged();
    void fillTree(QTreeWidget* tree, const std::vector<SomNode>& nodes, bool editable);

    FedRep* item_ = nullptr;
    std::unique_ptr<FedItemSettings> settings_;
    std::vector<SomNode> availableNodes_;
    std::vector<SomNode> selectedNodes_;
    int currentEntryId_ = 0;
    bool filling_ = false;
    int lastPage_ = -1;
    std::vector<QPointer<TFedItemProp>> memberDialogs_;
};

// Registers "TFedProp" as the dialog of a federation item.
void addFedItemDialog();
