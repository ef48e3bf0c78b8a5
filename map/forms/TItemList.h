#pragma once

#include <QDialog>

#include <vector>

class BaseObj;
class Feature;
class QGroupBox;
class QListWidget;
class QPushButton;
class ScnRep;

// Lists one kind of map item of the current scenario: its features (kind 48), meshes (59) or
// winds (118), grouped under header rows. A click selects the row's item on the map; Edit opens
// its window, Delete removes it, Delete All empties the kind. Not modal, stays on top, filled
// each time it is shown. One form, made at start-up.
class TItemList : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFeatures = 48;
    static constexpr int kMeshes = 59;
    static constexpr int kWinds = 118;

    explicit TItemList(QWidget* parent = nullptr);

    // The items of the kind of the current scenario, shown.
    void openList(int kind);
    // The item of the row last clicked; null for none or a header.
    void* selectedItem() const { return selected_; }
    int listKind() const { return listKind_; }

    void FormShow();
    void lb_listClick();
    void bt_editClick();
    void bt_deleteClick();
    void bt_delAllClick();
    void bt_closeClick();

    QGroupBox* gb;
    QListWidget* lb_list;
    QPushButton* bt_close;
    QPushButton* bt_edit;
    QPushButton* bt_delete;
    QPushButton* bt_delAll;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The scenario the list was opened on while it is still the current one; else the list lets
    // go of it and of its selection and answers null.
    ScnRep* owner();
    // Whether the scenario's list of the kind still holds the item.
    bool holds(ScnRep& scenario, void* item) const;
    void addHeader(const char* text);
    void addItem(const char* name, void* item);
    void fillFeatures(ScnRep& scenario);
    void fillMeshes(ScnRep& scenario);
    void fillWinds(ScnRep& scenario);

    ScnRep* scenario_ = nullptr;
    int listKind_ = 0;
    void* selected_ = nullptr;
    // The item of each row; null for a header.
    std::vector<void*> rowItems_;
};
