// The STANAG 4586 part of the generated simulation: the Qt object Stanag4586 that joins the
// link's multicast group and hands each message received to its receivers' handlers, the base
// class of the messages' runtime objects, their table and their factory.

#include <algorithm>
#include <string>
#include <vector>

#include "codegen/GenFailure.h"
#include "codegen/GenShapes.h"
#include "core/CodeText.h"
#include "core/Str.h"
#include "database/MainHooks.h"
#include "interop/stanag4586/StnDef.h"
#include "interop/stanag4586/StnMsg.h"
#include "interop/stanag4586/StnMsgList.h"

namespace {

// The generated table row and the base class of the message objects. Both go out ahead of the
// message classes and Stanag4586, which use them. A row's valid field is what the generated
// build() loop tests to find the end of the table.
constexpr const char* kRowAndBase =
    "// -------------------\ntypedef struct { \n  int   valid; \n  int   id; \n  char  name[NAME_SIZE];\n} StnTbl; \n\n"
    "\n\n//==================================\n"
    "class Qx_StnMsg : public Qx_Base, public Qx_CycleRate\n{\n  public:\n"
    "    Qx_StnMsg(int i): Qx_Base(TT_StnMsg, i) {} \n\n"
    "    int   cond() { return false; } \n    Base* getDb() { return db; } \n    void  rebuild() {} \n"
    "    Net*  net(); \n\n  public: \n    int msg_id; \n    StnMsg* db; \n  private: \n}; \n\n"
    "inline Net* Qx_StnMsg::net() { return (Net*)Qx_Base::network; } \n\n";

// Leaves the class body open, so that the messages can add their own declarations at pass 113
// before kClassTail closes it.
constexpr const char* kClassHead =
    "\n\n//====================================================\nclass Stanag4586 : public QObject \n{\n"
    "  Q_OBJECT \n  public:\n\t\tStanag4586(); \n\t\t~Stanag4586(); \n\n\t\tint  join(); \n\t\tint  tic(); \n"
    "\t\tint  quit(); \n       void build(); \n\t\tvoid traceIt(int, char*);\n"
    "\t\tvoid send_disconnection_message();\n\n";

// Declares the slot that the constructor connects, the table and factory functions written by
// genTable, and the valid flag that keeps build() from running twice.
constexpr const char* kClassTail =
    "\n  public slots: \n\t\tvoid handle_msg(QSharedPointer<Message>, QHostAddress, unsigned short);\n\n"
    "  public:\n\t\tMessageHandler* msg_handler; \n\t\tInterface4586*  stanag_cpt; \n\n"
    "\t\tQHostAddress    addressGroup;\n\t\tQHostAddress    addressCucs; \n\n"
    "\t\tunsigned short  portGroup; \n\t\tunsigned short  portCucs; \n\n"
    "\t    bool trajectoryReceived; \n\t    int  vehicleId; \n\t    int  cucsId; \n\t    int  vsmId; \n"
    "\t    int  enabled; \n\n\t    StnMsgList* db; \n\t    DArray<Qx_StnMsg*> items; \n\n"
    "  private:\n\t    StnTbl*    get4586Tbl(); \n\t    Qx_StnMsg* createMsg(int); \n\n\t\tint  valid; \n}; \n";

// The row with valid 0 ends the table and stops the loop in build(). The text then opens createMsg
// and leaves it open for the lines that pick a class by id.
constexpr const char* kTableTail =
    "\t{0, 0, NULL }\n};\n\n//**********************************\nStnTbl* Stanag4586::get4586Tbl()\n{\n"
    "   return msg_tbl;\n}\n\n//**********************************\nQx_StnMsg* Stanag4586::createMsg(int id)\n{\n";

// Has no closing brace: genMembers still appends the group address and port taken from the link,
// then closes the constructor.
constexpr const char* kConstructor =
    "// ************************************************* \nStanag4586::Stanag4586() :\n   vehicleId(-1), \n"
    "   cucsId(-1), \n   vsmId(-1), \n   valid(0) \n{ \n   msg_handler = new MessageHandler(this);\n\n"
    "   QObject::connect(msg_handler, \n"
    "                    SIGNAL(message_arrived(QSharedPointer<Message>, QHostAddress, unsigned short)),\n"
    "                    this, SLOT(handle_msg(QSharedPointer<Message>, QHostAddress, unsigned short)));\n\n"
    "   if (qx_rtc->scenario != NULL) { \n"
    "      stanag_cpt = (Interface4586*) qx_rtc->scenario->player->findComponent(\"Interface4586\"); \n   } \n";

// In this generated code build() sets valid only after the whole table has been walked, so an
// early return lets a later call try again. handle_msg remembers the sender of each message.
// quit() leaves the group, then sends the hand-over notice to that last sender and clears the
// address, so a second quit() sends none. The text ends inside the switch of handle_msg. It also
// holds a %s meant for the generated sprintf, so it must be written with genText and not used as a
// genf format.
constexpr const char* kMembers =
    "// *************************************************\nStanag4586::~Stanag4586() \n{ \n"
    "\t  delete msg_handler; \n} \n\n"
    "// ************************************************* \nvoid Stanag4586::build() \n{ \n\tif (valid) return; \n"
    "\tQx_Network* net = qx_rtc->networks; \n\tif (!net) return;\n\tNetworks* db = net->db;\n"
    "\tStnTbl* obj_tbl = get4586Tbl();\n\n\tif (!obj_tbl || db->stng.isDisabled()) return;\n\n"
    "\tfor (int i=0; obj_tbl[i].valid; i++) { \n\t\tStnTbl &obj = obj_tbl[i]; \n"
    "\t\tQx_StnMsg *msg = createMsg(obj.id);\n\t\tif (!msg) return; \n\n\t\tmsg->setId(obj.id); \n"
    "\t\tStnMsg* db_obj = (StnMsg*) db->find(TT_StnMsg, obj.name); \n\t\tif (db_obj) {  \n"
    "\t\t\tmsg->msg_id  = db_obj->ref->msg_id; \n\t\t\tmsg->db      = db_obj; \n\t\t\tmsg->network = net; \n"
    "\t\t\tif (db_obj->disabled) msg->disable(); \n\t\t}  \n\t\telse { \n\t\t   char* str = strGetNew(50); \n"
    "\t       sprintf(str, \"Cannot build Stanag Message (%s)!\\n\", obj.name); \n"
    "\t       qx_rtc->inform(\"STANAG\", str); \n\t\t}  \n\t\titems.addElem(msg, UNIQ);  \n\t} \n\tvalid = 1; \n} \n\n"
    "// *************************************************\nint Stanag4586::join() \n{  \n"
    "\t  if (msg_handler->join_group(addressGroup, portGroup)) return 1; \n\t  else return 0; \n}  \n\n"
    "// ************************************************* \nint Stanag4586::tic()\n{ \n"
    "\t  msg_handler->datagram_arrived(); \n\t  return 1;\n} \n\n"
    "// ************************************************* \nint Stanag4586::quit()\n{ \n"
    "\t  msg_handler->leave_group(addressGroup); \n\t  send_disconnection_message(); \n\t  return 1;\n}\n\n"
    "// ************************************************* \nvoid Stanag4586::send_disconnection_message()\n{ \n"
    "   if (addressCucs.toString() != \"\" && portCucs != 0) { \n"
    "      QSharedPointer<VSMAuthorisationResponse> response(new VSMAuthorisationResponse);\n"
    "      response->access_authorized = AccessAuthorized::RELINQUISH_HANDOVER;\n"
    "      msg_handler->send_msg(response, addressCucs, portCucs, vsmId, cucsId); \n"
    "      addressCucs.clear();\n      portCucs = 0;  \n   } \n} \n\n"
    "// ************************************************* \nvoid Stanag4586::traceIt(int val, char* name) \n{ \n"
    "\t if (qx_rtc->doMonitor(EE_4586)) { \n"
    "\t    if (val == 2 && qx_rtc->getCurrentTime() == ltrace) return; \n"
    "\t    else ltrace = qx_rtc->getCurrentTime(); // record last trace time\n\t    // trace now\n"
    "       qx_rtc->monitor.push(qx_rtc->getCurrentTime(),\n\t\t\t\t\t\t     NSTNMSG, \n"
    "\t\t\t\t\t         DNETWORK,\n\t\t\t\t\t\t     \"\", \n\t\t\t\t\t\t     \"\", \n\t\t\t\t\t\t     \"\", \n"
    "\t\t\t\t\t\t     \"\", \n\t\t\t\t\t\t     name, \n\t\t\t\t\t\t     val,\n\t\t\t\t\t\t     \"\");\n\t } \n}\n"
    "// ************************************************* \n// Process message depending on his type \n"
    "void Stanag4586::handle_msg(QSharedPointer<Message> message, QHostAddress address, unsigned short port) \n"
    "{ \n   addressCucs = address; \n   portCucs = port;\n\n   switch (message->type()) \n   { \n";

// The one filter behind the table, the factory, the dispatch and the name check, so that they
// agree on which messages exist. The dispatch reads def without a test, so isGenerated() has to be
// false for a message that has no definition.
std::vector<StnMsg*> generatedMessages(GfxObjList& items)
{
    std::vector<StnMsg*> messages;
    for (BaseObj* item : items)
        if (auto* msg = static_cast<StnMsg*>(item); msg->isGenerated())
            messages.push_back(msg);
    return messages;
}

// The enabled messages without a definition, said in the output pane: they are left out.
void reportUndefined(GfxObjList& items)
{
    for (BaseObj* item : items) {
        auto* msg = static_cast<StnMsg*>(item);
        // Only a notice: generation goes on without the message, whereas a bad name stops the
        // classes. Nothing is said when there is no MainApp.
        if (!msg->disabled && !msg->def && MainApp)
            MainApp->addOutput(strAdd3("4586 message <", msg->name, "> has no definition and is left out"));
    }
}

// Why the messages cannot be written: the first name that is no C++ identifier; else empty.
std::string messagesError(GfxObjList& items)
{
    for (StnMsg* msg : generatedMessages(items))
        if (!isCppIdentifier(msg->name))
            return std::string("4586 message <") + msg->name + "> is not a C++ name";
    return {};
}

// One case per definition received, calling its receivers in list order.
void writeDispatch(FILE* out, GfxObjList& items)
{
    // Emitters are dropped from this local list only; the table and the factory keep them.
    std::vector<StnMsg*> receivers = generatedMessages(items);
    std::erase_if(receivers, [](const StnMsg* msg) { return msg->mode != StnMsg::kReceiver; });
    // Definitions that already have their case. For receivers A and C of one definition and B of
    // another, the first round writes a case calling A then C, the second one calling B, and the
    // third is skipped. Two cases with the same number would not compile.
    std::vector<const StnDef*> done;
    for (const StnMsg* first : receivers) {
        const StnDef* def = first->def;
        if (std::find(done.begin(), done.end(), def) != done.end())
            continue;
        done.push_back(def);
        // The brace opened here gives each case its own scope, without which the msg variables of
        // different cases would clash.
        genf(out, "      case %d : { // %s\n", def->msgType, def->name);
        // The generated handler casts the message once per case, and all receivers of that
        // definition share the result.
        genf(out, "         QSharedPointer<%s> msg = qSharedPointerDynamicCast<%s>(message); \n", def->name, def->name);
        for (StnMsg* msg : receivers)
            if (msg->def == def)
                msg->writeDispatch(out);
        genText(out, "      } break; \n");
    }
}

} // namespace

// Writes the part that belongs to the given pass, and nothing for a pass it does not know. Without
// definitions the whole interface is left out, even if the list holds messages.
void StnMsgList::genStanag4586(FILE* out, int pass)
{
    if (defs.defs.nbElem() == 0)
        return;
    switch (pass) {
    case 0:
        // Without a valid edition there is no folder to include from, so the line is left out. The
        // error itself is raised by genHeaders at pass 1.
        if (link.edition == 2 || link.edition == 3)
            genf(out, "#include <4586/ed%d/message_handler.h>\n", link.edition);
        genText(out, "#include <4586/interface.h>\n\n");
        break;
    case 39: genText(out, "#include \"usergui.h\"\n"); break;
    case 1: genClasses(out); break;
    case 111: genTable(out); break;
    case 2: genMembers(out); break;
    case 3: items.generate(out, 3); break;
    default: break;
    }
    // Runs after the switch on every pass, but acts only on 1, 2 and 3. At pass 1 it still runs
    // when genClasses has failed, so both can report errors.
    defs.genHeaders(out, pass);
}

void StnMsgList::genClasses(FILE* out)
{
    reportUndefined(items);
    // Tested before the first line is written, so a bad name leaves none of these classes in the
    // output.
    if (std::string error = messagesError(items); !error.empty()) {
        failGeneration(error);
        return;
    }
    genText(out, kRowAndBase);
    // The message classes come after their base and before Stanag4586, whose body receives the
    // second round at 113.
    items.generate(out, 1);
    genText(out, kClassHead);
    items.generate(out, 113);
    genText(out, kClassTail);
}

// Writes the table and the factory from the same list, so each row's id has its match in createMsg
// while the list is enabled. A message Pos with id 12 and class letter R gives the row {1, 12,
// "Pos" } and the line that returns new StnR_Pos(12).
void StnMsgList::genTable(FILE* out)
{
    const std::vector<StnMsg*> messages = generatedMessages(items);
    genf(out, "\n\n%sStnTbl msg_tbl[] = {\n", kClassBanner);
    for (const StnMsg* msg : messages)
        genf(out, "\t{1, %d, \"%s\" },\n", msg->id, cLiteral(msg->name));
    genText(out, kTableTail);
    // With the list disabled the rows stay but createMsg gets no lines and returns NULL. The
    // generated build() then gives up at the first row and leaves valid at 0.
    if (!disabled)
        for (const StnMsg* msg : messages)
            genf(out, "   if (id == %d) return new Stn%c_%s(%d);\n", msg->id, msg->classLetter(), msg->name, msg->id);
    genText(out, "   return NULL;\n}\n\n");
}

// The order matters, because two of the fixed texts end in open code: the constructor is closed by
// the address line, and the switch of handle_msg by the last line, after the cases.
void StnMsgList::genMembers(FILE* out)
{
    items.generate(out, 2);
    genText(out, kConstructor);
    // The address goes through cLiteral because it is written as a quoted string, the port as a
    // plain number.
    genf(out, "   addressGroup.setAddress(\"%s\"); \n   portGroup = %d; \n}\n\n", cLiteral(link.address), link.port);
    genText(out, kMembers);
    // Without receivers this writes nothing, and the generated switch stays empty.
    writeDispatch(out, items);
    genText(out, "   } // switch\n} \n\n");
}
