/*
 * Prints the C++ text of one FedItem class: first the declaration with its inline members, in a
 * later pass the bodies of start, init, getEntity, the condition functions and tic. What differs
 * between interfaces comes in as a FedItemWords table, a handle format or a block-writing
 * callback. Declaration and bodies are joined only by the names they print, so both sides must
 * apply the same tests to an entry. The tic writer works through the global src_pool: blocks are
 * queued there and flushed before their loop is closed.
 */
#include "codegen/federates/FedItemParts.h"

#include "codegen/GenShapes.h"
#include "core/CodeText.h"
#include "database/Annotation.h"
#include "codegen/federates/FedGlue.h"
#include "hla/federation/FedList.h"
#include "hla/federation/FedRep.h"
#include "codegen/federates/FedWords.h"
#include "hla/som/MomNames.h"
#include "hla/federation/SomEntry.h"

namespace {

constexpr const char* kRule = "//**********************************\n";

void writeMembers(FILE* out, FedRep* item, const FedItemWords& words)
{
    const SomEntry* object = item->activeObjectEntry();
    const SomEntry* interaction = item->activeInteractionEntry();
    genText(out, "  public: \n    Net* net(); \n    Scenario* scen(); \n\n  private: \n    char* objectInstanceName; \n");
    genf(out, "    %s* handle; \n", words.objectHandle);
    // writeItemConditions tests published in the same way when it writes the bodies. If only one
    // of the two changes, a _Cond is declared without a body or defined without a declaration.
    for (const SomEntry* entry : {object, interaction})
        if (entry && entry->published)
            genf(out, "    int %s_Cond();\n", entry->name);
    // These pointers are declared for unpublished entries too, because the inline getHandles and
    // the generated getEntity read the object's record whatever its published flag says.
    for (const SomEntry* entry : {interaction, object})
        if (entry)
            genf(out, "    %s* %s;\n", handleRecordName(entry), recordMemberName(entry));
    const char* declarations = item->getCode3();
    genText(out, words.expandDeclarations ? expandCodeShortcuts(declarations) : declarations);
    // An empty model name leaves out both the union and rti_data. In the union dmodel and local
    // share one storage, so generated code that sets local to NULL clears dmodel as well.
    if (item->dataModelName[0]) {
        const char* model = item->dataModelName;
        genText(out, "    union { \n");
        genf(out, "       %s* dmodel;  // points to Entity DataModel\n", model);
        genf(out, "       %s* local;   // old alias - deprecated, use dmodel\n", model);
        genText(out, "    }; \n");
        genf(out, "    %s  rti_data;   // used when no entity attached\n", model);
    }
}

// This text follows the closing brace of the class in the same output, so the definitions must be
// inline for more than one source to include it.
void writeInlines(FILE* out, const FedRep* item, const FedItemWords& words)
{
    const char* name = fedClassName(item);
    genf(out, "inline Net* %s::net() { return (Net*)Qx_Base::network; } \n", name);
    genf(out, "inline void %s::store(Qx_Entity* ent, void* ptr) { store(%s, ent, ptr); } \n", name, words.storeHandle);
    genf(out, "inline Scenario* %s::scen() { return (Scenario*)qx_rtc->scenario; } \n", name);
    const SomEntry* object = item->activeObjectEntry();
    // The declaration leaves out getHandles, getHandle and getEntities under the same condition,
    // so stopping here keeps the two in step.
    if (!object)
        return;
    const char* member = recordMemberName(object);
    genf(out, "inline Array<ObjectHandleData>& %s::getHandles() { return %s->instances.list; } \n", name, member);
    genf(out, "inline ObjectHandleData* %s::getHandle(int i) { return %s->instances[i]; } \n", name, member);
    genf(out, "inline Array<Qx_Entity>& %s::getEntities() { return getUsedByList(); } \n", name);
}

// Category 0 repeats its blocks in a while loop, other categories run them at most once in an if.
// Either form opens one brace, which closeLoop closes by the same category test.
void openLoop(FILE* out, const FedRep* item, const SomEntry* entry)
{
    if (item->category == 0) {
        genf(out, "  while ((_act = %s_Cond())) { // PROCEED|SKIP|CONTINUE == %s ==\n", entry->name, entry->name);
        // In the generated loop continue evaluates the condition again, so SKIP passes over the
        // blocks of this round without ending the loop. Only a condition of 0 ends it from the
        // top.
        genText(out, "  if (_act == SKIP) continue;\n");
    } else {
        genf(out, "  _act = %s_Cond();\n", entry->name);
        genf(out, "  if (_act && _act != SKIP) { // PROCEED|CONTINUE == %s ==\n", entry->name);
    }
}

// PROCEED leaves the while loop after one round. A condition function that runs through to its
// final "return PROCEED" therefore publishes once per tic, while CONTINUE asks for another round.
void closeLoop(FILE* out, const FedRep* item)
{
    genText(out, item->category == 0 ? "    if (_act == PROCEED) break; // No need to cycle\n  } // while... \n\n"
                                     : "  } // if... \n\n");
}

} // namespace

void writeFunctionHead(FILE* out, const char* head, const FedRep* item)
{
    genText(out, kRule);
    genfAny(out, head, fedClassName(item));
    genText(out, "{\n");
}

// An entry with an ordinary class as its parent gives false, and its block then goes into the loop
// that is already open.
bool isTopLevelEntry(const SomEntry* entry)
{
    return !entry->parent[0] || isMomName(entry->parent);
}

const char* entryCode(const FedRep* item, const SomEntry* entry, int section)
{
    // Only a null pointer brings in the default; a stored text is returned as it stands, whatever
    // its length.
    if (const char* text = entry->code[section].text)
        return text;
    switch (section) {
    case SomEntry::kDiscover: return item->defaultDiscoverCode();
    case SomEntry::kRemove: return item->defaultRemoveCode();
    default: return item->defaultRuntimeCode(entry);
    }
}

// Blocks queued as A, B, C come out as C, B, A. The pool is emptied afterwards, otherwise the next
// loop of tic would print the same blocks again.
void writePendingBlocks(FILE* out)
{
    reverseItems(src_pool);
    for (const char* text : src_pool)
        genText(out, text);
    src_pool.clean(MFREE);
}

void writeFedItemDeclaration(FILE* out, FedRep* item, const FedItemWords& words)
{
    const char* name = fedClassName(item);
    const bool publisher = item->isPublisher();
    genText(out, "\n\n//==================================\n");
    genf(out, "class %s : public Qx_FedItem\n{\n  public:\n\n", name);
    genf(out, "    %s() : Qx_FedItem(0), handle(0) { init(INIT, NULL); } \n", name);
    // The factory's item is set up as the default one is: its records and handle are read.
    genf(out, "    %s(int id) : Qx_FedItem(id), handle(0) { init(INIT, NULL); }  \n", name);
    // Destruction runs the same generated init as construction, with CLEAN instead of INIT, so
    // code in its body that belongs to one of the two has to look at _phase.
    genf(out, "    ~%s() { init(CLEAN, NULL); }%s\n\n", name, words.destructorEnd);
    genText(out, "    void init(int _phase, MData*);\n"
                 "    void start();\n"
                 "    int  tic();\n"
                 "    void react(Event* evt) { setEvent(evt); tic(); clearEvent(); }\n"
                 "    void subscribe(int, void*);\n"
                 "    void focusOn(int, void*);\n"
                 "    void store(Qx_Entity*, void* =NULL);\n");
    genf(out, "    void store(%s, Qx_Entity*, void*);\n", words.storedHandle);
    if (publisher) {
        genText(out, "    void registerObject(char* class_name, char* instance_name, Qx_Entity*, void* =NULL);\n");
        genf(out, "    void unregisterObject(%s const& theObject);\n", words.objectHandle);
    }
    genText(out, "    void setUserData(UsrInterface*);\n    void remove(Qx_Entity*);\n");
    genf(out, "    int  remove(%s const& theObject); \n", words.objectHandle);
    genText(out, words.handOver);
    genText(out, "\n");
    // The object entry decides here, in writeInlines and in writeItemGetEntity, which gives
    // getEntity its body.
    if (item->activeObjectEntry())
        genText(out, "    Array<ObjectHandleData>& getHandles(); \n"
                     "    ObjectHandleData* getHandle(int); \n\n"
                     "    Array<Qx_Entity>& getEntities(); \n"
                     "    Qx_Entity* getEntity(int); \n\n");
    if (!publisher && item->category == 0) {
        genf(out, "    Qx_Entity* discover(%s const& theObject, \n", words.objectHandle);
        genf(out, "                        %s const& theObjectClass, \n", words.objectClassHandle);
        genf(out, "                        %s theObjectInstanceName); \n\n", words.instanceName);
    }
    writeMembers(out, item, words);
    genText(out, "}; \n\n");
    writeInlines(out, item, words);
}

void writeItemStart(FILE* out, const FedRep* item, const char* handleToInt)
{
    writeFunctionHead(out, "void %s::start()\n", item);
    for (const SomEntry* entry : item->entries) {
        if (!entry->active || !entry->isClassKind())
            continue;
        genText(out, "   if (qx_amb) { \n      addHdl(");
        // With the format "%s" and a record member _pOcar this completes the line to
        // addHdl(qx_amb->_pOcar.Id);
        genfAny(out, handleToInt, poolPrintf("qx_amb->%s.Id", recordMemberName(entry)));
        genText(out, ");\n   } \n");
    }
    genText(out, "}\n\n");
}

// The body of init stays open: the caller adds its own lines and the closing brace.
void writeInitHead(FILE* out, FedRep* item)
{
    writeFunctionHead(out, "void %s::init(int _phase, MData* _mdata)\n", item);
    genText(out, "   Qx_SREngine& sre = qx_rtc->srEngine();\n   scenario = qx_rtc->scenario;\n\n");
    genText(out, expandCodeShortcuts(item->getCode1()));
}

// The else branch gives the member a defined value when the item is built before an ambassador
// exists.
void writeRecordPointer(FILE* out, const SomEntry* classEntry)
{
    const char* member = recordMemberName(classEntry);
    genf(out, "   if (qx_amb) %s = &(qx_amb->%s);\n   else %s = NULL;\n", member, member, member);
}

void writeItemGetEntity(FILE* out, const FedRep* item, const FedItemWords& words)
{
    const SomEntry* object = item->activeObjectEntry();
    if (!object)
        return;
    genText(out, "\n");
    genText(out, kRule);
    genf(out, "Qx_Entity* %s::getEntity(int i) \n", fedClassName(item));
    genText(out, words.getEntityOpen);
    genText(out, "   Qx_Entity* ent = getUsedByList().get(i); \n   // let's retreive the associated handle \n");
    genf(out, "   %s->instances.getHandle(ent); \n", recordMemberName(object));
    genText(out, "   return ent; \n}\n\n");
}

void writeItemConditions(FILE* out, const FedRep* item)
{
    for (const SomEntry* entry : {item->activeObjectEntry(), item->activeInteractionEntry()}) {
        if (!entry || !entry->published)
            continue;
        genText(out, kRule);
        genf(out, "int %s::%s_Cond()\n{\n", fedClassName(item), entry->name);
        // The entry's code may return a value of its own; if it does not, the PROCEED written
        // after it lets the blocks run.
        genText(out, expandCodeShortcuts(entryCode(item, entry, SomEntry::kCode)));
        genText(out, "   return PROCEED;\n}\n");
    }
}

// Take the active entries A (top level), B (child of A) and C (top level). A opens a loop and the
// blocks of A and B are queued; C flushes B, then A, closes that loop and opens its own, which is
// flushed and closed after the walk. An item that does not publish gets a tic that only returns
// AGAIN.
void writeItemTic(FILE* out, FedRep* item, PublishBlockWriter queueBlock, bool walkOnAfterBlock)
{
    genText(out, "\n");
    writeFunctionHead(out, "int %s::tic()\n", item);
    genText(out, "  int _act;\n\n");
    if (item->isPublisher()) {
        // Texts left in the pool by an earlier user would otherwise be printed inside this item's
        // first loop.
        src_pool.clean(MFREE);
        bool open = false;
        for (int at = 0; at < item->entries.nbElem(); ++at) {
            SomEntry* entry = item->entries[at];
            if (!entry->active)
                continue;
            if (isTopLevelEntry(entry)) {
                // The flush must come before closeLoop, so that the blocks stand inside the loop
                // of their own top-level entry. The open flag covers the case where all entries
                // before this one were inactive.
                if (at > 0) {
                    writePendingBlocks(out);
                    if (open)
                        closeLoop(out, item);
                }
                openLoop(out, item, entry);
                open = true;
            }
            // One block may use up several entries. If queueBlock is called at index 2 and returns
            // 4, the walk goes on at 5 with walkOnAfterBlock and at 3 without it.
            const int last = queueBlock(item, entry, at);
            if (walkOnAfterBlock)
                at = last;
        }
        writePendingBlocks(out);
        if (open)
            closeLoop(out, item);
    }
    genText(out, "  return AGAIN; \n}\n\n\n");
}

bool needsBrxHeader(const FedList& manager)
{
    // Code 5 passes without a lookup of its own row; for any other code the result of fedWords
    // decides.
    if (!manager.usesHla() || (manager.rtiCode != 5 && !fedWords(manager)))
        return false;
    // One enabled item is enough, while an empty list or one with only disabled items gives false.
    for (const BaseObj* member : manager.items)
        if (!static_cast<const FedRep*>(member)->disabled)
            return true;
    return false;
}

void writeBrxHeader(FILE* out, const char* gen, const char* db)
{
    genf(out, "\n\n#include \"%s/%s.h\"\n\n", gen, db);
    // The extern lines name types that must be declared by then, so the include is written above
    // them. They define nothing, so several sources can include the header.
    genText(out, "extern Qx_RTC* qx_rtc; \nextern BrindlexAmbassador* qx_amb; \n\n");
}
