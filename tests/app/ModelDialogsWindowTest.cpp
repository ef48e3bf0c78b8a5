// The data model and component dialogs on the real main window: opened by a double click on
// their boxes in the shown model, worked as the user works them, stored by Apply and OK.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <string>
#include <vector>

#include "DialogControls.h"
#include "WorkspaceCommands.h"
#include "app/forms/TTextWin.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/Environment.h"
#include "core/Preferences.h"
#include "core/forms/FileChooser.h"
#include "database/CInterface.h"
#include "database/CIntfcItem.h"
#include "database/UsrInterface.h"
#include "core/forms/Colors.h"
#include "editors/behaviour/forms/RateControls.h"
#include "launch/DiagramOffset.h"
#include "model/behaviour/EntModlRep.h"
#include "model/entities/CompRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"
#include "model/entities/forms/TComponentProp.h"
#include "model/entities/forms/TDataModelProp.h"
#include "model/entities/forms/TDefvaluesWin.h"
#include "model/entities/forms/TImpCompList.h"
#include "model/entities/forms/ValuesGrid.h"

namespace {

// Clearing first makes the text replace the field's content instead of extending it. The keys then
// arrive one at a time, so the dialog sees the same edits as from a user.
void typeInto(QLineEdit* field, const char* text)
{
    field->clear();
    QTest::keyClicks(field, fromLatin1(text));
}

// A real click at the centre of the button goes through Qt's event handling, so a disabled button
// ignores it. Tests that expect an effect therefore also prove that the button was enabled.
void press(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Exactly one row must carry the text, since none or a duplicate fails the check. The assertion
// returns from this helper only: the calling test goes on after a failure, with the old selection
// still in place.
void selectRow(QListWidget* list, const char* text)
{
    const QList<QListWidgetItem*> found = list->findItems(fromLatin1(text), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text;
    list->clearSelection();
    found.front()->setSelected(true);
}

// Sets up two models for each test: M, which is shown and holds Radar and Filter, and Other, which
// holds Taken. An item in a model that is not shown lets the tests check what reaches across
// models, such as name clashes and renames.
class ModelDialogsWindowTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        // Set before the model is shown, so that an offset left from elsewhere does not shift the
        // boxes that the tests double click.
        setDiagOffset(0, 0);
        ModelList& models = database().models;
        model = models.newModel("M");
        other = models.newModel("Other");
        radar = dataModel(model, "Radar", 150, 120);
        filter = component(model, "Filter", 420, 120);
        dataModel(other, "Taken", 150, 120);
        show(model);
    }
    void TearDown() override
    {
        WorkspaceCommandsTest::TearDown();
        // The remembered pages are static and outlive a test. Without the reset, the next dialog
        // of the class would open on the page that the last test chose, and checks for page 0 or
        // for -1 would depend on the order of the tests.
        TDataModelProp::rememberedPage = -1;
        TComponentProp::rememberedPage = -1;
        modelsNodeDirty = 0;
        currentModel = nullptr;
    }

    // The name may be null; the caller then names the item with setName. The cast is unchecked and
    // relies on kType making a DModRep.
    static DModRep* dataModel(ModelRep* owner, const char* name, int x, int y)
    {
        auto* made = static_cast<DModRep*>(owner->newItem(DModRep::kType, x, y, name));
        made->isNew = 0;
        return made;
    }
    // The item is created without a name and named in a second step, unlike the data models above,
    // which normally pass theirs to newItem.
    static CompRep* component(ModelRep* owner, const char* name, int x, int y)
    {
        auto* made = static_cast<CompRep*>(owner->newItem(CompRep::kType, x, y, nullptr));
        made->setName(name);
        made->isNew = 0;
        return made;
    }
    // currentModel has to be set before showModel is called, and a test must show a model before
    // it opens a box in it. As the assertion sits in a helper, its failure does not end the test
    // that called it.
    void show(ModelRep* shown)
    {
        currentModel = shown;
        main().showModel();
        ASSERT_EQ(workspace.diagramMode, 0);
    }
    template <class Dialog>
    Dialog* open(DModRep* item)
    {
        return openBox<Dialog>(item);
    }

    ModelRep* model = nullptr;
    ModelRep* other = nullptr;
    DModRep* radar = nullptr;
    CompRep* filter = nullptr;
};

TEST_F(ModelDialogsWindowTest, ADoubleClickOpensTheDialogOfTheKindOnceAndEachClassKeepsItsPage)
{
    auto* dialog = open<TDataModelProp>(radar);
    ASSERT_NE(dialog, nullptr);
    // The exact list, not just its last entry, shows that one double click asked for one dialog.
    EXPECT_EQ(requested(), std::vector<std::string>{"TDataModelProp"});
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("DataModel Properties (Radar) %1").arg(radar->id));
    EXPECT_EQ(dialog->tf_Model->text(), QStringLiteral("M"));
    EXPECT_EQ(fromQColor(dialog->HelpDef->palette().color(QPalette::Base)), 0xF0FBFF);
    for (TExtendEdit* editor : {dialog->IncDef, dialog->VarDef, dialog->SrcCode, dialog->ReactCode}) {
        // The editors take the item's own name as their context class and a base class by kind as
        // the fallback: Qx_DataModel here, Qx_Component for the component further down.
        EXPECT_EQ(editor->contextClass(), "Radar");
        EXPECT_EQ(editor->contextFallbackClass(), "Qx_DataModel");
    }

    // A second double click raises the same window with its pending edits.
    typeInto(dialog->tf_Name, "Pending");
    // Getting the same pointer back proves that no second dialog was made. The typed name stays in
    // the field while the item is still called Radar, because typing alone stores nothing.
    EXPECT_EQ(open<TDataModelProp>(radar), dialog);
    EXPECT_EQ(dialog->tf_Name->text(), QStringLiteral("Pending"));
    EXPECT_STREQ(radar->name, "Radar");

    // The page is remembered as soon as it changes, not when the dialog closes. The component
    // dialog opened next still starts on page 0 and its own value stays at -1, so the two classes
    // do not share the setting.
    dialog->PageCtrl->setCurrentIndex(4);
    EXPECT_EQ(TDataModelProp::rememberedPage, 4);
    auto* compDialog = open<TComponentProp>(filter);
    ASSERT_NE(compDialog, nullptr);
    EXPECT_TRUE(compDialog->windowTitle().startsWith(QStringLiteral("Component Properties (Filter) ")));
    EXPECT_EQ(compDialog->PageCtrl->currentIndex(), 0);
    EXPECT_EQ(compDialog->RunCode->contextFallbackClass(), "Qx_Component");
    EXPECT_EQ(TComponentProp::rememberedPage, -1);

    // Cancel clears the item's link to its dialog, so the next double click builds a new one. The
    // old pointer must be replaced before it is used again. The new dialog opens on page 4, but
    // with the stored name, as Pending was dropped.
    press(control<QPushButton>(dialog, "btn_Cancel"));
    EXPECT_EQ(radar->win, nullptr);
    dialog = open<TDataModelProp>(radar);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->PageCtrl->currentIndex(), 4);
    EXPECT_EQ(dialog->tf_Name->text(), QStringLiteral("Radar"));
}

// Each case puts the same code in all five sections, renames the item through the dialog and
// compares every section with the expected text.
TEST_F(ModelDialogsWindowTest, ApplyRenamesTheCallsAndScopesOfEverySectionOnce)
{
    struct Case {
        const char* before;
        const char* after;
        const char* code;
        const char* renamed;
    };
    // The name is replaced where :: or an opening bracket follows it, so Radar::scan() and Radar()
    // change while the bare int Radar stays. In the second case the new name contains the old one:
    // replacing inside text already renamed would give KalmanKalmanFilter, which the comparison
    // would catch.
    const Case cases[] = {
        {"Radar", "Sensor", "Radar::scan(); Radar(); int Radar;", "Sensor::scan(); Sensor(); int Radar;"},
        {"Filter", "KalmanFilter", "void Filter::run() { Filter(); }", "void KalmanFilter::run() { KalmanFilter(); }"},
    };
    // In the other model, beside the shown one's Radar and Filter.
    show(other);
    int x = 150;
    for (const Case& c : cases) {
        // The items land at x 270 and 390, clear of Taken at 150. They are named with setName
        // because Radar and Filter already exist in M. The new names are free in both models, so
        // the dialog accepts them.
        DModRep* item = dataModel(other, nullptr, x += 120, 300);
        item->setName(c.before);
        item->setCode0(c.code);
        item->setCode1(c.code);
        item->setCode2(c.code);
        item->setCode3(c.code);
        item->setCode4(c.code);
        auto* dialog = open<TDataModelProp>(item);
        ASSERT_NE(dialog, nullptr) << c.before;
        typeInto(dialog->tf_Name, c.after);
        press(control<QPushButton>(dialog, "btn_Apply"));
        EXPECT_STREQ(item->name, c.after);
        for (const char* section : {item->getCode0(), item->getCode1(), item->getCode2(), item->getCode3(),
                                    item->getCode4()})
            EXPECT_STREQ(section, c.renamed) << c.before;
        // The open editor must show the renamed code too. If it kept the old text, a later Apply
        // could write the old name back.
        EXPECT_EQ(dialog->VarDef->code().toStdString(), c.renamed);
        press(control<QPushButton>(dialog, "btn_Cancel"));
    }
}

// A rename reaches what names the item: the uses lists and parent names of the other items, and
// the parameter sets an entity's attachment keeps with its values.
TEST_F(ModelDialogsWindowTest, ARenameReachesTheUsesListsHeirsAndAttachmentsOfTheItem)
{
    // Two uses are added so that the check after the rename can show that Radar's entry changes in
    // place while Taken and the order stay as they were.
    filter->addUse("Radar");
    filter->addUse("Taken");
    // The heir lives in Other, which is not shown, so its parent name changes only if the rename
    // goes through all models and not just the current one.
    DModRep* heir = dataModel(other, "Heir", 300, 300);
    heir->setParent("Radar");
    filter->setCode3("int range; //&& DEF[10]\n");
    // The set is built from the declaration just stored, before the entity attaches the component,
    // because the attachment is then expected to hold a set called Filter with the item range.
    filter->getInterface()->build(filter);
    EntRep* e = addEntity("E");
    ASSERT_NE(e->addModel(filter, 0, 0), nullptr);
    UsrInterface* attached = e->models[0]->getInterface();
    ASSERT_NE(attached, nullptr);
    ASSERT_NE(attached->find("Filter"), nullptr);
    // The value 12 differs from the declared default of 10. If the rename rebuilt the attachment's
    // set from the declarations instead of keeping it, the last check would find 10.
    attached->find("Filter")->findItem("range")->setValue("12");

    auto* dialog = open<TDataModelProp>(radar);
    ASSERT_NE(dialog, nullptr);
    typeInto(dialog->tf_Name, "Sensor");
    press(control<QPushButton>(dialog, "btn_OK"));
    ASSERT_STREQ(radar->name, "Sensor");
    EXPECT_EQ(std::vector<std::string>(filter->uses.begin(), filter->uses.end()),
              (std::vector<std::string>{"Sensor", "Taken"}));
    EXPECT_STREQ(heir->parentName, "Sensor");
    // The parent pointer still leads to the same object; only the name stored beside it had to
    // follow.
    EXPECT_EQ(heir->parent, radar);

    auto* compDialog = open<TComponentProp>(filter);
    ASSERT_NE(compDialog, nullptr);
    typeInto(compDialog->tf_Name, "Tracker");
    press(control<QPushButton>(compDialog, "btn_OK"));
    ASSERT_STREQ(filter->name, "Tracker");
    // The old name must be gone as well as the new one present, so that the set is renamed and not
    // copied under a second name.
    EXPECT_EQ(attached->find("Filter"), nullptr);
    ASSERT_NE(attached->find("Tracker"), nullptr);
    ASSERT_NE(attached->find("Tracker")->findItem("range"), nullptr);
    EXPECT_STREQ(attached->find("Tracker")->findItem("range")->value, "12");
}

// Covers an Apply in which the name is refused while the other changes are stored, then one in
// which a rename and edited code have to work together.
TEST_F(ModelDialogsWindowTest, ARefusedNameKeepsTheOldOneAndTheRestOfApplyRuns)
{
    auto* dialog = open<TDataModelProp>(radar);
    ASSERT_NE(dialog, nullptr);
    typeInto(dialog->tf_Name, "Taken");
    press(dialog->cb_modOnly);
    press(control<QPushButton>(dialog, "btn_Apply"));
    // The recorder joins the title and the text of a message with a bar. Taken belongs to Other,
    // so names have to be unique across models and not only within the one shown.
    EXPECT_EQ(messages.shown("error"), std::vector<std::string>{"Rename Error|Model [Other] has an item\nwith the same name!"});
    EXPECT_STREQ(radar->name, "Radar");
    EXPECT_EQ(dialog->tf_Name->text(), QStringLiteral("Radar"));
    EXPECT_EQ(radar->modelOnly, 1);

    // A new name and typed declarations in one Apply: both are kept.
    dialog->VarDef->set("int Radar::depth;");
    typeInto(dialog->tf_Name, "Sonar");
    press(control<QPushButton>(dialog, "btn_OK"));
    EXPECT_STREQ(radar->name, "Sonar");
    EXPECT_STREQ(radar->getCode3(), "int Sonar::depth;");
    EXPECT_EQ(radar->win, nullptr);
}

TEST_F(ModelDialogsWindowTest, TheUnitTypeLocksTheHeaderFieldsHidesTheLocalPagesAndKeepsTheSections)
{
    // A missing header opens the header selector, which the user leaves.
    ScriptedModals leaveSelector([](QDialog& shown) { shown.reject(); });
    radar->setCode0("#include <radar.h>");
    radar->setCode3("int depth;");
    auto* dialog = open<TDataModelProp>(radar);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->cb_libType->count(), 3);
    // The choice of Read-Only does not hold: the combo goes back to Local and the item keeps its
    // type. External, chosen next, is taken over at once, without waiting for Apply.
    choose(dialog->cb_libType, "Read-Only");
    EXPECT_EQ(dialog->cb_libType->currentText(), QStringLiteral("Local"));
    EXPECT_EQ(radar->libType, DModRep::kLocal);

    choose(dialog->cb_libType, "External");
    EXPECT_EQ(radar->libType, DModRep::kExternal);
    for (QLineEdit* field : {dialog->tf_Name, dialog->tf_hdrName, dialog->tf_libName})
        EXPECT_TRUE(field->isReadOnly()) << latin1(field->objectName());
    // Page numbers count from 0 and include the hidden pages, so the indexes of the others do not
    // move.
    for (int page : {3, 5, 6})
        EXPECT_FALSE(dialog->PageCtrl->isTabVisible(page)) << page;
    for (TExtendEdit* editor : {dialog->IncDef, dialog->VarDef})
        EXPECT_EQ(fromQColor(editor->palette().color(QPalette::Base)), 0xC0DCC0);

    // Apply keeps the sections; the missing header is reported on the reload.
    press(control<QPushButton>(dialog, "btn_Apply"));
    EXPECT_STREQ(radar->getCode0(), "#include <radar.h>");
    EXPECT_STREQ(radar->getCode3(), "int depth;");
    // Radar has no header name, so the reported path ends right after the include folder. The
    // comparison expects exactly one error over both the change of type and Apply.
    const std::string check = std::string("Error Loading|Cannot Find Component file!\nCheck: ") +
                              programPreferences().modelPath + "/include/\nCheck also Component Path in Tools::";
    ASSERT_EQ(messages.shown("error"), std::vector<std::string>{check + "Options"});
    EXPECT_EQ(requested().back(), "TImpCompList") << "the header selector follows";

    // The component's combo offers two types; its missing header names the preferences.
    filter->libType = DModRep::kExternal;
    // The header is set on the item before its dialog opens, so the error comes from opening
    // alone. The recorder still holds the data model's error, hence the expected count of 2.
    std::snprintf(filter->header, sizeof filter->header, "nowhere.h");
    auto* compDialog = open<TComponentProp>(filter);
    ASSERT_NE(compDialog, nullptr);
    EXPECT_EQ(compDialog->cb_libType->count(), 2);
    EXPECT_EQ(compDialog->cb_libType->itemText(1), QStringLiteral("External"));
    ASSERT_EQ(messages.shown("error").size(), 2u);
    EXPECT_EQ(messages.shown("error").back(),
              std::string("Error Loading|Cannot Find Component file!\nCheck: ") + programPreferences().modelPath +
                  "/include/nowhere.h\nCheck also Component Path in Tools::Preferences.");
    EXPECT_FALSE(compDialog->PageCtrl->isTabVisible(7)) << "Runtime";
    EXPECT_FALSE(compDialog->cb_parentR->isEnabled());
}

TEST_F(ModelDialogsWindowTest, TheListsOfferInheritAndUseTheOtherItems)
{
    DModRep* base = dataModel(model, "Base", 150, 300);
    DModRep* off = dataModel(model, "Off", 300, 300);
    off->disabled = 1;
    CompRep* engine = component(model, "Engine", 450, 300);
    radar->setParent("Base");
    auto* dialog = open<TDataModelProp>(radar);
    ASSERT_NE(dialog, nullptr);
    // The list leaves out Radar itself, the disabled Off and the components Filter and Engine.
    // Base stays in although it is already the parent, and Taken is offered from the other model.
    EXPECT_EQ(rows(dialog->lb_available), (std::vector<std::string>{"Base", "Taken"}));
    selectRow(dialog->lb_available, "Taken");
    EXPECT_TRUE(dialog->pb_inhSet->isEnabled());
    press(dialog->pb_setUsing);
    EXPECT_EQ(rows(dialog->lb_useList), std::vector<std::string>{"Taken"});
    // The use reaches the item when the button is pressed, before any Apply.
    EXPECT_TRUE(radar->hasUse("Taken"));
    press(control<QPushButton>(dialog, "btn_Cancel"));

    auto* baseDialog = open<TDataModelProp>(base);
    ASSERT_NE(baseDialog, nullptr);
    EXPECT_EQ(rows(baseDialog->lb_isBy), std::vector<std::string>{"Radar"});

    // Unchecking both acceptances locks the reaction code and keeps it.
    baseDialog->ReactCode->set("react();");
    // Setting the box first gives it a known state, so that the click always unchecks it whatever
    // the item started with. The loop ends with both boxes off, and turning one back on is enough
    // to unlock the editor.
    for (QCheckBox* box : {baseDialog->cb_acceptEvents, baseDialog->cb_acceptPackets}) {
        box->setChecked(true);
        press(box);
    }
    EXPECT_TRUE(baseDialog->ReactCode->isReadOnly());
    EXPECT_EQ(baseDialog->ReactCode->code(), QByteArray("react();"));
    press(baseDialog->cb_acceptEvents);
    EXPECT_FALSE(baseDialog->ReactCode->isReadOnly());

    auto* compDialog = open<TComponentProp>(filter);
    ASSERT_NE(compDialog, nullptr);
    // A component is offered data models as well as components, without itself and without the
    // disabled Off. It can use either kind but inherit only from a component, which the next two
    // selections check.
    EXPECT_EQ(rows(compDialog->lb_available), (std::vector<std::string>{"Base", "Engine", "Radar", "Taken"}));
    EXPECT_FALSE(compDialog->lb_parentR->isEnabled());
    EXPECT_TRUE(compDialog->cb_parentR->isEnabled());
    selectRow(compDialog->lb_available, "Radar");
    EXPECT_FALSE(compDialog->pb_inhSet->isEnabled()) << "a data model";
    selectRow(compDialog->lb_available, "Engine");
    ASSERT_TRUE(compDialog->pb_inhSet->isEnabled());
    press(compDialog->pb_inhSet);
    EXPECT_EQ(compDialog->tf_inherit->text(), QStringLiteral("Engine"));
    EXPECT_TRUE(compDialog->lb_parentR->isEnabled());
    EXPECT_TRUE(compDialog->cb_parentR->isEnabled());
    // Taking the parent away disables both controls, although cb_parentR was enabled when the
    // dialog opened without a parent. The item's parent is cleared at once, with no Apply.
    press(compDialog->pb_inhDel);
    EXPECT_FALSE(compDialog->lb_parentR->isEnabled());
    EXPECT_FALSE(compDialog->cb_parentR->isEnabled());
    EXPECT_EQ(filter->parent, nullptr);
    (void)engine;
}

TEST_F(ModelDialogsWindowTest, TheComponentsRateFollowsItsControlsAndOnlyOkRefreshesTheWindow)
{
    auto* dialog = open<TComponentProp>(filter);
    ASSERT_NE(dialog, nullptr);
    QComboBox* freq = dialog->rate->cb_Freq;
    const QString shown = freq->currentText();
    // The first click empties the list but leaves the text in the edit field; the second click
    // fills the list again with its 20 entries.
    dialog->rate->cb_fixedFreq->click();
    EXPECT_EQ(freq->count(), 0);
    EXPECT_EQ(freq->currentText(), shown);
    dialog->rate->cb_fixedFreq->click();
    ASSERT_EQ(freq->count(), 20);
    EXPECT_EQ(freq->itemText(0), QStringLiteral("30 hz"));
    EXPECT_EQ(freq->itemText(19), QStringLiteral("Manual"));

    const float before = filter->period;
    freq->clearEditText();
    QTest::keyClicks(freq, QStringLiteral("12 hz"));
    // The period changes while the text is being typed. The value is kept so that the check after
    // Apply can show that storing the dialog does not alter it again.
    EXPECT_NE(filter->period, before);
    const float typed = filter->period;

    // The flag serves as a probe for the window refresh, which rebuilds the models branch and
    // clears it. The component's Apply leaves it at 1, so the branch is marked but not rebuilt; OK
    // brings it back to 0.
    modelsNodeDirty = 0;
    press(control<QPushButton>(dialog, "btn_Apply"));
    EXPECT_EQ(modelsNodeDirty, 1) << "no refresh rebuilt the models branch";
    EXPECT_FLOAT_EQ(filter->period, typed);
    press(control<QPushButton>(dialog, "btn_OK"));
    EXPECT_EQ(modelsNodeDirty, 0) << "the refresh rebuilt the models branch";

    auto* dataDialog = open<TDataModelProp>(radar);
    ASSERT_NE(dataDialog, nullptr);
    modelsNodeDirty = 0;
    press(control<QPushButton>(dataDialog, "btn_Apply"));
    EXPECT_EQ(modelsNodeDirty, 0) << "the data model's Apply refreshes";
}

TEST_F(ModelDialogsWindowTest, ALockedModelAllowsOneApplyAndTheUsersCanBeDetached)
{
    model->locked = 1;
    auto* dialog = open<TDataModelProp>(radar);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(control<QPushButton>(dialog, "btn_OK")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(dialog, "btn_Apply")->isEnabled());
    // The lock does not disable the buttons when the dialog opens. It takes effect after the first
    // Apply, which then disables both OK and Apply.
    press(control<QPushButton>(dialog, "btn_Apply"));
    EXPECT_FALSE(control<QPushButton>(dialog, "btn_OK")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(dialog, "btn_Apply")->isEnabled());
    // The box is set first so that the click unchecks it, which is what enables Apply again.
    dialog->cb_locked->setChecked(true);
    press(dialog->cb_locked);
    EXPECT_TRUE(control<QPushButton>(dialog, "btn_Apply")->isEnabled());
    press(control<QPushButton>(dialog, "btn_Cancel"));
    model->locked = 0;

    EntRep* e = addEntity("E");
    EntRep* entry = currentScenario->copyToCatalog(e, "C");
    // An entry of the database's catalog, which no scenario owns.
    entry->owner = nullptr;
    e->addModel(radar, 0, 0);
    entry->addModel(radar, 0, 0);
    dialog = open<TDataModelProp>(radar);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(rows(dialog->lb_UsedBy), (std::vector<std::string>{"Alpha - Ent - E", "[Catalog] - C"}));

    // The first number of each pair is the answer: 0 declines and 1 agrees. The first round must
    // therefore leave the list as it is and the second must delete.
    messages.script({{0, 0}, {1, 0}});
    for (int answer = 0; answer < 2; ++answer) {
        // Row 0 is selected afresh in each round. Had the declined round deleted E, row 0 would be
        // the catalog entry in the second round and that would lose its model too, so the final
        // counts of 0 and 1 show that only the agreed deletion ran.
        dialog->lb_UsedBy->clearSelection();
        dialog->lb_UsedBy->item(0)->setSelected(true);
        press(dialog->pb_DelUB);
    }
    const std::vector<MessageRecorder::Message> asked = messages.of("question");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, "Delete Radar for Entity: E?");
    EXPECT_EQ(e->models.nbElem(), 0);
    EXPECT_EQ(entry->models.nbElem(), 1);
    EXPECT_EQ(rows(dialog->lb_UsedBy), std::vector<std::string>{"[Catalog] - C"});
}

// The interface code of a pass for the owner, of a set parsed from the declarations (none: empty).
std::string interfaceCode(const char* name, const char* declarations, int pass, Root* owner)
{
    CInterface set(name);
    if (declarations)
        set.parse(declarations);
    File out = fileWith("");
    set.generate(out.get(), pass, owner, "");
    return streamBytes(out.get());
}

// The file dialogs answer from a list of paths, in order, and keep the queries.
class ScriptedPaths {
public:
    explicit ScriptedPaths(std::vector<std::string> paths)
        : paths_(std::move(paths)), files_([this](const FileQuery& query) {
              // The query is recorded first, so its number selects the answer: after the second
              // query the size is 2 and paths_[1] is returned. Once the list is used up the answer
              // is an empty path, which stands for a cancelled dialog; with no paths at all that
              // holds for the first query.
              queries.push_back(query);
              if (queries.size() > paths_.size())
                  return std::string();
              return paths_[queries.size() - 1];
          })
    {
    }

    std::vector<FileQuery> queries;

private:
    std::vector<std::string> paths_;
    ScriptedFiles files_;
};

TEST_F(ModelDialogsWindowTest, ExportImportAndMakeLibWriteTheirFilesAndTellHowItWent)
{
    auto* dialog = open<TDataModelProp>(radar);
    ASSERT_NE(dialog, nullptr);
    TempDir dir;
    const std::string shared = std::string(getDataDir()) + "/shared";
    {
        // The path is given without an extension, and the file is then looked for as Radar.dml, so
        // the export has to add it.
        ScriptedPaths files({dir.file("Radar")});
        press(dialog->bt_export);
        ASSERT_EQ(files.queries.size(), 1u);
        EXPECT_TRUE(files.queries[0].save);
        EXPECT_EQ(files.queries[0].folder, shared);
        EXPECT_EQ(files.queries[0].filter, "Object Files (*.dml)");
        EXPECT_EQ(files.queries[0].proposed, "Radar");
    }
    EXPECT_EQ(fileBytes(dir.file("Radar.dml")).substr(0, 6), "40\t490");
    EXPECT_NE(output().find("Object exported successfully"), std::string::npos);

    // Writes a component file for the data model's import to refuse. The item must keep its name
    // afterwards.
    ASSERT_EQ(filter->exportFile(dir.file("Filter").c_str()), 1);
    {
        ScriptedPaths files({dir.file("Filter.cpt")});
        press(dialog->bt_import);
        EXPECT_EQ(files.queries.at(0).filter, "Object Files (*.dml *.obj)");
    }
    EXPECT_EQ(shown("error"), std::vector<std::string>{"|Cannot Import Object!"});
    EXPECT_STREQ(radar->name, "Radar");

    // Make Lib: names without an extension get theirs, one with an extension keeps it.
    messages.script({{1, 0}});
    {
        // The same bare name answers both dialogs, first for the header and then for the source,
        // and each file gets its own extension.
        ScriptedPaths files({dir.file("mylib"), dir.file("mylib")});
        press(dialog->bt_makelib);
        ASSERT_EQ(files.queries.size(), 2u);
        EXPECT_EQ(files.queries[0].proposed, "Radar.h");
        EXPECT_EQ(files.queries[0].filter, "Header File (*.h)");
        EXPECT_TRUE(files.queries[0].folder.ends_with(std::string(programPreferences().modelPath) + "/include"));
        EXPECT_EQ(files.queries[1].proposed, "Radar.cpp");
        EXPECT_TRUE(files.queries[1].folder.ends_with("/src"));
    }
    EXPECT_EQ(messages.of("question").at(0).text, "Generate cpp/h Modules?");
    EXPECT_EQ(shown("warning").back(),
              "Done|Object generated as:\n" + dir.file("mylib.h") + "\n" + dir.file("mylib.cpp"));
    EXPECT_NE(fileBytes(dir.file("mylib.h")).find("#ifndef QX_RADAR_H\n"), std::string::npos);
    EXPECT_NE(fileBytes(dir.file("mylib.cpp")).find("void Radar::init(int _phase, MData* _mdata)\n"),
              std::string::npos);

    writeBytes(dir.file("mylib.hpp"), "keep");
    // The first answer agrees to generate, the second declines the overwrite. The header path
    // keeps its .hpp, so it meets the existing file; the path for the source is never asked for.
    messages.script({{1, 0}, {0, 0}});
    {
        ScriptedPaths files({dir.file("mylib.hpp"), dir.file("other")});
        press(dialog->bt_makelib);
        EXPECT_EQ(files.queries.size(), 1u) << "the refused overwrite ends Make Lib";
    }
    EXPECT_EQ(messages.of("question").back().text, "Overwrite existing file?");
    EXPECT_EQ(fileBytes(dir.file("mylib.hpp")), "keep");
    EXPECT_FALSE(std::filesystem::exists(dir.file("other.cpp")));

    // A path longer than its buffer is refused before anything is written.
    const std::string longName = dir.file(std::string(250, 'x'));
    messages.script({{1, 0}});
    {
        ScriptedPaths files({longName, dir.file("never")});
        press(dialog->bt_makelib);
        EXPECT_EQ(files.queries.size(), 1u);
    }
    EXPECT_EQ(shown("error").back(), "Error|Path too long:\n" + longName + ".h");
    EXPECT_FALSE(std::filesystem::exists(dir.file("never.cpp")));

    {
        // The import above used a filter with two patterns. This export, which gets no path,
        // checks that the filter and folder are set afresh for each dialog.
        ScriptedPaths files({});
        press(dialog->bt_export);
        ASSERT_EQ(files.queries.size(), 1u);
        EXPECT_EQ(files.queries[0].filter, "Object Files (*.dml)") << "Export sets its filter again";
        EXPECT_EQ(files.queries[0].folder, shared);
    }
}

TEST_F(ModelDialogsWindowTest, TheHeaderSelectorRefusesANameOfAnotherItemAndReloadsTheEditedOne)
{
    TempDir components;
    Preferences& prefs = programPreferences();
    // The preferences are shared by the whole process, so both paths are copied before they are
    // overwritten with the temporary folder and written back at the end of the test.
    const std::string savedModels = prefs.modelPath;
    const std::string savedRuntime = prefs.runtimePath;
    for (char* path : {prefs.modelPath, prefs.runtimePath})
        std::snprintf(path, sizeof prefs.modelPath, "%s", components.path().c_str());
    // A line with a plus starts a group, and the tabbed lines below are its entries, ending in
    // header and library. One entry has the name of an item in Other, the other that of the item
    // being edited.
    writeBytes(components.file("default_dm.lst"), "+Parts\nTaken\tTaken\tt.h\tt.lib\nRadar\tRadar\tradar.h\tr.lib\n");
    std::filesystem::create_directories(components.file("include"));
    writeBytes(components.file("include/radar.h"), "// [!VL]  INSTANCIATE false\nclass Radar;\n");
    radar->libType = DModRep::kExternal;
    std::snprintf(radar->header, sizeof radar->header, "%s", "radar.h");
    radar->setCode0("#include <old.h>\n");
    auto* dialog = open<TDataModelProp>(radar);
    ASSERT_NE(dialog, nullptr);
    auto pick = [&](const char* label) {
        // The entry is made current and its row is also clicked, as a user would do, before the
        // import button is pressed. The steps run while the selector is open, and a failed
        // assertion leaves only this callback.
        inModal<TImpCompList>(dialog, "bt_select", [&](TImpCompList& list) {
            QTreeWidgetItem* group = list.tv_CList->topLevelItem(0);
            ASSERT_NE(group, nullptr);
            for (int i = 0; i < group->childCount(); ++i)
                if (group->child(i)->text(0) == fromLatin1(label)) {
                    list.tv_CList->setCurrentItem(group->child(i));
                    QTest::mouseClick(list.tv_CList->viewport(), Qt::LeftButton, {},
                                      list.tv_CList->visualItemRect(group->child(i)).center());
                }
            QTest::mouseClick(list.bt_import, Qt::LeftButton);
        });
    };
    messages.messages.clear();
    pick("Taken");
    EXPECT_EQ(shown("error"), std::vector<std::string>{"Cannot Import|Model [Other] has an item\nwith the same name!"});
    EXPECT_STREQ(radar->library, "") << "the item keeps its header";

    pick("Radar");
    // The count is still 1, so the second pick added no error: a name that matches the edited item
    // itself is no clash. The library, the header's tag and the emptied includes section then show
    // that the item was reloaded.
    EXPECT_EQ(shown("error").size(), 1u);
    EXPECT_STREQ(radar->library, "r.lib");
    EXPECT_EQ(radar->instanciate, 0) << "the header's tags were read";
    EXPECT_EQ(radar->code[BaseCode::kIncludes].text, nullptr);
    EXPECT_EQ(dialog->tf_libName->text(), QStringLiteral("r.lib"));
    std::snprintf(prefs.modelPath, sizeof prefs.modelPath, "%s", savedModels.c_str());
    std::snprintf(prefs.runtimePath, sizeof prefs.runtimePath, "%s", savedRuntime.c_str());
}

TEST_F(ModelDialogsWindowTest, PreviewsDefaultValuesAndDocumentation)
{
    filter->setCode3("int range; //&& DEF[10]\n");
    filter->checkDefault(DModRep::kDefaultsOwn);
    radar->libType = DModRep::kReadOnly;
    radar->setCode3("int depth; //&& DEF[2]\n");
    // The text is copied while the modal window is open, because the window is only at hand inside
    // the callback.
    auto preview = [&](QWidget* dialog, const char* button) {
        std::string text;
        inModal<TTextWin>(dialog, button, [&](TTextWin& window) { text = window.text(); });
        return text;
    };
    auto* dialog = open<TComponentProp>(filter);
    ASSERT_NE(dialog, nullptr);
    const std::string userData = preview(dialog, "bt_seeUsrData");
    EXPECT_EQ(userData, interfaceCode("Filter", filter->getCode3(), 60, filter));
    // The comparison above would also hold if both texts lacked the item, so its name is looked
    // for separately.
    EXPECT_NE(userData.find("range"), std::string::npos) << userData;
    EXPECT_FALSE(std::filesystem::exists(std::string(getInstallDir()) + "/tmp.txt"));

    // An item read back has no label, and the open brings the sets in step before any parse:
    // the window names it as a parse does, as the behaviour grid shows it.
    filter->getInterface()->find("Filter")->findItem("range")->label[0] = '\0';
    database().updateInterfaces();
    press(dialog->bt_defValues);
    auto* values = dynamic_cast<TDefvaluesWin*>(filter->getInterface()->win);
    ASSERT_NE(values, nullptr);
    EXPECT_TRUE(values->isVisible());
    ASSERT_EQ(values->vl_bvalues->rowCount(), 1);
    // With the label blanked, the name shown has to be derived from the item: range becomes Range.
    EXPECT_EQ(latin1(values->vl_bvalues->item(0, 0)->text()), "Range");
    press(dialog->bt_defValues);
    EXPECT_EQ(filter->getInterface()->win, values) << "the open window is raised";
    values->close();

    EXPECT_FALSE(dialog->btn_Doc->isEnabled()) << "a Local item has no developer guide";

    auto* dataDialog = open<TDataModelProp>(radar);
    ASSERT_NE(dataDialog, nullptr);
    // Radar does have a declaration in its section, yet the expected text comes from null
    // declarations: for a Read-Only item the preview must not use the stored code.
    EXPECT_EQ(preview(dataDialog, "bt_seeUsrData"), interfaceCode("Radar", nullptr, 60, radar))
        << "a Read-Only data model previews an empty set";
    press(dataDialog->btn_Doc);
    ASSERT_EQ(main().documentationCalls.size(), 1u);
    EXPECT_EQ(main().documentationCalls[0].helpId, "IDH_dm_Radar");
    EXPECT_EQ(main().documentationCalls[0].idFile, "OnlineDoc_ID.h");
    EXPECT_EQ(main().documentationCalls[0].guide, "BrindlexDevGuide");
}

} // namespace
