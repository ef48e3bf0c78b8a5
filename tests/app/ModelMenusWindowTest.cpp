// The menus of the models on the real main window: the shown model's, the models pane's and a
// picked item's, opened by a right click or built at a diagram point, and what they make.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "DiagramMenus.h"
#include "TestFiles.h"
#include "core/Environment.h"
#include "core/NamedText.h"
#include "core/Preferences.h"
#include "core/forms/FileChooser.h"
#include "database/CutPaste.h"
#include "database/TypeIds.h"
#include "model/entities/CompRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"
#include "model/entities/forms/TDataModelProp.h"
#include "model/entities/forms/TImpCompList.h"

namespace {

// The tags of the items and sub-items, depth-first, without separators.
void collectTags(const std::vector<std::unique_ptr<PopupItem>>& items, std::vector<int>& tags)
{
    for (const auto& item : items) {
        if (item->separator)
            continue;
        tags.push_back(item->tag);
        collectTags(item->children, tags);
    }
}

std::vector<int> menuTags()
{
    std::vector<int> tags;
    collectTags(popupDiag().items(), tags);
    return tags;
}

class ModelMenusWindowTest : public DiagramMenusTest {
protected:
    void SetUp() override
    {
        DiagramMenusTest::SetUp();
        std::snprintf(savedModelPath_, sizeof savedModelPath_, "%s", programPreferences().modelPath);
        std::snprintf(programPreferences().modelPath, sizeof programPreferences().modelPath, "%s",
                      modelFolder.path().c_str());
        ModelList& models = database().models;
        model = models.newModel("M");
        other = models.newModel("Other");
        filter = static_cast<CompRep*>(model->newItem(CompRep::kType, 300, 200, nullptr));
        filter->setName("Filter");
        other->newItem(DModRep::kType, 150, 120, "Taken");
        std::filesystem::create_directories(sharedModels());
        currentModel = model;
        main().showModel();
    }
    void TearDown() override
    {
        cutPaste.clear();
        std::snprintf(programPreferences().modelPath, sizeof programPreferences().modelPath, "%s", savedModelPath_);
        database().models.showInherit = 1;
        currentModel = nullptr;
        DiagramMenusTest::TearDown();
    }

    static std::string sharedModels() { return std::string(getDataDir()) + "/shared/models"; }
    // The items of the kind named so, in any model.
    static std::vector<DModRep*> itemsNamed(ModelRep* owner, int kind, const char* name)
    {
        std::vector<DModRep*> found;
        const std::unique_ptr<GfxObjList> items = owner->getAll(kind);
        for (BaseObj* item : *items)
            if (std::string(item->name) == name)
                found.push_back(static_cast<DModRep*>(item));
        return found;
    }
    int countItems(int kind) { return model->countItems(kind); }
    // Shows the import window modally through the picked tag and runs the step in it; a name
    // dialog that follows gets the name.
    void addFromLibrary(int tag, const std::function<void(TImpCompList&)>& step, const char* name = nullptr)
    {
        ScriptedModals script([&](QDialog& shown) {
            if (auto* form = qobject_cast<TImpCompList*>(&shown)) {
                step(*form);
                if (form->isVisible()) {
                    ADD_FAILURE() << "the import window is still open";
                    form->done(QDialog::Rejected);
                }
                return;
            }
            nameAnswer(name)(shown);
        });
        openAt(40.0f, 50.0f);
        pick(tag);
    }
    // Imports the entry of that label of the first group.
    static void importEntry(TImpCompList& form, const char* label)
    {
        QTreeWidgetItem* group = form.tv_CList->topLevelItem(0);
        ASSERT_NE(group, nullptr);
        QTreeWidgetItem* leaf = nullptr;
        for (int i = 0; i < group->childCount(); ++i)
            if (group->child(i)->text(0) == fromLatin1(label))
                leaf = group->child(i);
        ASSERT_NE(leaf, nullptr) << label;
        form.tv_CList->setCurrentItem(leaf);
        QTest::mouseClick(form.tv_CList->viewport(), Qt::LeftButton, {},
                          form.tv_CList->visualItemRect(leaf).center());
        QTest::mouseClick(form.bt_import, Qt::LeftButton);
    }

    TempDir modelFolder;
    ModelRep* model = nullptr;
    ModelRep* other = nullptr;
    CompRep* filter = nullptr;

private:
    char savedModelPath_[sizeof(Preferences::modelPath)] = "";
};

TEST_F(ModelMenusWindowTest, ARightClickOnTheShownModelListsItsItemsInOrder)
{
    cutPaste.add(filter);
    button("sl_back")->setEnabled(true);
    ASSERT_NE(currentScenario, nullptr);
    rightClick({600, 400});
    QMenu& menu = *main().popupMenu();
    ASSERT_TRUE(menu.isVisible());
    EXPECT_EQ(menuTags(), (std::vector<int>{11, 1002, 0, 2000, 15, 1, 2500, 16, 2, 4, 5, 1023}));
    EXPECT_FALSE(popupDiag().findItem(2000)->enabled) << "an empty shared folder";
    ASSERT_NE(actionOf(menu, 0), nullptr);
    EXPECT_EQ(latin1(actionOf(menu, 0)->text()),
              std::string(namedText("lb_add")) + " " + namedText("lb_component"));
}

TEST_F(ModelMenusWindowTest, TheImportSubmenusListTheSharedFilesAndImportTheListedOne)
{
    auto* exported = new CompRep(0, 0, nullptr);
    exported->setName("a");
    ASSERT_EQ(exported->exportFile((sharedModels() + "/a.cpt").c_str()), 1);
    delete exported;
    writeBytes(sharedModels() + "/back\\slash.cpt", "18\t490\n");

    openAt(70.0f, 80.0f);
    const PopupItem* imports = popupDiag().findItem(2000);
    ASSERT_NE(imports, nullptr);
    EXPECT_TRUE(imports->enabled);
    ASSERT_EQ(imports->children.size(), 2u) << "the file a and the browse item";
    EXPECT_EQ(imports->children[0]->caption, "a");
    EXPECT_FALSE(popupDiag().findItem(2500)->enabled) << "no data-model file";

    // The submenu and its first file share their tag: the file's item is picked by itself.
    for (int time = 0; time < 2; ++time) {
        openAt(70.0f, 80.0f);
        popupDiag().click(popupDiag().build(), popupDiag().findItem(2000)->children[0].get());
    }
    const std::vector<std::string> refused = messages.shown("error");
    EXPECT_EQ(refused, std::vector<std::string>{"Rename Error|Model [M] has an item\nwith the same name!"});
    ASSERT_EQ(itemsNamed(model, CompRep::kType, "a").size(), 1u);
    ASSERT_EQ(countItems(CompRep::kType), 3);
    const std::unique_ptr<GfxObjList> components = model->getAll(CompRep::kType);
    for (BaseObj* item : *components) {
        if (item == filter)
            continue;
        auto* imported = static_cast<DModRep*>(item);
        EXPECT_EQ(imported->x, 70) << imported->name;
        EXPECT_EQ(imported->y, 80) << imported->name;
    }
}

TEST_F(ModelMenusWindowTest, AFullSharedFolderStaysInsideTheComponentImportRange)
{
    for (int i = 0; i < 501; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/c%03d.cpt", i);
        writeBytes(sharedModels() + name, "");
    }
    openAt(0.0f, 0.0f);
    const PopupItem* components = popupDiag().findItem(2000);
    ASSERT_NE(components, nullptr);
    EXPECT_EQ(components->children.size(), 501u) << "500 files and the browse item";
    EXPECT_EQ(components->children.back()->tag, 15);
    const PopupItem* dataModels = popupDiag().findItem(2500);
    ASSERT_NE(dataModels, nullptr);
    ASSERT_EQ(dataModels->children.size(), 1u);
    EXPECT_EQ(dataModels->children.front()->tag, 16) << "the data-model submenu, not a component file";
}

TEST_F(ModelMenusWindowTest, TheInheritanceSwitchTogglesAndItsMarkFollows)
{
    ModelList& models = database().models;
    for (int16_t expected : {int16_t(0), int16_t(1)}) {
        openAt(0.0f, 0.0f);
        EXPECT_EQ(popupDiag().findItem(4)->checked, models.showInherit != 0);
        pick(4);
        EXPECT_EQ(models.showInherit, expected);
    }
    openAt(0.0f, 0.0f);
    EXPECT_TRUE(popupDiag().findItem(4)->checked);
}

TEST_F(ModelMenusWindowTest, AddingFromTheLibraryMakesNothingRefusesATakenNameOrAsksForABlankName)
{
    writeBytes(modelFolder.path() + "/default_cp.lst", "+Parts\nUsed\tTaken\tt.h\tlib\nFresh\tFreshComp\tfresh.h\tf.lib\n");
    const int before = countItems(CompRep::kType);
    addFromLibrary(0, [](TImpCompList& form) { QTest::mouseClick(form.bt_cancel, Qt::LeftButton); });
    EXPECT_EQ(countItems(CompRep::kType), before);

    addFromLibrary(0, [](TImpCompList& form) { importEntry(form, "Used"); });
    EXPECT_EQ(messages.shown("error"), std::vector<std::string>{"Cannot Import|Model [Other] has an item\nwith the same name!"});
    EXPECT_EQ(countItems(CompRep::kType), before);

    addFromLibrary(0, [](TImpCompList& form) { importEntry(form, "Fresh"); });
    const std::vector<DModRep*> fresh = itemsNamed(model, CompRep::kType, "FreshComp");
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0]->libType, DModRep::kExternal);
    EXPECT_STREQ(fresh[0]->header, "fresh.h");
    EXPECT_STREQ(fresh[0]->library, "f.lib");

    addFromLibrary(1, [](TImpCompList& form) { QTest::mouseClick(form.bt_ignore, Qt::LeftButton); }, "Blank");
    const std::vector<DModRep*> blank = itemsNamed(model, DModRep::kType, "Blank");
    ASSERT_EQ(blank.size(), 1u);
    EXPECT_EQ(blank[0]->libType, DModRep::kLocal);
}

TEST_F(ModelMenusWindowTest, TheModelsPaneAddsAModelAtThePointerAndOffersTheSelectedOnesCommands)
{
    workspace.diagramMode = 1020;
    ModelList& models = database().models;
    models.unselectAll();
    openAt(10.0f, 20.0f);
    EXPECT_EQ(menuTags(), (std::vector<int>{0, 1023}));
    const int before = models.members.nbElem();
    {
        ScriptedModals cancel(nameAnswer(nullptr));
        pick(0);
    }
    EXPECT_EQ(models.members.nbElem(), before);
    {
        ScriptedModals name(nameAnswer("Gamma"));
        openAt(333.0f, 444.0f);
        pick(0);
    }
    auto* gamma = static_cast<ModelRep*>(models.find("Gamma", nullptr));
    ASSERT_NE(gamma, nullptr);
    EXPECT_EQ(gamma->x, 333);
    EXPECT_EQ(gamma->y, 444);

    workspace.diagramMode = 1020;
    models.unselectAll();
    model->select(1);
    openAt(0.0f, 0.0f);
    const std::vector<int> tags = menuTags();
    ASSERT_GE(tags.size(), 3u);
    EXPECT_EQ(tags[0], 1006);
    EXPECT_EQ(tags[1], 1010);
    EXPECT_EQ(tags.back(), 1005);

    // Deleting closes the dialogs open on the model's items first.
    DModRep* radar = static_cast<DModRep*>(model->newItem(DModRep::kType, 500, 300, "Radar"));
    ASSERT_NE(DialogRegistry::openDialog(radar), nullptr);
    ASSERT_NE(radar->win, nullptr);
    pick(1005);
    EXPECT_EQ(radar->win, nullptr);
    // The tree's delete asks about the model; the question cancelled, it stays.
    EXPECT_EQ(messages.shown("question").back(), "|Delete Model Group: M?");
    EXPECT_TRUE(models.members.hasElem(model));
    EXPECT_EQ(currentModel, nullptr);

    workspace.diagramMode = 1020;
    model->select(1);
    openAt(0.0f, 0.0f);
    pick(1006);
    EXPECT_EQ(currentModel, model);
    EXPECT_EQ(workspace.diagramMode, 0);
    EXPECT_EQ(model->selected, 0);
}

TEST_F(ModelMenusWindowTest, APickedComponentIsEditedAndGivenToThePlayerOnceUnlessConfirmed)
{
    rightClick({filter->x, filter->y});
    ASSERT_TRUE(main().popupMenu()->isVisible());
    const PopupItem* edit = popupDiag().findItem(1006);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->caption, std::string(namedText("lb_edit")) + " " + getTypeName(CompRep::kType) + "...");
    ASSERT_NE(popupDiag().findItem(3000), nullptr);
    main().popupMenu()->hide();

    EntRep& player = currentScenario->player;
    pick(3001);
    ASSERT_EQ(player.models.nbElem(), 1);
    messages.script({{0, 0}});
    pick(3001);
    EXPECT_EQ(player.models.nbElem(), 1);
    ASSERT_EQ(messages.of("question").size(), 1u);
    EXPECT_EQ(messages.shown("question").front(),
              std::string("Duplicate|Entity <") + player.name + "> already has Model <Filter>\nAdd another one?");

    // A model-only or a disabled item gives to nobody.
    struct Case {
        int16_t modelOnly;
        int32_t disabled;
    };
    for (const Case& c : {Case{1, 0}, Case{0, 1}}) {
        filter->modelOnly = c.modelOnly;
        filter->disabled = c.disabled;
        popupDiag().showDiagramPopup(filter);
        EXPECT_EQ(popupDiag().findItem(3000), nullptr) << c.modelOnly << c.disabled;
        EXPECT_NE(popupDiag().findItem(1006), nullptr);
    }
}

} // namespace
