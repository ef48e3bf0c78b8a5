// The ambassador of RTI code 5: the passes, the declarations of pass 1 and the order of pass 2.

#include "codegen/federates/FedMak13Amb.h"

#include "codegen/GenShapes.h"
#include "codegen/federates/FedSomDecl.h"
#include "codegen/federates/FedWords.h"

namespace {

// Code 5 is of the HLA 1.3 family: it writes the words of the 1.3 row.
constexpr int kHla13Words = 2;

} // namespace

// The row is dereferenced at once and kept for all later texts, so kHla13Words must name a row
// that exists.
Mak13Amb::Mak13Amb(FedList& manager, FILE* out) : hla_(manager), out_(out), words_(*fedWords(kHla13Words)) {}

// The texts follow their dependencies: the RTI headers first, then the handle types and records,
// and last the ambassador class, whose members use them.
void Mak13Amb::declarations() const
{
    genText(out_, "//==================================\n#include <sstream> \n#include <sstream>\n\n"
                  "#ifdef _WIN32 \n#include <io.h> \n#include <fcntl.h> \n#endif \n\n"
                  "#include \"RTI.hh\" \n#include \"fedtime.hh\" \n");
    // The generated text names std's streams and manipulators without their namespace.
    genText(out_, "using namespace std; \n\n");
    // The user's definitions stand above the generated types, so those types can use them, but the
    // definitions cannot name BaseSom or the ambassador class without declaring it.
    genText(out_, "// User definitions for RTI\n");
    genText(out_, hla_.codeOf(FedList::kDefinitions));
    handleTypes();
    writeSomDef(hla_, out_);
    writeHandleRecords(hla_, out_, "RTI::");
    // The engine's base ambassador header of code 5 gives VariableLengthData.
    genf(out_, "typedef struct { \n   %s objectHandle; \n   %s objectClass; \n   char* objectName; \n} ObjInstDesc; \n\n",
         words_.objectHandle, words_.objectClassHandle);
    // These three calls write one class body: classHead opens the brace and classMembers closes
    // it, so their order is fixed.
    classHead();
    classApi();
    classMembers();
}

// The lists of records made with new are the engine's Array of pointers (its DArray holds
// values); their records are deleted where they leave them.
void Mak13Amb::handleTypes() const
{
    const char* handle = words_.objectHandle;
    const char* argument = words_.tableHandleArgument;
    genf(out_, "\n// Handle Data \ntypedef struct { \n    %s hdl; \n    Qx_Entity* ent; \n    void*      ptr; \n} ObjectHandleData; \n\n",
         handle);
    // In the generated class last starts at -1, which is no valid index, and operator[] sets it to
    // the index of each access.
    genText(out_, "//==================================  \nclass BaseSom  \n{ \n   public:  \n      BaseSom(): last(-1) {}; \n\n"
                  "      int  nb(); \n      void del(int); \n      void release(); \n      void clean(); \n\n");
    // This del takes a handle, while the del(int) printed above takes a list index. The argument
    // type of the row must therefore not be plain int, or the class would declare the same member
    // twice.
    genf(out_, "\t  int  has(%s); \n\t  int  del(%s); \n\n", argument, argument);
    genf(out_, "\t  %s& pair(%s, Qx_Entity*, void* =NULL); \n", handle, handle);
    genf(out_, "\t  %s& getHandle(); \n\t  %s& getHandle(Qx_Entity*); \n", handle, handle);
    genf(out_, "\t  Qx_Entity*         getEntity(%s); \n\t  ObjectHandleData*  get(%s); \n", argument, argument);
    genText(out_, "      ObjectHandleData*  operator[](int);\n\n   public: \n      Array<ObjectHandleData> list; \n\n"
                  "   private: \n      int last; \n}; \n\n"
                  "inline ObjectHandleData* BaseSom::operator[](int i) { last = i; return list[i]; } \n"
                  "inline void BaseSom::del(int i) { list.delElem(i, MDELETE); } \n"
                  "inline void BaseSom::clean() { list.clean(MDELETE); } \n"
                  "inline int  BaseSom::nb() { return list.count(); } \n\n");
}

// Writes the start of the public part and leaves the class open for classApi. The generated
// destructor calls clean, so that function also has to work on an ambassador that was already
// cleaned by hand.
void Mak13Amb::classHead() const
{
    const char* handle = words_.objectHandle;
    const char* classHandle = words_.objectClassHandle;
    // gnu++17 takes no throw list on the destructor.
    genText(out_, "//==================================\nclass BrindlexAmbassador : public BaseFederateAmbassador \n{ \n"
                  "   public:\n      BrindlexAmbassador();\n      ~BrindlexAmbassador() { clean(); } \n\n"
                  "      // public API  \n      int   connect(); \n      int   synchronize(); \n      int   createRegions(); \n"
                  "      int   requestUpdates(); \n      int   publishSubscribe();\n      int   registerObjects();\n"
                  "      int   registerLateObjects();\n      char* buildEntityName(Qx_Entity*);\n"
                  "      int   registerObject(char*, char*, Qx_Entity*, void* =NULL);\n"
                  "      int   registerObject(Qx_FedItem*, Qx_Entity*, void* ptr =NULL); \n");
    genf(out_, "      void  registerInstance(%s theObject, \n                            %s theObjectClass, \n"
               "                            char* theObjectName); \n",
         handle, classHandle);
    genText(out_, "      void  registerLateInstances(); \n      int   exportEntity(Qx_Entity*);\n");
    genf(out_, "      void  pair(%s, %s, char*); \n      void  del(%s);\n", handle, classHandle, handle);
    genf(out_, "      ObjInstDesc* getDesc(%s); \n      ObjInstDesc* getDesc(char*); \n", handle);
    genf(out_, "      ObjectHandleData* retreiveData(%s); \n\n", handle);
    genText(out_, "      void  inform(char* msg);\n      int   runtime();\n      int   disconnect(); \n      void  clean(); \n\n");
}

// The callbacks take their parameter types from the word row. In C++ a member whose parameters
// differ from those of the base's virtual function hides it instead of overriding it, and a call
// through the base would not reach it.
void Mak13Amb::classApi() const
{
    const FedWords& w = words_;
    genf(out_, "      // automatic API  \n      void sendInteraction(int, int, %s);\n      void updateObject(int, int, Qx_Entity*, %s);\n\n",
         w.parameterValuesSent, w.attributeValuesSent);
    genText(out_, "      void timeAdvanceRequest(RTIfedTime&); \n      void setTimeConstrained(int); \n      void setTimeRegulation(int); \n\n");
    // The grant callbacks take the base ambassador's time type, so that they override its own.
    genf(out_, "      void _timeAdvanceGrant(const %s&);\n", w.timeType);
    genf(out_, "      void _timeRegulationEnabled(const %s& theTime);\n", w.timeType);
    genf(out_, "      void _timeConstrainedEnabled(const %s& theTime);\n\n", w.timeType);
    genText(out_, "\t  void _synchronizationPointRegistrationSucceeded(const char*); \n"
                  "\t  void _synchronizationPointRegistrationFailed(const char*); \n"
                  "      void _announceSynchronizationPoint(const char*, const char*); \n"
                  "\t  void _federationSynchronized(const char*); \n\n");
    genf(out_, "      void _discoverObjectInstance(%s theObject,\n                     %s theObjectClass,\n"
               "                     const char* theObjectName); \n\n",
         w.objectHandle, w.objectClassHandle);
    genf(out_, "      void _removeObjectInstance( \n              %s const& theObject); \n", w.objectHandle);
    // Both scope callbacks take the same parameters, so one format serves the two names.
    for (const char* scope : {"_attributesInScope", "_attributesOutOfScope"})
        genf(out_, "      void %s( \n              %s theObject, \n              %s theAttributes); \n", scope, w.objectHandle,
             w.scopeSet);
    genText(out_, "      int  callForSyncPoint(char*); // master call first   \n"
                  "      int  waitForSyncPoint(char*); // all federates call  \n\n");
    // Values have one type when sent and another when received: sendInteraction above uses
    // parameterValuesSent, this callback parameterValuesReceived. The attribute types of
    // updateObject and _reflectAttributeValues are split in the same way.
    genf(out_, "      void _receiveInteraction(\n             %s theInteraction,\n             %s theParameters,\n"
               "             %s theTag);\n\n",
         w.interactionHandle, w.parameterValuesReceived, w.tagType);
    genf(out_, "      void _reflectAttributeValues(\n             %s theObject,\n             %s theAttributes,\n"
               "             %s theTag);\n\n",
         w.objectHandle, w.attributeValuesReceived, w.tagType);
}

// Writes the private hooks and the state of the ambassador, then closes the class that classHead
// opened.
void Mak13Amb::classMembers() const
{
    const FedWords& w = words_;
    genText(out_, "    private:  \n      int   usrConnect(); \n      int   usrSynchronize(); \n      int   usrCreateRegions(); \n"
                  "      int   usrPublishSubscribe();\n      int   usrRuntime();\n      int   usrDisconnect(); \n"
                  "      char* makeUniq(char*); \n      Array<ObjInstDesc> allHandles; \n      Array<ObjInstDesc> earlyDiscover; \n\n"
                  "      // Based-entity FedItem register functions\n");
    writeTryWithDeclarations(hla_, out_, false);
    genText(out_, "\n    private:  \n       long fed_id; \n       int  _tkcpt; \n       bool _hfed; \n");
    genf(out_, "       Array<%s> fed_list; \n       %s _Fed; \n       %s _CFed; \n       %s _FedHost; \n\n", w.objectHandle,
         w.objectHandle, w.objectClassHandle, w.attributeHandle);
    // Of the 100 characters of _fedname, 79 for the name and one for the dash leave 20, which is
    // room for 19 digits and the terminating zero.
    genText(out_, "    public:  \n       Qx_CycleRate _tick; \n       RTI::RTIambassador _rtiAmbassador; \n"
                  "       RTIfedTime _lookahead; \n       RTIfedTime _rtiTime; \n\n"
                  "       int  _enabled;\n       int  _bIsTimeGranted; \n       bool _busy; \n       bool _joined;\n"
                  "       bool _discovering;\n       bool _timeRegulating; \n       bool _timeConstrained; \n"
                  "       int  _numberOfFederates;\n       int  _syncPointOk;\n       int  _synchronized;\n       int  _insideReflect;\n"
                  // Room for a federate name of 79 characters, '-' and the digits.
                  "       char _fedname[100]; \n"
                  "       FArray<char>  _syncPoints; \n       RTI::Region* _regions[5]; \n");
    // The record members that follow must be public, because the item classes reach them from
    // outside through qx_amb, as in &(qx_amb->_pOcar).
    genf(out_, "       %s _attrHandlesArray[1]; \n\n    public:  \n", w.attributeHandle);
    writeRecordMembers(hla_, out_, "\n");
    genText(out_, "\n}; \n");
}

// The order here is that of the text in the generated source, not the order in which a running
// federate calls the functions.
void Mak13Amb::functions() const
{
    instanceTable();
    entryPoints();
    constructor();
    connect();
    createRegions();
    publishSubscribe();
    registration();
    synchronize();
    requestUpdates();
    syncPoints();
    exchange();
    timeManagement();
    runtime();
    disconnect();
}

// Sections count from 1 and the placements array from 0, so section 3 reads placements[2]. A
// section value of 0 would read in front of the array.
FedList::Placement Mak13Amb::placement(FedList::Section section) const
{
    return static_cast<FedList::Placement>(hla_.placements[section - 1]);
}

// Writes the hook's call at the start of a generated function and tells the caller whether the
// function's own body should follow. With the hook usrConnect, kAddBefore prints "if
// (!usrConnect()) return 0;", so a hook that gives 0 ends the function early.
bool Mak13Amb::hookStart(FedList::Section section, const char* hook) const
{
    switch (placement(section)) {
    case FedList::kAddBefore: genf(out_, "    if (!%s()) return 0;\n", hook); return true;
    // The hook's return ends the generated function, so a body written after it could not be
    // reached; false reports this.
    case FedList::kFullReplace: genf(out_, "    return %s();\n", hook); return false;
    // Placement kAddAfter also arrives here: nothing is written at the start, since hookEnd places
    // that hook.
    default: return true;
    }
}

// With kAddAfter the hook's return text closes the function, so its result can become the
// function's result. A kAddBefore hook has already been called at the start, so the function ends
// with its own return.
void Mak13Amb::hookEnd(FedList::Section section, const char* hookReturn, const char* ownReturn) const
{
    genText(out_, placement(section) == FedList::kAddAfter ? hookReturn : ownReturn);
}

// The federation name is given in its C literal form, ready to stand between quotes in generated
// text.
const char* Mak13Amb::federation() const
{
    return cLiteral(hla_.fomName);
}

void FedList::genMak13Amb(FILE* out, int pass)
{
    const Mak13Amb writer(*this, out);
    // This must be the row the writer is bound to, or the pointer and user declarations of passes
    // 39 and 40 could disagree with the class written in pass 1.
    const FedWords& words = *fedWords(kHla13Words);
    // The numbers only select a text. Passes 1 and 2 go through the writer, 39 and 40 copy a text
    // of the row, and an unlisted pass writes nothing.
    switch (pass) {
    case 39: genText(out, words.ambassadorPointer); break;
    case 40: genText(out, words.userDeclarations); break;
    case 1: writer.declarations(); break;
    case 2: writer.functions(); break;
    case 3: writeUserHooks(*this, out); break;
    default: break;
    }
}
