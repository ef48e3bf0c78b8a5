#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class TExtendEdit;

// The find or the replace window of one code editor, which owns it. Find Next searches from the
// selection's end; Replace and Replace All each replace the first occurrence of the whole text.
class CodeSearchDialog : public QDialog {
    Q_OBJECT
public:
    CodeSearchDialog(TExtendEdit& editor, bool replacing);

    QLineEdit* tf_find;
    QLineEdit* tf_replace = nullptr;
    QPushButton* bt_findNext;
    QPushButton* bt_replace = nullptr;
    QPushButton* bt_replaceAll = nullptr;

private:
    void replaceOne();

    TExtendEdit& editor_;
};
