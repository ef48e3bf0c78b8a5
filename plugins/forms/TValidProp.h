#pragma once

// The validation routines the database uses: the selected ones with their binding counts and
// the ones the list files offer. Adding selects and loads a routine at once, removing deselects
// and unloads it; the ".vld" file is written by the database's save, never here.

#include <QDialog>

class QListWidget;
class QPushButton;
class QTabWidget;
class ValidFunc;

class TValidProp : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1706;

    explicit TValidProp(QWidget* parent = nullptr);

    // Both lists from the database's set, each row holding its routine.
    void refresh();
    // The routine of a list's row.
    static ValidFunc* routineOf(const QListWidget* list, int row);

    QTabWidget* PageCtrl;
    QListWidget* lb_selected;
    QListWidget* lb_available;
    QPushButton* pb_add;
    QPushButton* pb_del;
    QPushButton* btn_save;
    QPushButton* btn_cancel;
    QPushButton* btn_help;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void pb_addClick();
    void pb_delClick();
};

// The dialog as the start-up form "TValidProp" of the owner.
void addValidationDialog(QWidget* owner);
