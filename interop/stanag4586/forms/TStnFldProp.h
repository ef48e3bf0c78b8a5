#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class StnDefList;
struct StnField;

// The dialog of one field of a STANAG 4586 definition, captioned with the field's name. Only
// the definition dialog opens it, modally, for one field at a time.
class TStnFldProp : public QDialog {
    Q_OBJECT
public:
    explicit TStnFldProp(QWidget* parent = nullptr);

    // Edits the field, whose type names come from the list; true after OK.
    bool open(StnField& field, const StnDefList& list, bool isNew);

    QTabWidget* PageCtrl;
    QWidget* TabSheet1;
    QLineEdit* tf_name;
    QComboBox* cb_type;
    QLineEdit* tf_size;
    QCheckBox* cb_usgn;
    QLineEdit* tf_def;
    QLineEdit* tf_min;
    QLineEdit* tf_max;
    QLineEdit* tf_scale;
    QPlainTextEdit* mm_desc;
    QPushButton* btn_ok;
    QPushButton* btn_cancel;
    QPushButton* btn_help;

protected:
    // FormActivate: the caption and the controls from the field.
    void changeEvent(QEvent* event) override;

private:
    void loadField();
    void storeField();
    void cb_typeChange();

    StnField* field_ = nullptr;
    const StnDefList* list_ = nullptr;
    bool isNew_ = false;
};
