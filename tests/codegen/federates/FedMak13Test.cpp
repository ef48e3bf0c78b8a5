// The FedItem class of RTI code 5: the class text of pass 1, the methods of pass 3 with the
// update blocks in tic, the order in which the pool of blocks comes out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FedCodeFixture.h"
#include "FederateCompile.h"
#include "core/Str.h"

namespace {

// Generates the class text of single items with genMak13 and checks it by fragments and by the
// compiler. Pass 0 gives the place for user declarations, pass 1 the class and pass 3 its methods,
// while pass 2 writes nothing. Tests change an item through its entries and then call a pass
// again. While tic and setUserData are written, their blocks are collected in src_pool, which the
// item does not own, so several tests check that it is empty afterwards.
class FedMak13Test : public FedCodeFixture {
protected:
    FedMak13Test() : FedCodeFixture(5) {}

    // Takes the item itself, so one test can mix the passes of several items in the order it
    // needs.
    std::string pass(FedRep* fed, int number)
    {
        return written([&](FILE* file) { fed->genMak13(file, number); });
    }
    // A publisher of objects Car { x, y }, the members' code sending each one.
    FedRep* carPublisher()
    {
        // The fifth value of a row is the member's code. For a publisher the quoted name on the
        // left is filled from the expression on the right; a subscriber writes it as x <-
        // (double); with the variable on the left.
        return item(1, "Car", 0, 0,
                    {{"Car", "HLAobjectRoot", 0, 11},
                     {"x", "Car", 1, 12, "\"x\" <- (double) x;"},
                     {"y", "Car", 1, 13, "\"y\" <- (double) y;"}});
    }
    // The class text of Car and of an item watching it, after the prologue, checked by g++ with
    // the RTI 1.3 headers and the include folders given.
    void expectTwoItemsCompile(const char* prologue, const std::vector<std::string>& includes)
    {
        // GTEST_SKIP returns from this helper alone, not from the test that called it. The callers
        // therefore have this call as their last statement.
        if (rtiPrefix().empty())
            GTEST_SKIP() << "no OpenRTI archive was found when the build was configured";
        FedRep* car = carPublisher();
        // Index 2 is y. An automatic member gets a block in setUserData, so that function is
        // compiled with a body as well.
        car->entries[2]->automatic = 1;
        FedRep* watch =
            item(2, "Watch", 1, 0, {{"Car", "HLAobjectRoot", 0, 21}, {"x", "Car", 1, 22, "x <- (double);"}, {"y", "Car", 1, 23}});
        watch->allowRuntimeEntities = 1;
        std::string source = prologue;
        // The pass is the outer loop, so the declarations of both classes stand before the methods
        // of either.
        for (int number : {0, 1, 3})
            for (FedRep* fed : {car, watch})
                source += pass(fed, number);
        // The members' code reads and writes x and y as plain variables, so they are defined ahead
        // of everything that uses them.
        source = "double x, y;\n" + source;
        // Makes a mismatch between a printf conversion and its argument an error. The casts to
        // unsigned long in the generated messages exist for %lu and are held in place by this
        // flag.
        std::vector<std::string> flags = {"-Werror=format"};
        for (const std::string& folder : includes)
            flags.insert(flags.end(), {"-I", folder});
        TempDir dir;
        std::string log;
        // With -fsyntax-only no object is made and nothing is linked, so the prologue can declare
        // classes and functions without bodies.
        EXPECT_EQ(compileFederateText(dir, "classes.cpp", source, 5, log, "-fsyntax-only", flags), 0) << log << source;
    }
};

bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(FedMak13Test, APublisherOfObjectsDeclaresItsRegistrationAndLoopsOnItsCondition)
{
    FedRep* car = carPublisher();
    const std::string header = pass(car, 1);
    EXPECT_TRUE(has(header, "\n\n//==================================\nclass FedP_Car : public Qx_FedItem\n{\n  public:\n\n")) << header;
    EXPECT_TRUE(has(header, "    void registerObject(char* class_name, char* instance_name, Qx_Entity*, void* =NULL);\n"));
    EXPECT_TRUE(has(header, "    void unregisterObject(RTI::ObjectHandle const& theObject);\n"));
    // The condition is named after the class. The pointer refers to the record inside the
    // ambassador, so item and ambassador work on the same handles and instances.
    EXPECT_TRUE(has(header, "    int Car_Cond();\n    pOHandleCar* _pOcar;\n"));
    EXPECT_TRUE(has(header, "inline ObjectHandleData* FedP_Car::getHandle(int i) { return _pOcar->instances[i]; } \n"));
    EXPECT_FALSE(has(header, "discover(")) << "a publisher discovers nothing";
    EXPECT_FALSE(has(header, "union")) << "no data model";

    const std::string code = pass(car, 3);
    // The condition is asked again on each turn, and 0 ends the loop. SKIP goes straight to the
    // next question without sending. The set is created for 2 values, one for x and one for y.
    EXPECT_TRUE(has(code, "//**********************************\nint FedP_Car::tic()\n{\n  int _act;\n\n"
                          "  while ((_act = Car_Cond())) { // PROCEED|SKIP|CONTINUE == Car ==\n"
                          "  if (_act == SKIP) continue;\n"
                          "   // Car\n"
                          "   { RTI::AttributeHandleValuePairSet* attributes = RTI::AttributeSetFactory().create(2);\n"))
        << code;
    // The set is deleted within each turn, since each turn creates its own. PROCEED leaves after
    // one sending; CONTINUE falls through to the next turn.
    EXPECT_TRUE(has(code, "     delete attributes;\n   }\n"
                          "    if (_act == PROCEED) break; // No need to cycle\n  } // while... \n\n"
                          "  return AGAIN; \n}\n\n\n"));
    EXPECT_TRUE(has(code, "   if (qx_amb) { \n      addHdl(qx_amb->_pOcar.Id);\n   } \n"));
    // Without an ambassador the pointer is set to NULL rather than left undefined.
    EXPECT_TRUE(has(code, "   if (qx_amb) _pOcar = &(qx_amb->_pOcar);\n   else _pOcar = NULL;\n"));
    EXPECT_TRUE(has(code, "   printf(\"Unregistering object(%lu)\\n\", (unsigned long) theObject);\n"));
    // A block left in the pool would still be there when the next item or pass collects its own.
    EXPECT_TRUE(src_pool.nbElem() == 0) << "the pool ends empty";
    EXPECT_EQ(pass(car, 2), "");
    EXPECT_EQ(pass(car, 0), "// Declare here #include, #define and typedef\n\n\n\n");
}

TEST_F(FedMak13Test, ASubscriberOfInteractionsHasAnEmptyTic)
{
    FedRep* hear = item(3, "Hear", 1, 1, {{"Fire", "HLAinteractionRoot", 2, 31}, {"Power", "Fire", 3, 32, "p <- (float);"}});
    const std::string header = pass(hear, 1);
    const std::string code = pass(hear, 3);
    // These three belong to object instances, which an item of interactions does not have, so they
    // must be missing from the class as well as from the methods.
    for (const char* absent : {"discover(", "registerObject(", "unregisterObject("}) {
        EXPECT_FALSE(has(header, absent)) << absent;
        EXPECT_FALSE(has(code, absent)) << absent;
    }
    EXPECT_TRUE(has(header, "    sIHandleFire* _sIfire;\n"));
    // A subscriber has nothing to send, so between the declaration of _act and the return there is
    // no condition and no block.
    EXPECT_TRUE(has(code, "int FedS_Hear::tic()\n{\n  int _act;\n\n  return AGAIN; \n}\n\n"));
    // The received value comes in as an untyped pointer and is read as VariableLengthData before
    // the id is compared. The ids are those of the entries: 31 for the interaction, 32 for its
    // parameter.
    EXPECT_TRUE(has(code, "   VariableLengthData& value = *(VariableLengthData*)items;\n\n   if (id == 31) { // HLAinteractionRoot::Fire\n"));
    EXPECT_TRUE(has(code, "   if (id == 32) { // Fire::Power\n")) << code;
}

TEST_F(FedMak13Test, APublisherOfInteractionsSendsWhenItsConditionAllows)
{
    FedRep* fire = item(4, "Fire", 0, 1, {{"Fire", "HLAinteractionRoot", 2, 41}, {"Power", "Fire", 3, 42, "\"power\" <- (float) p;"}});
    const std::string code = pass(fire, 3);
    // An interaction is sent at most once per tic, so an if takes the place of the loop used for
    // objects. SKIP needs a test of its own: the prologue gives it as -1, which counts as true.
    // The set is created for the single parameter Power.
    EXPECT_TRUE(has(code, "  int _act;\n\n  _act = Fire_Cond();\n  if (_act && _act != SKIP) { // PROCEED|CONTINUE == Fire ==\n"
                          "     { RTI::ParameterHandleValuePairSet* parameters = RTI::ParameterSetFactory::create(1);\n"))
        << code;
    // The parameter set is deleted inside the block that made it, so nothing is left over when the
    // condition holds back the sending.
    EXPECT_TRUE(has(code, "       delete parameters;\n     }\n  } // if... \n\n  return AGAIN; \n}\n\n\n"));
    EXPECT_TRUE(has(code, "int FedP_Fire::Fire_Cond()\n{\n"));
    EXPECT_TRUE(has(pass(fire, 1), "    int Fire_Cond();\n    pIHandleFire* _pIfire;\n"));
}

TEST_F(FedMak13Test, TheFirstActivatedClassAfterTheStartOpensWithoutAClose)
{
    FedRep* car = carPublisher();
    // Car is switched off while x and y stay active. Since their class opens no loop, they must
    // not leave a trace of its condition either.
    car->entries[0]->active = 0;
    // The item already has three entries, 0 to 2, so the new one is found at index 3 on the next
    // line.
    car->entries.addElem(new SomEntry(car), 0);
    SomEntry* truck = car->entries[3];
    truck->copyName("Truck", 0);
    setField(truck->parent, "HLAobjectRoot");
    truck->kind = SomEntry::kObjectClass;
    truck->id = 14;
    truck->active = 1;
    truck->published = 1;
    auto* load = new SomEntry(car);
    load->copyName("load", 0);
    // The parent name is what places load under Truck; it has to match the name given to the class
    // above.
    setField(load->parent, "Truck");
    load->kind = SomEntry::kAttribute;
    load->id = 15;
    load->active = 1;
    load->code[SomEntry::kCode].set("\"load\" <- (int) load;", nullptr);
    car->entries.addElem(load, 0);

    const std::string code = pass(car, 3);
    // The loop follows the declaration of _act directly. Closing braces belong to a class that was
    // opened before, and the inactive Car opened none.
    EXPECT_TRUE(has(code, "  int _act;\n\n  while ((_act = Truck_Cond())) { // PROCEED|SKIP|CONTINUE == Truck ==\n")) << code;
    EXPECT_FALSE(has(code, "Car_Cond")) << "the inactive class writes nothing";
}

TEST_F(FedMak13Test, ADataModelGivesTheUnionAndTheModelLookups)
{
    FedRep* watch = item(2, "Watch", 1, 0, {{"Car", "HLAobjectRoot", 0, 21}, {"x", "Car", 1, 22}});
    // Naming a data model is what brings in the typed pointers and the model lookup; the publisher
    // test without one expects no union.
    setField(watch->dataModelName, "Plane");
    watch->allowRuntimeEntities = 1;
    const std::string header = pass(watch, 1);
    // Both names share one storage, so an assignment to local is also seen through dmodel. This
    // keeps user code written with the old name working.
    EXPECT_TRUE(has(header, "    union { \n       Plane* dmodel;  // points to Entity DataModel\n"
                            "       Plane* local;   // old alias - deprecated, use dmodel\n    }; \n"
                            "    Plane  rti_data;   // used when no entity attached\n}; \n\n"))
        << header;
    const std::string code = pass(watch, 3);
    EXPECT_TRUE(has(code, "      printf(\"FedS_Watch::focusOn(%d,%p) failed to retreive Entity!\\n\", id, theObject);\n")) << code;
    // The entity is tested before findDataModel is called on it, so a missing entity and a missing
    // model both lead to the branch for no local model.
    EXPECT_TRUE(has(code, "   local = entity? (Plane*)entity->findDataModel(\"Plane\"): NULL;\n   if (!local) {\n"));
    EXPECT_TRUE(has(code, "   else printf(\"FedS_Watch::store(%lu, %p) failed!\\n\", (unsigned long) handle, (void*) entity);\n"));
    EXPECT_TRUE(has(code, "         local = entity? (Plane*)entity->findDataModel(\"Plane\"): NULL;\n         add(entity);  \n"));
    EXPECT_TRUE(has(code, "        if (entity) entity->remove();\n") == false) << "the default removal code removes the entity";
}

TEST_F(FedMak13Test, TheBlocksOfAGroupComeOutLastAddedFirstAndThePoolEndsEmpty)
{
    FedRep* car = carPublisher();
    auto* sports = new SomEntry(car);
    sports->copyName("Sports", 0);
    // The parent Car makes Sports a subclass, where Truck in the test above hangs under the root
    // and gets a condition of its own.
    setField(sports->parent, "Car");
    sports->kind = SomEntry::kObjectClass;
    sports->id = 14;
    sports->active = 1;
    sports->published = 1;
    car->entries.addElem(sports, 0);
    auto* turbo = new SomEntry(car);
    turbo->copyName("turbo", 0);
    setField(turbo->parent, "Sports");
    turbo->kind = SomEntry::kAttribute;
    turbo->id = 15;
    turbo->active = 1;
    turbo->code[SomEntry::kCode].set("\"turbo\" <- (int) turbo;", nullptr);
    car->entries.addElem(turbo, 0);
    const std::string tic = pass(car, 3);
    // The marker is the remark that opens a class's block. Car was added first and Sports last, so
    // taking the newest block first puts Sports ahead of Car, both under the one condition of Car.
    const size_t subclass = tic.find("   // Sports\n");
    ASSERT_NE(subclass, std::string::npos) << tic;
    EXPECT_LT(subclass, tic.find("   // Car\n   { RTI::AttributeHandleValuePairSet*"));
    EXPECT_EQ(tic.find("Sports_Cond"), std::string::npos) << "a subclass opens no block of its own";
    EXPECT_EQ(src_pool.nbElem(), 0);

    // Filled by hand to check the reversal apart from the generator. The pool holds pointers from
    // strAlloc, so the texts must be heap copies and not the literals themselves.
    for (const char* text : {"first\n", "second\n", "third\n"})
        src_pool.addElem(strAlloc(text), MULTIPLE);
    reverseItems(src_pool);
    EXPECT_EQ(pool(), (std::vector<std::string>{"third\n", "second\n", "first\n"}));
    // pool() has been compared by now, so the copies are freed and the pool is left empty for the
    // code below.
    src_pool.clean(MFREE);

    // Covers the empty list, a single element, and an even and an odd number of elements, where
    // the middle one stays in place.
    for (int size = 0; size <= 3; ++size) {
        FArray<char> list{"list"};
        for (int at = 0; at < size; ++at)
            list.addElem(strAlloc(std::to_string(at).c_str()), MULTIPLE);
        reverseItems(list);
        std::string order;
        for (const char* text : list)
            order += text;
        // The expected order is the tail of "210". For size 2 the list holds 0 and 1, reversed 10,
        // and substr(1) gives 10. For size 0, substr(3) starts exactly at the end, which is
        // allowed and gives an empty string.
        EXPECT_EQ(order, std::string("210").substr(3 - size)) << size;
        list.clean(MFREE);
    }
    // A user-value block per class, written in the order of the classes.
    car->entries[1]->automatic = 1;
    const std::string code = pass(car, 3);
    const size_t values = code.find("void FedP_Car::setUserData(UsrInterface* udata)\n");
    ASSERT_NE(values, std::string::npos);
    // The search begins at setUserData, so a similar line in tic cannot satisfy it. An empty value
    // is not sent, and strlen(value)+1 includes the closing zero, so the receiver gets a complete
    // C string.
    EXPECT_TRUE(has(code.substr(values), "     if (GOTSTR(value)) attributes->add(qx_amb->_pOcar.XId, (char*)value, strlen(value)+1);;\n"));
    EXPECT_EQ(src_pool.nbElem(), 0);
}

// The runtime's names the class text reaches, and a stand-in of the ambassador (not written
// yet) with the handle records of Car.
constexpr const char* kClassPrologue = R"(#include <RTI.hh>
#include <cstdio>
#include <cstring>
#include <iostream>
using namespace std;
enum { INIT, RESET, CLEAN, ADD_ENTITY, DEL_ENTITY, SNAPSHOT, RESTORE, REBUILD };
enum { SKIP = -1, LEAVE = 0, AGAIN = 1, PROCEED = 1, CONTINUE = 2 };
enum { EE_HLA = 1 };
#define GOTSTR(s) ((s) && *(s))
#define _udata(T) ((T*)_mdata)
extern FILE* fout;
char* strFind(const char*, const char*);
char* strEndAt(char*, char);
char* strExtract(char*, int, char);
int strEqual(const char*, const char*);
struct MData; struct Net;
struct Event { const char* name; void* data; };
struct Qx_SREngine {};
template <class T> struct Array { T* get(int); int count(); };
struct Qx_Entity { const char* getName(); void setExternal(); void remove(); void* findDataModel(const char*); };
struct Entity : Qx_Entity { Entity(const char*, const char*); };
struct Scenario { void* findCatalog(const char*); };
struct CInterface { int nb(); char* getValue(int); };
struct UsrInterface { CInterface* first(); };
struct Qx_Base { static void* network; };
struct Qx_RTC { Qx_SREngine& srEngine(); Scenario* scenario; bool doMonitor(int); };
class Qx_FedItem {
public:
  explicit Qx_FedItem(int);
  virtual ~Qx_FedItem();
  virtual void init(int, MData*) = 0;
  virtual void start() = 0;
  virtual int tic() = 0;
  virtual void react(Event*) = 0;
  virtual void subscribe(int, void*) = 0;
  virtual void focusOn(int, void*) = 0;
  virtual void setUserData(UsrInterface*) = 0;
  void addHdl(unsigned long);
  Array<Qx_Entity>& getUsedByList();
  void add(Qx_Entity*);
  void del(Qx_Entity*);
  void remove(RTI::ObjectHandle);
  void setEvent(Event*);
  void clearEvent();
  void traceIt(int);
  Qx_Entity* findExternal(const char*);
  Event* gEvent();
  int hdl_idx;
  Scenario* scenario;
  Qx_Entity* entity;
};
typedef struct { RTI::ObjectHandle hdl; Qx_Entity* ent; void* ptr; } ObjectHandleData;
class BaseSom {
public:
  int nb(); void del(int); int has(RTI::ObjectHandle&); int del(RTI::ObjectHandle&);
  RTI::ObjectHandle& pair(RTI::ObjectHandle, Qx_Entity*, void* =NULL);
  RTI::ObjectHandle& getHandle(Qx_Entity*); Qx_Entity* getEntity(RTI::ObjectHandle&);
  ObjectHandleData* operator[](int);
  Array<ObjectHandleData> list;
};
class VariableLengthData { public: char* data(); int size(); };
typedef struct { RTI::ObjectHandle objectHandle; RTI::ObjectClassHandle objectClass; char* objectName; } ObjInstDesc;
typedef struct { RTI::ObjectClassHandle Id; RTI::AttributeHandle XId; RTI::AttributeHandle YId; BaseSom instances; } pOHandleCar;
typedef struct { RTI::ObjectClassHandle Id; RTI::AttributeHandle XId; RTI::AttributeHandle YId; BaseSom instances; } sOHandleCar;
class BrindlexAmbassador {
public:
  int registerObject(char*, char*, Qx_Entity*, void* =NULL);
  ObjInstDesc* getDesc(RTI::ObjectHandle);
  void pair(RTI::ObjectHandle, RTI::ObjectClassHandle, char*);
  void updateObject(int, int, Qx_Entity*, RTI::AttributeHandleValuePairSet*);
  void sendInteraction(int, int, RTI::ParameterHandleValuePairSet*);
  RTI::RTIambassador _rtiAmbassador;
  bool _discovering;
  pOHandleCar _pOcar;
  sOHandleCar _sOcar;
};
extern BrindlexAmbassador* qx_amb;
extern Qx_RTC* qx_rtc;
)";

TEST_F(FedMak13Test, TheClassTextOfTwoItemsCompilesAgainstTheRti13Headers)
{
    // No folders are passed, because apart from RTI.hh and the standard headers the prologue
    // declares every name itself.
    expectTwoItemsCompile(kClassPrologue, {});
}

// What the database header declares before the class text, and the ambassador stand-in (not
// written yet) with the handle records of Car, over the engine's own headers.
constexpr const char* kEnginePrologue = R"(#include <iostream>
#include "Hla13/MakFederateAmbassador.h"
#include "macros.h"
using namespace std;
class Entity : public Qx_Entity { public: Entity(const char*, const char*); };
class Scenario : public Qx_Scenario { public: Scenario(); Qx_Entity* findCatalog(const char*); };
class Net;
typedef struct { RTI::ObjectHandle hdl; Qx_Entity* ent; void* ptr; } ObjectHandleData;
class BaseSom {
public:
  int nb(); void del(int); int has(RTI::ObjectHandle&); int del(RTI::ObjectHandle&);
  RTI::ObjectHandle& pair(RTI::ObjectHandle, Qx_Entity*, void* =NULL);
  RTI::ObjectHandle& getHandle(Qx_Entity*); Qx_Entity* getEntity(RTI::ObjectHandle&);
  ObjectHandleData* operator[](int);
  Array<ObjectHandleData> list;
};
typedef struct { RTI::ObjectHandle objectHandle; RTI::ObjectClassHandle objectClass; char* objectName; } ObjInstDesc;
typedef struct { RTI::ObjectClassHandle Id; RTI::AttributeHandle XId; RTI::AttributeHandle YId; BaseSom instances; } pOHandleCar;
typedef struct { RTI::ObjectClassHandle Id; RTI::AttributeHandle XId; RTI::AttributeHandle YId; BaseSom instances; } sOHandleCar;
class BrindlexAmbassador : public BaseFederateAmbassador {
public:
  int registerObject(char*, char*, Qx_Entity*, void* =NULL);
  ObjInstDesc* getDesc(RTI::ObjectHandle);
  void pair(RTI::ObjectHandle, RTI::ObjectClassHandle, char*);
  void updateObject(int, int, Qx_Entity*, RTI::AttributeHandleValuePairSet*);
  void sendInteraction(int, int, RTI::ParameterHandleValuePairSet*);
  RTI::RTIambassador _rtiAmbassador;
  bool _discovering;
  pOHandleCar _pOcar;
  sOHandleCar _sOcar;
};
extern BrindlexAmbassador* qx_amb;
)";

// The same class text against the engine's headers and the base ambassador header of code 5:
// every runtime name it reaches is the engine's.
TEST_F(FedMak13Test, TheClassTextCompilesAgainstTheEngineHeaders)
{
    // The folder comes from the build configuration. The one two levels above it is passed as
    // well, so that includes written relative to either can be found.
    const std::string engine = testPath("ENGINE_INCLUDE");
    expectTwoItemsCompile(kEnginePrologue, {engine, engine + "/../.."});
}

} // namespace
