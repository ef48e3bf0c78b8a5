#pragma once

#include <QDialog>
#include <QStringList>

class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QPushButton;

// The dialog of a plug-in manager's items in drawing order: the group "gb_feature" with the
// list, a name field, New, Properties, Delete, Up and Down, then Import, Export, Help and Close.
// It creates, selects, moves, imports and exports items through the manager hooks below.
class ManagerListForm : public QDialog {
public:
    // The interface texts of the section; the list and the name field get the names given; the
    // export of one item is reported as "Export <itemWord>".
    ManagerListForm(QWidget* parent, const char* section, const char* listName, const char* nameName,
                    const char* itemWord, int helpContext);

    // Refills the list.
    void Update();
    // The manager's title and list; a clear name field, nothing selected.
    void onActivate();
    // The list's selection becomes the manager's one selected item.
    void onSelect();
    void bt_feaNewClick();
    void bt_upClick();
    void bt_downClick();
    void bt_importClick();
    void bt_exportClick();
    // Close: the item unselected, the press forgotten.
    void Button1Click();
    void bt_helpClick();

    QGroupBox* gb_feature;
    QListWidget* list;
    QLineEdit* nameField;
    QPushButton* bt_feaNew;
    QPushButton* bt_prop;
    QPushButton* bt_del;
    QPushButton* bt_up;
    QPushButton* bt_down;
    QPushButton* bt_import;
    QPushButton* bt_export;
    QPushButton* bt_help;
    QPushButton* Button1;

protected:
    // The control goes between the name field and New.
    void addBesideName(QWidget* control);
    // The selectable buttons on or off.
    void enableSelected(bool on);
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The manager's name; null without a manager, when every other hook is left alone.
    virtual const char* managerName() = 0;
    virtual QStringList itemNames() = 0;
    virtual int itemCount() = 0;
    // No current item.
    virtual void forget() = 0;
    virtual void unselectAll() = 0;
    virtual void unselectCurrent() = 0;
    // The item of the row becomes current and selected.
    virtual void pick(int row) = 0;
    // The current item's name, null without one.
    virtual const char* currentName() = 0;
    // The current item one place up or down: 1 moved, 0 at the end, -1 no current item.
    virtual int moveCurrent(bool up) = 0;
    // A new item of the name; a refusal's message or null.
    virtual const char* create(const char* name) = 0;
    virtual const char* importFilter() = 0;
    virtual int importFrom(const char* path) = 0;
    virtual const char* managerExportFilter() = 0;
    // The filter of what Export writes now: the manager's unless told otherwise.
    virtual const char* exportFilter() { return managerExportFilter(); }
    // Writes the current item, else the manager's items; how many.
    virtual int exportTo(const char* path) = 0;
    // Shown on each activation after the list; nothing unless told.
    virtual void showKinds() {}

    void move(bool up);

    QHBoxLayout* naming_;
    const char* itemWord_;
    int helpContext_;
};

// The hooks over a manager whose items are the DArray named by items; the subclass gives the
// manager and what differs between plug-in kinds.
template <class Manager, class Item, auto items>
class ManagerItemsForm : public ManagerListForm {
public:
    using ManagerListForm::ManagerListForm;

    Item* current = nullptr;

protected:
    virtual Manager* manager() const = 0;

private:
    const char* managerName() override { return manager() ? manager()->name : nullptr; }
    QStringList itemNames() override
    {
        QStringList names;
        for (Item* item : manager()->*items)
            names << QString::fromLatin1(item->name);
        return names;
    }
    int itemCount() override { return (manager()->*items).nbElem(); }
    void forget() override { current = nullptr; }
    void unselectAll() override { manager()->unselectAll(); }
    void unselectCurrent() override
    {
        if (current)
            current->unselect();
    }
    void pick(int row) override
    {
        current = (manager()->*items)[row];
        current->setSelected(1);
    }
    const char* currentName() override { return current ? current->name : nullptr; }
    int moveCurrent(bool up) override
    {
        if (!current)
            return -1;
        return (up ? manager()->moveUp(current) : manager()->moveDown(current)) ? 1 : 0;
    }
    const char* importFilter() override { return manager()->importFilter(); }
    const char* managerExportFilter() override { return manager()->exportFilter(); }
};
