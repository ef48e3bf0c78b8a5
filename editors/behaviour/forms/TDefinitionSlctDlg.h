#pragma once

#include <QDialog>

class BaseObj;
class FormRows;
class GfxObjList;
class QListWidget;
class QPushButton;
class QToolButton;

// The frame of a selector: the list of the choices in the group "GroupBox3" with the Show
// Properties button beside it, Ok and Cancel below, laid out in the dialog.
struct SelectorFrame {
    QToolButton* prop;
    QPushButton* ok;
    QPushButton* cancel;
};
SelectorFrame buildSelectorFrame(QDialog& dialog, FormRows& rows, QWidget* choices);

// The twin selectors of a logic (TLogkSlctDlg) and of a knowledge (TKnowSlctDlg): modal, they
// list the database's definitions in list order and give the index of the one chosen.
class TDefinitionSlctDlg : public QDialog {
    Q_OBJECT
public:
    // Empties and fills the list, then shows the window modally; the index chosen, -1 for none.
    int execute();

    int result = -1;
    QListWidget* list;
    QPushButton* bt_Ok;
    QPushButton* bt_Cancel;
    QToolButton* pb_AProp;

protected:
    // section: "LogkSlctDlg"; listName: the list's name.
    TDefinitionSlctDlg(const char* section, const char* listName, QWidget* parent);

    virtual GfxObjList& definitions() const = 0;
    // Makes the definition the main window's current one of the kind (null: none).
    virtual void setCurrent(BaseObj* definition) const = 0;

private:
    void bt_OkClick();
    void onDSelect();
    void pb_APropClick();
};

class TLogkSlctDlg : public TDefinitionSlctDlg {
    Q_OBJECT
public:
    explicit TLogkSlctDlg(QWidget* parent = nullptr);

protected:
    GfxObjList& definitions() const override;
    void setCurrent(BaseObj* definition) const override;
};

class TKnowSlctDlg : public TDefinitionSlctDlg {
    Q_OBJECT
public:
    explicit TKnowSlctDlg(QWidget* parent = nullptr);

protected:
    GfxObjList& definitions() const override;
    void setCurrent(BaseObj* definition) const override;
};
