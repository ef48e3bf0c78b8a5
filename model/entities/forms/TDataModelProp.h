#pragma once

#include <string>
#include <vector>

#include "editors/behaviour/forms/BehaviourDialog.h"

class DModRep;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QToolButton;

// What the tools of the two dialogs differ in: their texts, filters and the header previews.
struct ModelItemTools {
    const char* exportFilter;
    const char* importFilter;
    const char* exported;
    const char* cannotExport;
    const char* imported;
    const char* importErrorTitle;
    const char* cannotImport;
    const char* generated;      // "Object generated as:\n"
    const char* documentation;  // the help id before the name: "IDH_dm_"
    bool readOnlyHasHeader;     // a Read-Only item's previews read its header
};

// What the data model and the component dialogs differ in, beside their virtual operations.
struct ModelItemKind {
    const char* section;        // the form's texts
    const char* titleSection;   // the section and key of the caption's title
    int type;
    int helpId;
    const char* baseClass;      // the runtime class of the code
    int unitTypes;              // the items of "Type": Local, External[, Read-Only]
    const char* pathHint;       // how the error of a missing header ends
    const char* pages[9];       // the page names in index order; null after the last
    const char* defaultsButton; // the "See Defaults" button
    int& rememberedPage;
    const ModelItemTools& tools;
};

// The properties of a data model: name, inheritance and uses, unit type with header and
// library, options, colour, the five code sections, reaction, description and its users.
class TDataModelProp : public BehaviourDialog {
    Q_OBJECT
public:
    explicit TDataModelProp(QWidget* parent = nullptr);

    void btn_OKClick() override;
    void btn_ApplyClick() override;

    static int rememberedPage;

    // The tools.
    void bt_exportClick();
    void bt_importClick();
    void bt_makelibClick();
    void bt_selectClick();
    void bt_reloadClick();
    // The previews of the interface code: 60 See UserData, 58 See Inlines, 75 See Update,
    // 77 See Defaults.
    void previewClick(int pass);
    void bt_defValuesClick();
    void btn_DocClick();
    void bt_ifcBinderClick();

    QTabWidget* PageCtrl;
    QLineEdit* tf_Name;
    QLineEdit* tf_Model;
    QListWidget* lb_available;
    QToolButton* pb_inhSet;
    QToolButton* pb_setUsing;
    QLineEdit* tf_inherit;
    QToolButton* pb_inhDel;
    QListWidget* lb_isBy;
    QListWidget* lb_useList;
    QToolButton* pb_delUsing;
    QComboBox* cb_libType;
    QLineEdit* tf_hdrName;
    QLineEdit* tf_libName;
    QToolButton* bt_select;
    QToolButton* bt_reload;
    QCheckBox* cb_disabled;
    QCheckBox* cb_modOnly;
    QCheckBox* cb_instance;
    QCheckBox* cb_locked;
    ColorButton* bt_color;
    QPushButton* bt_export;
    QPushButton* bt_import;
    QPushButton* bt_makelib;
    QGroupBox* gp_UsedBy;
    QListWidget* lb_UsedBy;
    QToolButton* pb_DelUB;
    TExtendEdit* IncDef;
    TExtendEdit* VarDef;
    TExtendEdit* InlineDef;
    TExtendEdit* InitCode;
    TExtendEdit* ReactCode;
    TExtendEdit* SrcCode;
    TExtendEdit* HelpDef;
    QPushButton* bt_defValues;
    QPushButton* bt_getInline;
    QPushButton* btn_Doc;
    QCheckBox* cb_acceptEvents;
    QCheckBox* cb_acceptPackets;

protected:
    // The kind's dialog, built by the kind's constructor once its own parts can be asked for.
    TDataModelProp(const ModelItemKind& kind, QWidget* parent);
    void build();

    DModRep* item() const;
    int editedType() const override { return kind_.type; }
    bool alive() const override;
    void fill() override;
    void store() override;
    void shown() override;
    void setEditorContexts() override;
    TExtendEdit* pageEditor(int page) const override;
    TExtendEdit* helpEditor() const override { return HelpDef; }
    void markTree() override;

    // The kind's own parts.
    // Whether a row of "Available Items" lists the item.
    virtual bool offered(const BaseObj& candidate) const;
    // Whether the inherit button takes the item of the row.
    virtual bool inheritable(const BaseObj& candidate) const;
    // After the sections: the kind's own fields to and from the controls.
    virtual void fillOwn(bool local) { (void)local; }
    virtual void storeOwn() {}
    // Apply's checks of the defaults and whether it refreshes the main window.
    virtual void checkDefaults();
    virtual bool refreshesOnApply() const { return true; }
    // The pages the External layout hides.
    virtual std::vector<int> localPages() const { return {3, 5, 6}; }
    // The page of the kind's own code, before Help; null when none.
    virtual TExtendEdit* addOwnPage(FormRows&) { return nullptr; }
    // Inheritance set or cleared by its buttons.
    virtual void inheritanceChanged(bool) {}
    // The General page's group of the kind's own controls; null when none.
    virtual QWidget* ownGroup(FormRows&, QWidget*) { return nullptr; }

    const ModelItemKind& kind_;
    TExtendEdit* ownEditor_ = nullptr;

private:
    void buildGeneral(FormRows& rows, QWidget* page);
    QWidget* buildLinks(FormRows& rows, QWidget* page);
    QWidget* buildUnit(FormRows& rows, QWidget* page);
    QWidget* buildOptions(FormRows& rows, QWidget* page);
    void buildCodePages(FormRows& rows);
    void connectControls();
    void fillSections();
    void fillLists();
    void fillUsedBy();
    void storeSections();
    void renameTo(const QByteArray& text);
    void showHeaderError();
    void setLibLayout();
    void cb_libTypeChange(int index);
    void bt_findAllClick();
    void pb_inhSetClick();
    void pb_inhDelClick();
    void changeUses(const QListWidget* list, void (DModRep::*change)(const char*));
    void lb_availableClick();
    void pb_DelUBClick();
    void cb_acceptEventsClick();
    void cb_lockedClick();
    // A path of Make Lib: chosen in the folder of the models' sources, with the extension added
    // when it has none; empty when cancelled, too long or not to be overwritten.
    std::string libraryPath(const char* folder, const char* filter, const char* extension);

    // The code editors in page order, without the description.
    std::vector<TExtendEdit*> codeEditors() const;
};
