// The federate ambassador of RTI code 3, over the IEEE 1516-2010 interface: pass 1 the
// declarations of the database header, pass 39 the ambassador pointer, pass 2 the definitions
// (the shared writers over the code's words), pass 40 the declarations of the code source and
// pass 3 the user hooks.

#include <cstring>

#include "codegen/GenShapes.h"
#include "hla/federation/FedList.h"
#include "codegen/federates/FedAmbassador.h"
#include "codegen/federates/FedSomDecl.h"
#include "codegen/federates/FedWords.h"

namespace {

// The _WIN32 test is part of the written text, so it is decided when the generated code is
// compiled, not when the generator is built or run.
constexpr const char* kIncludes = "//==================================\n"
                                  "#include <sstream>\n"
                                  "#ifdef _WIN32 \n#include <io.h>\n#include <fcntl.h>\n#endif \n\n";

// The declarations that follow use unqualified names such as ObjectInstanceHandle and
// LogicalTimeDouble, which resolve through these directives and this header. The user definitions
// are written before them, so user code there cannot count on either using directive unless it
// brings its own.
constexpr const char* kNamespaces = "#include \"logicaltimedouble.h\"\n"
                                    "using namespace std;\n"
                                    "using namespace rti1516e;\n\n";

// BaseSom and its row type. The short members get inline bodies here; release(), has(),
// del(handle), pair(), getEntity(), both getHandle() and get() are only declared, and
// writeInstanceTable() defines them in pass 2, so a changed signature has to be changed in both
// places. Rows come from new in pair() and are removed with MDELETE. The constructor's -1 means
// that no row is selected, while operator[] selects one: after som[2], getHandle() returns the
// handle of row 2, provided the list has that row. An int argument to del() is a row index, not a
// handle.
constexpr const char* kInstanceTable =
    "// Handle Data \n"
    "typedef struct {\n"
    "   ObjectInstanceHandle hdl;\n"
    "   Qx_Entity* ent;\n"
    "   void* ptr;\n"
    "} ObjectHandleData;\n\n"
    "class BaseSom \n{\n"
    "  public:\n"
    "      BaseSom() { last = -1; }\n"
    "      int  nb();\n"
    "      void del(int);\n"
    "      void release();\n"
    "      void clean();\n"
    "      int  has(ObjectInstanceHandle const&);\n"
    "      int  del(ObjectInstanceHandle const&);\n"
    "      ObjectInstanceHandle& pair(ObjectInstanceHandle const&, Qx_Entity*, void* =NULL);\n"
    "      ObjectInstanceHandle& getHandle();\n"
    "      ObjectInstanceHandle& getHandle(Qx_Entity*);\n"
    "      Qx_Entity* getEntity(ObjectInstanceHandle const&);\n"
    "      ObjectHandleData* get(ObjectInstanceHandle const&);\n"
    "      ObjectHandleData* operator[](int);\n\n"
    "  public:\n"
    "      Array<ObjectHandleData> list;\n\n"
    "  private:\n"
    "      int last;\n"
    "};\n\n"
    "inline ObjectHandleData* BaseSom::operator[](int i) { last = i; return list[i]; }\n"
    "inline void BaseSom::del(int i) { list.delElem(i, MDELETE); }\n"
    "inline void BaseSom::clean() { list.clean(MDELETE); }\n"
    "inline int  BaseSom::nb() { return list.count(); }\n\n";

// Has to come before the class, which keeps arrays of it in allHandles and earlyDiscover and
// returns pointers to it from getDesc(). The name is a std::wstring, so an instance needs its
// constructor run and cannot be treated as raw bytes.
constexpr const char* kInstanceDescription = "typedef struct {\n"
                                             "   ObjectInstanceHandle objectHandle;\n"
                                             "   ObjectClassHandle objectClass;\n"
                                             "   std::wstring objectName;\n"
                                             "} ObjInstDesc;\n\n";

// The class head up to the user hooks' declarations.
constexpr const char* kClassHead =
    "class BrindlexAmbassador : public BaseFederateAmbassador \n{\n"
    "  public:\n"
    "      BrindlexAmbassador();\n"
    "      ~BrindlexAmbassador() { clean(); }\n\n"
    "  public:   // API\n"
    "      int  connect();\n"
    "      int  synchronize();\n"
    "      int  createRegions();\n"
    "      int  requestUpdates();\n\n"
    "      int  publishSubscribe();\n"
    "      int  registerObjects();\n"
    "      int  registerLateObjects();\n"
    "      char* buildEntityName(Qx_Entity*);\n"
    "      int  registerObject(std::wstring className, std::wstring objectName, Qx_Entity*, void* =NULL);\n"
    "      int  registerObject(Qx_FedItem*, Qx_Entity*, void* =NULL);\n"
    "      void registerInstance(ObjectInstanceHandle const&, ObjectClassHandle const&, std::wstring const&);\n"
    "      void registerLateInstances();\n"
    "      int  exportEntity(Qx_Entity*);\n"
    "      void pair(ObjectInstanceHandle const&, ObjectClassHandle const&, const std::wstring&);\n"
    "      void del(ObjectInstanceHandle const&);\n"
    "      VariableLengthData constructTag(Qx_Entity*) const;\n"
    "      ObjInstDesc* getDesc(ObjectInstanceHandle const&);\n"
    "      ObjInstDesc* getDesc(char*);\n"
    "      ObjectHandleData* retreiveData(ObjectInstanceHandle const&);\n\n"
    "      void inform(char*);\n"
    "      int  runtime();\n"
    "      int  disconnect();\n"
    "      void clean();\n\n"
    "  public:   // automatic API\n"
    "      void publish(int, int);\n"
    "      void sendInteraction(int, int, ParameterHandleValueMap&);\n"
    "      void updateObject(int, int, Qx_Entity*, AttributeHandleValueMap&);\n\n"
    "  public:   // callbacks\n"
    "      void _discoverObjectInstance(ObjectInstanceHandle const& theObject, \n"
    "              ObjectClassHandle const& theObjectClass, \n"
    "              std::wstring const& theObjectInstanceName);\n"
    "      void _removeObjectInstance(ObjectInstanceHandle const& theObject);\n"
    "      void _attributesInScope(ObjectInstanceHandle theObject, AttributeHandleSet const& theAttributes);\n"
    "      void _attributesOutOfScope(ObjectInstanceHandle theObject, AttributeHandleSet const& theAttributes);\n"
    "      void _objectInstanceNameReservationSucceeded(std::wstring const& theObjectInstanceName);\n"
    "      void _objectInstanceNameReservationFailed(std::wstring const& theObjectInstanceName);\n\n"
    "      void _timeAdvanceGrant(const LogicalTime& theTime);\n"
    "      void _timeRegulationEnabled(const LogicalTime& theTime);\n"
    "      void _timeConstrainedEnabled(const LogicalTime& theTime);\n"
    "      void _synchronizationPointRegistrationSucceeded(std::wstring const& label);\n"
    "      void _synchronizationPointRegistrationFailed(std::wstring const& label, \n"
    "              SynchronizationPointFailureReason reason);\n"
    "      void _announceSynchronizationPoint(std::wstring const& label, VariableLengthData const& theTag);\n"
    "      void _federationSynchronized(std::wstring const& label);\n\n"
    "      void timeAdvanceRequest(LogicalTime&);\n"
    "      void setTimeRegulation(bool);\n"
    "      void setTimeConstrained(bool);\n"
    "      int  callForSyncPoint(char*);   // master call first\n"
    "      int  waitForSyncPoint(char*);   // all federates call\n\n"
    "  private:\n"
    "      int  usrConnect();\n"
    "      int  usrSynchronize();\n"
    "      int  usrCreateRegions();\n"
    "      int  usrPublishSubscribe();\n"
    "      int  usrRuntime();\n"
    "      int  usrDisconnect();\n"
    "      char* makeUniq(char*);\n\n"
    "      // Based-entity FedItem register functions\n";

// From the value callbacks to the handle records' members; _fedname holds a 79-character
// federate name, '-' and the digits of its number.
constexpr const char* kClassData =
    "\n  public:\n"
    "      void _receiveInteraction(InteractionClassHandle const& theInteraction, \n"
    "              ParameterHandleValueMap const& theParameterValues, \n"
    "              VariableLengthData const& theUserSuppliedTag);\n"
    "      void _reflectAttributeValues(ObjectInstanceHandle const& theObject, \n"
    "              AttributeHandleValueMap const& theAttributeValues, \n"
    "              VariableLengthData const& theUserSuppliedTag);\n\n"
    "  private:\n"
    "      long fed_id;\n"
    "      int  _tkcpt;\n"
    "      bool _hfed;\n"
    "      Array<ObjectInstanceHandle> fed_list;\n"
    "      ObjectInstanceHandle _Fed;\n"
    "      ObjectClassHandle _CFed;\n"
    "      AttributeHandle _FedHost;\n"
    "      Array<ObjInstDesc> allHandles;\n"
    "      Array<ObjInstDesc> earlyDiscover;\n\n"
    "  public:\n"
    "      int  _enabled;\n"
    "      bool _busy;\n"
    "      bool _joined;\n"
    "      bool _discovering;\n"
    "      bool _bIsTimeGranted;\n"
    "      bool _timeRegulating;\n"
    "      bool _timeConstrained;\n"
    "      int  _reserveOk;\n"
    "      int  _numberOfFederates;\n"
    "      int  _syncPointOk;\n"
    "      int  _synchronized;\n"
    "      int  _insideReflect;\n"
    "      char _fedname[100]; \n"
    "      FArray<char> _syncPoints;\n"
    "      RegionHandleSet _userRegion;\n"
    "      AttributeHandleSetRegionHandleSetPairVector _regionHandleSet;\n\n"
    "      Qx_CycleRate _tick;\n"
    "      std::unique_ptr<RTIambassador> _rtiAmbassador;\n"
    "      LogicalTimeDoubleFactory _myTimeFactory;\n"
    "      LogicalTimeDouble _rtiTime;\n"
    "      LogicalTimeIntervalDouble _lookahead;\n\n";

// The definitions section as the user wrote it, unexpanded, ended by a line feed.
void writeUserDefinitions(const FedList& manager, FILE* out)
{
    // The heading is written even when the user has no definitions.
    genText(out, "// User definitions for RTI\n");
    // The pointer is dereferenced below without a check, so codeOf() must return a string here, at
    // least an empty one.
    const char* text = manager.codeOf(FedList::kDefinitions);
    // Copied with genText and not used as a genf format, so percent signs in the user's code come
    // out as they are.
    genText(out, text);
    // The next text written is an #include, which must start on a line of its own. For "#define A
    // 1", 11 characters long, text[10] is '1', so a line feed is added. Testing *text first keeps
    // an empty section from indexing with a length of 0 minus 1.
    if (*text && text[std::strlen(text) - 1] != '\n')
        genText(out, "\n");
}

// Puts the class together from two fixed strings and two parts that depend on the federation. The
// access labels sit inside the fixed strings, so the order of the calls also decides what is
// private and what is public.
void writeAmbassadorClass(const FedList& manager, FILE* out)
{
    genText(out, kClassHead);
    // kClassHead ends in a private section, under the comment announcing the register functions,
    // so these declarations become private.
    writeTryWithDeclarations(manager, out, false);
    // Starts with its own "public:", which closes the private section the previous declarations
    // were in.
    genText(out, kClassData);
    // kClassData ends in a public section, so the record members are public and other generated
    // code can reach them through the ambassador.
    writeRecordMembers(manager, out, " \n");
    // Closes the brace opened by kClassHead; neither string is a complete class alone.
    genText(out, "}; \n");
}

// Writes pass 1 from top to bottom in the order the C++ compiler needs, each type ahead of its
// first use. Moving a call can leave the generator compiling while its output no longer does.
void writeDeclarations(const FedList& manager, FILE* out)
{
    genText(out, kIncludes);
    // Placed ahead of kNamespaces, so macros defined by the user are already in force when
    // logicaltimedouble.h is included.
    writeUserDefinitions(manager, out);
    genText(out, kNamespaces);
    // Needs the using directives just written, since its rows hold an unqualified
    // ObjectInstanceHandle.
    genText(out, kInstanceTable);
    writeSomDef(manager, out);
    // The records are written ahead of the class because writeRecordMembers() later adds their
    // members to it.
    writeHandleRecords(manager, out, "");
    genText(out, kInstanceDescription);
    writeAmbassadorClass(manager, out);
}

} // namespace

// Selects what to write by pass number, each call appending one section to out. The pass 1 class
// is literal text while the pass 2 definitions are built from the words of code 3, so the two must
// spell the same types: pair() is declared with ObjectInstanceHandle const&, and handleArgument
// has to name that type as well.
void FedList::genEvolvedAmbassador(FILE* out, int pass)
{
    switch (pass) {
    case 1: writeDeclarations(*this, out); break;
    // fedWords(3) is dereferenced unchecked here and in passes 2 and 40, so the entry for code 3
    // must exist.
    case 39: genText(out, fedWords(3)->ambassadorPointer); break;
    // The same writers serve other RTI codes; a change made there for this interface also reaches
    // their output.
    case 2: writeAmbassadorFunctions(*fedWords(3), *this, out); break;
    case 40: genText(out, fedWords(3)->userDeclarations); break;
    case 3: writeUserHooks(*this, out); break;
    // Any other pass number writes nothing and is not treated as an error.
    default: break;
    }
}
