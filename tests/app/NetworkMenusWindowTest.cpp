// The menus of the networks folder, of the LAN sockets' and CIGI packets' pages and of the
// STANAG 4586 messages' and definitions' tabs on the real main window: what each offers, what
// its entries make and the windows they show.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/shell/MainShell.h"
#include "core/Environment.h"
#include "core/NamedText.h"
#include "database/CutPaste.h"
#include "database/TypeIds.h"
#include "interop/Networks.h"
#include "interop/cigi/CigiPkt.h"
#include "interop/lan/SocketRep.h"
#include "interop/stanag4586/StnDef.h"
#include "interop/stanag4586/StnMsg.h"
#include "DiagramMenus.h"

namespace {

using Lines = std::vector<std::string>;

// Opens the popup menus of the networks pages on the real main window and checks what they offer,
// then picks entries and follows what they make or show. A test routes to a page, opens the menu
// at a point, looks items up by tag and picks one. Results come back through shared state: the
// current attachment, the recorded messages and window requests, and the lists of the networks
// database. A test opens the menu again after changing the clipboard, the definitions or the
// shared files, since the items offered depend on them.
class NetworkMenusWindowTest : public DiagramMenusTest {
protected:
    void SetUp() override
    {
        DiagramMenusTest::SetUp();
        main().resize(1280, 900);
        main().show();
    }
    void TearDown() override
    {
        cutPaste.clear();
        DiagramMenusTest::TearDown();
    }
    static StnMsgList& stanag() { return database().networks.stanag; }
    // The box width of a socket or a packet.
    static int widthOf(BaseObj* item)
    {
        if (auto* socket = dynamic_cast<SocketRep*>(item))
            return socket->width;
        // The cast is unchecked: whatever is not a socket is taken for a packet, so callers may
        // pass only these two types.
        return static_cast<CigiPkt*>(item)->width;
    }
    static void setWidth(BaseObj* item, int width)
    {
        if (auto* socket = dynamic_cast<SocketRep*>(item))
            socket->width = int16_t(width);
        else
            static_cast<CigiPkt*>(item)->width = width;
    }
    static std::vector<int> tagsOf(const PopupItem& parent)
    {
        std::vector<int> tags;
        for (const auto& item : parent.children)
            tags.push_back(item->tag);
        return tags;
    }
    // The classes of the windows shown modally while the entry of the tag runs.
    std::vector<std::string> modalsOf(int tag)
    {
        std::vector<std::string> shown;
        // The recorder rejects a window as soon as it has noted its class, which lets the modal
        // call inside pick return. An empty result means that the entry opened nothing modally,
        // not that it did nothing.
        const ScriptedModals record([&shown](QDialog& window) {
            shown.push_back(window.metaObject()->className());
            window.reject();
        });
        pick(tag);
        return shown;
    }
};

TEST_F(NetworkMenusWindowTest, TheNetworksMenuOpensTheFiveManagersWindows)
{
    route(root(1024));
    ASSERT_EQ(workspace.diagramMode, 1024);
    // An attachment is set beforehand so that the null found after the first pick shows the entry
    // cleared it.
    currentAttachment = database().networks.newItem(SocketRep::kType, 100, 100, "Skt");
    openAt(300.0f, 300.0f);
    EXPECT_EQ(topTags(), (std::vector<int>{1, 5, 2, 3, 4}));
    const struct {
        int tag;
        const char* key;
        int image;
    } entries[] = {{1, "lb_hla", 68}, {5, "lb_lan", 183}, {2, "lb_dis", 106}, {3, "lb_4586", 181}, {4, "lb_cigi", 182}};
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.key);
        const PopupItem* item = popupDiag().findItem(entry.tag);
        EXPECT_EQ(item->caption, std::string(namedText("lb_open")) + " " + namedText(entry.key));
        EXPECT_EQ(item->image, entry.image);
    }

    EXPECT_EQ(modalsOf(4), Lines{"TCigiProp"});
    EXPECT_EQ(currentAttachment, nullptr) << "the attachment is cleared first";
    EXPECT_EQ(modalsOf(3), Lines{"TStn4586Prop"});
    QDialog* cigi = DialogRegistry::startupFormOf("TCigiProp");
    ASSERT_NE(cigi, nullptr);
    // With the form already on show, the same entry must not run it modally a second time, so the
    // recorder stays empty.
    cigi->show();
    EXPECT_TRUE(modalsOf(4).empty()) << "on show already";
    cigi->close();

    requests.requests.clear();
    // This manager's window comes through a window request instead of a modal run, so the recorder
    // sees nothing and the request list names it. That list is not emptied before the next two
    // picks, hence three names at the end.
    EXPECT_TRUE(modalsOf(5).empty());
    EXPECT_EQ(requested(), Lines{"TLanProp"});
    auto* lan = dynamic_cast<QWidget*>(database().networks.lan.win);
    ASSERT_NE(lan, nullptr);
    EXPECT_TRUE(lan->isVisible()) << "the manager's own window, not modal";
    pick(1);
    pick(2);
    EXPECT_EQ(requested(), (Lines{"TLanProp", "THlaProp", "TDisProp"}));
}

// The sockets' and the packets' pages: the same entries for their own type.
TEST_F(NetworkMenusWindowTest, TheSocketAndPacketPagesMakeAndLayOutTheirItems)
{
    Networks& networks = database().networks;
    const struct {
        int node;
        int type;
        const char* window;
        NetManager* manager;
    } pages[] = {{1026, SocketRep::kType, "TLanProp", &networks.lan}, {1046, CigiPkt::kType, "TCigiProp", &networks.cigi}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.type);
        route(root(page.node));
        ASSERT_EQ(database().networks.shownSection, page.type);
        NetManager* manager = page.manager;
        openAt(300.0f, 200.0f);
        EXPECT_EQ(topTags(), (std::vector<int>{1006, 0, 1023, 1}));
        EXPECT_EQ(popupDiag().findItem(1006)->caption, std::string(namedText("lb_properties")) + "...");
        EXPECT_EQ(popupDiag().findItem(0)->image, 69);

        // An item of the opposite type goes on the clipboard first: a packet on the sockets' page,
        // a socket on the packets' page. Entry 1002 must stay away until an item of the page's own
        // type replaces it.
        BaseObj* other = database().networks.newItem(page.type == SocketRep::kType ? CigiPkt::kType : SocketRep::kType,
                                                     100, 100, "Other");
        cutPaste.add(other);
        openAt(300.0f, 200.0f);
        EXPECT_FALSE(offers(1002)) << "another type on the clipboard";
        BaseObj* own = database().networks.newItem(page.type, 100, 100, "Own");
        cutPaste.clear();
        cutPaste.add(own);
        openAt(300.0f, 200.0f);
        EXPECT_EQ(topTags(), (std::vector<int>{1006, 1002, 0, 1023, 1}));

        const int before = manager->items.nbElem();
        pick(0);
        ASSERT_EQ(manager->items.nbElem(), before + 1);
        ASSERT_NE(currentAttachment, nullptr);
        EXPECT_EQ(currentAttachment->type, page.type);

        // A width of 10 is planted as a marker; the layout entry has to compute another one, and
        // it must do so without asking a question.
        setWidth(own, 10);
        messages.messages.clear();
        pick(1);
        EXPECT_NE(widthOf(own), 10) << "laid out again";
        EXPECT_TRUE(shown("question").empty());

        requests.requests.clear();
        pick(1006);
        EXPECT_EQ(requested(), Lines{page.window});
        ASSERT_NE(manager->win, nullptr);
        EXPECT_TRUE(dynamic_cast<QWidget*>(manager->win)->isVisible()) << "shown without waiting";
        dynamic_cast<QWidget*>(manager->win)->close();
        // The clipboard lets go of its items before one of the two made here is removed, and the
        // next page starts with it empty.
        cutPaste.clear();
        database().networks.remove(other);
    }
}

TEST_F(NetworkMenusWindowTest, TheMessagesTabMakesMessagesFromDefinitionsAndSharedFiles)
{
    route(root(1066));
    ASSERT_EQ(database().networks.shownSection, StnMsg::kType);
    const int mid = StnMsg::panelMidline();
    openAt(300.0f, float(mid + 100));
    EXPECT_EQ(topTags(), (std::vector<int>{2, 0, 1000, 3, 1023}));
    EXPECT_EQ(popupDiag().findItem(0)->image, 156);
    EXPECT_FALSE(popupDiag().findItem(1000)->enabled) << "no definition";
    EXPECT_FALSE(popupDiag().findItem(3)->enabled) << "no shared file";

    stanag().defs.newDef(0, 0, "navData");
    openAt(300.0f, float(mid - 100));
    const PopupItem* insert = popupDiag().findItem(1000);
    EXPECT_EQ(captionsOf(*insert), Lines{"navData"});
    EXPECT_EQ(tagsOf(*insert), std::vector<int>{1000});
    // The sub-menu and its only child share the tag 1000, and findItem returns the sub-menu. The
    // child is therefore clicked through its pointer, not picked by tag.
    popupDiag().click(popupDiag().build(), insert->children.front().get());
    // The message is named after its definition with a leading e and a capital: navData gives
    // eNavData.
    auto* inserted = dynamic_cast<StnMsg*>(stanag().find("eNavData", nullptr));
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(currentAttachment, inserted);

    // The upper half offers the receivers' files, the lower half the emitters'; a name holding
    // '&' imports all the same.
    const std::string shared = std::string(getDataDir()) + "/shared";
    std::filesystem::create_directories(shared);
    auto* receiver = static_cast<StnMsg*>(database().networks.newItem(StnMsg::kType, 300, mid + 150, "Heard"));
    // The event text is written to the exported file and checked after the import. The imported
    // message's name comes from the file, so this field is what proves that the content was read.
    std::snprintf(receiver->triggerEvent, sizeof receiver->triggerEvent, "%s", "Heard");
    ASSERT_EQ(receiver->mode, StnMsg::kReceiver);
    ASSERT_EQ(receiver->exportFile((shared + "/a&b").c_str()), 1);
    ASSERT_EQ(inserted->exportFile((shared + "/sent").c_str()), 1);
    writeBytes(shared + "/broken.4586e", "not a message\n");
    const struct {
        int y;
        Lines files;
    } halves[] = {{mid - 50, {"a&b"}}, {mid + 50, {"broken", "sent"}}};
    for (const auto& half : halves) {
        SCOPED_TRACE(half.y);
        openAt(300.0f, float(half.y));
        EXPECT_EQ(captionsOf(*popupDiag().findItem(3)), half.files);
        EXPECT_EQ(popupDiag().findItem(3)->children.front()->tag, 500);
        EXPECT_EQ(popupDiag().findItem(3)->children.front()->image, 68);
    }
    // The menu still open is the lower half's, where tag 500 is the first file, broken. The failed
    // import reports an error yet leaves a message behind in the list.
    pick(500);
    EXPECT_EQ(shown("error"), Lines{"|Cannot import Message!"});
    EXPECT_NE(stanag().find("broken", nullptr), nullptr) << "kept, named after the file";

    openAt(300.0f, float(mid - 50));
    // Counted only now, because the failed import above has already added a message.
    const int before = stanag().items.nbElem();
    pick(500);
    EXPECT_NE(output().find("Message imported successfully"), std::string::npos) << output();
    ASSERT_EQ(stanag().items.nbElem(), before + 1);
    auto* imported = dynamic_cast<StnMsg*>(currentAttachment);
    ASSERT_NE(imported, nullptr);
    EXPECT_STREQ(imported->triggerEvent, "Heard") << "read from the file";
    // Only the first letter is compared, so the rest of the name made from a&b is left open.
    EXPECT_EQ(std::string(imported->name).rfind("a", 0), 0u) << imported->name;
    EXPECT_EQ(imported->left, 300);
    EXPECT_GT(imported->offset, 0) << "a receiver stays on the receivers' side";
}

TEST_F(NetworkMenusWindowTest, TheDefinitionsTabAddsEditsAndLaysOutDefinitions)
{
    route(root(1066));
    clickTab(main().shell.caption(MainShell::kDefinitions));
    ASSERT_EQ(database().networks.shownSection, StnDef::kType);
    openAt(300.0f, 300.0f);
    EXPECT_EQ(topTags(), (std::vector<int>{3, 4, 1023, 1, 2})) << "no edit sub-menu without definitions";

    pick(3);
    auto* made = dynamic_cast<StnDef*>(currentAttachment);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->name, "NewDef");
    EXPECT_EQ(made->x, 300);
    StnDef* second = stanag().defs.newDef(0, 0, "Status");
    // A fixed type number makes the caption of the second entry predictable: 20 and Status give
    // "20- Status".
    second->msgType = 20;
    openAt(300.0f, 300.0f);
    EXPECT_EQ(topTags(), (std::vector<int>{3, 100, 4, 1023, 1, 2}));
    const PopupItem* edit = popupDiag().findItem(100);
    EXPECT_EQ(captionsOf(*edit), (Lines{std::to_string(made->msgType) + "- NewDef", "20- Status"}));
    // The sub-menu itself has tag 100 and its entries count on from there in list order, so 102
    // below opens the second definition.
    EXPECT_EQ(tagsOf(*edit), (std::vector<int>{101, 102}));

    requests.requests.clear();
    pick(102);
    EXPECT_EQ(currentAttachment, second);
    EXPECT_EQ(requested(), Lines{"TStnDefProp"});
    if (auto* window = dynamic_cast<QWidget*>(second->win))
        window->close();

    // Two replies are queued for the two picks of entry 4: the first answers no, the second yes.
    messages.script({{0, 0}, {1, 0}});
    pick(4);
    EXPECT_EQ(shown("question"), Lines{"Repositionning|Automatically reorganize\nall Definitions?"});
    EXPECT_EQ(made->x, 300) << "no: nothing moves";
    pick(4);
    // After the yes, the first definition goes from x 300 to 100 and the second from y 0 to 180.
    EXPECT_EQ(made->x, 100);
    EXPECT_EQ(second->y, 180);
}

TEST_F(NetworkMenusWindowTest, AMessageAndADefinitionOfferTheirEditAndStandardItems)
{
    route(root(1066));
    auto* message = static_cast<StnMsg*>(database().networks.newItem(StnMsg::kType, 300, 100, "Beacon"));
    // The popup is asked for directly with the item, so neither the message nor the definition has
    // to be hit by a click on the canvas.
    popupDiag().showDiagramPopup(message);
    EXPECT_EQ(popupDiag().items().front()->caption,
              std::string(namedText("lb_edit")) + " " + getTypeName(StnMsg::kType) + "...");
    EXPECT_EQ(popupDiag().items().front()->tag, 1006);
    EXPECT_TRUE(offers(1005)) << "delete";
    EXPECT_FALSE(offers(1004)) << "no populate";

    StnDef* def = stanag().defs.newDef(100, 100, "Status");
    popupDiag().showDiagramPopup(def);
    EXPECT_EQ(popupDiag().items().front()->caption, std::string(namedText("lb_edit")) + "...");
    EXPECT_TRUE(offers(1005));
    EXPECT_EQ(popupDiag().items().back()->tag, 1023);
}

} // namespace
