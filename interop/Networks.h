#pragma once

// The networks section of the database: the DIS, LAN, HLA, STANAG 4586 and CIGI managers. The
// database, the workspace and the scenario reach the managers through it by type id: 55 PDUs,
// 54 sockets, 53 federation items, 90 object-model items, 125 STANAG 4586 messages, 126 their
// definitions, 127 CIGI packets; a type it does not know gives null, 0 or nothing. It also
// draws the overview page of the five interfaces and remembers the panel shown.

#include <array>
#include <cstdio>
#include <memory>

#include "core/Array.h"
#include "database/Base.h"
#include "hla/federation/FedList.h"
#include "interop/cigi/CigiList.h"
#include "interop/dis/PduList.h"
#include "interop/lan/SocketList.h"
#include "interop/stanag4586/StnMsgList.h"

class Base;
class BaseList;
class BaseObj;
class Canvas;
class GfxObjList;
class Root;
struct RuntimeMsg;

class Networks final : public NameScope {
public:
    // The codes of the overview's interfaces.
    enum Overview { kHla = 1025, kLan = 1026, kDis = 1037, kCigi = 1046, kStanag = 1066 };

    Networks() = default;
    ~Networks() { clear(); }
    Networks(const Networks&) = delete;
    Networks& operator=(const Networks&) = delete;

    const char* what() const { return "the networks"; }

    void clear();
    // Resets the settings of the HLA and STANAG 4586 managers for a new database.
    void resetSettings()
    {
        hla.reset();
        stanag.resetSettings();
    }
    // The managers' lists inline or, with a folder, in their list files (LAN, HLA, DIS,
    // STANAG 4586, CIGI); false when a list file was not written (its notice is in the
    // database's info text).
    bool save(FILE* file, const char* folder);
    // Clears, then reads the lists that the version holds; 0 when one is refused (logged).
    int load(FILE* file, int version, const char* folder);
    // The lists read are unmodified and sorted by name; the HLA manager is the open database's
    // (currentHlaDef, currentOmtDef).
    void afterLoad();

    // A new socket (54), CIGI packet (127), STANAG 4586 message (125) or federation item (53)
    // at (x, y), added by addItem; the database is then modified. Null for any other type.
    BaseObj* newItem(int type, int x, int y, const char* name);
    // Into the manager of its type, renamed when its name is taken there; null, with the item
    // still the caller's, for a type that no manager takes.
    BaseObj* addItem(BaseObj* item);
    BaseObj* findByName(int type, const char* name);
    // The names of the sockets, CIGI packets, STANAG 4586 messages and definitions and the
    // federation items, each unique in its manager, as a rename checks them.
    int holdsName(int type, const char* name) const override;
    // The open database's section: the name scope of the items made.
    static NameScope* names();
    BaseObj* find(int type, int id);
    // Takes the item out of its manager and deletes it; null is ignored.
    void remove(BaseObj* item);
    // The items of the type, sorted by name, in one list that the next call refills: use it at
    // once, never free it.
    GfxObjList* getObjList2(int type);

    // A new list of the selected items of every manager, null when none is selected.
    std::unique_ptr<KArray<Base>> getAllSelected();
    Base* getSelected();
    Base* getSelectedOfType(int type);
    int countSelected();
    // The selected items of the type, 1112 counting every list.
    int countSelectedOfType(int type);
    void unselectAll();

    // On the items of the panel shown.
    int selectInRect(int x1, int y1, int x2, int y2);
    Base* pointedBy(int x, int y, int mode);
    Base* pointedByExcept(int x, int y, int mode, Base* ignored);
    void translate(int dx, int dy, int filter);
    // This section when (x, y) lies strictly inside the overview icon of the code, else null.
    Networks* pointedByOverview(int x, int y, int code);

    // The list whose lock the main window shows and toggles: the LAN, CIGI or STANAG 4586
    // manager shown, the HLA manager on its SOM and OMT pages; null for DIS and the rest.
    BaseList* shownLockList();

    void layout();
    void drawPanel(Canvas* canvas);
    // The caption of the panel shown: "LAN", "HLA", "OMT", "DIS", "4586", "CIGI", "???".
    const char* currentLabel() const;
    // The five icons with their labels, the data folder's Resource/hdistrib.txt below them.
    void drawOverview(Canvas* canvas);

    const char* checkWarnings();
    const char* checkErrors();
    // Run start and stop: the federation items apply (drop) their edited runtime values.
    void attachAll();
    void detachAll();
    void fadeAll();
    // The monitor record of an item, chosen by its kind: 16 PDUs, 24 CIGI packets, 9 sockets,
    // 10 federation items, 21 STANAG 4586 messages; 0 for any other.
    int rtEnter(const RuntimeMsg* record);
    int rtLeave(const RuntimeMsg* record);
    void newIds();
    // Drops the items' references to the entity.
    void forgetEntity(Base* entity);
    int findText(const char* search, const char* replacement, int replace, int byName, KArray<Root>* result);
    // Adds the federation items that use the data model of the type and id.
    void getUsedBy(KArray<Root>* result, int type, int id) { hla.usersOfDataModel(result, type, id); }
    // The network glue of the pass: the LAN message declarations, the class Net, its factory
    // and Net::tic, and each pass of the five managers in their orders (their tables before
    // their pass 2).
    void generate(FILE* out, int pass);
    // Why the managers' glue cannot be generated; null when it can.
    const char* generationError();

    PduList dis;
    SocketList lan;
    FedList hla;
    StnMsgList stanag;
    CigiList cigi;
    // The type of the items the networks page shows (0 none).
    int shownSection = 0;

private:
    // The include of the socket classes and the user's message classes, packed or not; nothing
    // without sockets, with the LAN disabled or without a declarations text.
    void writeMessageDeclarations(FILE* out);
    BaseObj* newFedItem(int x, int y, const char* name);
    // The list of the type id, null for a type without one.
    GfxObjList* listOf(int type);
    // The HLA manager, its shown tab set, while the panel shows its items or object model.
    FedList* shownHla();
    // The managers built on the frame, in the order of the selection queries: DIS, CIGI,
    // STANAG 4586, LAN.
    std::array<NetManager*, 4> framed();
    // Their item lists in that order, the STANAG 4586 definitions before its messages.
    std::array<GfxObjList*, 5> itemLists();
    // The manager that takes items of the type, null for none.
    NetManager* managerOf(int type);
};
