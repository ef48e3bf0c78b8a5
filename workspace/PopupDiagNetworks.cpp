// The menus of the networks folder and of the LAN sockets' and CIGI packets' pages.

#include "database/Database.h"
#include "database/MainHooks.h"
#include "interop/Networks.h"
#include "workspace/PopupDiag.h"

namespace {

// Common to the sockets' and the packets' pages. The networks menu also has a tag 1, but a handler
// of its own.
constexpr int kReorganize = 1;
constexpr int kAddItem = 0;

// An entry of the networks menu: the manager's window, shown modally when it is a start-up
// form.
struct ManagerWindow {
    // Ties the entry to its pick and, through managerOf, to its manager. Tags must differ, because
    // onNetworksMenu does not stop at the first match.
    int tag;
    const char* key;
    int image;
    const char* form;
    // A modal form is opened by its name alone and is given no manager.
    bool modal;
};
constexpr ManagerWindow kManagerWindows[] = {
    {1, "lb_hla", 68, "THlaProp", false},      {5, "lb_lan", 183, "TLanProp", false},
    {2, "lb_dis", 106, "TDisProp", false},     {3, "lb_4586", 181, "TStn4586Prop", true},
    {4, "lb_cigi", 182, "TCigiProp", true},
};

// Null for tags 3 and 4, whose forms are modal and are never looked up here.
BWin* managerOf(int tag)
{
    Networks& networks = database().networks;
    switch (tag) {
    case 1: return &networks.hla;
    case 5: return &networks.lan;
    case 2: return &networks.dis;
    default: return nullptr;
    }
}

} // namespace

// What sets the sockets' page and the packets' page apart.
struct PopupDiag::ItemPage {
    int type;
    const char* itemKey;
    const char* window;
    // A function and not a stored reference: the manager is fetched from the database when the
    // command runs, not when the page is first described.
    NetManager& (*manager)();
    // A method of the main window, called on MainApp with the pointer's position and no name.
    int (MainHooks::*create)(int, int, const char*);
    void (*reorganize)();
};

const PopupDiag::ItemPage& PopupDiag::socketPage()
{
    // Static because the menu's handlers keep a reference to the page and run after the building
    // method has returned.
    static const ItemPage page{54,
                               "lb_socket",
                               "TLanProp",
                               []() -> NetManager& { return database().networks.lan; },
                               &MainHooks::newSocket,
                               [] { database().networks.lan.revertAll(); }};
    return page;
}

const PopupDiag::ItemPage& PopupDiag::packetPage()
{
    static const ItemPage page{127,
                               "lb_packet",
                               "TCigiProp",
                               []() -> NetManager& { return database().networks.cigi; },
                               &MainHooks::newCigiPacket,
                               [] { database().networks.cigi.relayoutAll(); }};
    return page;
}

void PopupDiag::buildNetworksMenu()
{
    const PopupHandler own = [this](const PopupItem& item) { onNetworksMenu(&item); };
    for (const ManagerWindow& entry : kManagerWindows)
        addItem(Caption::pair("lb_open", entry.key), entry.tag, entry.image)->onClick = own;
}

void PopupDiag::onNetworksMenu(const PopupItem* sender)
{
    // Cleared before the tests, so it is dropped even when no window can be opened.
    currentAttachment = nullptr;
    if (!sender || !MainApp)
        return;
    for (const ManagerWindow& entry : kManagerWindows) {
        if (entry.tag != sender->tag)
            continue;
        // The two calls are not interchangeable: managerOf would give null for a modal entry.
        if (entry.modal)
            MainApp->openModalDialog(entry.form);
        else
            MainApp->openPropertyDialog(entry.form, managerOf(entry.tag));
    }
}

void PopupDiag::buildSocketListMenu()
{
    buildItemPageMenu(socketPage());
}

void PopupDiag::buildCigiPacketListMenu()
{
    buildItemPageMenu(packetPage());
}

void PopupDiag::onSocketListMenu(const PopupItem* sender)
{
    onItemPageMenu(socketPage(), sender);
}

void PopupDiag::onCigiPacketListMenu(const PopupItem* sender)
{
    onItemPageMenu(packetPage(), sender);
}

void PopupDiag::buildItemPageMenu(const ItemPage& page)
{
    // The page is captured by reference, so it has to be one of the static pages above and never a
    // local one.
    const PopupHandler own = [this, &page](const PopupItem& item) { onItemPageMenu(page, &item); };
    addItem(Caption::asking("lb_properties"), kProperties, 122)->onClick = own;
    addSeparator();
    // The page's type decides what can be pasted: 54 for the sockets, 127 for the packets.
    addPasteItem(page.type);
    addItem(Caption::pair("lb_add", page.itemKey), kAddItem, 69)->onClick = own;
    addSelectAllItem();
    addItem(Caption::ofKey("lb_reorganizeAll"), kReorganize)->onClick = own;
}

void PopupDiag::onItemPageMenu(const ItemPage& page, const PopupItem* sender)
{
    if (!sender || !MainApp)
        return;
    switch (sender->tag) {
    case kAddItem: (MainApp->*page.create)(pointer().x, pointer().y, nullptr); break;
    case kReorganize:
        // Sockets are rearranged with revertAll and packets with relayoutAll; the page hides the
        // difference. The display is refreshed only afterwards.
        page.reorganize();
        MainApp->refreshAll();
        break;
    case kProperties: MainApp->openPropertyDialog(page.window, &page.manager()); break;
    default: break;
    }
}
