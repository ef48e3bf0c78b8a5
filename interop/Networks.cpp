/*
 * Sends requests about network items to the manager that holds them, chosen by type id, or to all
 * five managers in turn. managerOf and listOf choose by type; framed and itemLists give the loops
 * their order, and HLA, which is in neither, is handled beside the loops. A database is read with
 * load and then afterLoad, which sets the current HLA pointers that clear may have reset. The
 * panel calls follow shownSection, which decides the items that pointing, moving and painting
 * reach. generate writes the network part of the generated program pass by pass.
 */
#include "interop/Networks.h"

#include <string>

#include "core/Canvas.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/FormatVersion.h"
#include "codegen/GenShapes.h"
#include "core/Str.h"
#include "database/Database.h"
#include "database/GfxObjList.h"
#include "database/SharedBitmap.h"
#include "database/TypeIds.h"
#include "hla/federation/FedRep.h"
#include "interop/cigi/CigiPkt.h"
#include "interop/lan/SocketRep.h"
#include "interop/stanag4586/StnDef.h"
#include "interop/stanag4586/StnMsg.h"
#include "launch/DiagramOffset.h"
#include "launch/RuntimeMsg.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kBlack = 0x000000;
// Object-model items lie in hla.omt and have no entry in managerOf, so this id is tested wherever
// they are meant. currentLabel has the same value as a plain 90.
constexpr int kOmtItemType = 90;

// The overview's interfaces in drawing order, each icon's top-left corner and its label.
struct OverviewIcon {
    int code;
    int left;
    int top;
    const char* label;
};
constexpr OverviewIcon kIcons[] = {
    {Networks::kHla, 50, 50, "HLA"},
    {Networks::kDis, 50, 120, "DIS"},
    {Networks::kStanag, 50, 260, "4586"},
    {Networks::kCigi, 50, 330, "CIGI"},
    {Networks::kLan, 50, 190, "LAN"},
};
constexpr int kIconSize = 50;

}  // namespace

// Runs from the destructor and at the start of load, so it has to work on an empty section as well
// as a full one.
void Networks::clear()
{
    for (NetManager* manager : framed())
        manager->clear();
    hla.clear();
    // A closed database has no HLA manager.
    if (currentHlaDef == &hla)
        currentHlaDef = nullptr;
    // Both pointers are compared before they are reset, so clearing one section leaves them alone
    // when they refer to another section's HLA manager.
    if (currentOmtDef == &hla.omt)
        currentOmtDef = nullptr;
}

bool Networks::save(FILE* file, const char* folder)
{
    bool written = lan.saveList(file, folder);
    // The call stands before "&& written" so that it runs even after an earlier list failed. The
    // other way round, one failure would leave the later records out of the file, which load reads
    // in this same order.
    written = hla.saveList(file, folder) && written;
    written = dis.saveList(file, folder) && written;
    written = stanag.saveList(file, folder) && written;
    return cigi.saveList(file, folder) && written;
}

int Networks::load(FILE* file, int version, const char* folder)
{
    clear();
    // A list newer than the file counts as read: below kVersionDisList the test is true at once
    // and dis stays as clear left it. The first refused list ends the chain, so nothing more is
    // read from a file whose position is no longer certain.
    return lan.loadList(file, version, folder)
           && (version < kVersionHlaList || hla.loadList(file, version, folder))
           && (version < kVersionDisList || dis.loadList(file, version, folder))
           && (version < kVersionStanagList || stanag.loadList(file, version, folder))
           && (version < kVersionCigiList || cigi.loadList(file, version, folder));
}

void Networks::afterLoad()
{
    // HLA and STANAG 4586 are not in this loop; their own afterLoad is called below.
    for (GfxObjList* list : {&dis.items, &cigi.items, &lan.items}) {
        list->resetModified();
        list->sortByName();
    }
    currentHlaDef = &hla;
    currentOmtDef = &hla.omt;
    hla.afterLoad();
    stanag.afterLoad();
}

// Each type built here is one that addItem has a place for, so no new item is left without an
// owner. Any other type returns before the database is marked modified.
BaseObj* Networks::newItem(int type, int x, int y, const char* name)
{
    BaseObj* item = nullptr;
    switch (type) {
    case SocketRep::kType: item = new SocketRep(x, y, name); break;
    case CigiPkt::kType: item = new CigiPkt(x, y, name); break;
    case StnMsg::kType: item = new StnMsg(x, y, name); break;
    // Returns directly, since newFedItem adds the item and marks the database itself.
    case FedList::kItemType: return newFedItem(x, y, name);
    default: return nullptr;
    }
    addItem(item);
    database().modified = 1;
    return item;
}

BaseObj* Networks::newFedItem(int x, int y, const char* name)
{
    auto* item = new FedRep(x, y, name);
    addItem(item);
    database().modified = 1;
    return item;
}

BaseObj* Networks::addItem(BaseObj* item)
{
    if (item->type == FedList::kItemType) {
        // The name is looked up before the item goes in; afterwards the item would find itself and
        // count as a clash.
        if (hla.find(item->name, nullptr))
            item->name[0] = '\0';
        return hla.addItem(static_cast<FedRep*>(item));
    }
    // Definitions are taken out before managerOf, which answers stanag for them too and would send
    // them to its messages.
    if (item->type == StnDef::kType)
        return stanag.defs.addDef(static_cast<StnDef*>(item));
    NetManager* manager = managerOf(item->type);
    if (!manager)
        return nullptr;
    // A taken name is emptied here, and add then gives the nameless item a free one.
    if (findByName(item->type, item->name))
        item->setName("");
    return manager->add(item);
}

BaseObj* Networks::findByName(int type, const char* name)
{
    if (type == FedList::kItemType)
        return hla.items.find(type, name);
    if (type == StnDef::kType)
        return stanag.defs.find(name, nullptr);
    NetManager* manager = managerOf(type);
    return manager ? manager->find(name, nullptr) : nullptr;
}

int Networks::holdsName(int type, const char* name) const
{
    // findByName is not const because it hands out a changeable item. Here the result is only
    // compared with null, so nothing is changed through it.
    return const_cast<Networks*>(this)->findByName(type, name) != nullptr;
}

NameScope* Networks::names()
{
    return &database().networks;
}

BaseObj* Networks::find(int type, int id)
{
    if (type == FedList::kItemType || type == kOmtItemType) {
        // The HLA manager looks up by id alone for both of its kinds, so the type is checked
        // afterwards: the id of a federation item gives null when asked for as type 90.
        BaseObj* found = hla.findById(id);
        return found && found->type == type ? found : nullptr;
    }
    GfxObjList* list = listOf(type);
    return list ? list->findById(type, id) : nullptr;
}

void Networks::remove(BaseObj* item)
{
    if (item && item->type == FedList::kItemType)
        hla.removeItem(item);
    else if (item && item->type == StnDef::kType)
        stanag.defs.removeDef(static_cast<StnDef*>(item));
    else if (NetManager* manager = item ? managerOf(item->type) : nullptr)
        manager->remove(item);
}

GfxObjList* Networks::getObjList2(int type)
{
    // One static list serves every type: a caller still holding the result for sockets finds
    // packets in it after a call for type 127. Sorting it leaves the order of the manager's own
    // list as it was.
    static GfxObjList result("Networks::getObjList2");
    result.clear();
    if (GfxObjList* list = listOf(type))
        for (BaseObj* item : *list)
            result.addElem(item, MULTIPLE);
    result.sortByName();
    return &result;
}

std::unique_ptr<KArray<Base>> Networks::getAllSelected()
{
    auto all = std::make_unique<KArray<Base>>("Networks::getAllSelected");
    auto take = [&all](GfxObjList& list) {
        // A list may answer null, which is skipped. UNIQ keeps an object from being entered twice.
        if (auto selected = list.getAllSelected(kAnyType))
            for (Base* item : *selected)
                all->addElem(item, UNIQ);
    };
    for (GfxObjList* list : itemLists())
        take(*list);
    take(hla.omt.items);
    take(hla.items);
    return all->nbElem() ? std::move(all) : nullptr;
}

Base* Networks::getSelected()
{
    // The first list with a selection wins: when a PDU and a socket are both selected the PDU is
    // returned, as dis comes before lan. HLA is asked last.
    for (GfxObjList* list : itemLists())
        if (Base* selected = list->getSelected())
            return selected;
    return hla.getSelected();
}

Base* Networks::getSelectedOfType(int type)
{
    for (GfxObjList* list : itemLists())
        if (Base* selected = list->getSelectedOfType(type))
            return selected;
    return hla.getSelectedOfType(type);
}

int Networks::countSelected()
{
    return dis.items.countSelected(PduList::kItemType) + cigi.items.countSelected(CigiPkt::kType)
           + stanag.countSelected(kAnyType) + lan.items.countSelected(SocketRep::kType) + hla.countSelected();
}

int Networks::countSelectedOfType(int type)
{
    int count = 0;
    // listOf has a list for each of these ids, so its result is used untested. kAnyType matches on
    // every turn and gives the sum, 126 matches once and counts the definitions alone, and an id
    // outside the row gives 0.
    for (int listed : {PduList::kItemType, SocketRep::kType, CigiPkt::kType, StnMsg::kType, StnDef::kType,
                       FedList::kItemType, kOmtItemType})
        if (type == listed || type == kAnyType)
            count += listOf(listed)->countSelected(kAnyType);
    return count;
}

void Networks::unselectAll()
{
    for (GfxObjList* list : itemLists())
        list->unselectAll();
    hla.unselectAll();
}

int Networks::selectInRect(int x1, int y1, int x2, int y2)
{
    // listOf would give a list for the HLA pages too, but without setting the tab, so shownHla has
    // to be asked first.
    if (FedList* shown = shownHla())
        return shown->selectInRect(x1, y1, x2, y2);
    GfxObjList* list = listOf(shownSection);
    return list ? list->selectInRect(x1, y1, x2, y2) : 0;
}

Base* Networks::pointedBy(int x, int y, int mode)
{
    if (FedList* shown = shownHla())
        return shown->pointedBy(x, y, mode);
    GfxObjList* list = listOf(shownSection);
    return list ? list->pointedBy(x, y, mode) : nullptr;
}

Base* Networks::pointedByExcept(int x, int y, int mode, Base* ignored)
{
    if (FedList* shown = shownHla())
        return shown->pointedByExcept(x, y, mode, ignored);
    GfxObjList* list = listOf(shownSection);
    return list ? list->pointedByExcept(x, y, mode, ignored) : nullptr;
}

void Networks::translate(int dx, int dy, int filter)
{
    // The move needs no HLA tab: listOf knows both HLA ids and gives the list itself. Section 0
    // has no list, so nothing moves.
    if (GfxObjList* list = listOf(shownSection))
        list->translate(dx, dy, filter);
}

Networks* Networks::pointedByOverview(int x, int y, int code)
{
    // The corners are compared as they stand in the table, while drawOverview adds the diagram
    // offset to them, so x and y must come without that offset. For the HLA icon at 50, 50 the
    // values 51 to 99 hit, and 50 and 100 miss.
    for (const OverviewIcon& icon : kIcons)
        if (icon.code == code)
            return x > icon.left && x < icon.left + kIconSize && y > icon.top && y < icon.top + kIconSize ? this
                                                                                                         : nullptr;
    return nullptr;
}

BaseList* Networks::shownLockList()
{
    // The federation items and the object model lie in the HLA manager's one list file.
    if (shownSection == FedList::kItemType || shownSection == kOmtItemType)
        return &hla;
    NetManager* manager = managerOf(shownSection);
    // Messages and definitions give the same lock list, since managerOf maps both to stanag.
    return manager == &dis ? nullptr : manager;
}

void Networks::layout()
{
    for (NetManager* manager : framed())
        manager->layout();
    hla.layout();
}

// The definitions page is tested before managerOf, which would answer stanag and paint its
// messages instead. With section 0 the layout is still computed but no panel is painted.
void Networks::drawPanel(Canvas* canvas)
{
    // The bands follow the view as it is painted.
    layout();
    if (FedList* shown = shownHla())
        shown->draw(canvas, 1.0f);
    else if (shownSection == StnDef::kType)
        stanag.defs.drawPanel(canvas, 1.0f);
    else if (NetManager* manager = managerOf(shownSection))
        manager->drawPanel(canvas, 1.0f);
}

const char* Networks::currentLabel() const
{
    switch (shownSection) {
    case SocketRep::kType: return "LAN";
    case 53: return "HLA";
    case 90: return "OMT";
    case PduList::kItemType: return "DIS";
    case StnMsg::kType:
    case 126: return "4586";
    case CigiPkt::kType: return "CIGI";
    default: return "???";
    }
}

void Networks::drawOverview(Canvas* canvas)
{
    const int dx = getDiagOffsetX();
    const int dy = getDiagOffsetY();
    char* text = readFile(strAdd(getDataDir(), "/Resource/hdistrib.txt"));
    // Without the text file only these lines are left out; the icons and labels are drawn in any
    // case.
    if (text) {
        std::string kept(text);
        std::free(text);
        std::erase(kept, '\r');
        Array<char> lines(MFREE, "Networks::drawOverview");
        // The text is cut at full stops, not at line ends: "One.Two" gives two lines, drawn at 410
        // and 430.
        strExplodeTo(kept.c_str(), '.', lines);
        canvas->setFontColor(kBlack);
        canvas->setBrushColor(diagramBackground);
        // Starts below the lowest icon, whose square ends at 330 + 50 = 380; a further row of
        // icons would need a lower start.
        int y = 410;
        for (char* line : lines) {
            canvas->textOut(dx + 20, dy + y, line);
            y += 20;
        }
    }
    const SharedBitmap& icon = resourceBitmap("network.bmp");
    canvas->setFontStyle(FontBold);
    for (const OverviewIcon& at : kIcons) {
        if (icon.loaded)
            canvas->drawBitmap(dx + at.left, dy + at.top, icon.path.c_str());
        canvas->setFontColor(kBlack);
        canvas->textOut(dx + at.left + 70, dy + at.top + 15, at.label);
    }
    // Bold would otherwise carry over into whatever is drawn next on this canvas.
    canvas->setFontStyle(FontPlain);
}

// Stops at the first message, so a STANAG 4586 warning shows only when HLA, DIS and CIGI have
// none. checkErrors asks in the same order.
const char* Networks::checkWarnings()
{
    const char* message = hla.checkWarnings();
    if (message)
        return message;
    for (NetManager* manager : framed())
        if ((message = manager->checkWarnings()))
            break;
    return message;
}

const char* Networks::checkErrors()
{
    const char* message = hla.checkErrors();
    if (message)
        return message;
    for (NetManager* manager : framed())
        if ((message = manager->checkErrors()))
            break;
    return message;
}

void Networks::attachAll()
{
    for (NetManager* manager : framed())
        manager->items.attachAll();
    hla.items.attachAll();
}

void Networks::detachAll()
{
    for (NetManager* manager : framed())
        manager->items.detachAll();
    // The cast relies on hla.items holding nothing but FedRep objects, the type addItem casts to
    // before handing an item over.
    for (BaseObj* item : hla.items)
        static_cast<FedRep*>(item)->runStop();
}

void Networks::fadeAll()
{
    for (NetManager* manager : framed())
        manager->items.fadeAll();
    hla.items.fadeAll();
}


namespace {

// The list of a monitor record's kind.
GfxObjList* recordList(Networks& networks, const RuntimeMsg* record)
{
    // Record kinds are numbered apart from item types: a federation item has type 53 but its
    // record has kind 10. Definitions and object-model items have no kind here.
    switch (record->kind) {
    case 16: return &networks.dis.items;
    case 24: return &networks.cigi.items;
    case 9: return &networks.lan.items;
    case 21: return &networks.stanag.items;
    case 10: return &networks.hla.items;
    default: return nullptr;
    }
}

}  // namespace

int Networks::rtEnter(const RuntimeMsg* record)
{
    GfxObjList* list = recordList(*this, record);
    return list ? list->rtEnter(record) : 0;
}

int Networks::rtLeave(const RuntimeMsg* record)
{
    GfxObjList* list = recordList(*this, record);
    return list ? list->rtLeave(record) : 0;
}

void Networks::newIds()
{
    for (NetManager* manager : framed())
        manager->newIds();
    hla.newIds();
}

void Networks::forgetEntity(Base* entity)
{
    for (NetManager* manager : framed())
        manager->items.forget(entity);
    hla.items.forget(entity);
}

int Networks::findText(const char* search, const char* replacement, int replace, int byName, KArray<Root>* result)
{
    int count = 0;
    for (NetManager* manager : framed())
        count += manager->findText(search, replacement, replace, byName, result);
    return count + hla.findText(search, replacement, replace, byName, result);
}

// The ids tested first are those managerOf cannot settle: it has no manager for the two HLA ids,
// and for definitions it would lead to the message list.
GfxObjList* Networks::listOf(int type)
{
    if (type == FedList::kItemType)
        return &hla.items;
    if (type == kOmtItemType)
        return &hla.omt.items;
    if (type == StnDef::kType)
        return &stanag.defs.defs;
    NetManager* manager = managerOf(type);
    return manager ? &manager->items : nullptr;
}

// Asking has an effect: the tab is set again at each call, because shownSection is a public field
// that can change without the HLA manager being told.
FedList* Networks::shownHla()
{
    if (shownSection != FedList::kItemType && shownSection != kOmtItemType)
        return nullptr;
    hla.shownTab = shownSection;
    return &hla;
}

// A manager added here joins the loops for clearing, layout, checks, run start and stop, ids and
// text search. Saving, loading and generating name each manager and need their own line.
std::array<NetManager*, 4> Networks::framed()
{
    return {&dis, &cigi, &stanag, &lan};
}

std::array<GfxObjList*, 5> Networks::itemLists()
{
    return {&dis.items, &cigi.items, &stanag.defs.defs, &stanag.items, &lan.items};
}

// Both STANAG 4586 types give stanag although definitions have a list of their own, so a caller
// that needs the right list must test for StnDef first.
NetManager* Networks::managerOf(int type)
{
    switch (type) {
    case PduList::kItemType: return &dis;
    case SocketRep::kType: return &lan;
    case CigiPkt::kType: return &cigi;
    case StnMsg::kType:
    case StnDef::kType: return &stanag;
    default: return nullptr;  // 53 and 90 are the HLA manager's
    }
}

namespace {

// The class only declares tic; generate writes its body at pass 3, so a changed signature has to
// be changed in both texts.
constexpr const char* kNetClass =
    "//==================================\n"
    "class Net : public Qx_Network \n{ \n  public: \n"
    "    Net(int id): Qx_Network() {} \n"
    "    ~Net() { init(CLEAN, NULL); } \n\n"
    "    int  tic(); \n    void init(int _phase, MData*); \n\n"
    "    Net* net(); \n\tScenario* scen();\n\n"
    "  public: \n  // Declare here your local data \n}; \n\n"
    "inline void Net::init(int _phase, MData* _mdata) { Qx_Network::init(_phase, _mdata); } \n"
    "inline Scenario*  Net::scen()  { return (Scenario*)qx_rtc->scenario; } \n";

// DisMgr and CigiMgr must be fully defined in the generated source ahead of this text, since new
// needs complete classes.
constexpr const char* kNetFactory =
    "\n\n//**********************************\nQx_Network* Qx_RTC::createNetwork()\n{\n"
    "  Qx_Network* network = new Net(0); \n\n"
    "  network->dis  = new DisMgr; \n  network->cigi = new CigiMgr; \n\n"
    "  return network; \n}\n\n";

} // namespace

void Networks::writeMessageDeclarations(FILE* out)
{
    if (lan.items.nbElem() == 0 || lan.disabled || !lan.declarations.text)
        return;
    genText(out, "#include \"qx_sockets.h\"\n");
    if (lan.pragmaPack)
        genText(out, "\n#pragma pack(push, 1)\n");
    genText(out, lan.declarations.text);
    // Hangs on the same flag as the push, so the packing ends with the user's message classes and
    // does not reach the code written after them.
    if (lan.pragmaPack)
        genText(out, "#pragma pack(pop)\n");
}

void Networks::generate(FILE* out, int pass)
{
    // Not built yet: the STANAG 4586 manager's writer, whose placeholder writes nothing.
    switch (pass) {
    case 45:
    case 0:
    case 1:
        // The message declarations go out ahead of the managers' text, so that this text can name
        // those classes. Pass 45 adds nothing of its own.
        if (pass == 0) {
            writeMessageDeclarations(out);
            genText(out, "\n");
        }
        if (pass == 1)
            genText(out, kNetClass);
        lan.generate(out, pass);
        hla.genAmbassador(out, pass);
        dis.genDisMgr(out, pass);
        stanag.genStanag4586(out, pass);
        cigi.genCigiMgr(out, pass);
        if (pass == 0)
            genText(out, "\n\n");
        break;
    case 92:
        hla.genAmbassador(out, pass);
        dis.genDisMgr(out, pass);
        stanag.genStanag4586(out, pass);
        cigi.genCigiMgr(out, pass);
        break;
    case 2:
        genText(out, kNetFactory);
        // These numbers are each manager's own table passes. The variable pass stays 2, so after
        // the fall-through the managers run their pass 2 and the block that writes tic is skipped.
        lan.generate(out, 38);
        hla.genAmbassador(out, 41);
        dis.genDisMgr(out, 89);
        stanag.genStanag4586(out, 111);
        cigi.genCigiMgr(out, 119);
        cigi.genCigiMgr(out, 125);
        [[fallthrough]];
    case 3:
        lan.generate(out, pass);
        dis.genDisMgr(out, pass);
        hla.genAmbassador(out, pass);
        stanag.genStanag4586(out, pass);
        cigi.genCigiMgr(out, pass);
        if (pass == 3) {
            genText(out, "//**********************************\nint Net::tic()\n{\n");
            // Without an active HLA manager whose rtmCall is 1, the generated tic does nothing but
            // return AGAIN.
            if (hla.isActive() && hla.rtmCall == 1)
                genText(out, "  if (qx_amb) qx_amb->runtime();\n");
            genText(out, "  return AGAIN;\n}\n\n");
        }
        break;
    default: break;
    }
}

// Gives the first reason found, so once it is settled the next call may name another manager's.
const char* Networks::generationError()
{
    if (const char* error = hla.generationError())
        return error;
    if (const char* error = lan.generationError())
        return error;
    if (const char* error = dis.generationError())
        return error;
    return cigi.generationError();
}
