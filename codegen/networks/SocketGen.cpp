// The LAN glue of the simulation: the socket table and factory, and each enabled socket's class
// "<name>_Sck" with the user's code in its methods.

#include <cstdio>
#include <string>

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
    case 38: writeItemTable<SocketRep>(out, "SocketTbl", "socket_tbl", items); break;
    case 2:
        genText(out, "//**********************************\nSocketTbl* Qx_Network::getSocketTbl()\n{\n  return socket_tbl;\n}\n\n");
        writeItemFactory<SocketRep>(out, "Qx_Socket* Qx_Network::createSocket(int id)", items, "", "_Sck", !disabled);
        break;
    default: break;
    }
}

void SocketRep::writeCode(FILE* out, int pass, const SocketList& lan)
{
    if (disabled || lan.disabled)
        return;
    switch (pass) {
    case 0: writeDeclarations(out, getCode0()); break;
    case 1: writeClass(out); break;
    case 3: writeBodies(out, lan); break;
    default: break;
    }
}

void SocketRep::writeClass(FILE* out)
{
    const std::string cls = std::string(name) + "_Sck";
    genText(out, "\n\n//==================================\n");
    writeClassHead(out, cls.c_str(), "Qx_Socket", "");
    genText(out, "    void init(int _phase, MData*);\n    void remove(Qx_Entity*) {}\n");
    genText(out, mode == kSend ? kSendMembers : kReceiveMembers);
    genText(out, "\n  public: \n\t Net* net(); \n\t Entity* ent(); \n\t Scenario* scen(); \n\n  private: \n");
    genText(out, getCode3());
    genText(out, "}; \n\n");
    writeNetAccessors(out, cls.c_str());
    if (mode == kSend)
        genf(out,
             "inline int %s_Sck::send(MsgData& data) { return send(&data); } \n"
             "inline int %s_Sck::send(void* msg, int size) { return Qx_Socket::send(msg, size); } \n",
             name, name);
}

void SocketRep::writeBodies(FILE* out, const SocketList& lan)
{
    writeInitBody(out, (std::string(name) + "_Sck").c_str(), getCode1());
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
