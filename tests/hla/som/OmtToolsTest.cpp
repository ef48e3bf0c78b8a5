// The object-model tools without their widgets: the object-model dialog's pages and commands,
// the conversion tool's lists and run, and the FDD save dialog's path rule and save.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/hla/FomFiles.h"
#include "RunProgram.h"
#include "TestFiles.h"
#include "core/Environment.h"
#include "core/MessageRecorder.h"
#include "core/Ui.h"
#include "database/Annotation.h"
#include "database/CurrentObjects.h"
#include "database/Database.h"
#include "database/FolderPath.h"
#include "database/MainHooksRecorder.h"
#include "hla/federation/FedList.h"
#include "hla/federation/FedRep.h"
#include "hla/som/FomSave.h"
#include "hla/som/FomToOmt.h"
#include "hla/som/OmtClass.h"
#include "hla/som/OmtImport.h"
#include "hla/som/OmtModelEdit.h"
#include "interop/Networks.h"
#include "model/behaviour/BhvRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/ModelRep.h"
#include "model/scenario/ScnRep.h"
#include "tests/database/DataFolder.h"

namespace fs = std::filesystem;

namespace {

using Replies = std::vector<MessageRecorder::Reply>;

// The program's database with its HLA manager current; what a test made goes with it.
class OmtToolsTest : public ::testing::Test {
protected:
    // The initialisers copy the three current pointers and startingUp before the body overwrites
    // them, so the destructor can put back exactly what was there. The database itself is shared
    // by the tests and not made anew here, which is why the destructor empties it by hand.
    OmtToolsTest()
        : data_({"mom.txt"}), networks_(currentNetworks), hlaDef_(currentHlaDef), omtDef_(currentOmtDef), startedUp_(startingUp)
    {
        startingUp = 0;
        currentNetworks = &db().networks;
        currentHlaDef = &hla();
        currentOmtDef = &omt();
    }
    ~OmtToolsTest() override
    {
        // The global goes to null before the scenario is destroyed, so it never points at a dead
        // object. This body runs while the members still live, so both recorders are in place
        // during the clearing that follows.
        currentScenario = nullptr;
        scenario_.reset();
        hla().clear();
        hla().fomFile[0] = '\0';
        hla().fomFormat = 0;
        // These fields live in the shared database and not in the fixture. A file name, a target
        // group or a hidden MOM left behind would change what the next activation of a dialog
        // shows.
        omt().fomFile[0] = '\0';
        omt().targetGroup[0] = '\0';
        omt().hideMom = 0;
        db().models.clear();
        db().templateName[0] = '\0';
        currentNetworks = networks_;
        currentHlaDef = hlaDef_;
        currentOmtDef = omtDef_;
        startingUp = startedUp_;
    }

    static Database& db() { return database(); }
    static FedList& hla() { return database().networks.hla; }
    static OmtDef& omt() { return database().networks.hla.omt; }

    // The cast holds because the item is made with kOmtClass. With the default "False" the class
    // counts as the user's own; one made with "True" is left out of the conversion tool's lists,
    // as HLAfederate shows further down.
    OmtClass* addClass(const char* name, const char* mom = "False")
    {
        auto* item = static_cast<OmtClass*>(omt().newItem(kOmtClass, 0, 0, name));
        setField(item->momFlag, mom);
        return item;
    }
    // An item of a kind that has no item class of its own (Infos, notes).
    OmtRep* addItemOfKind(int kind, const char* name)
    {
        // The object is made as a basic type and then gets another kind number. Code that counts
        // by kind sees the new kind, while the C++ object stays what newItem made for kOmtBasic,
        // so it must not be cast to the class its kind suggests.
        OmtRep* item = omt().newItem(kOmtBasic, 0, 0, name);
        item->kind = kind;
        return item;
    }
    OmtRep* addInteraction(const char* name)
    {
        return omt().newItem(kOmtInteraction, 0, 0, name);
    }
    // A FedItem holding an active entry of the class (0) or interaction (2).
    void useInFedItem(const char* className, int kind)
    {
        // For a class Tank this gives a FedItem fTank with one entry Tank. The entry's name, not
        // the item's, is the one that equals the class name, and that makes the class count as
        // used.
        auto* item = new FedRep(0, 0, (std::string("f") + className).c_str());
        item->manager = &hla();
        hla().addItem(item);
        auto* entry = new SomEntry(item);
        setField(entry->name, className);
        entry->kind = kind;
        entry->active = 1;
        item->entries.addElem(entry, MULTIPLE);
    }
    // Made on the first call and kept, so a test that never calls this runs without a scenario;
    // TheMappingWarnsOnceWithoutModelOrScenario depends on that.
    ScnRep& scenario()
    {
        if (!scenario_) {
            scenario_ = std::make_unique<ScnRep>(&db());
            currentScenario = scenario_.get();
        }
        return *scenario_;
    }

    // Declared ahead of the recorders and the scenario, so the data folder is made before them and
    // goes after them.
    DataFolder data_;
    MessageRecorder messages;
    MainHooksRecorder main;

private:
    std::unique_ptr<ScnRep> scenario_;
    Networks* networks_;
    HlaDef* hlaDef_;
    OmtDef* omtDef_;
    int startedUp_;
};

// ---------------------------------------------------------------------------------------
// The object-model dialog

class OmtModelEditorTest : public OmtToolsTest {
protected:
    OmtModelEditor editor;
};

TEST_F(OmtModelEditorTest, ActivationShowsTheFileTheFlagsTheSwitchesAndTheCounts)
{
    // The count is taken before activation and compared after it: with no file name stored, the
    // box offers the MOM file under the data folder, but merely showing the dialog must not read
    // that file into the model.
    const int before = omt().items.nbElem();
    OmtModelFields fields = editor.activate(hla());
    EXPECT_EQ(fields.file, std::string(getDataDir()) + "/omt/MOM.omt");
    EXPECT_EQ(omt().items.nbElem(), before) << "the MOM file is not loaded";
    EXPECT_TRUE(fields.showMom);
    setField(omt().fomFile, "/fom/model.omt");
    omt().hideMom = 1;
    EXPECT_EQ(editor.activate(hla()).file, "/fom/model.omt");
    EXPECT_FALSE(editor.activate(hla()).showMom);

    struct Row {
        const char* stored;
        bool shown;
    };
    // The stored text has to match as a whole: "enabledx" is off although it begins with a word
    // that means on. Capitals do not matter for the two words that switch on, and an empty text
    // means off.
    for (const Row& row : {Row{"ENABLED", true}, Row{"True", true}, Row{"Disabled", false}, Row{"", false},
                           Row{"enabledx", false}}) {
        setField(hla().serviceReporting, row.stored);
        EXPECT_EQ(editor.activate(hla()).switches[7], row.shown) << row.stored;
    }
    // Ties the index used in the loop above to serviceReporting. If the switch table is reordered,
    // this fails and tells that the loop was reading another switch.
    EXPECT_STREQ(kOmtSwitches[7].control, "cb_serviceReporting");
    // The switches can be edited from format 2 on; formats 0 and 1 show them disabled. Both sides
    // of the limit are tried.
    for (int version : {0, 1, 2, 3}) {
        hla().fomFormat = version;
        EXPECT_EQ(editor.activate(hla()).switchesEnabled, version >= 2) << version;
    }

    // The counts below are absolute, so whatever the model held until now has to go first.
    omt().deleteAll();
    // Kind k gets k + 1 items, for example Item3_0 to Item3_3 for kind 3. No two kinds then share
    // a count, so a box that shows the wrong kind cannot pass by chance.
    for (int kind = 0; kind <= kOmtNote; ++kind)
        for (int count = 0; count <= kind; ++count)
            addItemOfKind(kind, ("Item" + std::to_string(kind) + "_" + std::to_string(count)).c_str());
    // Kinds 2, 3, 0, 6, 1, 5, 7, 8, 4, 9, each kind k made k + 1 times.
    const std::array<int, kOmtCountCount> expected{3, 4, 1, 7, 2, 6, 8, 9, 5, 10};
    // The boxes have an order of their own: the first shows kind 2 and so 3 items, the ninth shows
    // kind 4 and so 5.
    EXPECT_EQ(editor.activate(hla()).counts, expected);
}

TEST_F(OmtModelEditorTest, CloseRemovesTheInfosCutsEachBoxAndWritesTheSwitchesByVersion)
{
    addItemOfKind(kOmtInfos, "About");
    ASSERT_EQ(omt().countKind(kOmtInfos), 1);
    // The fields are stored back just as activation gave them, so the removal of the Infos item
    // comes from the close itself and not from an edit.
    OmtModelFields fields = editor.activate(hla());
    editor.store(fields);
    EXPECT_EQ(omt().countKind(kOmtInfos), 0) << "removed although nothing was typed";

    // 600 characters are more than any of the fixed-size fields keeps, so a field that is cut and
    // one that is kept whole can be told apart by length alone.
    const std::string longText(600, 'x');
    for (std::string* box : {&fields.name, &fields.type, &fields.version, &fields.date, &fields.sponsor,
                             &fields.dtdVersion, &fields.pocName, &fields.pocOrg, &fields.pocPhone, &fields.pocEmail,
                             &fields.purpose, &fields.domain, &fields.references})
        *box = longText;
    editor.store(fields);
    // Lengths are compared instead of texts because each box got the same letter. The name and
    // type keep 511 characters, the version 9, the date 21 and the DTD version 19; the other eight
    // keep all 600.
    const OmtDef& model = omt();
    const std::vector<size_t> widths{strlen(model.name),      strlen(model.type),     strlen(model.version),
                                     strlen(model.date),      strlen(model.sponsor),  strlen(model.dtdVersion),
                                     strlen(model.pocName),   strlen(model.pocOrg),   strlen(model.pocPhone),
                                     strlen(model.pocEmail),  strlen(model.purpose.get()), strlen(model.appDomain.get()),
                                     strlen(model.references.get())};
    // The sponsor and the points of contact are texts kept whole, as the purpose is.
    EXPECT_EQ(widths, (std::vector<size_t>{511, 511, 9, 21, 600, 19, 600, 600, 600, 600, 600, 600, 600}));

    struct Row {
        int version;
        const char* on;
        const char* off;
    };
    // Format 2 writes Enabled or Disabled and format 3 writes true or false. For formats 0 and 1
    // the stored texts stay untouched, so even "junk" survives; under format 2 the same "junk"
    // reads as off and is rewritten as Disabled.
    for (const Row& row : {Row{2, "Enabled", "Disabled"}, Row{3, "true", "false"}, Row{1, "ENABLED", "junk"},
                           Row{0, "ENABLED", "junk"}}) {
        SCOPED_TRACE(row.version);
        // Both switches are set again for each row, since the store of the row before may have
        // rewritten them.
        setField(hla().autoProvide, "ENABLED");
        setField(hla().exceptionReporting, "junk");
        hla().fomFormat = row.version;
        fields = editor.activate(hla());
        // The resign action is checked in every row because it does not follow the rule of the
        // switches: formats 0 and 1 store it too.
        fields.resignAction = "NoAction";
        editor.store(fields);
        EXPECT_STREQ(hla().autoProvide, row.on);
        EXPECT_STREQ(hla().exceptionReporting, row.off);
        EXPECT_STREQ(hla().automaticResignAction, "NoAction") << "always stored";
    }
}

TEST_F(OmtModelEditorTest, TheCommandsAskFirstAndRefreshTheMainWindow)
{
    setField(omt().fomFile, "/fom/model.omt");
    addClass("Tank");
    editor.activate(hla());
    int refreshes = main.refreshes;
    // The replies are used up in order: the first is the No that leaves Tank in the model, the
    // second the Yes that empties it.
    messages.script({{0, 0}, {1, 0}});
    EXPECT_FALSE(editor.clearAll());
    EXPECT_NE(omt().getItem(kOmtClass, "Tank"), nullptr);
    EXPECT_TRUE(editor.clearAll());
    EXPECT_EQ(omt().items.nbElem(), 0);
    EXPECT_STREQ(omt().fomFile, "/fom/model.omt") << "the model keeps its file name";
    EXPECT_EQ(messages.shown("question"), (std::vector<std::string>{"|Delete all OMT Definitions?",
                                                                    "|Delete all OMT Definitions?"}));
    // Two questions were asked but one refresh is expected, so the No did not refresh. The
    // increment also moves the local count on, which lets the later comparison start from the
    // current number.
    EXPECT_EQ(main.refreshes, ++refreshes);

    // Rebuilding needs definitions to build from, so a FOM is read first. The messages are cleared
    // after that, which leaves the rebuild's own question as the one recorded.
    hla().setFomFile(fomFixture("RPR_FOM_v2.0_1516-2000.xml").c_str());
    ASSERT_EQ(hla().readFom(), 1);
    messages.messages.clear();
    messages.script({{1, 0}});
    EXPECT_TRUE(editor.rebuildFromFom());
    EXPECT_NE(omt().getItem(kOmtClass, "BaseEntity"), nullptr);
    EXPECT_EQ(messages.shown("question"), std::vector<std::string>{"|Rebuild OMT from FOM definitions?"});
    EXPECT_TRUE(messages.of("error").empty()) << "the check's text is not shown";
    // The exact number of refreshes during a rebuild is left open; one at least has to happen. The
    // count is taken afresh below, before showMom is checked for exactly one refresh per call.
    EXPECT_GT(main.refreshes, refreshes);

    refreshes = main.refreshes;
    editor.showMom(false);
    EXPECT_EQ(omt().hideMom, 1);
    editor.showMom(true);
    EXPECT_EQ(omt().hideMom, 0);
    EXPECT_EQ(main.refreshes, refreshes + 2);
}

TEST_F(OmtModelEditorTest, ReloadReadsTheFileOnlyAfterAYesAndAlwaysRefreshes)
{
    TempDir dir;
    // The RPR fixture is copied under the name mom.OMT, so the reload works on a file of the
    // test's own, with its extension in capitals.
    const std::string mom = dir.file("mom.OMT");
    fs::copy_file(fomFixture("RPR_FOM_v2.0_1.3.omt"), mom);
    addClass("Kept");
    editor.activate(hla());
    EXPECT_FALSE(editor.reload(""));
    EXPECT_TRUE(messages.messages.empty());
    // The recorder belongs to the fixture and starts at zero for each test, so the counts here can
    // be given as plain numbers: 0 for the empty box, 1 after the No, 2 after the Yes.
    EXPECT_EQ(main.refreshes, 0) << "an empty box does nothing";

    messages.script({{0, 0}, {1, 0}});
    EXPECT_FALSE(editor.reload(mom));
    EXPECT_NE(omt().getItem(kOmtClass, "Kept"), nullptr);
    EXPECT_EQ(main.refreshes, 1) << "a No still refreshes";
    EXPECT_TRUE(editor.reload(mom));
    // The file replaces the model and is not merged into it: the class added by hand is gone once
    // the classes of the file are there.
    EXPECT_EQ(omt().getItem(kOmtClass, "Kept"), nullptr);
    EXPECT_NE(omt().getItem(kOmtClass, "BaseEntity"), nullptr);
    EXPECT_STREQ(omt().fomFile, mom.c_str());
    // Reading an object model of the 1.3 kind also sets the format of the FOM tree to 1, the value
    // for which the save dialog later proposes a FED file.
    EXPECT_EQ(hla().fomFormat, 1);
    EXPECT_EQ(main.refreshes, 2);
    EXPECT_EQ(messages.shown("question"),
              (std::vector<std::string>(2, "|Rebuild OMT and lose all new user-definitions?")));
    // One notice for two reloads: the one answered with No stopped before it.
    EXPECT_EQ(messages.shown("inform"), std::vector<std::string>{"MOM Version|Use MOM.xml for 1516 FDD!"});
}

// ---------------------------------------------------------------------------------------
// The conversion tool

// Template dialogs that answer from a script and record their captions.
class ScriptedTemplates : public OmtEntityTemplates {
public:
    // The value choose gives back: 1 accepts the template, while -1 stands for a cancelled dialog
    // and is set in the catalog test.
    int answer = 1;
    std::string rename;
    std::vector<std::string> captions;
    int choose(EntRep& entity, const char* name) override
    {
        // The caption is recorded before anything else, so the list tells how often and for which
        // class the dialog was opened, whatever the answer. An empty list means that no dialog
        // came up.
        captions.emplace_back(name);
        if (!rename.empty())
            entity.setName(rename.c_str());
        return answer;
    }
};

class OmtImportToolTest : public OmtToolsTest {
protected:
    // Tank is added before Ship although the lists show Ship first, so the expected lists also
    // check the sorting. HLAfederate is there to be left out, since it carries the MOM flag.
    OmtImportToolTest()
    {
        tank = addClass("Tank");
        ship = addClass("Ship");
        addClass("HLAfederate", "True");
        fire = addInteraction("Fire");
    }
    // Turns a list into short texts that compare in one step: a checked Tank becomes "Tank+", an
    // unchecked one "Tank-".
    static std::vector<std::string> names(const std::vector<OmtChoice>& list)
    {
        std::vector<std::string> shown;
        for (const OmtChoice& choice : list)
            shown.push_back(std::string(choice.item->omtName) + (choice.checked ? "+" : "-"));
        return shown;
    }
    // The order is objects, interactions, entities, and every expected value of type Lists below
    // is written in it.
    std::vector<std::vector<std::string>> lists() const
    {
        return {names(tool.lists[OmtImportTool::kObjects]), names(tool.lists[OmtImportTool::kInteractions]),
                names(tool.lists[OmtImportTool::kEntities])};
    }
    // Gives null both when no model has the name and when what is found is no ModelRep, so a test
    // can check the result with a single comparison.
    ModelRep* model(const char* name) { return dynamic_cast<ModelRep*>(db().models.find(name, nullptr)); }

    // The tool is constructed before the fixture's body adds the classes, so its lists have to be
    // filled by activate or fillLists before they are read.
    OmtImportTool tool{database()};
    ScriptedTemplates templates;
    OmtClass* tank;
    OmtClass* ship;
    OmtRep* fire;
};

using Lists = std::vector<std::vector<std::string>>;

TEST_F(OmtImportToolTest, TheListsHoldTheUsedOrEveryItemOrThePresetOneButNoMomItem)
{
    tool.activate();
    EXPECT_EQ(lists(), (Lists{{}, {}, {}})) << "no FedItem uses a class";
    // A used class appears twice: checked in the list of objects and unchecked in that of
    // entities. Ship stays out of both, because no FedItem has an entry for it.
    useInFedItem("Tank", 0);
    useInFedItem("Fire", 2);
    tool.fillLists();
    EXPECT_EQ(lists(), (Lists{{"Tank+"}, {"Fire+"}, {"Tank-"}}));

    // Changing the option alone does not touch the lists; fillLists has to run again. HLAfederate
    // is missing from the full lists as well.
    tool.optimize = false;
    tool.fillLists();
    EXPECT_EQ(lists(), (Lists{{"Ship+", "Tank+"}, {"Fire+"}, {"Ship-", "Tank-"}}));
    // Inverting concerns the one list named. Tank can be unchecked as an object and still keep its
    // own state as an entity, since the two lists hold separate choices.
    tool.invert(OmtImportTool::kObjects);
    EXPECT_EQ(lists(), (Lists{{"Ship-", "Tank-"}, {"Fire+"}, {"Ship-", "Tank-"}}));
    tool.invert(OmtImportTool::kEntities);
    tool.invert(OmtImportTool::kInteractions);
    EXPECT_EQ(lists(), (Lists{{"Ship-", "Tank-"}, {"Fire-"}, {"Ship+", "Tank+"}}));

    // Activation turns optimize on again, and while it is on the preset is passed over: the used
    // Tank is listed, not the preset Ship. With optimize off, the preset item alone fills the list
    // of its kind and the entities stay empty.
    tool.preset = ship;
    tool.activate();
    EXPECT_EQ(lists(), (Lists{{"Tank+"}, {"Fire+"}, {"Tank-"}})) << "optimized first";
    tool.optimize = false;
    tool.fillLists();
    EXPECT_EQ(lists(), (Lists{{"Ship+"}, {}, {}}));
    tool.preset = fire;
    tool.fillLists();
    EXPECT_EQ(lists(), (Lists{{}, {"Fire+"}, {}}));
}

TEST_F(OmtImportToolTest, AnEmptyGroupMakesNothingAndTheDialogStays)
{
    tool.activate();
    // Two warnings follow from one click: the first from the missing group, the second because the
    // run made nothing. The click then gives back false and the done flag stays 0.
    tool.group = "";
    EXPECT_FALSE(tool.generateClick(templates));
    EXPECT_EQ(tool.done, 0);
    EXPECT_EQ(messages.shown("warning"),
              (std::vector<std::string>{"Warning|Give or Select a target Model group",
                                        "Generation|Nothing to generate!\nUse cancel to exit."}));
    EXPECT_EQ(db().models.members.nbElem(), 0);
}

TEST_F(OmtImportToolTest, ARunMakesTheModelItsDataModelsAndReportsOnce)
{
    tool.activate();
    tool.optimize = false;
    tool.fillLists();
    // The blank is there on purpose. The model and the stored target group become My_Fom, while
    // the final message still shows the name as typed.
    tool.group = "My Fom";
    ASSERT_TRUE(tool.generateClick(templates));
    // The database names the model, as every model, with identifier characters.
    ModelRep* made = model("My_Fom");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->x, 100);
    EXPECT_EQ(made->y, 150);
    // The run makes a data model named like the group, one with _basic added for the basic types,
    // and one with the prefix hla for each checked class or interaction.
    for (const char* name : {"My_Fom", "My_Fom_basic", "hlaTank", "hlaShip", "hlaFire"})
        EXPECT_NE(made->find(DModRep::kType, name), nullptr) << name;
    EXPECT_EQ(made->find(DModRep::kType, "hlaHLAfederate"), nullptr) << "no MOM item";
    EXPECT_EQ(tool.done, 1);
    EXPECT_STREQ(omt().targetGroup, "My_Fom");
    EXPECT_EQ(messages.shown("inform"),
              std::vector<std::string>{"Process|Generation was successful!\nAll objects available in Models My Fom\n"});
    EXPECT_FALSE(messages.of("inform")[0].modal);
    EXPECT_GE(main.refreshes, 1);

    // The second activation takes its group from the target group that the run stored, and finds
    // the new model as the first of the list.
    tool.activate();
    EXPECT_EQ(tool.done, 0) << "a new activation clears the flag";
    EXPECT_EQ(tool.group, "My_Fom");
    EXPECT_EQ(tool.models, std::vector<std::string>{"My_Fom"});
    EXPECT_EQ(tool.modelIndex, 0);
}

TEST_F(OmtImportToolTest, OptimizedWithoutUsersOnlyTheEmptyTypeModelsAreMade)
{
    tool.activate();
    // Since activate leaves optimize on and no FedItem uses a class, the lists are empty. The run
    // still succeeds and makes the data models that do not depend on a choice.
    tool.group = "G";
    ASSERT_EQ(tool.generate(templates), 1);
    ModelRep* made = model("G");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->find(DModRep::kType, "G_basic"), nullptr);
    EXPECT_EQ(made->find(DModRep::kType, "hlaTank"), nullptr);
}

TEST_F(OmtImportToolTest, FedItemsWithoutAFomFileAskAndANoEndsAfterTheDataModels)
{
    tool.activate();
    tool.optimize = false;
    tool.fillLists();
    tool.group = "G";
    tool.makeFedItems = true;
    // The number of FedItems is taken before the run. The question comes after the data models are
    // made, so a No takes nothing back: hlaTank stays, but no FedItem is added and the target
    // group is not stored.
    const int items = hla().items.nbElem();
    messages.script({{0, 0}});
    EXPECT_EQ(tool.generate(templates), 0);
    EXPECT_EQ(messages.shown("question"), std::vector<std::string>{"Warning|No FOM available in HLA. Continue?"});
    EXPECT_NE(model("G")->find(DModRep::kType, "hlaTank"), nullptr) << "the data models stay";
    EXPECT_EQ(hla().items.nbElem(), items);
    EXPECT_STREQ(omt().targetGroup, "");
}

TEST_F(OmtImportToolTest, ALongGroupIsCutWithAWarningBeforeAnythingIsMade)
{
    tool.activate();
    // 120 characters are more than kGroupSize allows. The warning has to contain the cut name, the
    // target group has to equal it, and a single model may exist, so none was made under the long
    // name.
    tool.group = std::string(120, 'g');
    ASSERT_EQ(tool.generate(templates), 1);
    const std::string cut(OmtImportTool::kGroupSize, 'g');
    ASSERT_FALSE(messages.of("warning").empty());
    EXPECT_EQ(messages.of("warning")[0].title, "Warning");
    EXPECT_NE(messages.of("warning")[0].text.find(cut), std::string::npos);
    EXPECT_EQ(omt().targetGroup, cut);
    EXPECT_EQ(db().models.members.nbElem(), 1);
}

TEST_F(OmtImportToolTest, TheMappingWarnsOnceWithoutModelOrScenario)
{
    tool.activate();
    tool.optimize = false;
    tool.fillLists();
    // Both entity classes get checked, Ship and Tank, yet each run below warns once and not once
    // per class.
    tool.invert(OmtImportTool::kEntities);
    tool.makeObjects = false;
    tool.group = "None";
    ASSERT_EQ(tool.generate(templates), 1) << "the run still succeeds";
    EXPECT_EQ(messages.shown("warning"), std::vector<std::string>{"Error|Models not found!"});

    messages.messages.clear();
    // Now the run makes the model itself and gets past the first obstacle, so the next one shows:
    // no scenario has been made in this test.
    tool.makeObjects = true;
    ASSERT_EQ(tool.generate(templates), 1);
    EXPECT_EQ(messages.shown("warning"), std::vector<std::string>{"Error|Select/Create a Scenario First!"});
}

TEST_F(OmtImportToolTest, EachCheckedClassBecomesACatalogEntryWithItsModel)
{
    // The scenario has to exist before the run, because the catalog entries are made in it;
    // without one the run would end in the warning of the test above.
    ScnRep& scn = scenario();
    tool.activate();
    tool.optimize = false;
    tool.fillLists();
    // The list is sorted, Ship at 0 and Tank at 1, so this checks Tank alone.
    tool.lists[OmtImportTool::kEntities][1].checked = true;  // Tank
    tool.group = "G";
    ASSERT_EQ(tool.generate(templates), 1);
    EXPECT_TRUE(templates.captions.empty()) << "no template list";
    EntRep* entry = scn.findCatalog("Tank");
    ASSERT_NE(entry, nullptr);
    // The run works through an entity of the scenario and leaves just the catalog entry behind.
    EXPECT_EQ(scn.entities.nbElem(), 0) << "the entity made is gone";
    EXPECT_EQ(entry->models.nbElem(), 1);
    // The expectation above does not stop the test, so this keeps an empty array from being
    // indexed after it has failed.
    if (entry->models.nbElem()) {
        auto* attached = static_cast<BhvRep*>(entry->models[0]);
        EXPECT_EQ(attached->x, 150);
        EXPECT_EQ(attached->y, 400);
    }

    // Again into the model made: the question with its two blanks; a No keeps the entry.
    tool.makeObjects = false;
    // The two replies serve two runs. After the No the catalog still holds the very same entry,
    // checked by pointer; after the Yes there is one entry and not two, so the old one was
    // removed.
    messages.script({{0, 0}, {1, 0}});
    ASSERT_EQ(tool.generate(templates), 1);
    EXPECT_EQ(scn.findCatalog("Tank"), entry);
    ASSERT_EQ(tool.generate(templates), 1);
    EXPECT_EQ(messages.shown("question"), (std::vector<std::string>(2, "Duplicate|Overwrite Entity Catalog  Tank?")));
    EXPECT_EQ(scn.catalog->nbElem(), 1) << "a yes replaced it";

    // With the database's entity templates: a cancelled dialog makes nothing.
    setField(db().templateName, "T");
    fs::create_directories(templateFolder("T"));
    writeBytes(templateFolder("T") + "/entity.lst", "Tank\n");
    messages.script({{1, 0}});
    // The order inside the run shows here: the Yes to the overwrite question removes the old entry
    // first, and the dialog is cancelled after that. The class ends up with no catalog entry at
    // all.
    templates.answer = -1;
    ASSERT_EQ(tool.generate(templates), 1);
    EXPECT_EQ(templates.captions, std::vector<std::string>{"Tank"});
    EXPECT_EQ(scn.findCatalog("Tank"), nullptr) << "removed at the yes, then cancelled";
    EXPECT_EQ(scn.entities.nbElem(), 0);
}

// ---------------------------------------------------------------------------------------
// The FDD save dialog

class FomSaveToolTest : public OmtToolsTest {
protected:
    // Activation fills the file, the name and the format anew, so a test has to open the dialog
    // first and set its own values afterwards.
    void open()
    {
        tool.activate(hla());
    }
    // xmllint's status on the file against the 1516 DTD; the start of what it reports in report.
    int lint(const std::string& path, std::string& report)
    {
        const std::string out = dir.file("lint.txt");
        // The options keep a bare pointer into out, so that string has to live until the program
        // has run. The file is read back only after that.
        SpawnOptions spawn;
        spawn.errors = out.c_str();
        // With --noout xmllint prints no copy of the document, and --dtdvalid checks it against
        // the DTD given here instead of one the document names. Status 0 means that it is valid.
        const int status = runProgram(
            {"/usr/bin/xmllint", "--noout", "--dtdvalid", fomFixture("schema/hla_1516-2000.dtd"), path}, spawn, 60);
        report = fileBytes(out).substr(0, 3000);
        return status;
    }
    FomSaveTool tool;
    TempDir dir;
};

TEST_F(FomSaveToolTest, ActivationTakesTheLastFileTextElseTheFomFileAndTheFormatOfTheFom)
{
    setField(hla().fomFile, "/fom/rpr.fed");
    setField(hla().fomName, "RPR");
    struct Row {
        int version;
        FomSaveTool::Format format;
    };
    // Formats 1 and 2 have a counterpart of their own; 3 and 0 both lead to kEvolved, so a FOM of
    // unset format is proposed as the evolved one.
    for (const Row& row : {Row{1, FomSaveTool::kFed13}, Row{2, FomSaveTool::kIeee1516}, Row{3, FomSaveTool::kEvolved},
                           Row{0, FomSaveTool::kEvolved}}) {
        hla().fomFormat = row.version;
        open();
        EXPECT_EQ(tool.format, row.format) << row.version;
    }
    EXPECT_EQ(tool.file, "/fom/rpr.fed");
    EXPECT_EQ(tool.fomName, "RPR");
    tool.file = "";
    tool.fomName = "RPR";
    EXPECT_FALSE(tool.save());
    // The evolved format writes nothing and yet save gives back true, so this also shows that the
    // file text is remembered without a file having been written. The empty text before it was
    // refused.
    tool.file = dir.file("typed.txt");
    tool.format = FomSaveTool::kEvolved;
    EXPECT_TRUE(tool.save());
    open();
    EXPECT_EQ(tool.file, dir.file("typed.txt")) << "the last file text, typed extension kept";
}

TEST_F(FomSaveToolTest, TheSavePathTakesTheFormatsExtensionInTheFoldersOrTheFomFolder)
{
    struct Row {
        const char* file;
        FomSaveTool::Format format;
        std::string path;
    };
    // The typed extension is dropped in favour of the one that belongs to the format, .fed for 1.3
    // and .xml for the other three. A bare name such as model.fed goes to the Fom folder under the
    // data folder.
    const Row rows[] = {
        {"/d/model.txt", FomSaveTool::kIeee1516, "/d/model.xml"},
        {"/d/model.txt", FomSaveTool::kFed13, "/d/model.fed"},
        {"/d/model.txt", FomSaveTool::kOmt, "/d/model.xml"},
        {"/d/model.txt", FomSaveTool::kEvolved, "/d/model.xml"},
        {"/d/model", FomSaveTool::kFed13, "/d/model.fed"},
        {"model.fed", FomSaveTool::kIeee1516, std::string(getDataDir()) + "/Fom/model.xml"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FomSaveTool::savePath(row.file, row.format), row.path) << row.file << " " << row.format;
}

TEST_F(FomSaveToolTest, SaveRefusesOrAsksOrReportsAsTheCaseIs)
{
    fs::create_directories(fomFolder());
    // The rows need a model that checks without errors. Otherwise save would report the model's
    // error in place of the message a row expects, as the test with the orphan class shows.
    addClass("Tank")->superItem = nullptr;
    omt().addHla13Roots(1);
    omt().linkClasses(1);
    ASSERT_EQ(omt().checkErrors(), nullptr);
    // The row that declines the overwrite types old.txt, which becomes old.fed for the 1.3 format
    // and so meets this file. Its text is compared at the end.
    writeBytes(dir.file("old.fed"), "kept");
    struct Row {
        const char* name;
        std::string fomName;
        std::string file;
        FomSaveTool::Format format;
        Replies replies;
        bool closes;
        std::vector<std::string> shown;  // kind|title|text
        std::string written;
    };
    const std::string xml = dir.file("model.xml");
    const std::string fed = dir.file("model.fed");
    const Row rows[] = {
        {"no FOM name", "", dir.file("model.txt"), FomSaveTool::kIeee1516, {}, false,
         {"error|Error|FOM name is empty or invalid!"}, ""},
        {"no path", "RPR", "", FomSaveTool::kIeee1516, {}, false, {"error|Error|No File to Save as!"}, ""},
        {"1516", "RPR", dir.file("model.txt"), FomSaveTool::kIeee1516, {}, true, {"inform|FDD|Having generated:\n" + xml},
         xml},
        {"1.3", "RPR", dir.file("model.txt"), FomSaveTool::kFed13, {}, true, {"inform|FED|Having generated:\n" + fed},
         fed},
        {"OMT", "RPR", dir.file("other.txt"), FomSaveTool::kOmt, {}, true,
         {"error|OMT Error|Error with: " + dir.file("other.xml")}, ""},
        {"declined overwrite", "RPR", dir.file("old.txt"), FomSaveTool::kFed13, {{0, 0}}, true,
         {"question|Overwrite|File already exist!\nOverwrite it?"}, ""},
        {"evolved", "RPR", dir.file("new.txt"), FomSaveTool::kEvolved, {}, true,
         {"error|FDD Error|IEEE 1516-2010 output is not available!\nNothing was written."}, ""},
        {"folder in the way", "RPR", dir.file("sub/x.fed"), FomSaveTool::kFed13, {}, true,
         {"error|FED Error|Error with: " + dir.file("sub/x.fed")}, ""},
    };
    // A folder stands where the file would go, so the file cannot be opened for writing. The row
    // expects an error and no question, so a folder does not count as a file to overwrite.
    fs::create_directories(dir.file("sub/x.fed"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        messages.messages.clear();
        messages.script(row.replies);
        // The stored name is emptied before the dialog opens, so a name kept from the row before
        // cannot hide one that was not stored.
        hla().fomName[0] = '\0';
        open();
        tool.fomName = row.fomName;
        tool.file = row.file;
        tool.format = row.format;
        // The dialog stays open when the name or the path is missing, as the user can still mend
        // that. A declined overwrite, a failed write or an unavailable format closes it.
        EXPECT_EQ(tool.save(), row.closes);
        EXPECT_EQ(hla().fomName, row.fomName) << "the name is stored";
        std::vector<std::string> shown;
        // The OMT writer's own notice is its own business.
        for (const MessageRecorder::Message& message : messages.messages)
            if (message.title != "OMT Saving")
                shown.push_back(message.kind + "|" + message.title + "|" + message.text);
        EXPECT_EQ(shown, row.shown);
        if (!row.written.empty()) {
            EXPECT_TRUE(fs::is_regular_file(row.written));
        }
    }
    EXPECT_EQ(fileBytes(dir.file("old.fed")), "kept");
    EXPECT_FALSE(fs::exists(dir.file("new.xml")));
    EXPECT_FALSE(fs::exists(dir.file("other.xml")));
}

TEST_F(FomSaveToolTest, AModelErrorIsShownAndNothingIsWritten)
{
    // A class with neither a superclass item nor a superclass ID is an error of the model. Save
    // reports it by the name of the class and closes the dialog without making the FED file.
    OmtClass* orphan = addClass("Orphan");
    orphan->superItem = nullptr;
    orphan->superId = -1;
    open();
    tool.fomName = "RPR";
    tool.file = dir.file("model.txt");
    tool.format = FomSaveTool::kFed13;
    EXPECT_TRUE(tool.save());
    ASSERT_EQ(messages.of("error").size(), 1u);
    EXPECT_EQ(messages.of("error")[0].title, "Error");
    EXPECT_NE(messages.of("error")[0].text.find("Orphan"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.file("model.fed")));
}

// The real files: the 1516 FDD of a read FOM against the DTD, the FED file read back.
TEST_F(FomSaveToolTest, TheWrittenFilesPassTheDtdAndReadBack)
{
    hla().setFomFile(fomFixture("RPR_FOM_v2.0_1516-2000.xml").c_str());
    ASSERT_EQ(hla().readFom(), 1);
    fomToOmt(&omt(), &hla());
    // Enough replies of Yes for any question the save may ask; which ones come up is not what is
    // checked here.
    messages.script(Replies(50, {1, 0}));
    open();
    EXPECT_EQ(tool.format, FomSaveTool::kIeee1516);
    tool.fomName = "RPR";
    tool.file = dir.file("rpr.txt");
    ASSERT_TRUE(tool.save());
    ASSERT_EQ(messages.shown("inform"), std::vector<std::string>{"FDD|Having generated:\n" + dir.file("rpr.xml")});
    std::string report;
    EXPECT_EQ(lint(dir.file("rpr.xml"), report), 0) << report;

    // Both the FOM tree and the object model live in the shared database and have to be emptied,
    // or the classes of the first file would mix with those of the second.
    hla().clear();
    omt().deleteAll();
    hla().setFomFile(fomFixture("RPR_FOM_v2.0_1.3.fed").c_str());
    ASSERT_EQ(hla().readFed(), 1);
    fomToOmt(&omt(), &hla());
    messages.messages.clear();
    open();
    EXPECT_EQ(tool.format, FomSaveTool::kFed13);
    tool.fomName = "RPR";
    tool.file = dir.file("rpr.txt");
    ASSERT_TRUE(tool.save());
    ASSERT_EQ(messages.shown("inform"), std::vector<std::string>{"FED|Having generated:\n" + dir.file("rpr.fed")});
    // Read into a tree of its own, so that the tree the file was written from stays as it was and
    // the two can be compared.
    HlaDef back;
    back.setFomFile(dir.file("rpr.fed").c_str());
    ASSERT_EQ(back.readFed(), 1);
    // A class Tank under BaseEntity becomes "Tank<BaseEntity", so a class that moved to another
    // parent is noticed. Sorting makes the comparison independent of the order in the file.
    auto namesOf = [](const HlaDef& def) {
        std::vector<std::string> names;
        for (const FomItem* item : def.objects)
            names.push_back(std::string(item->name) + "<" + item->parent);
        std::sort(names.begin(), names.end());
        return names;
    };
    EXPECT_EQ(namesOf(back), namesOf(hla()));
}

// The RPR object model imported whole: its renamed enumerators leave it valid, so the dialog
// writes both files, and the XML passes the DTD.
TEST_F(FomSaveToolTest, TheImportedRprModelIsWrittenAsFedAndXml)
{
    ASSERT_EQ(omt().importFile(fomFixture("RPR_FOM_v2.0_1.3.omt").c_str()), 1);
    EXPECT_EQ(omt().checkErrors(), nullptr);
    struct Row {
        FomSaveTool::Format format;
        const char* title;
        std::string written;
    };
    // Both rows type rpr.txt and end in different files, rpr.fed and rpr.xml, so the second save
    // does not run into the first one's file.
    for (const Row& row : {Row{FomSaveTool::kFed13, "FED", dir.file("rpr.fed")},
                           Row{FomSaveTool::kIeee1516, "FDD", dir.file("rpr.xml")}}) {
        messages.messages.clear();
        messages.script(Replies(1000, {1, 0}));
        open();
        tool.fomName = "RPR";
        tool.file = dir.file("rpr.txt");
        // Set after opening, since activation picks the format that fits the FOM tree and would
        // override the row's choice.
        tool.format = row.format;
        ASSERT_TRUE(tool.save()) << row.title;
        EXPECT_EQ(messages.shown("error"), std::vector<std::string>{}) << row.title;
        EXPECT_EQ(messages.shown("inform"), std::vector<std::string>{std::string(row.title) + "|Having generated:\n" + row.written});
        EXPECT_TRUE(fs::is_regular_file(row.written)) << row.title;
    }
    std::string report;
    EXPECT_EQ(lint(dir.file("rpr.xml"), report), 0) << report;
    HlaDef back;
    back.setFomFile(dir.file("rpr.fed").c_str());
    EXPECT_EQ(back.readFed(), 1);
}

}  // namespace
