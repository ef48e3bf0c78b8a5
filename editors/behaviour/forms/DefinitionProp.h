#pragma once

#include "editors/behaviour/forms/BehaviourDialog.h"
#include "editors/behaviour/forms/CodeSections.h"

class EntRep;
class FormRows;
class GfxObjList;
class Root;
class QGroupBox;
class QListWidget;
class QToolButton;

// What the logic and the knowledge dialogs differ in, beside their virtual operations.
struct DefinitionKind {
    const char* section;        // "LogkProp": texts and caption
    int type;
    int helpId;
    const char* itemList;       // the item list's name
    const char* classSuffix;    // the generated class: the name and this
    const char* runtimeClass;   // the class when code insight knows no generated one
    const char* word;           // "Logic", in the messages
    const char* filter;         // of the exchange files
    const char* extension;
};

// The twin property dialogs of a logic and of a knowledge: name, items, thrown reaction,
// "Disabled", export and import, the entities and catalog entries using it, four code sections
// and the description.
class DefinitionProp : public BehaviourDialog {
    Q_OBJECT
public:
    QLineEdit* tf_Name;
    QListWidget* itemList;  // lb_ObjList or lb_CtxList
    QToolButton* pb_Prop;
    QToolButton* pb_Del;
    QLabel* lb_react;
    QPushButton* bt_react;
    QCheckBox* cb_disabled;
    QPushButton* bt_export;
    QPushButton* bt_import;
    QGroupBox* gp_UsedBy;
    QListWidget* lb_UsedBy;
    QToolButton* pb_delUsed;
    QTabWidget* PageCtrl;
    TExtendEdit* IncDef;
    TExtendEdit* VarDef;
    TExtendEdit* InitCode;
    TExtendEdit* SrcCode;
    TExtendEdit* HelpDef;

protected:
    DefinitionProp(const DefinitionKind& kind, int& rememberedPage, QWidget* parent);

    int editedType() const override { return kind_.type; }
    void fill() override;
    void store() override;
    void setEditorContexts() override;
    TExtendEdit* pageEditor(int page) const override;
    TExtendEdit* helpEditor() const override { return HelpDef; }
    bool alive() const override;
    void listsChanged() override;

    // The kind's own parts.
    virtual bool listed() const = 0;
    virtual void rename(const char* oldName, const char* newName) = 0;
    virtual int32_t& disabledFlag() = 0;
    virtual ReactRep& reaction() = 0;
    virtual void showReaction() = 0;
    // The items the list shows, as the object holds them now, and the text of an item's row.
    virtual GfxObjList* listedItems() = 0;
    virtual QString itemText(const BaseObj& item) const;
    virtual void itemClick() = 0;
    virtual void openItem(BaseObj* item) = 0;
    virtual void unselectItems() = 0;
    virtual void deleteItem(BaseObj* item) = 0;
    virtual bool refillAfterNo() const = 0;
    virtual void dropBehaviours(EntRep& user) = 0;
    virtual int exportFile(const char* path) = 0;
    virtual int importFile(const char* path) = 0;

    // The item of the first selected row while the object still lists it; null otherwise.
    BaseObj* selectedLiveItem();

    BaseObj* selectedItem_ = nullptr;

private:
    void buildGeneral(FormRows& rows, QWidget* page);
    void fillLists();
    void fillUsedBy();
    // The item or the user while the object still lists it; null otherwise. The pointer a row
    // keeps is only compared until then: its object may be gone.
    BaseObj* liveItem(const void* item);
    Root* liveUser(const void* user) const;
    void openSelectedItem();
    void pb_DelClick();
    void pb_delUsedClick();
    void bt_exportClick();
    void bt_importClick();

    const DefinitionKind& kind_;
    CodeSections code_;
};
