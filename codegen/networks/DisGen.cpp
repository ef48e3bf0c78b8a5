// The DIS glue of the simulation: the manager class DisMgr, the PDU table and factory, and each
// enabled PDU's class.

#include <cstdio>
#include <string>

#include "codegen/GenShapes.h"
#include "codegen/networks/NetNames.h"
#include "interop/dis/PduList.h"
#include "interop/dis/PduRep.h"

namespace {

constexpr const char* kBanner = "\n\n//**********************************\n";

// Written alone when the list is empty or disabled. All its functions have inline bodies, so the
// other passes have nothing to add.
constexpr const char* kStubClass =
    "class DisMgr: public Qx_DisMgr \n{ \n  public: \n    ~DisMgr() {} \n"
    "    virtual int  tic() { return AGAIN; } \n    virtual void init(int phase, MData*) {}\n};\n\n";

// Only declares tic and init; kFunctions defines them in pass 2.
constexpr const char* kClass =
    "class DisMgr: public Qx_DisMgr \n{ \n  public: \n    virtual int  tic(); \n"
    "    virtual void init(int phase, MData*); \n\n};\n\n";

// The last function returns pdu_tbl, the table that pass 89 writes.
constexpr const char* kFunctions =
    "//********************************** \nvoid DisMgr::init(int phase, MData* data) \n{ \n"
    "  Qx_DisMgr::init(phase, data); \n\n  if (phase == INIT) { \n  } \n  else\n  if (phase == CLEAN) { \n  } \n} \n\n"
    "//********************************** \nint DisMgr::tic() \n{ \n  return AGAIN; \n} \n\n"
    "//**********************************\nPduTbl* Qx_Network::getPduTbl()\n{\n  return pdu_tbl;\n}\n\n";

}  // namespace

// Looks at the list's own flag and not at those of the items. A list whose PDUs are all disabled
// still gets the full manager, with a table of just the end row.
bool PduList::fullMode() const
{
    return items.nbElem() > 0 && !disabled;
}

// Names are checked only in full mode, since the stub uses none of them.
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
    case 89: writeItemTable<PduRep>(out, "PduTbl", "pdu_tbl", items); break;
    case 2:
        // The PDU classes have no functions of their own in this pass, so the items are not
        // called; the manager's functions and the factory are all it needs.
        genText(out, kFunctions);
        writeItemFactory<PduRep>(out, "Qx_Pdu* Qx_Network::createPdu(int id)", items, "Pdu_", "");
        break;
    default: break;
    }
}

// The factory in pass 2 is given the same prefix, so a PDU named Fire is Pdu_Fire in both places.
std::string PduRep::className() const
{
    return std::string("Pdu_") + name;
}

void PduRep::generate(FILE* out, int pass)
{
    if (disabled)
        return;
    switch (pass) {
    case 0: writeDeclarations(out, getCode0()); break;
    case 1:
        genText(out, kBanner);
        writeClassHead(out, className().c_str(), "Qx_Pdu", "");
        genText(out, "    void init(int _phase, MData*);\n    void remove(Qx_Entity*) {}\n"
                     "\n  public: \n\t Net* net(); \n\t Entity* ent(); \n\t Scenario* scen(); \n\n  private: \n");
        // Follows the private label, so the user's members are private unless the text changes the
        // access.
        genText(out, getCode3());
        genText(out, "}; \n\n");
        writeNetAccessors(out, className().c_str());
        break;
    // The accessors are inline and remove has its body in the class, which leaves init as the one
    // function to define here.
    case 3: writeInitBody(out, className().c_str(), getCode1()); break;
    default: break;
    }
}
