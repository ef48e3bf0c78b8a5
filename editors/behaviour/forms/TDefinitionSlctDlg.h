#pragma once

#include <QDialog>

class BaseObj;
class GfxObjList;
class QListWidget;
class QPushButton;
class QToolButton;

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
