// The batch generator: one class "<N>_BatDef" derived from Qx_Batch per enabled batch, the
// batch table, getBatchTbl and the factory createBatch. Batches are written in chain order.

#include <cstdio>

#include "codegen/GenShapes.h"
#include "codegen/ItemGen.h"
#include "model/scenario/BatchList.h"
#include "model/scenario/BatchRep.h"

namespace {

// Passes that BatchList and BatchRep both switch on. In the list, pass 45 only orders the batches
// and forwards the call, while pass 74 writes the table itself and never reaches the batches.
constexpr int kDefinePass = 45;
constexpr int kTablePass = 74;

// Code section 3 is pasted after the last public label, so what it declares becomes public
// members. In the written class the constructor without arguments runs init(INIT, NULL); the one
// taking an id does not, so an object built by id still needs that call.
void writeClass(FILE* out, BatchRep& batch)
{
    const char* n = batch.name;
    genText(out, "\n\n");
    genText(out, kClassBanner);
    genf(out, "class %s_BatDef : public Qx_Batch\n{\n  public:\n\n", n);
    genf(out, "    %s_BatDef() : Qx_Batch(0) { init(INIT, NULL); }\n", n);
    genf(out, "    %s_BatDef(int id) : Qx_Batch(id) {}\n", n);
    genf(out, "    ~%s_BatDef() { init(CLEAN, NULL);}\n\n", n);
    genText(out, "    void init(int, MData*);\n    void setScenario(Qx_Scenario*);\n    int  cond();\n    int  tic();\n\n");
    genText(out, "  public: \n\t Scenario*  scen();\n\t Player*    ply();\n\n  public:\n\n");
    genText(out, batch.getCode3());
    genText(out, "\n};\n\n");
    genf(out, "inline Scenario* %s_BatDef::scen() { return (Scenario*)Qx_Base::scenario; }\n", n);
    genf(out, "inline Player*   %s_BatDef::ply() { return (Player*)Qx_Base::scenario->player; }\n", n);
    genf(out, "inline void      %s_BatDef::setScenario(Qx_Scenario* scn) { Qx_Base::scenario = scn; }\n\n", n);
    genText(out, "\n");
}

// Section 1 becomes the body of init(), section 2 that of tic() and section 4 that of cond(). The
// last two are declared int and no return statement is added here, so the value has to come from
// the section's code.
void writeBodies(FILE* out, BatchRep& batch)
{
    const char* n = batch.name;
    genText(out, kBodyBanner);
    genf(out, "void %s_BatDef::init(int _phase, MData* _mdata)\n{\n", n);
    // setScenario() has to come before the user code: scen() and ply() read Qx_Base::scenario, and
    // ply() dereferences it.
    genText(out, "  Qx_SREngine& sre = qx_rtc->srEngine();\n  setScenario(qx_rtc->scenario);\n\n");
    writeUserCode(out, batch.getCode1());
    genText(out, "}\n\n");
    genText(out, kBodyBanner);
    genf(out, "int %s_BatDef::tic()\n{\n", n);
    writeUserCode(out, batch.getCode2());
    genText(out, "\n}\n\n");
    genText(out, kBodyBanner);
    genf(out, "int %s_BatDef::cond()\n{\n", n);
    writeUserCode(out, batch.getCode4());
    genText(out, "\n}\n\n");
}

} // namespace

void BatchRep::generate(FILE* out, int pass)
{
    // The table and the factory must leave out the same batches as this test, or createBatch would
    // name a class that was never written.
    if (disabled)
        return;
    switch (pass) {
    case kDefinePass:
        // With several enabled batches the line is repeated, which C++ allows for identical macro
        // definitions. With none enabled the macro stays undefined.
        genText(out, "\n#define _BATCH\n\n");
        break;
    case 0:
        genText(out, getCode0());
        genText(out, "\n\n");
        break;
    case 1:
        writeClass(out, *this);
        break;
    case 3:
        writeBodies(out, *this);
        break;
    default:
        break;
    }
}

void BatchList::generate(FILE* out, int pass)
{
    switch (pass) {
    case kDefinePass:
    case 0:
    case 1:
        // Only passes 45, 0 and 1 restore the chain order. The table, factory and body passes walk
        // the members as they find them, so they rely on one of these having run before.
        orderByChain();
        members.generate(out, pass);
        break;
    case kTablePass:
        genText(out, "\n\n");
        genText(out, kClassBanner);
        genText(out, "BatchTbl batch_tbl[] = {\n");
        for (BaseObj* batch : members)
            if (batch->isEnabled())
                writeListRow(out, 1, batch->id, batch->name);
        genText(out, kListTableEnd);
        break;
    case 2:
        genText(out, kBodyBanner);
        genText(out, "BatchTbl* getBatchTbl() { return batch_tbl; }\n\n");
        writeFactory(out, "Qx_Batch* createBatch(int id)", [&] {
            for (BaseObj* batch : members)
                if (batch->isEnabled()) {
                    // The suffix takes 7 characters and the terminator 1, so a name of kNameSize
                    // characters still fits. A longer one would be cut by snprintf, not overrun
                    // the buffer.
                    char cls[Root::kNameSize + 8];
                    std::snprintf(cls, sizeof cls, "%s_BatDef", batch->name);
                    writeFactoryLine(out, batch->id, cls);
                }
        });
        members.generate(out, pass);
        break;
    case 3:
        members.generate(out, pass);
        break;
    default:
        break;
    }
}
