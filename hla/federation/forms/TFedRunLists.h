#pragma once

#include <QDialog>

#include <optional>

#include "database/MainHooks.h"
#include "hla/federation/FedRunLists.h"

class BaseObj;
class FedRep;
class QGroupBox;
class QListWidget;
class QPushButton;

// A read-only list of run-time facts of the federation item that is the current attachment
// when it shows; any other attachment closes it at once, its list left as it was.
class FedRunListWindow : public QDialog, public Form {
    Q_OBJECT
public:
    using Lister = std::optional<FedRunList> (*)(const BaseObj*);

    FedRunListWindow(QWidget* parent, const char* section, Lister lister);

    void closeForm() override { close(); }

    FedRep* item() const { return item_; }

    QGroupBox* gb_list;
    QListWidget* lb_list;
    QPushButton* bt_close;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Lister lister_;
    FedRep* item_ = nullptr;
};

// The object instances the item registered or discovered.
class TFedInstList : public FedRunListWindow {
    Q_OBJECT
public:
    explicit TFedInstList(QWidget* parent = nullptr) : FedRunListWindow(parent, "FedInstList", instanceList) {}
};

// The entities that took the item at run time.
class TFedUsedByList : public FedRunListWindow {
    Q_OBJECT
public:
    explicit TFedUsedByList(QWidget* parent = nullptr) : FedRunListWindow(parent, "FedUsedByList", usedByList) {}
};
