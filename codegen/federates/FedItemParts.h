#pragma once

// The parts of the FedItem class "Fed%c_%s" that every interface's writer writes alike: the
// class declaration with its inline members, and of its methods start, getEntity, the
// condition functions of the principal entries and tic with its loops over the top-level
// entries; and the header brx_header.h that the classes share, written once per generation
// into the generation folder.

#include <cstdio>

class FedList;
class FedRep;
class SomEntry;

// What the class texts of the interfaces write differently.
struct FedItemWords {
    const char* objectHandle;       // "RTI::ObjectHandle" or "ObjectInstanceHandle"
    const char* objectClassHandle;  // "RTI::ObjectClassHandle" or "ObjectClassHandle"
    const char* storedHandle;       // the handle parameter of store: by value or by pointer
    const char* instanceName;       // the name parameter of discover
    const char* destructorEnd;      // the blanks after the destructor's body
    const char* storeHandle;        // the handle the entity-only store passes on
    const char* getEntityOpen;      // the line that opens the body of getEntity
    bool expandDeclarations;        // the declaration section goes through the shortcut expansion
    const char* handOver;           // the declaration of removeInstance, or ""
};

// A publish-block writer of the interface: queues the block of the class entry at index into
// src_pool and gives the index of the last entry it used.
using PublishBlockWriter = int (*)(FedRep* item, SomEntry* entry, int index);

// The separator, the head (a format of one %s, the class name) and "{".
void writeFunctionHead(FILE* out, const char* head, const FedRep* item);
// Whether the entry opens a loop of tic: its parent is empty or a MOM name.
bool isTopLevelEntry(const SomEntry* entry);
// The entry's code of that section, or its default while it is empty.
const char* entryCode(const FedRep* item, const SomEntry* entry, int section);
// Writes the pooled blocks, the last queued first, and frees them.
void writePendingBlocks(FILE* out);

// Pass 1: "\n\n", the separator, the class with its members and the inline members after it.
void writeFedItemDeclaration(FILE* out, FedRep* item, const FedItemWords& words);

// Pass 3.
// start: addHdl of the class handle of every activated class entry, the handle written through
// handleToInt (a format of one %s, the record's handle).
void writeItemStart(FILE* out, const FedRep* item, const char* handleToInt);
// The separator, the head of init and the item's initialisation code after the expansion.
void writeInitHead(FILE* out, FedRep* item);
// "   if (qx_amb) _pOcar = &(qx_amb->_pOcar);\n   else _pOcar = NULL;\n" of a class entry.
void writeRecordPointer(FILE* out, const SomEntry* classEntry);
// getEntity, only for an item with an object class entry.
void writeItemGetEntity(FILE* out, const FedRep* item, const FedItemWords& words);
// The condition functions of the published principal entries.
void writeItemConditions(FILE* out, const FedRep* item);
// An empty line and tic: a publisher's loop per top-level entry around the blocks that queueBlock queues; with
// walkOnAfterBlock the walk goes on after the index queueBlock gives.
void writeItemTic(FILE* out, FedRep* item, PublishBlockWriter queueBlock, bool walkOnAfterBlock);

// What the members after tic write differently: setUserData, focusOn, the instance store,
// remove by entity, registerObject, unregisterObject, subscribe, discover, remove by handle.
struct FedExchangeWords {
    int code;                       // the RTI code of the reception code's translation
    const char* handle;             // the instance handle type
    const char* classHandle;        // the class handle type
    const char* instanceName;       // discover's name parameter
    const char* instanceNameLine;   // the line of discover that keeps the name
    const char* storeHandle;        // store's handle parameter
    const char* pairedHandle;       // the handle store pairs: "handle" or "*handle"
    const char* storeFailed;        // the end of store's failure printf, from its "(%"
    const char* noEntityName;       // the name focusOn prints without an entity
    const char* valueLine;          // subscribe's received value
    const char* handleToInt;        // a handle as an integer: a format of one %s
    const char* access;             // member access on _rtiAmbassador
    const char* deleteTag;          // the tag of deleteObjectInstance
    const char* registeredNames;    // the arguments of qx_amb->registerObject
    const char* caught;             // null: deleteObjectInstance is not guarded
    const char* errors;             // the stream a guarded deletion reports to
    const char* reason;             // the caught exception's text
    bool itemTrace;                 // subscribe traces on the item's box, else the manager's
    bool firstClassOnly;            // one block for the object class the class declares
    bool publisherRemoves;          // a publisher's remove by handle holds the class blocks too
    bool handOver;                  // removeInstance, the engine's hand-over to remove by handle
    int (*userDataBlock)(FedRep* item, FILE* out, SomEntry* entry, int index);
};

// Pass 3 after tic, in the order setUserData, focusOn, store, remove by entity, registerObject,
// unregisterObject, subscribe, discover, remove by handle (then removeInstance with handOver).
void writeItemExchange(FILE* out, FedRep* item, const FedExchangeWords& words);

// Whether the generation needs brx_header.h: HLA in use with RTI code 1, 2, 4, 5 or 7 and an
// enabled FedItem.
bool needsBrxHeader(const FedList& manager);
// Its text: the include of the generated database header "<gen>/<db>.h" (both C-literal
// texts) and the runtime's two globals.
void writeBrxHeader(FILE* out, const char* gen, const char* db);
