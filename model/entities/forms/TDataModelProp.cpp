/*
 * Shows a data model in a tabbed dialog, stores it back and keeps its links to parents, uses and
 * entities. fill() copies the object into the controls and then calls the click handlers itself so
 * that dependent controls follow; store() goes the other way, sections first. A derived dialog
 * supplies its own kind record and overrides such as fillOwn(), storeOwn() and offered(). Some
 * handlers, among them the library type and the removal of a parent, change the object immediately
 * instead of waiting for store().
 */
#include "model/entities/forms/TDataModelProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Array.h"
#include "core/Preferences.h"
#include "core/Ui.h"
#include "core/Wording.h"
#include "core/forms/ColorButton.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/UsrInterface.h"
#include "model/behaviour/BaseBhv.h"
#include "model/entities/DModRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"
#include "model/scenario/ScnRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kFeature = 48;
constexpr int kFederationItem = 53;
constexpr int kCatalogEntry = 63;
// The red and blue bytes are equal, so the colour is the same whichever of them is read first.
constexpr int kExternalBackground = 0xC0DCC0;

const ModelItemKind& dataModelKind()
{
    static const ModelItemTools tools{"Object Files (*.dml)",
                                      "Object Files (*.dml *.obj)",
                                      "Object exported successfully",
                                      "Cannot Export Object!",
                                      "DataModel imported successfully",
                                      "",
                                      "Cannot Import Object!",
                                      "Object generated as:\n",
                                      "IDH_dm_",
                                      false};
    static const ModelItemKind kind{"DataModelProp",
                                    "DataModelProp",
                                    DModRep::kType,
                                    7007,
                                    "Qx_DataModel",
                                    3,
                                    "Options",
                                    {"TabSheet7", "TabSheet5", "TabSheet1", "TabSheet2", "TabSheet4", "sTabSheet1",
                                     "TabSheet3", "TabSheet8", nullptr},
                                    "bt_getDefaults",
                                    TDataModelProp::rememberedPage,
                                    tools};
    return kind;
}

template <class T>
T* objectOf(const QListWidgetItem* row)
{
    // The pointer went through void*, so T must be exactly the type given to addRow(): BaseObj for
    // lb_available, Base for lb_UsedBy. Another class of the same hierarchy could lie at a
    // different address.
    return row ? static_cast<T*>(row->data(Qt::UserRole).value<void*>()) : nullptr;
}

void addRow(QListWidget* list, const QString& text, void* object)
{
    auto row = new QListWidgetItem(text, list);
    row->setData(Qt::UserRole, QVariant::fromValue(object));
}

QListWidgetItem* firstSelectedRow(const QListWidget* list)
{
    // Takes the topmost selected row, which need not be the one clicked last.
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            return list->item(row);
    return nullptr;
}

QString ownerName(const Base& user)
{
    return fromLatin1(user.owner ? user.owner->name : "");
}

QString usedByRow(const Base& user)
{
    const QString name = fromLatin1(user.name);
    // An entity Radar owned by Ship reads "Ship - Ent - Radar", and a catalogue entry without
    // owner "[Catalog] - Radar". Types not listed are shown as entities.
    switch (user.type) {
    case kFeature: return QStringLiteral("%1 - Fea - %2").arg(ownerName(user), name);
    case kFederationItem: return QStringLiteral("Fed - %1").arg(name);
    case kCatalogEntry:
        if (!user.owner)
            return QStringLiteral("[Catalog] - %1").arg(name);
        return QStringLiteral("%1 - Cat - %2").arg(ownerName(user), name);
    default: return QStringLiteral("%1 - Ent - %2").arg(ownerName(user), name);
    }
}

// A field of the data model takes the edit's text, cut to what it holds.
template <size_t N>
void storeField(char (&field)[N], const QLineEdit* edit)
{
    // The size comes from the array itself: a field of 8 keeps the first 7 characters and a
    // terminating zero. The text is passed as an argument, so a percent sign in it stays plain
    // text.
    std::snprintf(field, N, "%s", toLatin1(edit->text()).constData());
}

} // namespace

int TDataModelProp::rememberedPage = -1;

TDataModelProp::TDataModelProp(QWidget* parent) : TDataModelProp(dataModelKind(), parent)
{
    // Runs for a plain data model only; a derived dialog uses the constructor below and calls
    // build() itself.
    build();
}

TDataModelProp::TDataModelProp(const ModelItemKind& kind, QWidget* parent)
    : BehaviourDialog(kind.section, kind.helpId, kind.rememberedPage, parent), kind_(kind)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
}

DModRep* TDataModelProp::item() const
{
    return static_cast<DModRep*>(object_);
}

bool TDataModelProp::alive() const
{
    if (!object_)
        return false;
    GfxObjList& models = database().models.members;
    BaseObj* model = object_->ownerModel;
    // The owner is looked up among the database's models before it is asked for the object, so a
    // model that is no longer listed is not read.
    return model && models.hasElem(model) && static_cast<ModelRep*>(model)->contains(object_);
}

TExtendEdit* TDataModelProp::pageEditor(int index) const
{
    const std::vector<TExtendEdit*> editors = codeEditors();
    // The first tab has no code editor, so tab 1 maps to editor 0. Tab 0, or an index past the
    // last editor, gives null.
    return index >= 1 && index <= int(editors.size()) ? editors[size_t(index - 1)] : nullptr;
}

void TDataModelProp::setEditorContexts()
{
    for (TExtendEdit* editor : codeEditors())
        editor->setContextWithClass(object_->name, kind_.baseClass);
}

void TDataModelProp::shown()
{
    const char* title = wording().getText(kLabelWord, kind_.titleSection, kind_.titleSection);
    // With the title Component, the name Radar and the id 12 the caption is "Component (Radar)
    // 12".
    QString caption = QStringLiteral("%1 (%2) %3").arg(fromLatin1(title), fromLatin1(object_->name)).arg(object_->id);
    if (item()->omtItem && kind_.type == DModRep::kType)
        caption += QStringLiteral(" - OMT: ") + fromLatin1(item()->omtItem->name);
    setWindowTitle(caption);
    // A locked object can be neither confirmed nor applied; cb_lockedClick() enables Apply again
    // when the lock is unticked.
    const bool writable = item()->locked == 0;
    btn_OK->setEnabled(writable);
    btn_Apply->setEnabled(writable);
    btn_Doc->setEnabled(item()->libType != DModRep::kLocal);
}

// ---------------------------------------------------------------------------------------
// The object into the controls

void TDataModelProp::fill()
{
    if (!isBound())
        return;
    DModRep& model = *item();
    tf_Name->setText(fromLatin1(model.name));
    tf_Model->setText(fromLatin1(model.ownerModel ? model.ownerModel->name : ""));
    tf_inherit->setText(fromLatin1(model.parentName));
    if (model.isNew)
        nameFirst(tf_Name);
    fillLists();
    enableStoring((model.ownerModel && model.ownerModel->locked) != 0);
    {
        // Keeps the box quiet while the saved type is shown. cb_libTypeChange() is called by hand
        // further down, once the header and library names are in their edits.
        const QSignalBlocker quiet(cb_libType);
        cb_libType->setCurrentIndex(cb_libType->findData(int(model.libType)));
    }
    tf_hdrName->setText(fromLatin1(model.header));
    tf_libName->setText(fromLatin1(model.library));
    tf_hdrName->setToolTip(tf_hdrName->text());
    tf_libName->setToolTip(tf_libName->text());
    fillSections();
    cb_acceptEvents->setChecked(model.acceptEvents != 0);
    cb_acceptPackets->setChecked(model.acceptPackets != 0);
    cb_disabled->setChecked(model.isDisabled() != 0);
    cb_modOnly->setChecked(model.modelOnly != 0);
    cb_instance->setChecked(model.instanciate != 0);
    cb_locked->setChecked(model.locked != 0);
    cb_disabledClick(cb_disabled);
    // Called directly because setChecked() emits nothing when the state stays the same, and the
    // controls that depend on it must be right on the first fill too.
    cb_acceptEventsClick();
    bt_findAllClick();
    // For a local data model this empties the header and library edits set above and hides them.
    cb_libTypeChange(cb_libType->currentIndex());
    // The interface is built before its sets are counted, since the count decides whether the
    // default value buttons are enabled.
    if (model.usrInterface)
        model.usrInterface->build(&model);
    const bool parameters = model.usrInterface && model.usrInterface->sets.nbElem() > 0;
    bt_defValues->setEnabled(parameters);
    bt_getInline->setEnabled(parameters);
    bt_makelib->setEnabled(model.libType == DModRep::kLocal);
    bt_color->setColor(int(model.colour));
    setLibLayout();
}

void TDataModelProp::fillLists()
{
    DModRep& model = *item();
    KArray<BaseObj> items("TObjectProp::publishValues");
    database().models.collectItems(&items);
    std::vector<BaseObj*> sorted(items.begin(), items.end());
    // The comparison goes by bytes, so "Zeta" comes before "alpha". Items with equal names keep
    // the order in which they were collected.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const BaseObj* a, const BaseObj* b) { return std::strcmp(a->name, b->name) < 0; });
    fillUsedBy();
    lb_available->clear();
    // The data model itself is left out, so it cannot be picked as its own parent.
    for (BaseObj* candidate : sorted)
        if (candidate != &model && offered(*candidate))
            addRow(lb_available, fromLatin1(candidate->name), candidate);
    lb_useList->clear();
    for (const char* use : model.uses)
        lb_useList->addItem(fromLatin1(use));
}

void TDataModelProp::fillUsedBy()
{
    lb_UsedBy->clear();
    gp_UsedBy->setVisible(!repositoryMode);
    // The object's list of users is refreshed in repository mode too; only its display is left out
    // there.
    item()->getUsedBy(&item()->usedBy);
    if (repositoryMode)
        return;
    // The cast skips users that are not a Base and yields the pointer type that pb_DelUBClick()
    // reads back from the row.
    for (Root* user : item()->usedBy)
        if (auto* used = dynamic_cast<Base*>(user))
            addRow(lb_UsedBy, usedByRow(*used), used);
}

void TDataModelProp::fillSections()
{
    DModRep& model = *item();
    const bool local = model.libType == DModRep::kLocal;
    if (model.libType == DModRep::kExternal) {
        bt_reload->setEnabled(true);
        // An external data model takes its definition and class text from tags in its header, not
        // from stored code, and so cannot change its parent here.
        IncDef->set(model.headerTag("DEFINITION").c_str());
        VarDef->set(model.headerTag("CLASS").c_str());
        // The default stands until the header has been checked; it remains when the header cannot
        // be read or describes nothing.
        HelpDef->set(Base::defaultDescription());
        if (model.checkHeader()) {
            const char* description = model.description();
            if (description && *description)
                HelpDef->set(description);
        } else {
            showHeaderError();
        }
        pb_inhDel->setEnabled(false);
        pb_inhSet->setEnabled(false);
    } else {
        // The section numbers do not follow the pages: 0 is IncDef, 1 InitCode, 2 SrcCode, 3
        // VarDef and 4 InlineDef. storeSections() has to use the same pairs, or code would move
        // from one page to another.
        IncDef->set(model.getCode0());
        VarDef->set(model.getCode3());
        HelpDef->set(model.description());
        pb_inhDel->setEnabled(local);
        pb_inhSet->setEnabled(local);
        bt_reload->setEnabled(false);
        if (model.libType == DModRep::kReadOnly)
            for (QWidget* control : std::initializer_list<QWidget*>{cb_libType, bt_select, tf_hdrName, tf_libName})
                control->setEnabled(false);
    }
    SrcCode->set(model.getCode2());
    InlineDef->set(model.getCode4());
    InitCode->set(model.getCode1());
    ReactCode->set(model.reactCode.text ? model.reactCode.text : model.defaultReaction());
    fillOwn(local);
    for (TExtendEdit* editor : codeEditors())
        editor->repaint();
    HelpDef->repaint();
}

void TDataModelProp::showHeaderError()
{
    // With the model path /m and the header radar.h the message names /m/include/radar.h. The hint
    // at the end comes from the kind: Tools::Options for a data model.
    const std::string text = std::string("Cannot Find Component file!\nCheck: ") + programPreferences().modelPath +
                             "/include/" + item()->header + "\nCheck also Component Path in Tools::" + kind_.pathHint;
    TErrorDlg::ShowError("Error Loading", text.c_str(), 1);
    // Once the message has been shown, the selection of a component starts straight away.
    bt_selectClick();
}

// ---------------------------------------------------------------------------------------
// The controls into the object

void TDataModelProp::store()
{
    if (!isBound())
        return;
    DModRep& model = *item();
    const int libType = cb_libType->currentData().toInt();
    // The sections first: a rename then carries the typed code along.
    storeSections();
    const QByteArray name = toLatin1(tf_Name->text());
    // An unchanged name skips both the rename and the update of the scenarios.
    if (std::strcmp(name.constData(), model.name) != 0) {
        model.rename(name.constData(), 1);
        database().updateScenarios();
    }
    model.libType = libType;
    storeField(model.header, tf_hdrName);
    storeField(model.library, tf_libName);
    model.desc.set(HelpDef->code().constData(), Base::defaultDescription());
    model.setParent(toLatin1(tf_inherit->text()).constData());
    storeOwn();
    model.disabled = cb_disabled->isChecked() ? 1 : 0;
    model.instanciate = cb_instance->isChecked() ? 1 : 0;
    model.modelOnly = cb_modOnly->isChecked() ? 1 : 0;
    model.locked = cb_locked->isChecked() ? 1 : 0;
    // Comes after setParent(), so that the links are made from the new parent name. Without a
    // current scenario, its database or an owning model, this step is skipped.
    if (currentScenario && currentScenario->database && model.ownerModel)
        static_cast<ModelRep*>(model.ownerModel)->relinkParents(&currentScenario->database->models);
    model.colour = uint32_t(bt_color->color());
    // Needs the library type and the header name stored above, so it cannot move ahead of them.
    model.checkHeader();
    model.isNew = 0;
}

void TDataModelProp::storeSections()
{
    DModRep& model = *item();
    model.setCode2(SrcCode->code().constData());
    model.setCode1(InitCode->code().constData());
    model.setCode4(InlineDef->code().constData());
    // For other library types these two editors show text from the header, which must not be
    // written into the object as its own code.
    if (cb_libType->currentData().toInt() == DModRep::kLocal) {
        model.setCode0(IncDef->code().constData());
        model.setCode3(VarDef->code().constData());
        // Scans the code just stored, so it has to follow setCode0().
        database().codeSys.scan(model.getCode0());
    }
    model.reactCode.set(ReactCode->code().constData(), model.defaultReaction());
    model.acceptEvents = cb_acceptEvents->isChecked() ? 1 : 0;
    model.acceptPackets = cb_acceptPackets->isChecked() ? 1 : 0;
}

void TDataModelProp::checkDefaults()
{
    item()->checkDefault(DModRep::kDefaultsToUsers);
}

void TDataModelProp::markTree()
{
    modelsNodeDirty = 1;
}

void TDataModelProp::btn_OKClick()
{
    // The button's state is tested here as well, so that a call not made by a click still respects
    // the lock.
    if (!isBound() || !btn_OK->isEnabled() || !acceptLatin1Texts(this))
        return;
    store();
    // OK checks the defaults of all models, whereas Apply goes through checkDefaults(), which a
    // derived dialog can widen.
    database().models.checkAllDefaults();
    markTree();
    if (MainApp)
        MainApp->refreshAll();
    accept();
}

void TDataModelProp::btn_ApplyClick()
{
    if (!isBound() || !btn_Apply->isEnabled() || !acceptLatin1Texts(this))
        return;
    store();
    // Shows what the object really kept, for example a header name that storeField() cut.
    fill();
    checkDefaults();
    markTree();
    if (refreshesOnApply() && MainApp)
        MainApp->refreshAll();
    if (TExtendEdit* editor = applyFocus())
        editor->setFocus();
}

// ---------------------------------------------------------------------------------------
// Handlers

void TDataModelProp::cb_libTypeChange(int index)
{
    if (!isBound())
        return;
    // An index of -1 has no data and converts to 0, so both branches test the index before they
    // use the value.
    const int chosen = cb_libType->itemData(index).toInt();
    if (index >= 0 && chosen == DModRep::kReadOnly) {
        // Read only cannot be chosen by hand: the box returns to the object's own type, with its
        // signals blocked so that this handler is not entered again.
        const QSignalBlocker quiet(cb_libType);
        cb_libType->setCurrentIndex(cb_libType->findData(int(item()->libType)));
    } else if (index >= 0) {
        const bool local = chosen == DModRep::kLocal;
        // Written at once rather than in store(), so checks that read the object's type already
        // see the choice.
        item()->libType = chosen;
        for (QLineEdit* edit : {tf_Name, tf_hdrName, tf_libName})
            edit->setReadOnly(!local);
        if (local) {
            tf_hdrName->clear();
            tf_libName->clear();
        }
        bt_select->setEnabled(!local);
    }
    setLibLayout();
}

void TDataModelProp::setLibLayout()
{
    const int index = cb_libType->currentIndex();
    if (index < 0)
        return;
    const bool local = cb_libType->currentData().toInt() == DModRep::kLocal;
    tf_hdrName->setVisible(!local);
    tf_libName->setVisible(!local);
    for (TExtendEdit* editor : {IncDef, VarDef, HelpDef})
        editor->setReadOnly(!local);
    if (!local) {
        IncDef->setColor(kExternalBackground);
        VarDef->setColor(kExternalBackground);
    }
    // These are tab numbers, so they have to match the order in which the pages were added.
    for (int hidden : localPages())
        PageCtrl->setTabVisible(hidden, local);
    for (QToolButton* button : {pb_inhDel, pb_inhSet, pb_setUsing, pb_delUsing})
        button->setEnabled(local);
}

void TDataModelProp::bt_findAllClick()
{
    KArray<BaseObj> inheritors("TObjectProp::bt_findAllClick");
    // The kind's type is passed along, so a derived dialog looks for inheritors of its own type.
    database().models.findInheritors(object_, kind_.type, &inheritors);
    lb_isBy->clear();
    for (BaseObj* inheritor : inheritors)
        lb_isBy->addItem(fromLatin1(inheritor->name));
}

void TDataModelProp::pb_inhSetClick()
{
    // Only the edit changes here; the object gets its new parent when store() reads the edit.
    if (QListWidgetItem* row = firstSelectedRow(lb_available))
        tf_inherit->setText(row->text());
    inheritanceChanged(true);
}

void TDataModelProp::pb_inhDelClick()
{
    if (!isBound())
        return;
    // Unlike setting a parent, removing it changes the object immediately.
    item()->setParent("");
    tf_inherit->clear();
    inheritanceChanged(false);
}

// The uses take or lose the name of the list's first selected row, then the controls show the
// data model again.
void TDataModelProp::changeUses(const QListWidget* list, void (DModRep::*change)(const char*))
{
    if (!isBound())
        return;
    if (QListWidgetItem* row = firstSelectedRow(list))
        (item()->*change)(toLatin1(row->text()).constData());
    fill();
}

bool TDataModelProp::offered(const BaseObj& candidate) const
{
    // Decides what the list shows, while inheritable() decides what may become the parent. They
    // agree here, but a derived dialog may offer more than can be inherited.
    return candidate.type == DModRep::kType;
}

bool TDataModelProp::inheritable(const BaseObj& candidate) const
{
    return candidate.type == DModRep::kType;
}

void TDataModelProp::lb_availableClick()
{
    const BaseObj* candidate = objectOf<BaseObj>(firstSelectedRow(lb_available));
    // The order of the tests matters: the candidate may be null when no row is selected, and an
    // override of inheritable() may read the bound object.
    pb_inhSet->setEnabled(isBound() && candidate && inheritable(*candidate));
}

// The attachments made from the data model leave the chosen entities, their dialogs closed
// first.
void TDataModelProp::pb_DelUBClick()
{
    if (!isBound())
        return;
    const std::string question = std::string("Delete ") + object_->name + " for Entity:";
    for (QListWidgetItem* row : lb_UsedBy->selectedItems()) {
        // Users that are not entities give null and are skipped. Each entity is asked about
        // separately, and any answer but 1 leaves it as it is and goes on to the next.
        auto* user = dynamic_cast<EntRep*>(objectOf<Base>(row));
        if (!user || TQuestionDlg::AskQuestion("", question.c_str(), user->name) != 1)
            continue;
        // Has to precede updateModels(): a dialog still open on an attachment would go on showing
        // one that its entity no longer has.
        for (BaseObj* attached : user->models)
            if (auto* behaviour = dynamic_cast<BaseBhv*>(attached); behaviour && behaviour->definition == object_)
                closeDialogsOn(*behaviour);
        user->updateModels(object_, 1);
    }
    // Waits until the loop is done, because filling clears the list and deletes the rows being
    // walked.
    fill();
}

void TDataModelProp::cb_acceptEventsClick()
{
    // The reaction code serves both events and packets, so it is read only just when neither is
    // accepted.
    ReactCode->setReadOnly(!cb_acceptEvents->isChecked() && !cb_acceptPackets->isChecked());
}

void TDataModelProp::cb_lockedClick()
{
    // Lets the cleared lock be stored through Apply. OK stays as it was, and ticking the box
    // disables nothing by itself.
    if (!cb_locked->isChecked())
        btn_Apply->setEnabled(true);
}

