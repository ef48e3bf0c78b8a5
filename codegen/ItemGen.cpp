#include "codegen/ItemGen.h"

#include "codegen/GenShapes.h"
#include "core/CodeText.h"
#include "core/Str.h"
#include "database/BaseObj.h"
#include "database/GfxObjList.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/TriggerRep.h"

const char* itemClassName(const ItemClass& kind, const char* logic)
{
    return strAdd3(logic, "_", kind.suffix);
}

void writeItemClassHead(FILE* out, const ItemClass& kind, const char* logic)
{
    const char* cls = itemClassName(kind, logic);
    genText(out, kClassBanner);
    genf(out, "class %s : public Qx_%s\n{\n  public:\n", cls, kind.word);
    genf(out, "    %s(int id);\n", cls);
    genf(out, "    ~%s() {}\n\n", cls);
    genText(out, kind.members);
    genf(out, kind.accessors, logic);
}

void writeItemClassEnd(FILE* out, const char* cls, const char* logic, bool padded)
{
    const char* gap = padded ? "  " : " ";
    genText(out, "};\n\n");
    genf(out, "inline %s_Lgk*   %s::logk() { return (%s_Lgk*)logic; }\n", logic, cls, logic);
    genf(out, "inline Scenario* %s::scen() { return (Scenario*)scenario; }\n", cls);
    genf(out, "inline Entity*   %s::ent()%s{ return (Entity*)entity; }\n", cls, gap);
    genf(out, "inline Player*   %s::ply()%s{ return scen()->ply(); }\n\n", cls, gap);
}

void writeItemTableHead(FILE* out, const ItemClass& kind, const char* logic)
{
    genText(out, "\n\n");
    genText(out, kClassBanner);
    genf(out, "%sTbl %s_Lgk::%s[] = {\n", kind.word, logic, kind.table);
}

void writeItemFactory(FILE* out, const ItemClass& kind, const char* logic)
{
    const char* cls = itemClassName(kind, logic);
    genText(out, kBodyBanner);
    genf(out, "Qx_%s* %s_Lgk::create%s(int id)\n{\n", kind.word, logic, kind.word);
    genf(out, "  return new %s(id);\n}\n\n", cls);
    genText(out, kBodyBanner);
    writeSelFuncConstructor(out, cls, strAdd("Qx_", kind.word));
}

void writeDispatcherHead(FILE* out, const char* head, const char* cls)
{
    genText(out, kBodyBanner);
    genf(out, head, cls);
    genText(out, "{\n");
}

void writeDispatcherEnd(FILE* out, const char* result)
{
    genText(out, result);
    genText(out, "}\n\n");
}

bool isPointPass(int code)
{
    return (code >= 5 && code <= 10) || code == 70;
}

void generatePoints(FILE* out, int code, GfxObjList& items)
{
    for (BaseObj* item : items)
        for (int kind : {kEntryPoint, kExitPoint})
            if (PointRep* point = item->getPoint(kind))
                point->generate(out, code);
}

const char* conditionCode(TriggerRep& trigger)
{
    return trigger.condition.text ? trigger.condition.text : trigger.defaultCondition();
}

void writeParamCast(FILE* out, int reactionKind, const char* indent)
{
    if (reactionKind == TriggerRep::kOnEvent)
        genf(out, "%sEvent* _event = (Event*) param;\n", indent);
    else if (reactionKind == TriggerRep::kOnFact)
        genf(out, "%sFact* _fact = (Fact*) param;\n", indent);
}

void writeUserCode(FILE* out, const char* code)
{
    genText(out, expandCodeShortcuts(code));
}
