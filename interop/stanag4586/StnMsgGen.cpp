// The pieces of a STANAG 4586 message in the generated interface: its runtime class, its
// handler's declaration and body and its class's init.

#include "codegen/GenShapes.h"
#include "core/CodeText.h"
#include "interop/stanag4586/StnDef.h"
#include "interop/stanag4586/StnMsg.h"

namespace {

// The written class calls init from its no-argument constructor with INIT and from its destructor
// with CLEAN, but not from the constructor with an id. The user's init code therefore has to tell
// the phases apart by _phase.
void writeRuntimeClass(FILE* out, char letter, const char* name)
{
    genf(out, "\n\n//==================================\nclass Stn%c_%s : public Qx_StnMsg\n{\n  public:\n", letter, name);
    genf(out, "    Stn%c_%s() : Qx_StnMsg(0) { init(INIT, NULL); } \n", letter, name);
    genf(out, "    Stn%c_%s(int id) : Qx_StnMsg(id) {}  \n", letter, name);
    genf(out, "    ~Stn%c_%s() { init(CLEAN, NULL); } \n\n", letter, name);
    genText(out, "    void init(int _phase, MData*);\n    int  tic() { return 0; }\n"
                 "    void react(Event* evt) { setEvent(evt); tic(); clearEvent(); }\n"
                 "    void handle_msg(QSharedPointer<Message>); \n  public: \n  private: \n}; \n\n");
}

} // namespace

bool StnMsg::isGenerated() const
{
    return !disabled && def;
}

char StnMsg::classLetter() const
{
    return mode == kEmitter ? 'E' : 'R';
}

// The written call passes msg, address and port, so the dispatch case around it needs these names
// in scope, with msg convertible to a pointer to the message's definition.
void StnMsg::writeDispatch(FILE* out)
{
    genf(out, "         traceIt(2, \"%s\"); \n         %s_msg(msg, address, port); \n", name, name);
}

void StnMsg::generate(FILE* out, int pass)
{
    if (!isGenerated())
        return;
    switch (pass) {
    case 1: writeRuntimeClass(out, classLetter(), name); break;
    case 113:
        // These signatures have to match the bodies from writeFunctions: _msg with the
        // definition's type for a receiver, _tic with the plain Message for an emitter.
        if (mode == kReceiver)
            genf(out, "    void %s_msg(QSharedPointer<%s>, QHostAddress, unsigned short); \n", name, def->name);
        else if (mode == kEmitter)
            genf(out, "    void %s_tic(QSharedPointer<Message>, QHostAddress, unsigned short); \n", name);
        break;
    case 3: writeFunctions(out); break;
    default: break;
    }
}

// Needs def to be set, which generate checks first. The user's code sees its parameter as message
// in a receiver and as msg in an emitter, so renaming either would break that code.
void StnMsg::writeFunctions(FILE* out)
{
    if (mode == kReceiver) {
        genf(out, "%s// Process %s message \n", kItemBodyBanner, def->name);
        genf(out, "void Stanag4586::%s_msg(QSharedPointer<%s> message, QHostAddress address, unsigned short port) \n",
             name, def->name);
    } else if (mode == kEmitter) {
        genf(out, "%s// Send %s message \n", kItemBodyBanner, def->name);
        genf(out, "void Stanag4586::%s_tic(QSharedPointer<Message> msg, QHostAddress address, unsigned short port) \n",
             name);
    }
    if (mode == kReceiver || mode == kEmitter) {
        genText(out, "{ \n\tif (!qx_rtc->isRunning()) return; \n");
        genText(out, expandCodeShortcuts(getCode2()));
        // Comes after the user's code, so a return in that code also skips the event.
        if (mode == kReceiver && triggerEvent[0])
            genf(out, "\tqx_rtc->scenario->raiseEvent(\"%s\"); \n", cLiteral(triggerEvent));
        genText(out, "} \n\n");
    }
    genf(out, "%svoid Stn%c_%s::init(int _phase, MData* _mdata)\n{\n", kBodyBanner, classLetter(), name);
    // Written ahead of the user's code so that it can use sre and scenario.
    genText(out, "   Qx_SREngine& sre = qx_rtc->srEngine();\n   scenario = qx_rtc->scenario;\n\n");
    genText(out, expandCodeShortcuts(getCode1()));
    genText(out, "} \n\n");
}
