#pragma once

#include "database/forms/BoundDialog.h"
#include "hla/som/OmtEdit.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// "OMT Data Property Window": one basic or simple data type of the object model, edited on a
// working copy that Apply and OK copy onto it. Modeless and on top; one per item.
class TOmtDataProp : public BoundDialog {
    Q_OBJECT
public:
    explicit TOmtDataProp(QWidget* parent = nullptr);

    // The item goes away: the dialog drops its copy and closes.
    void objectReleased() override { dropObject(); }

    OmtDataEditor editor;
    QTabWidget* Pages;
    QLineEdit* tf_name;
    QLineEdit* tf_size;
    QLineEdit* tf_endian;
    QLineEdit* tf_encode;
    QPlainTextEdit* mm_desc;
    QLineEdit* tf_sname;
    QLineEdit* tf_represent;
    QLineEdit* tf_units;
    QLineEdit* tf_unotes;
    QLineEdit* tf_resolution;
    QLineEdit* tf_accuracy;
    QPlainTextEdit* mm_sdesc;
    QPushButton* btn_ok;
    QPushButton* btn_Apply;
    QPushButton* btn_cancel;
    QPushButton* btn_help;

protected:
    // FormShow: takes the current attachment and fills its page; shown again while linked, the
    // controls stay as they are.
    void showEvent(QShowEvent* event) override;
    bool alive() const override { return editor.item() != nullptr; }
    void apply() override;
    void unbound() override { editor.close(); }

private:
    void fromObject();
    OmtDataFields toObject() const;
};

// Registers "TOmtDataProp".
void addOmtDataDialog();
