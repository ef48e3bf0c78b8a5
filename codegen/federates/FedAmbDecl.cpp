/*
 * Writes, as text into one stream, the C++ declarations that the generated federate's function
 * bodies compile against. Control runs from writeAmbassadorDeclarations through the small writers
 * in the order a compiler needs: includes and user code, the tables and records, then the class
 * built on them. The interface enters through the FedWords handed down and a DeclWords row for
 * what differs only in the class. The writers share nothing but the stream, yet some open a
 * private or public section that stays in force for the next writer, so their order decides access
 * as well as layout.
 */
#include "codegen/federates/FedAmbassador.h"

#include <algorithm>
#include <string>

#include "codegen/GenShapes.h"
#include "database/BaseObj.h"
#include "hla/federation/FedList.h"
#include "codegen/federates/FedSomDecl.h"
#include "codegen/federates/FedWords.h"

// The declarations of the federate in the database header: includes, the user's definitions,
// the instance table, the handle records and the ambassador class. The IEEE 1516 interfaces
// and the 1.3 one lay out some groups of the class their own way; everything else differs only
// by the interface's words.

namespace {

// What tells the two IEEE 1516 interfaces and the 1.3 one apart beyond their types.
struct DeclWords {
    const char* inform;
    // Must name the same type as scopeObject in the callback rows, from which the definitions of
    // the scope callbacks are written.
    const char* scopeObject;  // the object argument of the scope callbacks
    bool enabledFirst;        // "_enabled" heads the public flags
    const char* timeMembers;  // with the RTI ambassador, of the last data group
    const char* memberEnd;    // of a record member line
};

// Designated initializers must follow the order in which DeclWords declares its fields, so moving
// a field there means moving it in all three rows.
constexpr DeclWords kMakDecl = {
    .inform = "      void  inform(char* msg);\n",
    .scopeObject = "ObjectInstanceHandle",
    .enabledFirst = false,
    .timeMembers = "       Qx_CycleRate            _tick; \n"
                   "       std::unique_ptr<RTIambassador> _rtiAmbassador; \n"
                   "       LogicalTimeFactoryImpl  _myTimeFactory; \n"
                   "       LogicalTimeImpl         _rtiTime;  \n"
                   "       LogicalTimeIntervalImpl _lookahead; \n\n",
    .memberEnd = "\n",
};

// The additional _myIntervalFactory is a member because the generated connect passes it, after
// _myTimeFactory, to the join call of code 1.
constexpr DeclWords kPitchDecl = {
    .inform = "      void inform(char* msg);\n",
    .scopeObject = "ObjectInstanceHandle const&",
    .enabledFirst = true,
    .timeMembers = "       Qx_CycleRate              _tick; \n"
                   "       std::unique_ptr<RTIambassador> _rtiAmbassador; \n"
                   "       LogicalTimeDoubleFactory  _myTimeFactory; \n"
                   "       LogicalTimeDouble         _rtiTime;  \n"
                   "       LogicalTimeIntervalDouble _lookahead;  \n"
                   "       LogicalTimeIntervalFactoryDouble _myIntervalFactory; \n\n",
    .memberEnd = " \n",
};

// The RTI ambassador is a member object here and not a unique_ptr, so it exists as soon as the
// federate does. The generated connect therefore uses a factory for the 1516 interfaces only.
constexpr DeclWords k13Decl = {
    .inform = "      void  inform(char* msg);\n",
    .scopeObject = "RTI::ObjectHandle",
    .enabledFirst = true,
    .timeMembers = "       Qx_CycleRate _tick; \n"
                   "       RTI::RTIambassador _rtiAmbassador; \n"
                   "       RTIfedTime _lookahead; \n"
                   "       RTIfedTime _rtiTime; \n\n",
    .memberEnd = "\n",
};

const DeclWords& declWords(const FedWords& words)
{
    // The codes must be sorted as callbackLines sorts them: 1.3 first, then code 1, then the other
    // 1516 codes. A code sent to different interfaces by the two would get definitions that do not
    // fit the class.
    if (words.hla13)
        return k13Decl;
    return words.code == 1 ? kPitchDecl : kMakDecl;
}

constexpr const char* kHead = "//==================================\n"
                              "#include <sstream> \n"
                              "#include <sstream>\n\n"
                              "#ifdef _WIN32 \n"
                              "#include <io.h> \n"
                              "#include <fcntl.h> \n"
                              "#endif \n\n";

// The 1.3 stand-in of the 1516 value class.
constexpr const char* kParameterValue = "//==================================  \n"
                                        "// This class does not exist in HLA 1.3 \n"
                                        "// Needed here for compatibility with 1516 \n"
                                        "class ParameterValue \n"
                                        "{ \n"
                                        "   public: \n"
                                        "      ParameterValue() : dt(NULL), sz(0) {}\n"
                                        "      ParameterValue(char* c) : dt(c) { sz = dt?strlen(dt):0; } \n\n"
                                        "      char* data(); \n"
                                        "      int   size(); \n"
                                        "      void  setData(char*); \n"
                                        "      void  setSize(int); \n\n"
                                        "   private: \n"
                                        "      char* dt; \n"
                                        "      int sz; \n"
                                        "}; \n\n"
                                        "inline char* ParameterValue::data() { return dt; } \n"
                                        "inline int   ParameterValue::size() { return sz; } \n"
                                        "inline void  ParameterValue::setData(char* dt) { this->dt = dt; } \n"
                                        "inline void  ParameterValue::setSize(int sz) { this->sz = sz; } \n\n";

// The text opens a private section and does not close it, so whatever is written next is private
// too until another label comes. Members that must stay public have to be written before it or
// after a new label.
constexpr const char* kUserHooks = "    private:  \n"
                                   "      int   usrConnect(); \n"
                                   "      int   usrSynchronize(); \n"
                                   "      int   usrCreateRegions(); \n"
                                   "      int   usrPublishSubscribe();\n"
                                   "      int   usrRuntime();\n"
                                   "      int   usrDisconnect(); \n"
                                   "      char* makeUniq(char*); \n";

constexpr const char* kSyncPoints = "      int  callForSyncPoint(char*); // master call first   \n"
                                    "      int  waitForSyncPoint(char*); // all federates call  \n\n";

// pair adds to allHandles and del removes from it, while earlyDiscover takes the descriptors of
// objects discovered before the engine was ready. Both class layouts place this text in a private
// section, so code outside the class reaches a descriptor through getDesc.
constexpr const char* kInstanceLists = "       Array<ObjInstDesc> allHandles; \n"
                                       "       Array<ObjInstDesc> earlyDiscover; \n\n";

void writeUserDefinitions(const FedList& manager, FILE* out)
{
    genText(out, "// User definitions for RTI\n");
    // The user's code goes through genText and not genf, so percent signs in it come out
    // unchanged.
    genText(out, manager.codeOf(FedList::kDefinitions));
    genText(out, "\n");
}

// The handle type padded to the column of the table's return types.
std::string padded(const char* type, size_t width)
{
    std::string text = type;
    // The larger of the two lengths is taken so that resize pads but does not cut a type longer
    // than the column. Such a type gets no space before the function name, which still compiles
    // here because the padded types end in an asterisk.
    text.resize(std::max(width, text.size()), ' ');
    return text;
}

void writeObjectHandleData(const FedWords& words, FILE* out)
{
    genText(out, "// Handle Data \ntypedef struct { \n");
    // The handle is held by value, so an entry stays usable after the callback or call that
    // delivered it has returned.
    genf(out, "    %s hdl; \n", words.objectHandle);
    genText(out, "    Qx_Entity* ent; \n    void*      ptr; \n} ObjectHandleData; \n\n");
}

void writeBaseSom(const FedWords& words, FILE* out)
{
    // last starts at -1, an index no element has, and the subscript operator below sets it to the
    // index just asked for. Even a plain read through [] therefore changes the table's state.
    genText(out, "//==================================  \nclass BaseSom  \n{ \n   public:  \n"
                 "      BaseSom(): last(-1) {}; \n\n"
                 "      int  nb(); \n      void del(int); \n      void release(); \n      void clean(); \n\n");
    // del is overloaded on a position and on a handle, so the table's handle argument must be a
    // type other than int; otherwise both lines would declare the same function.
    genf(out, "      int  has(%s); \n      int  del(%s); \n\n", words.tableHandleArgument, words.tableHandleArgument);
    const std::string handle = std::string(words.objectHandle) + "&";
    // The column is one wider than the handle reference, which leaves a space after the longest
    // usual type. A handle type of 17 characters gives 18 with its &, so the width is 19:
    // Qx_Entity* gets 9 spaces and ObjectHandleData* gets 2.
    const size_t width = handle.size() + 1;
    genf(out, "\t  %s pair(%s, Qx_Entity*, void* =NULL); \n", handle.c_str(), words.handleArgument);
    genf(out, "\t  %s getHandle(); \n", handle.c_str());
    genf(out, "\t  %s getHandle(Qx_Entity*); \n", handle.c_str());
    genf(out, "\t  %sgetEntity(%s); \n", padded("Qx_Entity*", width).c_str(), words.tableHandleArgument);
    genf(out, "\t  %sget(%s); \n", padded("ObjectHandleData*", width).c_str(), words.tableHandleArgument);
    genf(out, "\t  %soperator[](int);\n\n", padded("ObjectHandleData*", width).c_str());
    // These short bodies are inline because the header may be included by several sources, where
    // plain definitions would clash at link time. del and clean pass MDELETE, as the table holds
    // its entries by pointer.
    genText(out, "   public: \n      Array<ObjectHandleData> list; \n\n   private: \n      int last; \n}; \n\n"
                 "inline ObjectHandleData* BaseSom::operator[](int i) { last = i; return list[i]; } \n"
                 "inline void BaseSom::del(int i) { list.delElem(i, MDELETE); } \n"
                 "inline void BaseSom::clean() { list.clean(MDELETE); } \n"
                 "inline int  BaseSom::nb() { return list.count(); } \n\n");
}

void writeObjInstDesc(const FedWords& words, FILE* out)
{
    genText(out, "typedef struct { \n");
    // The name has the interface's own type, and that decides how it is stored: the generated pair
    // assigns a wide string directly in 1516 and keeps a strAlloc copy in 1.3.
    genf(out, "   %s objectHandle; \n   %s objectClass; \n   %s objectName; \n", words.objectHandle,
         words.objectClassHandle, words.nameType);
    genText(out, "} ObjInstDesc;   \n\n");
}

// The class handle as the ambassador's own functions take it.
const char* classArgument(const FedWords& words)
{
    // The result must agree with classArgument and discoverClass in the callback rows, as pair and
    // _discoverObjectInstance are defined from those and declared from this.
    return words.hla13 ? words.objectClassHandle : "ObjectClassHandle const&";
}

void writePublicApi(const FedWords& words, const DeclWords& decl, FILE* out)
{
    // The class head has just opened a public section, and these lines rely on it because they
    // write no label of their own.
    genText(out, "      // public API  \n"
                 "      int   connect(); \n      int   synchronize(); \n      int   createRegions(); \n"
                 "      int   requestUpdates(); \n      int   publishSubscribe();\n      int   registerObjects();\n"
                 "      int   registerLateObjects();\n      char* buildEntityName(Qx_Entity*);\n");
    genf(out, "      int   registerObject(%s, %s, Qx_Entity*, void* =NULL);\n", words.nameType, words.nameType);
    genText(out, "      int   registerObject(Qx_FedItem*, Qx_Entity*, void* ptr =NULL); \n");
    // The 1516 name is passed by const reference, the 1.3 one as the plain name type. That is why
    // the 1.3 discovery callback, which receives a const name, casts it before calling
    // registerInstance.
    if (words.hla13)
        genf(out, "      void  registerInstance(%s theObject, \n"
                  "                             %s theObjectClass, \n"
                  "                             %s theObjectName); \n",
             words.handleArgument, classArgument(words), words.nameType);
    else
        genf(out, "      void  registerInstance(\n"
                  "               %s theObject, \n"
                  "               %s theObjectClass, \n"
                  "               %s const& theObjectInstanceName); \n",
             words.handleArgument, classArgument(words), words.nameType);
    genText(out, "      void  registerLateInstances(); \n      int   exportEntity(Qx_Entity*);\n");
    // The 1516 name type is spelled out because the words hold the bare type, while the definition
    // written by writePair takes a const reference.
    genf(out, "      void  pair(%s, %s, %s); \n", words.handleArgument, classArgument(words),
         words.hla13 ? words.nameType : "const std::wstring&");
    genf(out, "      void  del(%s);\n", words.handleArgument);
    if (!words.hla13)
        genf(out, "      %s constructTag(Qx_Entity*) const; \n", words.tagType);
    genf(out, "      ObjInstDesc* getDesc(%s); \n      ObjInstDesc* getDesc(char*); \n", words.handleArgument);
    genf(out, "      ObjectHandleData* retreiveData(%s); \n\n", words.handleArgument);
    genText(out, decl.inform);
    genText(out, "      int   runtime();\n      int   disconnect(); \n      void  clean(); \n\n");
    genText(out, "      // automatic API  \n");
    genf(out, "      void sendInteraction(int, int, %s);\n", words.parameterValuesSent);
    genf(out, "      void updateObject(int, int, Qx_Entity*, %s);\n\n", words.attributeValuesSent);
}

void writeObjectCallbacks(const FedWords& words, const DeclWords& decl, FILE* out)
{
    // The 1.3 branch puts const in front of the name type by text alone: char* becomes const
    // char*, a pointer to constant characters, which is what the definition of the callback takes.
    if (words.hla13)
        genf(out, "      void _discoverObjectInstance(%s theObject,\n"
                  "                     %s theObjectClass,\n"
                  "                     const %s theObjectName); \n\n",
             words.handleArgument, classArgument(words), words.nameType);
    else
        genf(out, "      void _discoverObjectInstance( \n"
                  "              %s theObject, \n"
                  "              %s theObjectClass, \n"
                  "              %s const& theObjectInstanceName); \n",
             words.handleArgument, classArgument(words), words.nameType);
    // The removal takes the bare handle type by const reference in every interface, unlike the
    // callbacks around it, which use handleArgument. Its definition is built in the same way.
    genf(out, "      void _removeObjectInstance( \n              %s const& theObject); \n", words.objectHandle);
    // One format serves both scope callbacks, so their parameter lists cannot drift apart.
    for (const char* callback : {"_attributesInScope", "_attributesOutOfScope"})
        genf(out, "      void %s( \n              %s theObject, \n              %s theAttributes); \n", callback,
             decl.scopeObject, words.scopeSet);
}

void writeTimeCallbacks(const FedWords& words, FILE* out)
{
    if (words.hla13)
        genf(out, "      void _timeAdvanceGrant(const %s&);\n"
                  "      void _timeRegulationEnabled(const %s& theTime);\n"
                  "      void _timeConstrainedEnabled(const %s& theTime);\n\n",
             words.timeType, words.timeType, words.timeType);
    else
        genf(out, "      void _timeAdvanceGrant(const %s&); \n"
                  "      void _timeRegulationEnabled(const %s&); \n"
                  "      void _timeConstrainedEnabled(const %s&); \n",
             words.timeType, words.timeType, words.timeType);
}

void writeTimeRequests(const FedWords& words, FILE* out)
{
    // The request takes its time by non-const reference, so a caller needs a variable and cannot
    // pass a temporary; the time callbacks take theirs by const reference.
    genf(out, "      void timeAdvanceRequest(%s&); \n", words.timeType);
    if (words.hla13)
        genf(out, "      void setTimeConstrained(%s); \n      void setTimeRegulation(%s); \n\n", words.timeFlagType,
             words.timeFlagType);
    else
        genf(out, "      void setTimeRegulation(%s); \n      void setTimeConstrained(%s); \n\n", words.timeFlagType,
             words.timeFlagType);
}

void writeSyncCallbacks(const FedWords& words, FILE* out)
{
    // The early return keeps the 1516 callbacks out of a 1.3 class. 1.3 passes labels as const
    // char*, reports a failed registration without a reason and has no callbacks for reserving an
    // instance name.
    if (words.hla13) {
        genText(out, "\t  void _synchronizationPointRegistrationSucceeded(const char*); \n"
                     "\t  void _synchronizationPointRegistrationFailed(const char*); \n"
                     "      void _announceSynchronizationPoint(const char*, const char*); \n"
                     "\t  void _federationSynchronized(const char*); \n\n");
        return;
    }
    genText(out, "\t  void _objectInstanceNameReservationSucceeded(std::wstring const&); \n"
                 "\t  void _objectInstanceNameReservationFailed(std::wstring const&); \n"
                 "\t  void _synchronizationPointRegistrationSucceeded(std::wstring const&); \n"
                 "\t  void _synchronizationPointRegistrationFailed(std::wstring const&, \n"
                 "\t                   SynchronizationFailureReason reason); \n");
    // This line alone needs genf, for the tag type. The others go through genText because they
    // have nothing to fill in.
    genf(out, "      void _announceSynchronizationPoint(std::wstring const&, %s const&); \n", words.tagType);
    genText(out, "\t  void _federationSynchronized(std::wstring const&);  \n");
}

void writeReceiveReflect(const FedWords& words, FILE* out)
{
    // The two branches differ in more than layout: 1516 adds const& to the interaction handle and
    // the tags, 1.3 takes the words as they are. writeReceptionHead's callers make the same
    // distinction, so a change on one side needs the same change on the other.
    if (words.hla13)
        genf(out, "       void _receiveInteraction(\n"
                  "             %s theInteraction,\n"
                  "             %s theParameters,\n"
                  "             %s theTag);\n\n"
                  "       void _reflectAttributeValues(\n"
                  "             %s theObject,\n"
                  "             %s theAttributes,\n"
                  "             %s theTag);\n\n",
             words.interactionHandle, words.parameterValuesReceived, words.tagType, words.handleArgument,
             words.attributeValuesReceived, words.tagType);
    else
        genf(out, "       void _receiveInteraction(\n"
                  "              %s const& theInteraction,\n"
                  "              %s theParameterValues, \n"
                  "              %s const& theUserSuppliedTag); \n\n"
                  "       void _reflectAttributeValues(\n"
                  "              %s theObject,\n"
                  "              %s theAttributeValues, \n"
                  "              %s const& theUserSuppliedTag); \n\n",
             words.interactionHandle, words.parameterValuesReceived, words.tagType, words.handleArgument,
             words.attributeValuesReceived, words.tagType);
}

void writeRegistrationHooks(const FedList& manager, FILE* out)
{
    // No label is written, so the functions take the access of the section in force. Both layouts
    // call this after kUserHooks, which makes them private.
    genText(out, "      // Based-entity FedItem register functions\n");
    writeTryWithDeclarations(manager, out, true);
    genText(out, "\n");
}

void writeFederateData(const FedWords& words, FILE* out)
{
    // This opens a private section that also covers what the caller writes next. In the 1516 order
    // that is kInstanceLists; in the 1.3 order a public label follows at once.
    genText(out, "    private:  \n       long fed_id; \n       int  _tkcpt; \n       bool _hfed; \n");
    if (words.hla13)
        genf(out, "       Array<%s> fed_list; \n       %s _Fed; \n       %s _CFed; \n       %s _FedHost; \n\n",
             words.objectHandle, words.objectHandle, words.objectClassHandle, words.attributeHandle);
    else
        genf(out, "       Array<%s> fed_list; \n       %s  _Fed; \n       %s   _CFed; \n       %s _FedHost; \n",
             words.objectHandle, words.objectHandle, words.objectClassHandle, words.attributeHandle);
}

// The flags and counters of the federate's state; _fedname holds a 79-character federate name,
// '-' and its number.
void writeStateFlags(const FedWords& words, const DeclWords& decl, FILE* out)
{
    // _enabled is written here or further down, depending on the row, so each class gets it
    // exactly once. Members are initialized in the order of their declaration, so its place also
    // decides when it is set relative to its neighbours.
    if (decl.enabledFirst)
        genText(out, "       int  _enabled;\n");
    // _bIsTimeGranted is an int in 1.3 and a bool in 1516. The two conditions exclude each other,
    // which keeps the member from being declared twice.
    if (words.hla13)
        genText(out, "       int  _bIsTimeGranted; \n");
    genText(out, "       bool _busy; \n       bool _joined;\n       bool _discovering;\n");
    if (!words.hla13)
        genText(out, "       bool _bIsTimeGranted; \n");
    genText(out, "       bool _timeRegulating; \n       bool _timeConstrained; \n");
    if (!decl.enabledFirst)
        genText(out, "       int  _enabled;\n");
    // Only the 1516 interfaces declare the name reservation callbacks, and this flag goes with
    // them.
    if (!words.hla13)
        genText(out, "       int  _reserveOk; \n");
    // The generated connect writes the federate name, '-' and a number taken from three clock
    // digits into _fedname. A name of 79 characters needs 79 + 1 + 3 and the terminating zero, 84
    // in all, so 100 leaves some room.
    genText(out, "       int  _numberOfFederates;\n       int  _syncPointOk;\n       int  _synchronized;\n"
                 "       int  _insideReflect;\n       char _fedname[100]; \n");
    if (words.hla13)
        genText(out, "       FArray<char>  _syncPoints; \n       RTI::Region* _regions[5]; \n"
                     "       RTI::AttributeHandle _attrHandlesArray[1]; \n\n");
    else
        genText(out, "       FArray<char> _syncPoints;\n       RegionHandleSet _userRegion; \n"
                     "       AttributeHandleSetRegionHandleSetPairVector _regionHandleSet; \n\n");
}

// The IEEE 1516 order: callbacks, user hooks, the received values public, then the data.
void writeIeeeMembers(const FedWords& words, const DeclWords& decl, FedList& manager, FILE* out)
{
    // The first five calls continue the public section that writePublicApi was written in. They
    // have to come before kUserHooks, or the callbacks would become private.
    writeObjectCallbacks(words, decl, out);
    writeTimeCallbacks(words, out);
    writeSyncCallbacks(words, out);
    writeTimeRequests(words, out);
    genText(out, kSyncPoints);
    genText(out, kUserHooks);
    genText(out, "\n");
    writeRegistrationHooks(manager, out);
    // Without this label the two reception callbacks would fall into the private section opened by
    // kUserHooks.
    genText(out, "    public:  \n");
    writeReceiveReflect(words, out);
    writeFederateData(words, out);
    genText(out, kInstanceLists);
    // Ends the private section of writeFederateData, which has taken in the instance lists as
    // well, so that the state flags are public.
    genText(out, "    public:  \n");
    writeStateFlags(words, decl, out);
    genText(out, "    public:   \n");
    genText(out, decl.timeMembers);
}

// The 1.3 order: time first, the received values among the public callbacks, the instance lists
// with the user hooks, the time members before the flags.
void writeHla13Members(const FedWords& words, const DeclWords& decl, FedList& manager, FILE* out)
{
    writeTimeRequests(words, out);
    writeTimeCallbacks(words, out);
    writeSyncCallbacks(words, out);
    writeObjectCallbacks(words, decl, out);
    genText(out, kSyncPoints);
    // No label is needed before the reception callbacks here, since nothing so far has left the
    // public section. Moving the call below kUserHooks would make them private.
    writeReceiveReflect(words, out);
    genText(out, kUserHooks);
    // Written straight after the user hooks, the lists are private without a label of their own.
    genText(out, kInstanceLists);
    writeRegistrationHooks(manager, out);
    writeFederateData(words, out);
    // Needed because writeFederateData leaves its private section open; the time members and flags
    // after it are meant to be public.
    genText(out, "    public:  \n");
    genText(out, decl.timeMembers);
    writeStateFlags(words, decl, out);
}

void writeAmbassadorClass(const FedWords& words, FedList& manager, FILE* out)
{
    const DeclWords& decl = declWords(words);
    // The destructor calls clean(), whose generated body empties fed_list, so the copies of the
    // federate handles made during discovery go with the ambassador.
    genText(out, "//==================================\n"
                 "class BrindlexAmbassador : public BaseFederateAmbassador \n{ \n"
                 "   public:\n      BrindlexAmbassador();\n      ~BrindlexAmbassador() { clean(); } \n\n");
    writePublicApi(words, decl, out);
    if (words.hla13)
        writeHla13Members(words, decl, manager, out);
    else
        writeIeeeMembers(words, decl, manager, out);
    // Repeats the label although both layouts end in a public section, so the record members stay
    // public even if a layout comes to end otherwise.
    genText(out, "    public:  \n");
    // These members hold the instance tables that the generated retreiveData searches and
    // disconnect releases. They come last in the class, so their types must be complete by now,
    // which the order in writeAmbassadorDeclarations sees to.
    writeRecordMembers(manager, out, decl.memberEnd);
    genText(out, "\n}; \n");
}

} // namespace

void writeAmbassadorDeclarations(const FedWords& words, FedList& manager, FILE* out)
{
    genText(out, kHead);
    genText(out, words.includes);
    // The user's code stands after the interface's includes and before its using directives: it
    // can use the RTI's types but has to qualify names that only those directives would bring in.
    writeUserDefinitions(manager, out);
    genText(out, words.usingDirectives);
    // ObjectHandleData has to come before BaseSom, which keeps an array of it and whose inline
    // functions work on that array.
    writeObjectHandleData(words, out);
    writeBaseSom(words, out);
    writeSomDef(manager, out);
    // The prefix qualifies the handle types for 1.3; in 1516 they stay unqualified, as elsewhere
    // in the generated class.
    writeHandleRecords(manager, out, words.hla13 ? "RTI::" : "");
    // The class stores the pointer it is given without copying, so the characters must outlive it.
    // Its constructor takes the length by strlen, or 0 for null, but setData leaves the size
    // alone: new data of another length needs setSize too.
    if (words.hla13)
        genText(out, kParameterValue);
    // Must precede the ambassador class, which holds arrays of these descriptors and returns
    // pointers to them.
    writeObjInstDesc(words, out);
    writeAmbassadorClass(words, manager, out);
}
