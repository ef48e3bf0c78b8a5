#pragma once

// The HLA manager of the networks section: the FOM definitions and federation settings, the
// object model, the federation items with their SOM entries, the merged SOM list of the
// enabled items and the seven sections of federate code with their placements. It saves
// itself in the list file "feditems.db", exports and imports the whole as a ".som" file and
// answers the lookups of the generators and the object-model tools.
//
// Not built yet: the federate's declarations and functions; the manager stays inactive for the
// code generation until the federate is written.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "core/Array.h"
#include "database/BaseList.h"
#include "database/CodeItem.h"
#include "database/GfxObjList.h"
#include "database/Root.h"
#include "hla/som/HlaDef.h"
#include "hla/som/OmtDef.h"
#include "hla/federation/SomEntry.h"

class Base;
class BaseObj;
class Canvas;
class EntRep;
class EntScnRep;
class FedRep;

class FedList : public Root, public HlaDef, public BaseList {
public:
    static constexpr int kType = 85;
    static constexpr int kItemType = 53;
    // The first number of "feditems.db" and of ".som" files.
    static constexpr int kFileId = 53;

    enum Section { kDefinitions, kConnect, kRegions, kPubSub, kSynchro, kRuntime, kDisconnect, kSections };
    // Where the generated federate puts a section's code.
    enum Placement { kAddBefore, kAddAfter, kFullReplace, kIgnore };

    // The source of the entry id counter's start (std::rand by default).
    using RandomSource = int (*)();
    static RandomSource randomSource;

    FedList();
    ~FedList() override;

    // The defaults of a new database.
    void reset();
    // Empties the definitions and the object model, deletes every FedItem and merged entry and
    // empties the code sections.
    void clear() override;
    void save(FILE* file) override;
    // Reads the record of a file of that version; 0, logged with the place, when it is broken
    // or an RTI text would change the build.
    int load(FILE* file, int version) override;
    int newId() override;
    BaseObj* find(const char* name, const char* folder) override;
    GfxObjList* getList() override { return &items; }

    // The record inline, or the token "feditems.db" and the list file; false when the file was
    // not written ("SOM is read-only!" is then in the save's notices).
    bool saveList(FILE* db, const char* folder);
    // A missing list file leaves the manager as it was.
    int loadList(FILE* db, int version, const char* folder);
    // "<dir>/<base>.som" of a path with a directory, else the data folder's "shared/<base>.som".
    static std::string somPath(const char* path);
    // 1 when written; an existing file only after a yes.
    int exportSom(const char* path);
    // 1 when a whole ".som" file replaced the content; 0 leaves the manager as it was.
    int importSom(const char* path);

    // Items unmodified, the object model completed, items sorted by name, the merged list
    // rebuilt.
    void afterLoad();
    // Gives the item an id and a free name when it has none; owned by the manager from then.
    FedRep* addItem(FedRep* item);
    // Deletes a FedItem; any other object is ignored.
    void removeItem(BaseObj* object);

    // "Set an RTI for HLA!" while items or the forced generation want an RTI and none is chosen.
    const char* rtiError() const;
    const char* checkErrors();
    const char* checkWarnings();

    // Whether the section (its default when empty) holds code: more than 5 letters once the
    // comments are gone.
    int hasCode(Section section) const;
    int hasConnectCode() const { return hasCode(kConnect); }
    int hasRegionsCode() const { return hasCode(kRegions); }
    int hasPubSubCode() const { return hasCode(kPubSub); }
    int hasSynchroCode() const { return hasCode(kSynchro); }
    int hasRuntimeCode() const { return hasCode(kRuntime); }
    int hasDisconnectCode() const { return hasCode(kDisconnect); }
    // The section's text, its default when it is empty (pool text).
    const char* codeOf(Section section) const;
    // The defaults of the empty sections (new pool texts).
    static const char* defaultText(Section section);
    static const char* defaultIncludes() { return defaultText(kDefinitions); }
    static const char* defaultConnect() { return defaultText(kConnect); }
    static const char* defaultRegions() { return defaultText(kRegions); }
    static const char* defaultPubSub() { return defaultText(kPubSub); }
    static const char* defaultSynchro() { return defaultText(kSynchro); }
    static const char* defaultRuntime() { return defaultText(kRuntime); }
    static const char* defaultDisconnect() { return defaultText(kDisconnect); }

    // Refills the merged list with copies of the entries of every enabled FedItem.
    void buildSom();
    static SomEntry* cloneEntry(const SomEntry* entry);
    // The first later position holding an entry of the same name, parent and kind; -1 for none.
    int findMergedEntry(int position, const SomEntry* entry) const;
    // The dotted class name from the top class down (pool text).
    const char* getFullName(const SomEntry* entry) const;
    FedRep* findItemWithEntry(const SomEntry* entry, int mode) const;
    FedRep* findItemForClass(int kind, const char* className) const;
    // Adds the FedItems whose data model is the model of that type and id.
    void usersOfDataModel(KArray<Root>* results, int modelType, int modelId);
    // "profile:name" with a profile text, else the entity's name (pool text).
    static const char* instanceName(EntRep* entity);
    // The object-model item (90) or FedItem (53) of that id.
    BaseObj* findById(int objectId);
    // The items' new ids, and ids for the object model's standard content that a database made
    // from its template holds without them, so that a new database saves as it reopens.
    void newIds();
    void forgetPlayer(EntScnRep* player);
    int findText(const char* search, const char* replacement, int replace, int byName, KArray<Root>* result);

    // Whether the simulation starts the federate: HLA is in use and the RTI's federate writer
    // runs whole (codes 5 and 2; the others are checked by compiling only).
    bool isActive() const;
    // The RTI chosen (1 Pitch RTI 1516, 4 Mak RTI 1516, 7 KD-RTI ...).
    int rti() const { return rtiCode; }
    // Whether the glue writes the federate: an item is held and HLA is not disabled.
    bool usesHla() const;
    // Why the federate cannot be generated (an enabled item's name that is no identifier, no
    // RTI chosen, no writer for the RTI chosen); null when it can.
    const char* generationError() const;
    // The federation glue of the pass: the stub entry points without HLA in use, else the
    // switches, includes, federate table and factory, with the pass handed to the RTI's
    // ambassador writer and to the items.
    void genAmbassador(FILE* out, int pass);
    // The writers of RTI codes 5 and 3.
    void genMak13Amb(FILE* out, int pass);
    void genEvolvedAmbassador(FILE* out, int pass);
    // Adds (1) or removes (-1) the entity among the users of the FedItem of that name.
    void markUser(const char* itemName, EntRep* entity, int change);

    // The SOM diagram: the band across the middle of the view, every item's view box.
    void layout();
    // Moves the band by (dx, dy).
    void shiftBand(int dx, int dy);
    // The SOM tab's band and items, or the OMT tab's object model.
    void draw(Canvas* canvas, float zoom);
    // 1 when the axis is at or below y: a click there makes a publisher.
    int isAboveAxis(int x, int y) const;
    // The hits and selections of the tab shown: the SOM tab's items, the OMT tab's object
    // model; nothing for another tab.
    std::unique_ptr<KArray<Base>> getAllSelected();
    int selectInRect(int x1, int y1, int x2, int y2);
    Base* pointedBy(int x, int y, int mode);
    Base* pointedByExcept(int x, int y, int mode, Base* ignored);
    // Of both the object model and the items, the object model first.
    void unselectAll();
    int countSelected();
    Base* getSelected();
    Base* getSelectedOfType(int type);

    int32_t forceGeneration = 0;
    CodeItem code[kSections];
    // Of Connect, Regions, Pub-Sub, Synchro, Runtime and Disconnect: the section - 1.
    int32_t placements[kSections - 1] = {kIgnore, kIgnore, kIgnore, kIgnore, kIgnore, kIgnore};
    int32_t useRegions = 0;
    OmtDef omt;
    GfxObjList items{"FedList"};
    int32_t entryIdCounter = 0;  // the last id given to a SOM entry
    // The diagram tab shown: the items (53), the object model (90) or another (0).
    int shownTab = kItemType;
    // The object-model menu's "show inherited" switch, not saved; the object model draws no
    // inherited attributes or parameters either way.
    int hideInherited = 0;
    // The band of the SOM diagram: left, top, right, bottom in view pixels.
    int band[4] = {};
    DArray<SomEntry> merged{"FedList::merged"};

private:
    GfxObjList* shownItems();
    int readRecord(FILE* file, int version);
    int readSections(FILE* file, int version);
    int readItems(FILE* file, int version);
    // Deletes every FedItem and merged entry.
    void dropItems();
    void genStubs(FILE* out, int pass);
    void genFederateTable(FILE* out);
    void genFactory(FILE* out);
};

// The first RTI text of the manager that could change the build (line breaks, NUL, a
// backquote, a "$(" other than a plain $(NAME)), as a message naming the field; null when
// every text is plain.
const char* rtiTextRefusal(const HlaDef& settings);
// Whether the text may reach the build as one argument.
bool isPlainBuildText(const char* text);
