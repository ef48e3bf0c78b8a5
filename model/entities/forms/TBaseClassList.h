#pragma once

#include <QDialog>

class QPushButton;
class QToolButton;
class QTreeWidget;

// Picks the user class that an object's generated class derives from, among the classes of one
// section of the database's class registry. A form of the whole run.
class TBaseClassList : public QDialog {
    Q_OBJECT
public:
    static constexpr int kResultSize = 88;

    explicit TBaseClassList(QWidget* parent = nullptr);

    // Empties the result, lists the section of the kind (31 scenario, 32 entity, 33 global, 64
    // player classes) and shows the form modally; the result is empty when nothing was chosen.
    const char* select(int kind);
    const char* result() const { return result_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillTree();
    // The class name of the selected node; null when no node with a class is selected.
    const char* selectedClass() const;
    void take(const char* className);
    void bt_OkClick();
    void bt_CancelClick();
    void tv_CListDblClick();

    int kind_ = 0;
    char result_[kResultSize] = {};

    QTreeWidget* tv_CList;
    QToolButton* pb_CHelp;
    QPushButton* bt_Ok;
    QPushButton* bt_Cancel;
};

// The form of the run; null until the program made it.
extern TBaseClassList* BaseClassList;
