// The FedItem class of RTI codes 1, 2, 3, 4 and 7: the class declaration of pass 1, start, init,
// the condition functions and tic of pass 3, and the class text compiled with the interface's
// headers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FedCodeFixture.h"
#include "FederateCompile.h"
#include "FederateHeader.h"
#include "codegen/GenShapes.h"
#include "core/CodeText.h"
#include "codegen/federates/Fed1516Code.h"
#include "codegen/federates/FedAmbassador.h"
#include "codegen/federates/FedWords.h"

namespace {

// Tests set rtiCode to each of these in turn. Each must have a word table, because the results of
// fedWords are dereferenced below without a null check.
constexpr int kCodes[] = {4, 1, 3, 2, 7};

bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Expected texts are put together from two sources: the frame of a method is spelled out in the
// test, while the publish block inside it comes from the interface's own block writer through
// queuedBlock. The tests thus pin down where a block goes and what surrounds it, not what it
// contains.
class FedItemClassTest : public FedCodeFixture {
protected:
    FedItemClassTest() : FedCodeFixture(2) {}

    // Asks the item directly, not the manager, so the text holds the item's own part of the pass
    // without the ambassador's declarations or hooks.
    std::string pass(FedRep* fed, int number)
    {
        return written([&](FILE* file) { fed->generate(file, number); });
    }
    // The text of one method of pass 3, from its separator to the next one.
    std::string method(FedRep* fed, const std::string& head)
    {
        // The head is searched together with the separator line before it, so a mention of the
        // method elsewhere does not match. A head may be cut short, as in "void FedP_Cars::init(".
        // A method that is not found gives an empty string, which fails the comparison in the
        // caller.
        const std::string code = pass(fed, 3);
        const size_t at = code.find("//**********************************\n" + head);
        if (at == std::string::npos)
            return "";
        // The search starts one character on, or it would find the method's own separator again.
        // The last method has no separator after it and runs to the end of the text.
        const size_t next = code.find("//**********************************\n", at + 1);
        return code.substr(at, next == std::string::npos ? std::string::npos : next - at);
    }
    // The block the interface's publish-block writer queues for the class entry at index.
    std::string queuedBlock(FedRep* fed, int index)
    {
        // The two block writers take the same arguments, and the interface's word table decides
        // which one runs.
        const bool hla13 = fedWords(hla())->hla13;
        (hla13 ? genUpdateBlocks13 : genUpdateBlocks1516)(fed, fed->entries[index], index);
        // Exactly one queued block is expected; none or several give an empty string. The text is
        // copied before the pool is cleaned.
        std::string block = src_pool.nbElem() == 1 ? src_pool[0] : "";
        // The pool is shared with the writer of tic, so a block left here could turn up in the
        // next method generated.
        src_pool.clean(MFREE);
        return block;
    }
    // A publisher of objects Country { Size }.
    FedRep* countryPublisher()
    {
        // In these rows the third column is the kind: 0 for an object class, 1 for its attribute,
        // 2 for an interaction class and 3 for its parameter. The second column names the parent.
        // The class comes first, so its block is the one at index 0.
        return item(1, "Land", 0, 0, {{"Country", "HLAobjectRoot", 0, 11}, {"Size", "Country", 1, 12, "\"Size\" <- (&size, sizeof(int));"}});
    }
};

TEST_F(FedItemClassTest, StartHandsEachActivatedClassHandleOverAsTheInterfaceAllows)
{
    struct Row {
        int code;
        const char* line;
    };
    // Code 4: OpenRTI's handles keep their implementation protected; the engine's header
    // numbers them as the code-1 handles number themselves.
    const Row rows[] = {
        {4, "      addHdl(int(handleNumber(qx_amb->_pOcountry.Id)));\n"},
        {1, "      addHdl(qx_amb->_pOcountry.Id.getImplementation());\n"},
        {2, "      addHdl(qx_amb->_pOcountry.Id);\n"},
        {7, "      addHdl(qx_amb->_pOcountry.Id);\n"},
    };
    // The same item is generated for each code, so only the expression that reaches the handle may
    // differ between the texts.
    FedRep* land = countryPublisher();
    for (const Row& row : rows) {
        hla().rtiCode = row.code;
        // The whole method is compared, including the spaces before line ends. The guard on qx_amb
        // keeps the generated start() from reading a handle when there is no ambassador.
        EXPECT_EQ(method(land, "void FedP_Land::start()"),
                  std::string("//**********************************\nvoid FedP_Land::start()\n{\n   if (qx_amb) { \n") + row.line +
                      "   } \n}\n\n")
            << row.code;
    }
    // With its only class inactive there is no handle to hand over, and the body stays empty,
    // without even the guard.
    FedRep* quiet = item(2, "Quiet", 0, 0, {{"Country", "HLAobjectRoot", 0, 21}});
    quiet->entries[0]->active = 0;
    EXPECT_EQ(method(quiet, "void FedP_Quiet::start()"), "//**********************************\nvoid FedP_Quiet::start()\n{\n}\n\n");
}

TEST_F(FedItemClassTest, APublisherOfObjectsLoopsOnItsConditionAroundItsUpdateBlock)
{
    FedRep* land = countryPublisher();
    for (int code : kCodes) {
        hla().rtiCode = code;
        const std::string block = queuedBlock(land, 0);
        // An empty block would let the comparison below pass with nothing between the condition
        // and the loop's end, so the test stops here instead.
        ASSERT_FALSE(block.empty()) << code;
        // In the generated loop a condition of 0 ends it, SKIP asks the condition again without an
        // update, and PROCEED leaves after one update. Another nonzero answer such as CONTINUE
        // updates and goes round once more.
        EXPECT_EQ(method(land, "int FedP_Land::tic()"),
                  "//**********************************\nint FedP_Land::tic()\n{\n  int _act;\n\n"
                  "  while ((_act = Country_Cond())) { // PROCEED|SKIP|CONTINUE == Country ==\n"
                  "  if (_act == SKIP) continue;\n" +
                      block +
                      "    if (_act == PROCEED) break; // No need to cycle\n  } // while... \n\n"
                      "  return AGAIN; \n}\n\n\n")
            << code;
        // tic must take what it queued out of the pool, or the next item written would carry this
        // one's block.
        EXPECT_EQ(src_pool.nbElem(), 0) << code;
    }
}

// An interaction has no set of objects to walk through, so the generated code is an if and not a
// loop: one call of tic sends at most once, and both 0 and SKIP send nothing.
TEST_F(FedItemClassTest, APublisherOfInteractionsSendsOnceWhenItsConditionAllows)
{
    FedRep* fire = item(4, "Fire", 0, 1, {{"Shot", "HLAinteractionRoot", 2, 41}, {"Power", "Shot", 3, 42, "\"Power\" <- (&p, sizeof(float));"}});
    for (int code : kCodes) {
        hla().rtiCode = code;
        const std::string block = queuedBlock(fire, 0);
        EXPECT_EQ(method(fire, "int FedP_Fire::tic()"),
                  "//**********************************\nint FedP_Fire::tic()\n{\n  int _act;\n\n"
                  "  _act = Shot_Cond();\n  if (_act && _act != SKIP) { // PROCEED|CONTINUE == Shot ==\n" +
                      block + "  } // if... \n\n  return AGAIN; \n}\n\n\n")
            << code;
    }
}

TEST_F(FedItemClassTest, ATicWithoutPublishedActivatedEntriesOnlyReturns)
{
    // A format for poolPrintf: the letter is P or S by mode and the string is the item's name.
    const std::string empty = "//**********************************\nint Fed%c_%s::tic()\n{\n  int _act;\n\n  return AGAIN; \n}\n\n\n";
    // Three different reasons for an empty tic: this item has active entries but subscribes, the
    // next one publishes but has its entries switched off, and the last has no entries.
    FedRep* watch = item(1, "Watch", 1, 0, {{"Country", "HLAobjectRoot", 0, 11}, {"Size", "Country", 1, 12, "size <- (int);"}});
    FedRep* idle = item(2, "Idle", 0, 0, {{"Country", "HLAobjectRoot", 0, 21}, {"Size", "Country", 1, 22}});
    for (SomEntry* entry : idle->entries)
        entry->active = 0;
    FedRep* none = item(3, "None", 0, 1, {});
    for (int code : kCodes) {
        hla().rtiCode = code;
        EXPECT_EQ(method(watch, "int FedS_Watch::tic()"), poolPrintf(empty.c_str(), 'S', "Watch")) << code;
        EXPECT_EQ(method(idle, "int FedP_Idle::tic()"), poolPrintf(empty.c_str(), 'P', "Idle")) << code;
        EXPECT_EQ(method(none, "int FedP_None::tic()"), poolPrintf(empty.c_str(), 'P', "None")) << code;
    }
}

// A subclass of a user class has its block in its class's loop, queued after it and written
// before it; a class under the HLA root (any case) or under no parent opens a loop.
TEST_F(FedItemClassTest, OnlyTopLevelClassesOpenLoops)
{
    // The classes stand at indices 0, 2, 4 and 6, each followed by its attribute. Sports has Car
    // as parent and so shares its loop; Truck has an empty parent and Boat the root's name in
    // mixed case, and both open loops of their own.
    FedRep* cars = item(1, "Cars", 0, 0,
                        {{"Car", "HLAobjectRoot", 0, 11},
                         {"x", "Car", 1, 12, "\"x\" <- (&x, sizeof(double));"},
                         {"Sports", "Car", 0, 13},
                         {"turbo", "Sports", 1, 14, "\"turbo\" <- (&t, sizeof(int));"},
                         {"Truck", "", 0, 15},
                         {"load", "Truck", 1, 16, "\"load\" <- (&l, sizeof(int));"},
                         {"Boat", "hlaOBJECTroot", 0, 17},
                         {"keel", "Boat", 1, 18, "\"keel\" <- (&k, sizeof(int));"}});
    for (int code : kCodes) {
        hla().rtiCode = code;
        const std::string tic = method(cars, "int FedP_Cars::tic()");
        // The blocks are fetched one at a time by class index, 0 for Car and 2 for Sports, so that
        // their order inside tic can be checked.
        const std::string car = queuedBlock(cars, 0);
        const std::string sports = queuedBlock(cars, 2);
        const std::string close = "    if (_act == PROCEED) break; // No need to cycle\n  } // while... \n\n";
        const std::string truckLoop = "  while ((_act = Truck_Cond())) { // PROCEED|SKIP|CONTINUE == Truck ==\n";
        // The subclass block must come directly before that of its parent, both inside the one
        // loop, and Truck's loop must start only after that loop has closed.
        EXPECT_TRUE(has(tic, "  if (_act == SKIP) continue;\n" + sports + car + close + truckLoop)) << code << tic;
        EXPECT_TRUE(has(tic, close + "  while ((_act = Boat_Cond())) { // PROCEED|SKIP|CONTINUE == Boat ==\n")) << code;
        // Sports has no loop, so tic must not ask for a condition of its own; the answer for Car
        // decides for both.
        EXPECT_FALSE(has(tic, "Sports_Cond")) << code;
    }
}

TEST_F(FedItemClassTest, TheDeclarationNamesOnlyWhatTheItemHas)
{
    struct Row {
        const char* what;
        int mode;
        int category;
        std::vector<EntryRow> entries;
        int inactive;  // index of an entry made inactive, -1 none
        std::vector<const char*> present;
        std::vector<const char*> absent;
    };
    const Row rows[] = {
        {"no activated class", 0, 0, {{"Car", "HLAobjectRoot", 0, 11}}, 0,
         {"    void registerObject(char* class_name, char* instance_name, Qx_Entity*, void* =NULL);\n"},
         {"_Cond", "OHandle", "IHandle", "getHandles", "getEntity", "getEntities", "getHandle("}},
        {"a subscriber of objects", 1, 0, {{"Car", "HLAobjectRoot", 0, 11}, {"x", "Car", 1, 12}}, -1,
         {"    sOHandleCar* _sOcar;\n", "    Qx_Entity* discover(ObjectInstanceHandle const& theObject, \n"
                                       "                        ObjectClassHandle const& theObjectClass, \n"
                                       "                        std::wstring const& theObjectInstanceName); \n\n",
          "inline ObjectHandleData* FedS_Item::getHandle(int i) { return _sOcar->instances[i]; } \n"},
         {"_Cond", "registerObject", "unregisterObject"}},
        {"two activated classes of each kind", 0, 0,
         {{"Car", "HLAobjectRoot", 0, 11}, {"Truck", "HLAobjectRoot", 0, 12}, {"Fire", "HLAinteractionRoot", 2, 13},
          {"Radio", "HLAinteractionRoot", 2, 14}},
         -1,
         {"    int Car_Cond();\n    int Fire_Cond();\n    pIHandleFire* _pIfire;\n    pOHandleCar* _pOcar;\n"},
         {"Truck", "Radio"}},
        {"a publisher of interactions", 0, 1, {{"Fire", "HLAinteractionRoot", 2, 11}}, -1,
         {"    void unregisterObject(ObjectInstanceHandle const& theObject);\n", "    int Fire_Cond();\n"},
         {"discover", "getHandles"}},
        {"a subscriber of interactions", 1, 1, {{"Fire", "HLAinteractionRoot", 2, 11}}, -1,
         {"    sIHandleFire* _sIfire;\n"}, {"discover", "registerObject", "unregisterObject", "_Cond"}},
    };
    // All rows use one 1516 code, which is why the expected parts name ObjectInstanceHandle and
    // std::wstring.
    hla().rtiCode = 4;
    for (const Row& row : rows) {
        FedRep* fed = item(1, "Item", row.mode, row.category, row.entries);
        // An index of -1 leaves every entry active.
        if (row.inactive >= 0)
            fed->entries[row.inactive]->active = 0;
        const std::string text = pass(fed, 1);
        // Parts are looked up one by one, so their order in the class is not checked here; the
        // test of the whole class text does that.
        for (const char* part : row.present)
            EXPECT_TRUE(has(text, part)) << row.what << ": " << part << "\n" << text;
        for (const char* part : row.absent)
            EXPECT_FALSE(has(text, part)) << row.what << ": " << part;
        // Never-edited sections give their default comments, no data model no union.
        EXPECT_TRUE(has(text, "// Declare here your private federate data\n"
                              "// If you use a DataModel, dmodel-> and/or rti_data. is already defined\n\n}; \n\n"))
            << row.what;
        // The union and rti_data need a data model name, and none of these items has one.
        EXPECT_FALSE(has(text, "union")) << row.what;
        EXPECT_FALSE(has(text, "rti_data;")) << row.what;
        // Without edited code, pass 0 gives only the default comment and blank lines.
        EXPECT_EQ(pass(fed, 0), "// Declare here #include, #define and typedef\n\n\n\n") << row.what;
    }
}

// The class of a subscriber of objects with a data model and edited sections, as the 1.3
// interface writes it; the 1516 interfaces differ in the handle lines only.
TEST_F(FedItemClassTest, TheClassTextOfEachInterface)
{
    FedRep* watch = item(2, "Watch", 1, 0, {{"Car", "HLAobjectRoot", 0, 21}, {"x", "Car", 1, 22}});
    // Naming a data model brings in the union of dmodel and local and the rti_data member at the
    // end of the class.
    setField(watch->dataModelName, "Plane");
    // Written as typed: no shortcut expansion, nothing read as a format.
    watch->setCode0("#define SPEED(P) P:speed %s\n");
    // The P: and the %d must come out unchanged. Were the text passed on as a format, the %d would
    // be read as a conversion.
    watch->setCode3("    int seen; // P:x %d\n");
    // The 1.3 text is written out in full, and the 1516 text is derived from it below, so a change
    // to the common part is made in one place.
    const std::string hla13 =
        "\n\n//==================================\nclass FedS_Watch : public Qx_FedItem\n{\n  public:\n\n"
        "    FedS_Watch() : Qx_FedItem(0), handle(0) { init(INIT, NULL); } \n"
        "    FedS_Watch(int id) : Qx_FedItem(id), handle(0) { init(INIT, NULL); }  \n"
        "    ~FedS_Watch() { init(CLEAN, NULL); } \n\n"
        "    void init(int _phase, MData*);\n    void start();\n    int  tic();\n"
        "    void react(Event* evt) { setEvent(evt); tic(); clearEvent(); }\n"
        "    void subscribe(int, void*);\n    void focusOn(int, void*);\n"
        "    void store(Qx_Entity*, void* =NULL);\n    void store(RTI::ObjectHandle, Qx_Entity*, void*);\n"
        "    void setUserData(UsrInterface*);\n    void remove(Qx_Entity*);\n"
        "    int  remove(RTI::ObjectHandle const& theObject); \n"
        "    int  removeInstance(unsigned long instance) override; \n\n"
        "    Array<ObjectHandleData>& getHandles(); \n    ObjectHandleData* getHandle(int); \n\n"
        "    Array<Qx_Entity>& getEntities(); \n    Qx_Entity* getEntity(int); \n\n"
        "    Qx_Entity* discover(RTI::ObjectHandle const& theObject, \n"
        "                        RTI::ObjectClassHandle const& theObjectClass, \n"
        "                        char* theObjectInstanceName); \n\n"
        "  public: \n    Net* net(); \n    Scenario* scen(); \n\n"
        "  private: \n    char* objectInstanceName; \n    RTI::ObjectHandle* handle; \n"
        "    sOHandleCar* _sOcar;\n"
        "    int seen; // P:x %d\n"
        "    union { \n       Plane* dmodel;  // points to Entity DataModel\n"
        "       Plane* local;   // old alias - deprecated, use dmodel\n    }; \n"
        "    Plane  rti_data;   // used when no entity attached\n}; \n\n"
        "inline Net* FedS_Watch::net() { return (Net*)Qx_Base::network; } \n"
        "inline void FedS_Watch::store(Qx_Entity* ent, void* ptr) { store(handle?*handle:0, ent, ptr); } \n"
        "inline Scenario* FedS_Watch::scen() { return (Scenario*)qx_rtc->scenario; } \n"
        "inline Array<ObjectHandleData>& FedS_Watch::getHandles() { return _sOcar->instances.list; } \n"
        "inline ObjectHandleData* FedS_Watch::getHandle(int i) { return _sOcar->instances[i]; } \n"
        "inline Array<Qx_Entity>& FedS_Watch::getEntities() { return getUsedByList(); } \n";
    struct Change {
        const char* from;
        const char* to;
    };
    // Each edit changes the first match in the text as the earlier edits left it, so every from
    // string has to be long enough to hit its own place. The last one shows a real difference: 1.3
    // passes the handle by value, with 0 if there is none, while 1516 passes the pointer itself.
    const std::vector<Change> ieee = {
        {"~FedS_Watch() { init(CLEAN, NULL); } ", "~FedS_Watch() { init(CLEAN, NULL); }  "},
        {"store(RTI::ObjectHandle, ", "store(ObjectInstanceHandle*, "},
        {"remove(RTI::ObjectHandle const&", "remove(ObjectInstanceHandle const&"},
        {"discover(RTI::ObjectHandle const&", "discover(ObjectInstanceHandle const&"},
        {"RTI::ObjectClassHandle const&", "ObjectClassHandle const&"},
        {"char* theObjectInstanceName", "std::wstring const& theObjectInstanceName"},
        {"RTI::ObjectHandle* handle", "ObjectInstanceHandle* handle"},
        {"store(handle?*handle:0, ", "store(handle, "},
    };
    std::string ieeeText = hla13;
    for (const Change& change : ieee) {
        const size_t at = ieeeText.find(change.from);
        // Stops when a phrase is no longer in the base text; replace would throw if given npos as
        // a position.
        ASSERT_NE(at, std::string::npos) << change.from;
        ieeeText.replace(at, std::strlen(change.from), change.to);
    }
    for (int code : kCodes) {
        hla().rtiCode = code;
        EXPECT_EQ(pass(watch, 1), fedWords(code)->hla13 ? hla13 : ieeeText) << code;
        // Code 3 alone gets the three time headers, placed after the user's own text; the others
        // get a blank line there.
        EXPECT_EQ(pass(watch, 0), code == 3 ? "#define SPEED(P) P:speed %s\n"
                                              "#include <RTI/time/HLAinteger64TimeFactory.h> \n"
                                              "#include <RTI/time/HLAinteger64Time.h> \n"
                                              "#include <RTI/time/HLAinteger64Interval.h> \n\n"
                                            : "#define SPEED(P) P:speed %s\n\n\n")
            << code;
    }
}

TEST_F(FedItemClassTest, InitRunsTheUserCodeThenBindsTheDeclaredRecords)
{
    FedRep* cars = item(1, "Cars", 0, 0, {{"Car", "HLAobjectRoot", 0, 11}, {"x", "Car", 1, 12}, {"Truck", "HLAobjectRoot", 0, 13}});
    // There is no newline at the end, and the expected text shows that one is added. The %s has to
    // survive unchanged.
    cars->setCode1("   P:count = 0; // %s");
    const std::string head = "//**********************************\nvoid FedP_Cars::init(int _phase, MData* _mdata)\n{\n"
                             "   Qx_SREngine& sre = qx_rtc->srEngine();\n   scenario = qx_rtc->scenario;\n\n";
    const std::string user = std::string(expandCodeShortcuts("   P:count = 0; // %s"));
    // The member is bound to the ambassador's record, or set to NULL if no ambassador exists, so
    // that it does not keep an undefined value.
    const std::string bind = "   if (qx_amb) _pOcar = &(qx_amb->_pOcar);\n   else _pOcar = NULL;\n";
    // The expected method below is built with the same expansion function that the writer may use,
    // so its result is checked on its own first: P: becomes ply()-> and the line gets its newline.
    ASSERT_TRUE(has(user, "ply()->count = 0; // %s\n")) << user;
    // Truck has no pointer to bind; the empty line after init opens getEntity.
    EXPECT_EQ(method(cars, "void FedP_Cars::init("), head + user + bind + "}\n\n\n");

    struct Row {
        int mode;
        int category;
        const char* model;
        bool reset;
    };
    // The reset of local needs both an object category and a data model; the mode makes no
    // difference. The union that holds local is declared only with a model, so resetting it
    // without one would not compile.
    const Row rows[] = {{0, 0, "Plane", true}, {1, 0, "Plane", true}, {0, 1, "Plane", false}, {1, 1, "Plane", false}, {0, 0, "", false}};
    // Ids go on from 2, as the item above has 1, and each id also gives the item a name of its
    // own, such as Data2.
    int id = 2;
    for (const Row& row : rows) {
        FedRep* fed = item(id, poolPrintf("Data%d", id), row.mode, row.category, {});
        ++id;
        setField(fed->dataModelName, row.model);
        const std::string init = method(fed, poolPrintf("void %s::init(", fedClassName(fed)));
        // The searched text includes the closing brace, so the reset must be the last statement of
        // init.
        EXPECT_EQ(has(init, "   local = NULL; \n}\n\n"), row.reset) << row.mode << row.category << row.model;
        // These items have no edited init code, so the default callback must appear, with its
        // shortcuts expanded as for typed code.
        EXPECT_TRUE(has(init, expandCodeShortcuts(fed->defaultCallback()))) << "the default callback";
    }
}

TEST_F(FedItemClassTest, ConditionsCarryEachEntrysOwnCodeOrItsDefault)
{
    // The Car entry has no code of its own and so gets the default; Shot in the next item brings
    // its own.
    FedRep* cars = item(1, "Cars", 0, 0, {{"Car", "HLAobjectRoot", 0, 11}, {"x", "Car", 1, 12, "\"x\" <- (&x, sizeof(double));"}});
    FedRep* fire = item(2, "Fire", 0, 1, {{"Shot", "HLAinteractionRoot", 2, 21, "   if (P:quiet) return LEAVE; // %d"}});
    const std::string carDefault = expandCodeShortcuts(cars->defaultRuntimeCode(cars->entries[0]));
    // The closing return PROCEED follows the entry's code, so code that returns nothing on some
    // path still gives tic a defined answer.
    EXPECT_EQ(method(cars, "int FedP_Cars::Car_Cond()"),
              "//**********************************\nint FedP_Cars::Car_Cond()\n{\n" + carDefault + "   return PROCEED;\n}\n\n");
    // The entry's own code comes first and can return LEAVE early. Its shortcut is expanded, while
    // the %d in the comment stays as typed.
    EXPECT_EQ(method(fire, "int FedP_Fire::Shot_Cond()"),
              "//**********************************\nint FedP_Fire::Shot_Cond()\n{\n   if (ply()->quiet) return LEAVE; // %d\n"
              "   return PROCEED;\n}\n\n");
    // getEntity also looks up the handle of the entity it returns, through the record pointer that
    // init binds. It is written for items with an object class, since an interaction item has no
    // such record.
    const std::string code = pass(cars, 3);
    EXPECT_TRUE(has(code, "Qx_Entity* FedP_Cars::getEntity(int i) \n{ \n   Qx_Entity* ent = getUsedByList().get(i); \n"
                          "   // let's retreive the associated handle \n   _pOcar->instances.getHandle(ent); \n   return ent; \n}\n\n"));
    EXPECT_FALSE(has(pass(fire, 3), "getEntity")) << "no object class";
}

TEST_F(FedItemClassTest, OtherPassesAndDisabledItemsWriteNothing)
{
    FedRep* land = countryPublisher();
    for (int code : kCodes) {
        hla().rtiCode = code;
        // The manager itself answers some of these passes, such as the table in 41 and the factory
        // in 2; the item must add nothing of its own to them.
        for (int number : {2, 39, 40, 41, 45, 92})
            EXPECT_EQ(pass(land, number), "") << code << " pass " << number;
        land->disabled = 1;
        // Calls the class writer directly rather than through generate, so the writer's own
        // handling of a disabled item is tested.
        for (int number : {0, 1, 3})
            EXPECT_EQ(written([&](FILE* file) { writeFedItemClass(*fedWords(code), *land, file, number); }), "") << code;
        // The item is used again for the next code, where the passes above should be silent
        // because of their number and not because the item is off.
        land->disabled = 0;
    }
}

// The class text of a publisher of objects, a subscriber of its class with a data model and a
// publisher of interactions, in the generated header with their methods, compiled with g++ -c
// against the engine's headers and the interface's.
TEST_F(FedItemClassTest, TheClassTextCompilesAgainstEachInterfacesHeaders)
{
    // The compile needs the interface's headers, so without them the test is skipped and not
    // failed.
    if (rtiPrefix().empty())
        GTEST_SKIP() << "no OpenRTI archive was found when the build was configured";
    std::vector<FedRep*> items = {
        item(1, "Car", 0, 0, {{"Car", "HLAobjectRoot", 0, 11}, {"x", "Car", 1, 12, "\"x\" <- (&x, sizeof(double));"}}),
        item(2, "Watch", 1, 0, {{"Car", "HLAobjectRoot", 0, 21}, {"x", "Car", 1, 22, "x <- (double);"}}),
        item(3, "Fire", 0, 1, {{"Shot", "HLAinteractionRoot", 2, 31}, {"Power", "Shot", 3, 32, "\"Power\" <- (&p, sizeof(float));"}}),
    };
    // The second item is the subscriber. Its class now declares a Plane member, so the source
    // below has to define that type.
    setField(items[1]->dataModelName, "Plane");
    for (int code : {2, 4, 1, 3}) {
        hla().rtiCode = code;
        // The preamble supplies the names the generated code refers to: the Entity class, the
        // Plane model, and the variables x and p, whose addresses the publish rules above take.
        std::string source = generatedHeader(hla(), "class Entity : public Qx_Entity { public: Entity(const char*, const char*); };\n"
                                                    "struct Plane { double x; };\ndouble x; float p;\n");
        // The methods of all the items follow one common header, so name clashes between their
        // classes would show up as well.
        for (FedRep* fed : items)
            source += pass(fed, 3);
        // A new directory for each code keeps the files of one compile away from the next.
        TempDir dir;
        std::string log;
        // With -c nothing is linked, so functions that are declared but have no body here, such as
        // Entity's constructor, do not matter. On failure the log and the whole source are
        // printed.
        EXPECT_EQ(compileFederateText(dir, "classes.cpp", source, code, log, "-c"), 0) << code << "\n" << log << source;
    }
}

} // namespace
