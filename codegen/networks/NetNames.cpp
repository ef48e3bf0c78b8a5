/*
 * Holds the text pieces that the CIGI and DIS writers share, and the check that keeps unusable
 * names out of the generated C++.
 */
#include "codegen/networks/NetNames.h"

#include "core/CodeText.h"
#include "database/Annotation.h"
#include "database/BaseObj.h"
#include "hla/federation/SomEntry.h"

// Stops at the first bad name, so the user sees one at a time. Disabled items may have any name,
// as no class is written for them.
const char* badClassName(GfxObjList& items, const char* kind)
{
    for (BaseObj* item : items)
        if (item->isEnabled() && !isCodeName(item->name, false))
            return poolPrintf("%s <%s>: its name must be a C++ identifier\n(letters, digits and '_')", kind, item->name);
    return nullptr;
}

void writeClassHead(FILE* out, const char* cls, const char* base, const char* extraInit)
{
    // For Pdu_Fire on Qx_Pdu the default constructor reads Pdu_Fire() : Qx_Pdu(0) { init(INIT,
    // NULL); }. A non-empty extraInit must bring its own leading comma.
    genf(out,
         "class %s : public %s\n{\n  public:\n\n    %s() : %s(0)%s { init(INIT, NULL); } \n"
         "    %s(int id) : %s(id) {}  \n    ~%s() { init(CLEAN, NULL); }  \n\n",
         cls, base, cls, base, extraInit, cls, base, cls);
}

void writeDeclarations(FILE* out, const char* declarations)
{
    genText(out, declarations);
    genText(out, "\n\n");
}

void writeNetAccessors(FILE* out, const char* cls)
{
    genf(out,
         "inline Net* %s::net() { return (Net*)Qx_Base::network; } \n"
         "inline Entity* %s::ent() { return (Entity*)entity; } \n"
         "inline Scenario* %s::scen() { return (Scenario*)qx_rtc->scenario; } \n",
         cls, cls, cls);
}

void writeInitBody(FILE* out, const char* cls, const char* callback)
{
    genf(out, "\n//**********************************\nvoid %s::init(int _phase, MData* _mdata)\n{\n", cls);
    // Declared ahead of the callback so that the user's code can use sre.
    genText(out, "  Qx_SREngine& sre = qx_rtc->srEngine();\n\n");
    genText(out, expandCodeShortcuts(callback));
    genText(out, "}\n");
}
