#pragma once

// The add-on lists of the feature and sprite plug-ins: one family a tab, each entry with its
// enabled box; the user's own entries are added, changed and removed here. The dialog edits its
// own copy of both families, read afresh each time it shows, and writes both back on Save.

#include <QDialog>

#include <vector>

#include "plugins/AddOnList.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabBar;

class TExtraConfig : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFeaturesTab = 0;
    static constexpr int kSpritesTab = 1;
    static constexpr int kFeaturesHelp = 3806;
    static constexpr int kSpritesHelp = 9721;

    explicit TExtraConfig(QWidget* parent = nullptr);

    // The shown family's copy.
    std::vector<AddOnCfg>& shownList();

    QTabBar* Tab;
    QListWidget* cl_list;
    QPushButton* bt_add;
    QPushButton* bt_del;
    QPushButton* pb_upd;
    QGroupBox* GroupBox1;
    QLineEdit* tf_str;
    QLineEdit* tf_dll;
    QLineEdit* tf_lib;
    QLineEdit* tf_inc;
    QPushButton* btn_OK;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Current {
        int family = -1;  // a tab index, -1 none
        int index = -1;
    };

    std::vector<AddOnCfg>& listOf(int family);
    AddOnCfg* currentEntry();
    void refill();
    void bt_addClick();
    void tf_strChange();
    void cl_listClick();
    void cl_listClickCheck(QListWidgetItem* item);
    void pb_updClick();
    void bt_delClick();
    void TabChange(int index);
    void btn_OKClick();
    // The four fields into the entry; false, with a message, when one is empty or does not fit.
    bool takeFields(AddOnCfg& entry) const;

    std::vector<AddOnCfg> features_;
    std::vector<AddOnCfg> sprites_;
    Current current_;
    int changes_ = 0;
    int pendingEdits_ = 0;
    bool refilling_ = false;
};

// The dialog as the start-up form "TExtraConfig" of the owner.
void addAddOnConfigDialog(QWidget* owner);
// Shows the dialog modally on the tab, unless it is shown already.
void openAddOnConfig(int tab);
