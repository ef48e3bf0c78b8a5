#pragma once

#include <QDialog>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

// "Requested Data": asks for one line of text, most often the name of a new object, and
// refuses a name that an object of the same kind already carries. Callers set initialName,
// call askName or askNewName, then read cancelled (or accepted) and newName.
class TNameDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kNameSize = 80;

    explicit TNameDlg(QWidget* parent = nullptr);

    // A null prompt shows the lb_name text, a null caption the lb_manualEntry text; the modal
    // result.
    int askName(const char* prompt, const char* caption, int type);
    // Keeps the prompt and caption of the last askName.
    int askNewName(int type);
    // Whether another object of typeId carries the name as it will be stored; initialName never
    // counts as taken.
    bool nameExists(const char* name) const;

    char initialName[kNameSize] = "";
    int32_t typeId = 0;
    char newName[kNameSize] = "";
    int32_t accepted = 0;
    int32_t cancelled = 1;

    // Cancel and Escape; closing the window leaves cancelled at 1 as well.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void bt_okClick();

    QLabel* lb_name;
    QLineEdit* tf_name;
    QLabel* lb_error;
    QPushButton* bt_ok;
    QPushButton* bt_cancel;
};
