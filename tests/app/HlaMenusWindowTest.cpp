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
#include "DiagramMenus.h"

namespace {

class HlaMenusWindowTest : public DiagramMenusTest {
protected:
    void SetUp() override
    {
        DiagramMenusTest::SetUp();
        main().show();
        route(root(1025));
        ASSERT_EQ(database().networks.shownSection, FedList::kItemType);
    }
    void TearDown() override
    {
        hla().omt.deleteAll();
        DiagramMenusTest::TearDown();
    }
    static FedList& hla() { return database().networks.hla; }
    static FedRep* item(const char* name, int mode, int category)
    {
        auto* made = static_cast<FedRep*>(database().networks.newItem(FedList::kItemType, 80, 40, name));
        made->mode = mode;
        made->category = category;
        return made;
    }
    // The classes of the windows shown modally while the entry of the tag runs.
    std::vector<std::string> modalsOf(Base* object, int tag)
    {
        std::vector<std::string> shown;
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
    FedRep* publisher = item("pObject", 0, 0);
    FedRep* subscriber = item("sObject", 1, 0);
    FedRep* talker = item("pTalk", 0, 1);
    FedRep* listener = item("sTalk", 1, 1);

    popupDiag().showDiagramPopup(publisher);
    std::vector<int> tags = topTags();
    ASSERT_GE(tags.size(), 2u);
    EXPECT_EQ(std::vector<int>(tags.begin(), tags.begin() + 2), (std::vector<int>{1006, 1}));
    EXPECT_EQ(popupDiag().findItem(1006)->caption, std::string(namedText("lb_edit")) + " " + getTypeName(53) + "...");
    EXPECT_EQ(popupDiag().findItem(1)->caption, std::string(namedText("lb_settings")) + "...");
    EXPECT_TRUE(offers(1005)) << "the standard items";
    popupDiag().showDiagramPopup(subscriber);
    EXPECT_FALSE(offers(1)) << "a subscriber has no settings";
    EXPECT_TRUE(offers(1006));

    setState(4);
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
    settings->show();
    EXPECT_TRUE(modalsOf(publisher, 1).empty());
    settings->close();
    setState(2);
}

TEST_F(HlaMenusWindowTest, AnObjectModelItemOffersTheMoveToModelsForItsOwnClassesOnly)
{
    OmtRep* own = hla().omt.newItem(2, 100, 100, "Tank");
    OmtRep* mom = hla().omt.newItem(2, 200, 100, "HLAfederate");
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
        if (row.moves)
            EXPECT_EQ(popupDiag().findItem(2)->image, 11);
    }
    EXPECT_EQ(modalsOf(own, 2), std::vector<std::string>{"TImpOMT"});
    auto* tool = qobject_cast<TImpOMT*>(DialogRegistry::startupFormOf("TImpOMT"));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->tool.preset, own);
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
    ASSERT_NE(fom.find(root), std::string::npos);
    fom.insert(fom.find(root) + root.size(), "\n      (class aircraft (attribute speed reliable timestamp))");
    const std::string path = std::string(getDataDir()) + "/aircraft.fed";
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
    std::ofstream(shared + "/broken.fpo") << "not an item\n";
    std::ofstream(shared + "/talk.fsi") << "x";
    const int axis = FedRep::axisY();
    const struct {
        float y;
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
    pick(500);
    EXPECT_EQ(messages.shown("error"), std::vector<std::string>{"|Cannot import Object!"});
    EXPECT_NE(database().networks.hla.find("broken", nullptr), nullptr) << "kept, named after the file";

    openAt(40.0f, float(axis - 50));
    pick(500);
    EXPECT_NE(output().find("Object imported successfully"), std::string::npos) << output();
    EXPECT_NE(database().networks.hla.find("radar", nullptr), nullptr);
    hla().setFomFile("");
}

} // namespace
