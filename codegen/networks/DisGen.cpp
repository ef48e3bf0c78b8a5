// The DIS glue of the simulation: the manager class DisMgr, the PDU table and factory, and each
// enabled PDU's class.

#include <cstdio>

#include "codegen/GenShapes.h"
#include "codegen/networks/NetNames.h"
#include "core/CodeText.h"
#include "interop/dis/PduList.h"
#include "interop/dis/PduRep.h"

namespace {

constexpr const char* kBanner = "\n\n//**********************************\n";

constexpr const char* kStubClass =
    "class DisMgr: public Qx_DisMgr \n{ \n  public: \n    ~DisMgr() {} \n"
    "    virtual int  tic() { return AGAIN; } \n    virtual void init(int phase, MData*) {}\n};\n\n";

constexpr const char* kClass =
    "class DisMgr: public Qx_DisMgr \n{ \n  public: \n    virtual int  tic(); \n"
    "    virtual void init(int phase, MData*); \n\n};\n\n";

constexpr const char* kFunctions =
    "//********************************** \nvoid DisMgr::init(int phase, MData* data) \n{ \n"
    "  Qx_DisMgr::init(phase, data); \n\n  if (phase == INIT) { \n  } \n  else\n  if (phase == CLEAN) { \n  } \n} \n\n"
    "//********************************** \nint DisMgr::tic() \n{ \n  return AGAIN; \n} \n\n"
    "//**********************************\nPduTbl* Qx_Network::getPduTbl()\n{\n  return pdu_tbl;\n}\n\n";

}  // namespace

bool PduList::fullMode() const
{
    return items.nbElem() > 0 && !disabled;
}

const char* PduList::generationError()
{
    return fullMode() ? badClassName(items, "PDU") : nullptr;
}

void PduList::genDisMgr(FILE* out, int pass)
{
    if (!fullMode()) {
        if (pass == 1) {
            genText(out, kBanner);
            genText(out, kStubClass);
        }
        return;
    }
    switch (pass) {
    case 0:
    case 3: items.generate(out, pass); break;
    case 1:
        genText(out, kBanner);
        genText(out, kClass);
        items.generate(out, pass);
        break;
    case 89:
        genText(out, "\n\n//==================================\nPduTbl pdu_tbl[] = {\n");
        eachEnabled<PduRep>(items, [out](PduRep& pdu) { writeListRow(out, 1, pdu.id, pdu.name); });
        genText(out, "\t{0, 0, NULL }\n};\n\n");
        break;
    case 2:
        genText(out, kFunctions);
        writeFactory(out, "Qx_Pdu* Qx_Network::createPdu(int id)", [&] {
            eachEnabled<PduRep>(items, [out](PduRep& pdu) { genf(out, "  if (id == %d) return new Pdu_%s(%d);\n", pdu.id, pdu.name, pdu.id); });
        });
        break;
    default: break;
    }
}

void PduRep::generate(FILE* out, int pass)
{
    if (disabled)
        return;
    switch (pass) {
    case 0:
        genText(out, getCode0());
        genText(out, "\n\n");
        break;
    case 1:
        genText(out, kBanner);
        genf(out,
             "class Pdu_%s : public Qx_Pdu\n{\n  public:\n\n"
             "    Pdu_%s() : Qx_Pdu(0) { init(INIT, NULL); } \n"
             "    Pdu_%s(int id) : Qx_Pdu(id) {}  \n"
             "    ~Pdu_%s() { init(CLEAN, NULL); }  \n\n",
             name, name, name, name);
        genText(out, "    void init(int _phase, MData*);\n    void remove(Qx_Entity*) {}\n"
                     "\n  public: \n\t Net* net(); \n\t Entity* ent(); \n\t Scenario* scen(); \n\n  private: \n");
        genText(out, getCode3());
        genText(out, "}; \n\n");
        genf(out,
             "inline Net* Pdu_%s::net() { return (Net*)Qx_Base::network; } \n"
             "inline Entity* Pdu_%s::ent() { return (Entity*)entity; } \n"
             "inline Scenario* Pdu_%s::scen() { return (Scenario*)qx_rtc->scenario; } \n",
             name, name, name);
        break;
    case 3:
        genf(out, "\n//**********************************\nvoid Pdu_%s::init(int _phase, MData* _mdata)\n{\n", name);
        genText(out, "  Qx_SREngine& sre = qx_rtc->srEngine();\n\n");
        genText(out, expandCodeShortcuts(getCode1()));
        genText(out, "}\n");
        break;
    default: break;
    }
}
