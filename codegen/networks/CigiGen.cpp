// The CIGI glue of the simulation: the includes of the CIGI class library, the handler classes,
// the manager class CigiMgr, the packet and point tables, and each enabled packet's class.

#include <cstdio>
#include <string>

#include "codegen/GenShapes.h"
#include "codegen/networks/CigiMgrGen.h"
#include "codegen/networks/NetNames.h"
#include "core/CodeText.h"
#include "database/Annotation.h"
#include "interop/cigi/CigiList.h"
#include "interop/cigi/CigiPkt.h"
#include "model/behaviour/PointRep.h"

namespace {

constexpr const char* kBanner = "\n\n//**********************************\n";

// Written in place of the real manager when the list is empty or disabled, so that generated code
// naming CigiMgr still compiles. Its getPointTbl is only declared here; the body comes with
// kStubFunctions in pass 2.
constexpr const char* kStubClass =
    "class CigiMgr: public Qx_CigiMgr \n{ \n  public: \n"
    "    virtual int  tic() { return AGAIN; } \n    virtual void init(int phase, MData*) {}\n"
    "    virtual int  prepareBuffer() { return 0; } \n    virtual int  sendBuffer(int =false) { return 0; }\n"
    "    Qx_Point* createPoint(int type, int id, int ptype, int pid) { return NULL; }\n"
    "    PointTbl* getPointTbl();\n\n};\n\n";

// These bodies name cgi_pkt_tbl and point_tbl_cgi, which passes 119 and 125 write, so the stub
// needs those passes as well as 1 and 2.
constexpr const char* kStubFunctions =
    "//**********************************\n"
    "Qx_CigiPkt* Qx_Network::createCigiPkt(int id) { return NULL; }\n\n"
    "CigiPktTbl* Qx_Network::getCigiPktTbl() { return cgi_pkt_tbl; }\n\n"
    "PointTbl*   CigiMgr::getPointTbl() { return point_tbl_cgi; }\n\n";

// Declarations only. The bodies of both OnPacketReceived functions come from writeDispatch in pass
// 2.
constexpr const char* kHandlerClasses =
    "\n\n//**********************************\n"
    "class CigiSOFP: public CigiBaseEventProcessor \n{ \n  public: \n"
    "    virtual void OnPacketReceived(CigiBasePacket* packet); \n}; \n\n"
    "\n\n//**********************************\n"
    "class CigiDefault: public CigiBaseEventProcessor \n{ \n  public: \n"
    "    virtual void OnPacketReceived(CigiBasePacket* packet); \n}; \n\n";

void writeIncludes(FILE* out, const CigiDef& settings)
{
    const char digit = settings.versionDigit();
    genText(out, "// CIGI related includes \n// From CCL \n#include <CigiHostSession.h> \n#include <CigiExceptions.h> \n"
                 "#include <CigiEntityCtrlV3.h> \n");
    // The digit completes the header names: '2' gives CigiEntityCtrlV3_2.h and CigiIGCtrlV3_2.h.
    // writeManagerClass uses the same digit for the type of igCtrl, so the member always matches
    // the included header.
    genf(out, "#include <CigiEntityCtrlV3_%c.h> \n#include <CigiIGCtrlV3_%c.h>\n", digit, digit);
    genText(out, "#include <CigiBasePositionResp.h> \n#include <CigiPositionReqV3.h> \n#include <CigiPositionRespV3.h> \n"
                 "#include <CigiSOFV3_2.h> \n#include <CigiViewDefV3.h> \n#include <CigiViewCtrlV3.h> \n"
                 "#include <CigiNetwork.h> \n#include <CigiAnimationStopV3.h>\n\n");
    // The user's includes follow the CCL headers and can therefore build on their types.
    genText(out, settings.getIncludes());
    genText(out, "\n#include <iostream> \n#include <time.h>\n#include <list> \n\n#ifdef WIN32 \n#include <conio.h>\n#endif\n");
    genText(out, kHandlerClasses);
}

void writeManagerClass(FILE* out, const CigiDef& settings)
{
    genText(out, kBanner);
    genText(out, "class CigiMgr: public Qx_CigiMgr \n{ \n  public: \n    CigiMgr();\n    ~CigiMgr();\n\n"
                 "    virtual int  tic(); \n    virtual int  prepareBuffer(); \n    virtual int  sendBuffer(int =false); \n"
                 "    virtual void init(int phase, MData*); \n\n"
                 "    Qx_Point* createPoint(int type, int id, int ptype, int pid);\n\n"
                 "  public: \n    int nb_msg; \n    int host_frame; \n"
                 "    CigiOutgoingMsg* OmsgPtr; \n    CigiIncomingMsg* ImsgPtr; \n");
    // The user's declarations land in the public part of CigiMgr, ahead of the protected label
    // written next.
    genText(out, expandCodeShortcuts(settings.getDeclarations()));
    genf(out, "\n  protected: \n    CigiIGCtrlV3_%c igCtrl; \n", settings.versionDigit());
    genText(out, "    char* IGAddr; \n    int Port_H2IG;\n    int Port_IG2H; \n    CigiNetwork network; \n"
                 "    CigiHostSession* HostSn; \n    CigiSOFP*        pSOFP;\n    CigiDefault*     pDefault; \n"
                 "    // CIGI network message buffers and information   \n    int recvLen; \n    int CigiInSz; \n"
                 "    int CigiOutSz; \n    #define RECV_BUFFER_SIZE  32768 \n    unsigned char* pCigiOutBuf; \n"
                 "    unsigned char CInBuf[RECV_BUFFER_SIZE]; \n    PointTbl* getPointTbl();\n\n"
                 "  private:  \n    int  initialized; \n    int  initInterface(); \n    int  getMessages(); \n"
                 "    int  initCigi(); \n    void setHeader(); \n"
                 "    void handleException(int, const char*, const char*, int); \n}; \n\n");
}

}  // namespace

bool CigiList::fullMode() const
{
    return items.nbElem() > 0 && !disabled;
}

// Gives the reason why the CIGI code cannot be generated, or null. An empty or disabled list has
// no reason to fail, since only the fixed stub is written for it. A version whose digit is '0' is
// refused before the names are checked, because the digit goes into header and type names.
const char* CigiList::generationError()
{
    if (!fullMode())
        return nullptr;
    if (settings.versionDigit() == '0')
        return poolPrintf("CIGI: version %d cannot be generated", settings.version);
    return badClassName(items, "CIGI packet");
}

// Writes the part of the interface source that belongs to the pass: 0 the includes and global
// declarations, 1 the classes, 2 the manager's functions, 3 the packets' init and tic, 119 the
// packet table and 125 the point table. Other passes write nothing here.
void CigiList::genCigiMgr(FILE* out, int pass)
{
    if (!fullMode()) {
        switch (pass) {
        case 1:
            genText(out, kBanner);
            genText(out, kStubClass);
            break;
        // Only the end row that closes a filled table too, so a reader that stops there finds no
        // packets.
        case 119: genText(out, "\n\n//==================================\nCigiPktTbl cgi_pkt_tbl[] = {{0, 0, NULL }};\n\n"); break;
        case 125: genText(out, "PointTbl point_tbl_cgi[] = {{0, 0, 0, NULL, NULL, 0, 0}};\n\n"); break;
        case 2: genText(out, kStubFunctions); break;
        default: break;
        }
        return;
    }
    switch (pass) {
    case 0:
        writeIncludes(out, settings);
        items.generate(out, pass);
        break;
    case 1:
        // The manager comes before the packets: each packet class holds a CigiMgr pointer, and its
        // inline setManager casts to CigiMgr, which needs the full class above it.
        writeManagerClass(out, settings);
        items.generate(out, pass);
        break;
    case 119: writeItemTable<CigiPkt>(out, "CigiPktTbl", "cgi_pkt_tbl", items); break;
    case 125:
        genText(out, "PointTbl point_tbl_cgi[] = {\n");
        eachEnabled<CigiPkt>(items, [out](CigiPkt& packet) { packet.generate(out, 125); });
        // The end row has the same seven fields as the rows CigiPkt::generate writes in pass 125.
        genText(out, "\t{0, 0, 0, NULL, NULL, 0, 0}\n};\n\n");
        break;
    case 2:
        writeCigiFunctions(out, *this);
        items.generate(out, pass);
        break;
    case 3: items.generate(out, pass); break;
    default: break;
    }
}

// A packet named Eye becomes CigiPkt_Eye. The prefix is repeated in the format strings below and
// in the factory call of writeCigiFunctions, and all of them must stay the same.
std::string CigiPkt::className() const
{
    return std::string("CigiPkt_") + name;
}

// Writes this packet's share of a pass. The order of calls comes from CigiList::genCigiMgr, except
// for passes 126 and 127, which writePointClass asks for from inside pass 2.
void CigiPkt::generate(FILE* out, int pass)
{
    if (disabled)
        return;
    switch (pass) {
    case 0: writeDeclarations(out, getCode0()); break;
    case 1:
        genText(out, kBanner);
        writeClassHead(out, className().c_str(), "Qx_CigiPkt", ", mgr(NULL)");
        genText(out, "    int  tic(); \n    void react(Event*);\n    void init(int _phase, MData*);\n"
                     "    void remove(Qx_Entity*) {}\n    void setManager(Qx_CigiMgr*);\n    Net*      net(); \n"
                     "    Entity*   ent(); \n    Scenario* scen(); \n    Player*   ply();\n\n"
                     "\n  public: \n  private: \n\t CigiMgr* mgr; \n\n");
        // The user's members follow the private label, so they are private unless the text sets
        // its own access.
        genText(out, getCode3());
        genText(out, "}; \n\n");
        writeNetAccessors(out, className().c_str());
        genf(out,
             "inline Player* CigiPkt_%s::ply() { return (Player*)scen()->ply(); }\n"
             "inline void CigiPkt_%s::setManager(Qx_CigiMgr* ptr) { mgr = (CigiMgr*) ptr; }\n",
             name, name);
        break;
    // The class declares react, so it needs a body even though there is nothing to do in it.
    case 2: genf(out, "\n//**********************************\nvoid CigiPkt_%s::react(Event* evt)\n{\n}\n\n", name); break;
    case 3:
        writeInitBody(out, className().c_str(), getCode1());
        genf(out, "\n\n//**********************************\nint CigiPkt_%s::tic()\n{\n", name);
        genText(out, expandCodeShortcuts(getCode2()));
        // The return is added after the user's code, which can still leave tic earlier with a
        // return of its own. A packet marked once ends with DONE, any other with AGAIN.
        genText(out, once ? "  return DONE; \n" : "  return AGAIN; \n");
        genText(out, "}\n\n");
        break;
    case 125:
        // Entry point first, then exit point; a packet without one of them just has no row for it.
        // A point of type 4 and id 7 named Start, in a packet of type 2 and id 31, gives {1, 4, 7,
        // "Start", "", 2, 31 }.
        for (PointRep* point : {getPoint(kEntryPoint), getPoint(kExitPoint)})
            if (point) {
                genf(out, "\t{1, %d, %d, \"", point->type, point->id);
                genText(out, cLiteral(point->name));
                genf(out, "\", \"\", %d, %d },\n", type, id);
            }
        break;
    // Each point adds its own part to the switch that writePointClass has open: Cgi_PntDef::cond
    // in pass 126, Cgi_PntDef::accept in pass 127.
    case 126:
    case 127:
        for (PointRep* point : {getPoint(kEntryPoint), getPoint(kExitPoint)})
            if (point)
                point->generate(out, pass);
        break;
    default: break;
    }
}
