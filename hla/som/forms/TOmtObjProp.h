#pragma once

#include "database/forms/BoundDialog.h"
#include "hla/som/OmtObjEdit.h"

class FormRows;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
struct OmtPageNames;

// "OMT Item Property Window": one enumeration, record, variant, array, object class or
// interaction of the object model, edited on a working copy that Apply and OK copy onto it.
// Modeless and on top; one per item.
class TOmtObjProp : public BoundDialog {
    Q_OBJECT
public:
    explicit TOmtObjProp(QWidget* parent = nullptr);

    // The item goes away: the dialog drops its copy and closes.
    void objectReleased() override { dropObject(); }

    // The controls shared by the pages, and each list page's list and commands.
    struct ItemPage {
        QWidget* page = nullptr;
        QGridLayout* grid = nullptr;
        QLineEdit* name = nullptr;
        QComboBox* mom = nullptr;
        QPlainTextEdit* semantics = nullptr;
        QTableWidget* list = nullptr;
        QPushButton* add = nullptr;
        QPushButton* remove = nullptr;
        QPushButton* properties = nullptr;
        QPushButton* up = nullptr;
        QPushButton* down = nullptr;
        QPushButton* sort = nullptr;
        QHBoxLayout* commands = nullptr;
    };

    OmtObjEditor editor;
    QTabWidget* Pages;
    ItemPage pages[6];
    QComboBox* cb_eSize;
    QCheckBox* cb_eSafe;
    QPushButton* bt_eVSort;
    QLineEdit* tf_vhName;
    QComboBox* cb_vhType;
    QPushButton* bt_vhProp;
    QComboBox* cb_aType;
    QLineEdit* tf_aCard;
    QLineEdit* tf_aEncode;
    QLineEdit* tf_oID;
    QCheckBox* cb_oPub;
    QCheckBox* cb_oSub;
    QComboBox* cb_oSuper;
    QLineEdit* tf_iID;
    QCheckBox* cb_iPub;
    QCheckBox* cb_iSub;
    QComboBox* cb_iSuper;
    QComboBox* cb_delivery;
    QComboBox* cb_order;
    QComboBox* cb_space;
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
    ItemPage& buildPage(FormRows& rows, int index, const OmtPageNames& names);
    void buildKindControls(FormRows& rows);
    void connectList(ItemPage& page);

    void fromObject();
    OmtObjFields toObject() const;
    // The rows of the shown list, the selected one focused.
    void showRows();
    ItemPage* shownPage();
    void fillSuper(QComboBox* combo);
};

// Registers "TOmtObjProp" and "TOmtDataProp" and the record dialogs of the owner.
void addOmtItemDialogs(QWidget* owner);
