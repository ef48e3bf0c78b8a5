/*
 * Writes the function bodies of the generated CIGI manager from fixed text blocks, the settings
 * and the packet list. writeCigiFunctions is the entry and runs the writers in turn: the point
 * class, the packet handlers, the CigiMgr functions, then the packet table getter and the factory.
 * Several blocks stop in the middle of a generated function, and the code after them adds the
 * variable lines and the closing brace. The order of the writes is therefore part of the generated
 * syntax.
 */
#include "codegen/networks/CigiMgrGen.h"

#include "codegen/GenShapes.h"
#include "codegen/networks/NetNames.h"
#include "core/CodeText.h"
#include "interop/cigi/CigiList.h"
#include "interop/cigi/CigiPkt.h"

namespace {

// sel_func holds the point's id, and it is the value that the switches in cond() and accept()
// select on.
constexpr const char* kPoints =
    "\n\n//**********************************\nPointTbl* CigiMgr::getPointTbl()\n{\n  return point_tbl_cgi; \n}\n\n"
    "\n\n//**********************************\nQx_Point* CigiMgr::createPoint(int type, int id, int ptype, int pid)\n{\n"
    "  Cgi_PntDef* pt; \n\n  pt = new Cgi_PntDef(type, id, ptype, pid);\n  pt->sel_func = id; \n  return pt;\n}\n\n"
    "//**********************************\nCgi_PntDef::Cgi_PntDef(int type, int id, int ptype, int pid) :\n"
    "    Qx_Point(type, id, ptype, pid),\n    sel_func(id)\n{\n}\n\n";

constexpr const char* kSwitchEnd = "  }\n";

// Ends inside the open body of CigiDefault::OnPacketReceived, which writeDispatch fills and
// closes. The start-of-frame handler above it stores the image generator's frame number in
// ig_frame, the counter that synchronous mode sends back.
constexpr const char* kHandlers =
    "//**********************************  \nvoid CigiSOFP::OnPacketReceived(CigiBasePacket* packet)\n{ \n"
    "   CigiSOFV3_2* sof = (CigiSOFV3_2*)(packet); \n"
    "   qx_rtc->networks->cigi->ig_frame = sof->GetFrameCntr(); \n} \n\n"
    "//**********************************  \nvoid CigiDefault::OnPacketReceived(CigiBasePacket* packet)\n{ \n";

// Ends inside CigiMgr::init, after the call of the base class. A repeated INIT keeps the open
// session because initialized is set; STOP or CLEAN closes it and clears the flag, so that the
// next INIT connects again. If the connection fails the flag stays 0, and the shutdown branch does
// not touch objects that were never made.
constexpr const char* kLifeCycle =
    "//********************************** \nCigiMgr::CigiMgr() \n{ \n   initialized = 0; \n   error = 0; \n"
    "   nb_msg = 0; \n   ig_frame = 0; \n   host_frame = 0; \n} \n\n"
    "//**********************************  \nCigiMgr::~CigiMgr() \n{ \n} \n\n"
    "//********************************** \nvoid CigiMgr::init(int phase, MData* data) \n{ \n"
    "   if (phase == INIT) { \n      if (!initialized) { \n         int ok = initInterface(); \n"
    "         if (ok) { \n           // Reset the image generator \n           initialized = initCigi(); \n"
    "         } \n         else { \n"
    "            char* str = \"CIGI will not work!\\nCannot initInterface()\\n\"; \n"
    "            printf(\"%s\", str); \n            if (fout) fprintf(fout, \"%s\", str); \n"
    "            error = 1; \n         } \n      }\n"
    "      for (int i=0; i<nb(); i++) { \n      \t Qx_CigiPkt* pkt = get(i); \n      \t pkt->setManager(this); \n"
    "      } \n   } \n   else\n   if (phase == RESET) { \n      nb_msg = 0; \n      host_frame = 0; \n   } \n"
    "   else\n   if (phase == STOP || \n       phase == CLEAN) { \n      // shut down the network \n"
    "      if (initialized) { \n         network.closeSocket(); \n         delete HostSn; \n         delete pSOFP; \n"
    "         delete pDefault; \n         puts(\"Having closed CIGI sockets\"); \n         initialized = false; \n"
    "      } \n   } \n\n   Qx_CigiMgr::init(phase, data); \n";

// Ends inside initCigi. The lines written next use its local references Omsg and Imsg, while
// OmsgPtr and ImsgPtr keep the same objects reachable for the later functions. The session and
// handlers are created only after the socket has opened.
constexpr const char* kConnect =
    "//********************************** \nint CigiMgr::initCigi()\n{ \n   int err_status = 0; \n\n"
    "   /* open sockets to CIGI */ \n   // hostemu-ip-addr, hostemu-socket, local-socket \n"
    "   printf(\"Initializing ports to CIGI:\\n\"); \n"
    "   printf(\"%s: Host -> %d -> IG -> %d -> Host\\n\", IGAddr, Port_H2IG, Port_IG2H);\n"
    "   bool netstatus = network.openSocket(IGAddr, \n\t\t\t\t\t\t\t\t\t    Port_H2IG, \n"
    "\t\t\t\t\t\t\t\t\t    Port_IG2H); \n\n"
    "   if ( !netstatus ) { \n      printf(\"Could not connect to CIGI IG server\\n\"); \n      return false; \n   }\n"
    "   else {\n      printf(\"Successfully connected to CIGI IG server\\n\");\n   }\n\n"
    "   HostSn   = new CigiHostSession(1, 32768, 2, 32768); \n   pSOFP    = new CigiSOFP; \n"
    "   pDefault = new CigiDefault; \n   CigiOutgoingMsg &Omsg = HostSn->GetOutgoingMsgMgr(); \n"
    "   CigiIncomingMsg &Imsg = HostSn->GetIncomingMsgMgr(); \n\n   OmsgPtr = &Omsg; \n   ImsgPtr = &Imsg; \n\n";

// Completes initCigi: the reset message is sent with force because nb_msg may still be 0, and
// sendBuffer would otherwise skip it. The generated INIT then blocks for 2000 ms. The functions
// after it are complete, and prepareBuffer calls setHeader directly after BeginMsg so that the IG
// control packet comes first in the message.
constexpr const char* kReset =
    "   Omsg.BeginMsg(); \n   Omsg << igCtrl;   // serialize it \n   sendBuffer(true); // force send \n"
    "   printf(\"Force reset the IG...\\n\"); \n"
    "   // Wait 2 seconds. The image generators return to their default state \n   qxSleep(2000); \n"
    "   return true; \n} \n\n"
    "//********************************** \n"
    "void CigiMgr::handleException(int code, const char *what, const char *fileName, int line)\n{ \n"
    "\tfprintf(stderr, \"CigiMgr error: %d (%s) in %s at line %d\", code, what, fileName, line);\n} \n\n"
    "//********************************** \nint CigiMgr::prepareBuffer() \n{ \n   OmsgPtr->BeginMsg(); \n"
    "   setHeader(); // set IGCtrl\n   return 1; \n} \n\n"
    "//********************************** \nint CigiMgr::getMessages() \n{ \n   // Process the received packets \n"
    "   /* process incoming CIGI message - this should be short */ \n"
    "   CigiInSz = network.recv(CInBuf, RECV_BUFFER_SIZE); \n\tif ( CigiInSz > 0 ) { \n\t   try { \n"
    "\t\t  ImsgPtr->ProcessIncomingMsg((unsigned char *)CInBuf,CigiInSz); \n\t   } \n"
    "\t   catch( CigiException &theException ){ \n"
    "\t\t  std::cout << \"ProcessIncomingMsg() - Exception: \" << theException.what() << std::endl; \n"
    "\t\t  return 0; \n\t   } \n\t}  \n   return 1; \n} \n\n";

// sendBuffer sends only when nb_msg is not 0 or force is set, so host_frame counts messages sent
// and not ticks. The block ends inside tic, right after getMessages.
constexpr const char* kSend =
    "//********************************** \nint CigiMgr::sendBuffer(int force) \n{ \n"
    "   // Send the queued packets  \n   // Do packaging here to Package msg \n   if (nb_msg || force) { \n"
    "      try { \n         OmsgPtr->PackageMsg(&pCigiOutBuf, CigiOutSz); \n      } \n"
    "      catch( CigiException &theException ) {\n"
    "         std::cout << \"PackageMsg - Exception: \" << theException.what() << std::endl; \n"
    "\t      return 0; \n      } \n\n      int sentBytes = network.send(pCigiOutBuf, CigiOutSz); \n"
    "      //printf(\"Sending Cigi Packet: (%d bytes)\\n\", sentBytes); \n"
    "      OmsgPtr->FreeMsg();   // Frees the buffer containing the message that was just sent \n\n"
    "      host_frame++; \n   } \n\n   nb_msg = 0; \n   return 1;  \n} \n\n"
    "//**********************************  \nint CigiMgr::tic() \n{ \n   getMessages();\n\n";

// The value of a choice between the synchronous and the asynchronous mode.
const char* byMode(const CigiDef& settings, const char* synchronous, const char* asynchronous)
{
    return settings.mode ? synchronous : asynchronous;
}

// Writes Cgi_PntDef with two switches over the point ids, their cases coming from the packets in
// passes 126 and 127. A point whose case does not return falls through to the end: cond() answers
// false, accept() true.
void writePointClass(FILE* out, CigiList& manager)
{
    genText(out, kPoints);
    genText(out, "//**********************************\nint Cgi_PntDef::cond()\n{\n  switch (sel_func) {\n");
    manager.items.generate(out, 126);
    genText(out, kSwitchEnd);
    genText(out, "  return false;\n}\n\n");
    genText(out, "//**********************************\nint Cgi_PntDef::accept(void* param)\n{\n  switch (sel_func) {\n");
    manager.items.generate(out, 127);
    genText(out, kSwitchEnd);
    genText(out, "  return true;\n}\n\n");
}

// A received packet with a packet id gets its branch, disabled or not.
void writeDispatch(FILE* out, CigiList& manager)
{
    genText(out, kHandlers);
    for (BaseObj* item : manager.items) {
        auto* packet = dynamic_cast<CigiPkt*>(item);
        // Sending packets and packets without a packet id need no branch, as there is nothing to
        // compare a received packet with.
        if (!packet || packet->mode != CigiPkt::kReceiving || !packet->onMessage[0])
            continue;
        // onMessage is written without quotes, so it must be valid as a C++ expression: the text
        // 200 gives if (packet->GetPacketID() == 200).
        genf(out, "   if (packet->GetPacketID() == %s) {  \n", packet->onMessage);
        genf(out, "\t  Qx_CigiPkt* pkt = (Qx_CigiPkt*) qx_rtc->networks->cigi->find(%d); \n", packet->id);
        // The event is attached before tic runs, so the packet's own code can read the received
        // data from it. The generated test skips all this when find gives null.
        genText(out, "\t  if (pkt) { \n        pkt->setEvent(new Event(\"Packet\", T_Ptr, packet, pkt->db)); \n"
                     "        pkt->tic(); \n        pkt->traceIt(2);\n\t  } \n   } \n");
    }
    genText(out, "} \n\n");
}

// Joins the fixed blocks with lines that depend on the settings. The user's four code texts go
// into init, setHeader and tic here and into the class in pass 1, each at a fixed place that
// decides what it can see and override.
void writeManagerFunctions(FILE* out, const CigiDef& settings)
{
    const char digit = settings.versionDigit();
    genText(out, kLifeCycle);
    // The user's code comes last in CigiMgr::init and runs in every phase, so code meant for one
    // phase must test phase itself.
    genText(out, expandCodeShortcuts(settings.getInit()));
    genText(out, "} \n\n");
    genText(out, kConnect);
    // Writer and reader get the same minor version: digit '2' gives SetCigiVersion(3,2) and
    // SetReaderCigiVersion(3,2), in line with the igCtrl type chosen in the class.
    genf(out, "   HostSn->SetCigiVersion(3,%c);  \n   HostSn->SetSynchronous(%s); \n\n", digit,
         byMode(settings, "true", "false"));
    genf(out, "   Imsg.SetReaderCigiVersion(3,%c); \n   Imsg.UsingIteration(false); \n\n", digit);
    genText(out, "   // register default handler \n"
                 "   Imsg.RegisterEventProcessor(0, (CigiBaseEventProcessor*) pDefault); \n\n"
                 "   // register SOF handler \n"
                 "   Imsg.RegisterEventProcessor(CIGI_SOF_PACKET_ID_V3_2, (CigiBaseEventProcessor*) pSOFP); \n\n"
                 "   // initialize the IG Control \n");
    genf(out, "   igCtrl.SetDatabaseID(%d); \n", settings.terrainId);
    // Only the first message carries Reset. setHeader, called for each later message, changes the
    // mode to Operate.
    genText(out, "   igCtrl.SetIGMode(CigiBaseIGCtrl::Reset);\t// Force the image generators to reset \n");
    genf(out, "   igCtrl.SetFrameCntr(%s); \n   igCtrl.SetTimeStampValid(%s); \n", byMode(settings, "ig_frame", "0"),
         byMode(settings, "false", "true"));
    genText(out, kReset);
    genText(out, "//********************************** \nvoid CigiMgr::setHeader() \n{ \n   // Default settings \n");
    genf(out, "   igCtrl.SetDatabaseID(%d); \n   igCtrl.SetIGMode(CigiBaseIGCtrl::Operate);\n", settings.terrainId);
    // In synchronous mode the host echoes ig_frame and marks its time stamp as not valid; in
    // asynchronous mode it counts its own host_frame and the time stamp is valid.
    genf(out, "   igCtrl.SetFrameCntr(%s);\n   igCtrl.SetTimeStamp(cstime*1e5); // microseconds\n",
         byMode(settings, "ig_frame", "host_frame"));
    genf(out, "   igCtrl.SetTimeStampValid(%s);\n   igCtrl.SetSmoothingEn(%s);\n\n", byMode(settings, "false", "true"),
         settings.smoothing == 0 ? "true" : "false");
    // Stands after the default settings and before the packet is enqueued, so the user's code can
    // override any of them for the message being built.
    genText(out, expandCodeShortcuts(settings.getIgCtrl()));
    genText(out, "\n   // Enqueue the IGCtrl \n   *OmsgPtr << igCtrl; \n} \n\n");
    genText(out, kSend);
    // The user's runtime code follows getMessages in tic, so it already sees what arrived in this
    // tick.
    genText(out, expandCodeShortcuts(settings.getRuntime()));
    genText(out, "   return AGAIN; \n} \n\n");
    genText(out, "//********************************** \n// Initialize interface to CIGI \nint CigiMgr::initInterface()\n{  \n"
                 "   int ok = 1; \n\n   //set default values \n");
    // initInterface sets the ports and the address that initCigi opens the socket with, which is
    // why init calls it first.
    genf(out, "   Port_H2IG = %d; \n   Port_IG2H = %d; \n", settings.hostToIgPort, settings.igToHostPort);
    genf(out, "   IGAddr = \"%s\";\n\n", cLiteral(settings.address));
    genText(out, "   CigiInSz = 0; \n   return 1;  \n} \n\n");
}

}  // namespace

// Runs in pass 2 of CigiList::genCigiMgr and relies on the classes of pass 1. The prefix given to
// the factory must equal the one in CigiPkt::className, or the factory would create classes that
// do not exist.
void writeCigiFunctions(FILE* out, CigiList& manager)
{
    writePointClass(out, manager);
    writeDispatch(out, manager);
    writeManagerFunctions(out, manager.settings);
    genText(out, "//**********************************\nCigiPktTbl* Qx_Network::getCigiPktTbl()\n{\n  return cgi_pkt_tbl;\n}\n\n");
    writeItemFactory<CigiPkt>(out, "Qx_CigiPkt* Qx_Network::createCigiPkt(int id)", manager.items, "CigiPkt_", "");
}
