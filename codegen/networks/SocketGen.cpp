// The LAN glue of the simulation: the socket table and factory, and each enabled socket's class
// "<name>_Sck" with the user's code in its methods.

#include <cstdio>

#include "codegen/GenShapes.h"
#include "codegen/networks/NetNames.h"
#include "core/CodeText.h"
#include "interop/lan/SocketList.h"
#include "interop/lan/SocketRep.h"

namespace {

constexpr const char* kSendMembers =
    "    void react(Event* evt) { setEvent(evt); tic(); clearEvent(); }\n    int  tic(); \n"
    "    int  get() { return 0; }\n    int  send(MsgData*); \n    int  send(MsgData&); // alias\n"
    "    int  send(void*, int size); \n    int  get(MsgData*) { return DONE; } // because pure virtual\n";

constexpr const char* kReceiveMembers =
    "    void react(Event* evt) { setEvent(evt); tic(); clearEvent(); }\n"
    "    int  tic() { return DONE; } // because pure virtual\n    int  get();\n    int  get(MsgData*);\n";

}  // namespace

const char* SocketList::generationError()
{
    return disabled ? nullptr : badClassName(items, "Socket");
}

void SocketList::generate(FILE* out, int pass)
{
    switch (pass) {
    case 0:
    case 1:
    case 3:
        eachEnabled<SocketRep>(items, [&](SocketRep& socket) { socket.writeCode(out, pass, *this); });
        break;
    case 38:
        genText(out, "\n\n//==================================\nSocketTbl socket_tbl[] = {\n");
        eachEnabled<SocketRep>(items, [out](SocketRep& socket) { writeListRow(out, 1, socket.id, socket.name); });
        genText(out, "\t{0, 0, NULL }\n};\n\n");
        break;
    case 2:
        genText(out, "//**********************************\nSocketTbl* Qx_Network::getSocketTbl()\n{\n  return socket_tbl;\n}\n\n");
        writeFactory(out, "Qx_Socket* Qx_Network::createSocket(int id)", [&] {
            if (!disabled)
                eachEnabled<SocketRep>(items, [out](SocketRep& socket) { genf(out, "  if (id == %d) return new %s_Sck(%d);\n", socket.id, socket.name, socket.id); });
        });
        break;
    default: break;
    }
}

void SocketRep::writeCode(FILE* out, int pass, const SocketList& lan)
{
    if (disabled || lan.disabled)
        return;
    switch (pass) {
    case 0:
        genText(out, getCode0());
        genText(out, "\n\n");
        break;
    case 1: writeClass(out); break;
    case 3: writeBodies(out, lan); break;
    default: break;
    }
}

void SocketRep::writeClass(FILE* out)
{
    genf(out,
         "\n\n//==================================\nclass %s_Sck : public Qx_Socket\n{\n  public:\n\n"
         "    %s_Sck() : Qx_Socket(0) { init(INIT, NULL); } \n    %s_Sck(int id) : Qx_Socket(id) {}  \n"
         "    ~%s_Sck() { init(CLEAN, NULL); }  \n\n",
         name, name, name, name);
    genText(out, "    void init(int _phase, MData*);\n    void remove(Qx_Entity*) {}\n");
    genText(out, mode == kSend ? kSendMembers : kReceiveMembers);
    genText(out, "\n  public: \n\t Net* net(); \n\t Entity* ent(); \n\t Scenario* scen(); \n\n  private: \n");
    genText(out, getCode3());
    genText(out, "}; \n\n");
    genf(out,
         "inline Net* %s_Sck::net() { return (Net*)Qx_Base::network; } \n"
         "inline Entity* %s_Sck::ent() { return (Entity*)entity; } \n"
         "inline Scenario* %s_Sck::scen() { return (Scenario*)qx_rtc->scenario; } \n",
         name, name, name);
    if (mode == kSend)
        genf(out,
             "inline int %s_Sck::send(MsgData& data) { return send(&data); } \n"
             "inline int %s_Sck::send(void* msg, int size) { return Qx_Socket::send(msg, size); } \n",
             name, name);
}

void SocketRep::writeBodies(FILE* out, const SocketList& lan)
{
    genf(out, "\n//**********************************\nvoid %s_Sck::init(int _phase, MData* _mdata)\n{\n", name);
    genText(out, "  Qx_SREngine& sre = qx_rtc->srEngine();\n\n");
    genText(out, expandCodeShortcuts(getCode1()));
    genText(out, "}\n");
    const char* runtime = expandCodeShortcuts(getCode2());
    if (mode == kSend) {
        genf(out, "//**********************************\nint %s_Sck::tic()\n{\n", name);
        genText(out, runtime);
        genText(out, "  return AGAIN; \n}\n\n");
        genf(out, "//**********************************\nint %s_Sck::send(MsgData* msg)\n{\n", name);
        genText(out, "  if (qx_rtc->networks->db->lan.source_id) msg->source = qx_rtc->networks->db->lan.source_id;\n"
                     "  return Qx_Socket::send(msg); \n}\n\n");
        return;
    }
    genf(out, "//**********************************\nint %s_Sck::get()\n{\n", name);
    genText(out, useMsgData ? "   return 0;\n" : runtime);
    genText(out, "}\n\n");
    genf(out, "//**********************************\nint %s_Sck::get(MsgData* msg)\n{\n", name);
    if (lan.sourceId)
        genText(out, lan.filterOut ? "  if (msg->source == qx_rtc->networks->db->lan.source_id) return AGAIN; \n"
                                   : "  if (msg->source != qx_rtc->networks->db->lan.source_id) return AGAIN; \n");
    if (useMsgData)
        genText(out, runtime);
    genText(out, "  return DONE;\n}\n\n");
}
