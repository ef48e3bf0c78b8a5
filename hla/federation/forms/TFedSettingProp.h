#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "database/MainHooks.h"
#include "hla/federation/FedSettings.h"

class BaseObj;
class CIntfcItem;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;
class UsrInterface;

// "FedObject Runtime Setting": the runtime parameter values of a publishing federation item,
// stored in its tree, or while the simulation runs or is paused sent to it for one of the
// entities that took the item. A structured value opens a nested window of the same kind.
// A start-up form; closing hides it.
class TFedSettingProp : public QDialog, public Form {
    Q_OBJECT
public:
    static constexpr int kNestedOffset = 20;

    explicit TFedSettingProp(QWidget* parent = nullptr);

    // The tree to edit (null: the item's own); an item given makes the window nested.
    void setObject(CIntfcItem* parentItem, UsrInterface* tree) { settings.setObject(parentItem, tree); }
    // The run stopped or the database closed.
    void closeForm() override;

    // The texts of the value cells, one per row after the title.
    std::vector<std::string> cellTexts() const;

    FedSettings settings;
    QFrame* Panel1;
    QLabel* lb_interface;
    QLabel* Label1;
    QComboBox* cb_selEnt;
    QTableWidget* vl_bvalues;
    QPushButton* btn_close;
    QPushButton* btn_send;
    QPushButton* btn_help;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fillLists();
    void fillRow(int at, const FedSettings::Row& row);
    void vl_bvaluesSelectCell(int row);
    void vl_bvaluesStringsChange(int row, const QString& text);
    void vl_bvaluesEditButtonClick(int row);
    void btn_sendClick();
};

// The three run-time windows of federation items, made with the main window.
void addFedRuntimeForms(QWidget* owner);
// A double click on the item while the simulation runs or is paused: the settings window
// (given no tree) of a publisher, the used-by list of a subscribing object item, shown
// modally unless visible; nothing for anything else.
void openFedRuntimeWindow(BaseObj& attachment);
// One of the three windows by its class, the settings window given no tree, shown modally unless
// visible.
void openFedRunWindow(const char* window);
