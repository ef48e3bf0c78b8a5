// The menus of a federation item, outside and during a run, and of an object-model item on the
// real main window: what each offers for the item, and the windows its entries show.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/Environment.h"

#include "core/NamedText.h"
#include "database/TypeIds.h"
#include "hla/federation/FedList.h"
#include "hla/federation/FedRep.h"
#include "hla/som/OmtRep.h"
#include "hla/som/forms/TImpOMT.h"
#include "interop/Networks.h"
#include "app/shell/MainShell.h"
#include "DiagramMenus.h"

namespace {

// Opens the popup menus of the HLA sections and reads back their tags, captions, marks and enabled
// states, then picks entries by tag and checks what they show or change. The fixture shows the
// main window and routes to the HLA node, so the federation section is on show before a menu is
// built; the object-model page test then turns to the OMT tab itself. Menu entries belong to the
// popup built last, so a test opens the popup first and picks afterwards. The items live in the
// one database, and the object-model ones are deleted at teardown.
class HlaMenusWindowTest : public DiagramMenusTest {
protected:
    void SetUp() override
    {
        DiagramMenusTest::SetUp();
        main().show();
        route(root(1025));
        // A fatal failure here keeps the test body from running, since the menus expected below
        // depend on the section shown.
        ASSERT_EQ(database().networks.shownSection, FedList::kItemType);
    }
    void TearDown() override
    {
        // The model is emptied before the base teardown, while the fixture is still whole, so that
        // item counts in the next test do not include leftovers.
        hla().omt.deleteAll();
        DiagramMenusTest::TearDown();
    }
    static FedList& hla() { return database().networks.hla; }
    static FedRep* item(const char* name, int mode, int category)
    {
        // The cast is unchecked and relies on kItemType giving a FedRep. Mode 0 publishes and 1
        // subscribes; category 0 is an object and 1 an interaction.
        auto* made = static_cast<FedRep*>(database().networks.newItem(FedList::kItemType, 80, 40, name));
        made->mode = mode;
        made->category = category;
        return made;
    }
    // The classes of the windows shown modally while the entry of the tag runs.
    std::vector<std::string> modalsOf(Base* object, int tag)
    {
        std::vector<std::string> shown;
        // Each modal window is noted and rejected at once, so the pick returns instead of waiting
        // for a user. An empty result means that no modal window came up.
        const ScriptedModals record([&shown](QDialog& window) {
            shown.push_back(window.metaObject()->className());
            window.reject();
        });
        popupDiag().showDiagramPopup(object);
        pick(tag);
        return shown;
    }
};

TEST_F(HlaMenusWindowTest, AFederationItemsMenusFollowItsModeKindAndTheRun)
{
    // The four items pair both modes with both categories, so an entry that hangs on just one of
    // the two values shows up as such.
    FedRep* publisher = item("pObject", 0, 0);
    FedRep* subscriber = item("sObject", 1, 0);
    FedRep* talker = item("pTalk", 0, 1);
    FedRep* listener = item("sTalk", 1, 1);

    popupDiag().showDiagramPopup(publisher);
    std::vector<int> tags = topTags();
    // Guards the range below: begin() + 2 would run past the end of a shorter list.
    ASSERT_GE(tags.size(), 2u);
    EXPECT_EQ(std::vector<int>(tags.begin(), tags.begin() + 2), (std::vector<int>{1006, 1}));
    EXPECT_EQ(popupDiag().findItem(1006)->caption, std::string(namedText("lb_edit")) + " " + getTypeName(53) + "...");
    EXPECT_EQ(popupDiag().findItem(1)->caption, std::string(namedText("lb_settings")) + "...");
    EXPECT_TRUE(offers(1005)) << "the standard items";
    popupDiag().showDiagramPopup(subscriber);
    EXPECT_FALSE(offers(1)) << "a subscriber has no settings";
    EXPECT_TRUE(offers(1006));

    // State 4 gives the menus their form during a run. There the whole tag list is compared, so an
    // edit entry or a standard item left in the menu fails the test.
    setState(4);
    // Entry 1 goes with mode 0, entry 3 with category 0, and entry 2 with all four items. The
    // publisher (0, 0) thus has 1, 3, 2, while the listener (1, 1) is left with 2 alone.
    const struct {
        FedRep* item;
        std::vector<int> tags;
    } running[] = {
        {publisher, {1, 3, 2}},
        {subscriber, {3, 2}},
        {talker, {1, 2}},
        {listener, {2}},
    };
    for (const auto& row : running) {
        SCOPED_TRACE(row.item->name);
        popupDiag().showDiagramPopup(row.item);
        EXPECT_EQ(topTags(), row.tags);
    }
    EXPECT_EQ(modalsOf(publisher, 1), std::vector<std::string>{"TFedSettingProp"});
    EXPECT_EQ(modalsOf(publisher, 2), std::vector<std::string>{"TFedUsedByList"});
    EXPECT_EQ(modalsOf(publisher, 3), std::vector<std::string>{"TFedInstList"});

    // A window on show is not shown again.
    QDialog* settings = DialogRegistry::startupFormOf("TFedSettingProp");
    ASSERT_NE(settings, nullptr);
    // Shown without being modal, so it stays up while the menu entry is picked; the pick must then
    // record no window.
    settings->show();
    EXPECT_TRUE(modalsOf(publisher, 1).empty());
    settings->close();
    // Leaves the run state set above, so that the teardown does not start from a running state.
    setState(2);
}

TEST_F(HlaMenusWindowTest, AnObjectModelItemOffersTheMoveToModelsForItsOwnClassesOnly)
{
    OmtRep* own = hla().omt.newItem(2, 100, 100, "Tank");
    OmtRep* mom = hla().omt.newItem(2, 200, 100, "HLAfederate");
    // Tank and this item are both of kind 2; the flag marks this one as part of the MOM, and the
    // move is then not offered.
    std::strcpy(mom->momFlag, "TRUE");
    OmtRep* talk = hla().omt.newItem(3, 300, 100, "Fire");
    OmtRep* basic = hla().omt.newItem(7, 100, 200, "Octet");
    ASSERT_NE(own, nullptr);
    ASSERT_NE(basic, nullptr);
    const struct {
        OmtRep* item;
        bool moves;
    } rows[] = {{own, true}, {mom, false}, {talk, true}, {basic, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.item->name);
        popupDiag().showDiagramPopup(row.item);
        EXPECT_EQ(popupDiag().items().front()->caption,
                  std::string(namedText("lb_edit")) + " " + row.item->kindLabel() + "...");
        EXPECT_EQ(offers(2), row.moves);
        EXPECT_EQ(popupDiag().items().back()->tag, 1023) << "ends with select all";
        // The image is read only in rows where the entry is expected, as the others have no entry
        // 2 to read from.
        if (row.moves)
            EXPECT_EQ(popupDiag().findItem(2)->image, 11);
    }
    EXPECT_EQ(modalsOf(own, 2), std::vector<std::string>{"TImpOMT"});
    auto* tool = qobject_cast<TImpOMT*>(DialogRegistry::startupFormOf("TImpOMT"));
    ASSERT_NE(tool, nullptr);
    // The pick hands the item to the form, and rejecting the window leaves it there to be checked.
    EXPECT_EQ(tool->tool.preset, own);
}

// The object model's menu follows the page shown: one add entry, the page's items by name.
TEST_F(HlaMenusWindowTest, TheObjectModelMenuAddsAndEditsThePagesKindAndSwitchesTheDiagram)
{
    clickTab(main().shell.caption(MainShell::kOmt));
    ASSERT_EQ(database().networks.shownSection, OmtRep::kType);
    OmtDef& model = hla().omt;
    model.currentTab = 6;
    openAt(300.0f, 300.0f);
    EXPECT_EQ(topTags(), (std::vector<int>{0, 1, 100, 200, 3, 6, 5, 4, 7, 1023}));
    EXPECT_EQ(popupDiag().findItem(4)->caption,
              std::string(namedText("lb_omt")) + " -> " + namedText("lb_fdd") + "...");
    const PopupItem* add = popupDiag().findItem(100);
    ASSERT_EQ(add->children.size(), 1u);
    // The add tag follows the page as 101 plus its index: 107 on page 6, 105 on page 4 and 101 on
    // page 0.
    EXPECT_EQ(add->children.front()->tag, 107);
    EXPECT_EQ(add->children.front()->caption, namedText("lb_basicType"));
    // The class is made beside the basic type so that the count below would be too high if the
    // list took in other kinds.
    model.newItem(2, 100, 100, "Tank");
    model.newItem(7, 100, 100, "Word");
    openAt(300.0f, 300.0f);
    std::vector<std::string> listed = captionsOf(*popupDiag().findItem(200));
    EXPECT_EQ(listed.size(), size_t(model.getList(7, 0)->nbElem())) << "the basic types only";
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    const auto word = std::find(listed.begin(), listed.end(), "Word");
    ASSERT_NE(word, listed.end());
    requests.requests.clear();
    // The place of the caption in the list serves as the index of the child entry, which holds
    // because captionsOf keeps the order of the children.
    popupDiag().click(popupDiag().build(), popupDiag().findItem(200)->children[size_t(word - listed.begin())].get());
    EXPECT_EQ(requested(), std::vector<std::string>{"TOmtDataProp"});
    auto* opened = dynamic_cast<OmtRep*>(currentAttachment);
    ASSERT_NE(opened, nullptr);
    EXPECT_STREQ(opened->omtName, "Word");
    EXPECT_GE(opened->selected, 1);
    if (auto* window = dynamic_cast<QWidget*>(currentAttachment->win))
        window->close();
    model.currentTab = 4;
    // The page must have no items of its kind, or the check for an empty submenu would say
    // nothing.
    ASSERT_EQ(model.getList(5, 0)->nbElem(), 0);
    openAt(300.0f, 300.0f);
    EXPECT_TRUE(popupDiag().findItem(200)->children.empty()) << "present and empty";
    EXPECT_EQ(popupDiag().findItem(100)->children.front()->tag, 105);

    // The check marks show the switches negated; MOM refreshes, inherited only repaints.
    model.hideMom = 1;
    openAt(300.0f, 300.0f);
    EXPECT_FALSE(popupDiag().findItem(3)->checked);
    EXPECT_TRUE(popupDiag().findItem(6)->checked);
    pick(3);
    EXPECT_EQ(model.hideMom, 0);
    pick(6);
    EXPECT_EQ(hla().hideInherited, 1);
    hla().hideInherited = 0;

    // Classes are added only to a model holding the MOM: more than 20 classes and interactions.
    model.currentTab = 0;
    // Fills up to exactly 20, one short of enough: with Tank as the only class, i runs from 1 to
    // 19 and adds 19 interactions. Talk20 below makes it 21, and the same pick goes through.
    for (int i = model.getList(2, 0)->nbElem(); i < 20; ++i)
        model.newItem(3, 0, 0, ("Talk" + std::to_string(i)).c_str());
    openAt(300.0f, 250.0f);
    const int before = model.items.nbElem();
    pick(101);
    EXPECT_EQ(shown("warning"), std::vector<std::string>{"Warning|MOM is needed!\nImport or create one first.\nCannot continue."});
    EXPECT_EQ(model.items.nbElem(), before);
    model.newItem(3, 0, 0, "Talk20");
    pick(101);
    // Two more than before: Talk20 and the new class. The refused pick added nothing.
    ASSERT_EQ(model.items.nbElem(), before + 2);
    auto* made = dynamic_cast<OmtRep*>(currentAttachment);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->omtName, "NewClass");
    // The new class lies at the point where the popup was opened, (300, 250).
    EXPECT_EQ(made->x, 300);
    EXPECT_EQ(made->y, 250);

    // The layout asks first and moves nothing on No.
    messages.script({{0, 0}, {1, 0}});
    // The scripted answers are used in order, No for this pick and Yes for the next.
    pick(5);
    EXPECT_EQ(shown("question"), std::vector<std::string>{"Repositionning|Automatically reorganize\nall OMT Objects?"});
    EXPECT_EQ(made->x, 300);
    pick(5);
    EXPECT_NE(made->x, 300) << "laid out again";
}

// The test FOM with a lower-case object class "aircraft" under ObjectRoot.
TEST_F(HlaMenusWindowTest, TheItemsPageMakesItemsFromTheFomAndFromTheSharedItemFiles)
{
    openAt(10.0f, 10.0f);
    EXPECT_EQ(topTags(), (std::vector<int>{2, 0, 2000, 3, 1, 3000, 4, 1023}));
    EXPECT_FALSE(popupDiag().findItem(2000)->enabled) << "no FOM";
    EXPECT_FALSE(popupDiag().findItem(3000)->enabled);
    EXPECT_FALSE(popupDiag().findItem(3)->enabled) << "no shared file";

    std::ifstream in(fixturePath() + "/hla/portico_testfom.fed");
    std::stringstream text;
    text << in.rdbuf();
    std::string fom = text.str();
    const std::string root = "(class ObjectRoot";
    // Without a match, find gives npos, and adding the 17 characters of the root text would wrap
    // round to 16, so the class would land at a wrong place without any error.
    ASSERT_NE(fom.find(root), std::string::npos);
    fom.insert(fom.find(root) + root.size(), "\n      (class aircraft (attribute speed reliable timestamp))");
    const std::string path = std::string(getDataDir()) + "/aircraft.fed";
    // The temporary stream closes at the end of the statement, so the file is complete before
    // readFom opens it.
    std::ofstream(path) << fom;
    hla().setFomFile(path.c_str());
    ASSERT_EQ(hla().readFom(), 1);

    openAt(60.0f, 10.0f);
    const PopupItem* insert = popupDiag().findItem(2000);
    const std::vector<std::string> classes = captionsOf(*insert);
    const auto at = std::find(classes.begin(), classes.end(), "aircraft");
    ASSERT_NE(at, classes.end());
    EXPECT_EQ(insert->children.front()->tag, 2000);
    EXPECT_TRUE(popupDiag().findItem(3000)->enabled);
    popupDiag().click(popupDiag().build(), insert->children[size_t(at - classes.begin())].get());
    // The class name aircraft becomes pAircraft: a p in front and the first letter raised, which
    // only a lower-case class can show.
    auto* made = dynamic_cast<FedRep*>(database().networks.hla.find("pAircraft", nullptr));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(currentAttachment, made);
    EXPECT_EQ(made->category, 0);
    EXPECT_FALSE(made->entries.nbElem() == 0) << "bound to the class";

    // The upper half offers the subscribers' files, the lower half the publishers'.
    const std::string shared = std::string(getDataDir()) + "/shared";
    std::filesystem::create_directories(shared);
    FedRep* radar = item("sRadar", 1, 0);
    ASSERT_EQ(radar->exportFile((shared + "/radar").c_str()), 1);
    // Not a readable item, yet it is offered in the menu; the failure comes only when it is
    // picked.
    std::ofstream(shared + "/broken.fpo") << "not an item\n";
    std::ofstream(shared + "/talk.fsi") << "x";
    const int axis = FedRep::axisY();
    const struct {
        float y;
        // Heights grow downwards, so axis - 50 lies in the upper half and axis + 50 in the lower.
        std::vector<std::string> objects, interactions;
    } halves[] = {{float(axis - 50), {"radar"}, {"talk"}}, {float(axis + 50), {"broken"}, {}}};
    for (const auto& half : halves) {
        SCOPED_TRACE(half.y);
        openAt(40.0f, half.y);
        EXPECT_EQ(captionsOf(*popupDiag().findItem(3)), half.objects);
        EXPECT_EQ(captionsOf(*popupDiag().findItem(4)), half.interactions);
        EXPECT_EQ(popupDiag().findItem(4)->enabled, !half.interactions.empty());
    }
    EXPECT_EQ(popupDiag().findItem(3)->children.front()->tag, 500);
    EXPECT_EQ(popupDiag().findItem(3)->children.front()->image, 68);
    // The menu opened last is the one for the lower half, so 500, the tag of its first file,
    // stands for broken here.
    pick(500);
    EXPECT_EQ(messages.shown("error"), std::vector<std::string>{"|Cannot import Object!"});
    EXPECT_NE(database().networks.hla.find("broken", nullptr), nullptr) << "kept, named after the file";

    // Opened again above the axis, where the same tag 500 now stands for radar.
    openAt(40.0f, float(axis - 50));
    pick(500);
    EXPECT_NE(output().find("Object imported successfully"), std::string::npos) << output();
    EXPECT_NE(database().networks.hla.find("radar", nullptr), nullptr);
    hla().setFomFile("");
}

} // namespace
