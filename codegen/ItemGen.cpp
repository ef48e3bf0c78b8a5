/*
 * Writes the C++ source of item lists to a FILE, one numbered pass per call, so the caller's
 * choice and order of passes decide where each piece lands. generateItemClass covers lists whose
 * items share one class: it opens the class, lets the items add to it and closes it again.
 * generateObjectClasses covers lists where the items write their own classes, and adds only the
 * table and the factory around them. The remaining helpers write fragments, and some of them leave
 * a brace open that the caller must close, so their call order is what keeps the output
 * well-formed.
 */
#include "codegen/ItemGen.h"

#include <string>

#include "codegen/GenShapes.h"
#include "core/CodeText.h"
#include "core/Str.h"
#include "database/Annotation.h"
#include "database/BaseObj.h"
#include "database/GfxObjList.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/TriggerRep.h"

const char* itemClassName(const ItemClass& kind, const char* logic)
{
    return strAdd3(logic, "_", kind.suffix);
}

namespace {

// The class head up to and with the accessor declarations.
void writeItemClassHead(FILE* out, const ItemClass& kind, const char* logic)
{
    const char* cls = itemClassName(kind, logic);
    genText(out, kClassBanner);
    genf(out, "class %s : public Qx_%s\n{\n  public:\n", cls, kind.word);
    genf(out, "    %s(int id);\n", cls);
    genf(out, "    ~%s() {}\n\n", cls);
    genText(out, kind.members);
    // The accessors are a format that takes the logic's name, whereas the members go through
    // genText without arguments. The class stays open here; writeClassEnd closes it.
    genfAny(out, kind.accessors, logic);
}

// The logic's factory of the kind and the class's constructor.
void writeItemFactory(FILE* out, const ItemClass& kind, const char* logic, GfxObjList& items)
{
    const char* cls = itemClassName(kind, logic);
    genText(out, kBodyBanner);
    genf(out, "Qx_%s* %s_Lgk::create%s(int id)\n{\n", kind.word, logic, kind.word);
    genf(out, "  return new %s(id);\n}\n\n", cls);
    genText(out, kBodyBanner);
    // Without a constructor pass the shared sel_func constructor is enough. Otherwise the items
    // write into the constructor's body, so the brace opened below is closed only after their
    // pass.
    if (!kind.constructorPass) {
        writeSelFuncConstructor(out, cls, strAdd("Qx_", kind.word));
        return;
    }
    genf(out, "%s::%s(int id) :\n    Qx_%s(id),\n    sel_func(id)\n{\n", cls, cls, kind.word);
    items.generate(out, kind.constructorPass);
    genText(out, "}\n\n");
}

// The owner's factory of the kind, with a line per item.
void writeObjectFactory(FILE* out, const ObjectClass& kind, const char* owner, GfxObjList& items)
{
    writeFactory(out, poolPrintf("Qx_%s* %s_%s::create%s(int id)", kind.word, owner, kind.owner, kind.word), [&] {
        for (BaseObj* item : items)
            writeFactoryLine(out, item->id, objectClassName(kind, owner, *item));
    });
}

} // namespace

void generateItemClass(FILE* out, int code, const ItemClass& kind, const char* logic, GfxObjList& items)
{
    // The table pass varies by kind and is tested before 2 and 3, so a kind whose tablePass were
    // 1, 2 or 3 would lose one of its passes. A code that matches no branch writes nothing.
    if (code == 1) {
        writeItemClassHead(out, kind, logic);
        // The items write while the class is still open, so what they add in pass 1 becomes part
        // of its body.
        items.generate(out, 1);
        writeClassEnd(out, itemClassName(kind, logic), strAdd(logic, "_Lgk"), "logk", "logic", kind.padded);
    } else if (code == kind.tablePass) {
        writeItemTableHead(out, kind, logic);
        writeItemRows(out, items);
        genText(out, kItemTableEnd);
    } else if (code == 2) {
        writeItemFactory(out, kind, logic, items);
        const char* cls = itemClassName(kind, logic);
        // Each dispatcher runs over the whole list with its own pass number, so the items' lines
        // for one method stay together between its head and its end.
        for (const Dispatcher& dispatcher : kind.dispatchers) {
            writeDispatcherHead(out, dispatcher.head, cls);
            items.generate(out, dispatcher.pass);
            writeDispatcherEnd(out, dispatcher.result);
        }
        items.generate(out, 2);
    } else if (code == 3) {
        items.generate(out, 3);
    }
}

void writeItemRows(FILE* out, GfxObjList& items)
{
    // Rows are written without the closing terminator, so each caller has to follow with
    // kItemTableEnd.
    items.forEachAhead([&](BaseObj* item) { writeItemRow(out, item->id, item->name, item->folder); });
}

void writeClassEnd(FILE* out, const char* cls, const char* owner, const char* accessor, const char* member,
                   bool padded)
{
    const char* gap = padded ? "  " : " ";
    genText(out, "};\n\n");
    genf(out, "inline %s*   %s::%s() { return (%s*)%s; }\n", owner, cls, accessor, owner, member);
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

void writeDispatcherHead(FILE* out, const char* head, const char* cls)
{
    genText(out, kBodyBanner);
    // The head is itself a format: "int %s::cond()\n{\n" with the class L_ActDef gives "int
    // L_ActDef::cond()" and an open brace, which writeDispatcherEnd closes.
    genfAny(out, head, cls);
}

void writeDispatcherEnd(FILE* out, const char* result)
{
    genText(out, result);
    genText(out, "}\n\n");
}

void generateObjectClasses(FILE* out, int code, const ObjectClass& kind, const char* owner, GfxObjList& items)
{
    if (code == 1) {
        genText(out, "\n\n");
        // No class head or end is written around this pass, unlike in generateItemClass: each item
        // has to write its complete class.
        items.generate(out, 1);
    } else if (code == kind.tablePass) {
        genText(out, "\n\n");
        genText(out, kClassBanner);
        genf(out, "%sTbl %s_%s::%s[] = {\n", kind.word, owner, kind.owner, kind.table);
        writeItemRows(out, items);
        genText(out, kItemTableEnd);
    } else if (code == 2) {
        writeObjectFactory(out, kind, owner, items);
        items.generate(out, 2);
    } else if (code == 3) {
        items.generate(out, 3);
    }
}

const char* objectClassName(const ObjectClass& kind, const char* owner, const BaseObj& item)
{
    // The prefix goes between two underscores: owner "K" and prefix "Ctx" give "K_Ctx_" before the
    // scoped name. The std::string is local, so only the joined text may leave the function.
    const std::string infix = std::string("_") + kind.prefix + "_";
    return strAdd3(owner, infix.c_str(), strScopedName(item.folder, item.name));
}


namespace {

// Asks the memory for the parts of a point that its passes read: its head, its owners, its
// trigger's kinds and validation, its disabled flag and its owner item.
void prefetchPoint(const PointRep& point)
{
    // Only addresses are formed here and no field is read. A prefetch is a hint, so dropping one
    // changes the speed but not the output.
    __builtin_prefetch(&point);
    __builtin_prefetch(&point.ownerLogic);
    __builtin_prefetch(&point.reactionKind);
    __builtin_prefetch(&point.validation);
    __builtin_prefetch(&point.disabled);
}

} // namespace

bool isPointPass(int code)
{
    // The gap at 9 is deliberate in the test: two ranges of codes would otherwise look like one
    // from 5 to 10.
    return (code >= 5 && code <= 8) || code == 10 || code == 70;
}

void generatePoints(FILE* out, int code, GfxObjList& items)
{
    // The points of the item two places ahead, whose head is in the cache by then, are asked
    // of the memory in turn.
    constexpr int kPointsAhead = 2;
    constexpr int kKinds[] = {kEntryPoint, kExitPoint};
    const int count = items.nbElem();
    int at = 0;  // the item's place in the list
    items.forEachAhead([&](BaseObj* item) {
        // The counter advances for each item, even when nothing is prefetched, and matches the
        // list index only while the items are visited in list order. With 5 items, item 0
        // prefetches for item 2, item 2 for item 4, and items 3 and 4 for none, since 5 and 6 fail
        // the bound.
        if (const int ahead = at++ + kPointsAhead; ahead < count)
            for (int kind : kKinds)
                if (const PointRep* point = items[ahead]->getPoint(kind))
                    prefetchPoint(*point);
        // An item may lack either point, in which case that kind is skipped. The order of kKinds
        // is the order of the output.
        for (int kind : kKinds)
            if (PointRep* point = item->getPoint(kind))
                point->generate(out, code);
    });
}

const char* qualifiedFunction(const char* cls, const char* function, const char* suffix)
{
    return strAdd3(cls, "::", strAdd(function, suffix));
}

const char* conditionCode(TriggerRep& trigger)
{
    // Only a null text selects the default; a text that is present but empty is used as it stands.
    return trigger.condition.text ? trigger.condition.text : trigger.defaultCondition();
}

void writeConditionBody(FILE* out, const char* condition, TriggerRep& trigger, const std::function<void()>& preamble)
{
    genText(out, kBodyBanner);
    genf(out, "int %s()\n{\n", condition);
    // The preamble comes first so that what it declares is visible to the user code. It is called
    // unconditionally, and an empty std::function would throw here.
    preamble();
    writeUserCode(out, conditionCode(trigger));
    genText(out, "}\n\n");
}

void writeValidationBody(FILE* out, const char* validation, TriggerRep& trigger,
                         const std::function<void()>& preamble)
{
    genText(out, kBodyBanner);
    genf(out, "int %s(void* param)\n{\n", validation);
    // Without validation code neither the preamble nor the param cast is written, as the single
    // return needs none of their variables.
    if (!trigger.validation.text) {
        genText(out, "  return true;");
    } else {
        preamble();
        writeParamCast(out, trigger.reactionKind, "  ");
        writeUserCode(out, trigger.validation.text);
    }
    // The leading line end is needed by the branch without code, whose return statement has none
    // of its own.
    genText(out, "\n}\n\n");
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
    // The pieces are views written by length, so they need no terminating null. The local keeps
    // the expansion in place until both are out, the text before its line end.
    const ExpandedCode expanded = expandedCode(code);
    for (std::string_view piece : {expanded.text, expanded.lineEnd})
        if (!piece.empty())
            genWrite(out, piece.data(), piece.size());
}

void writeInitHead(FILE* out, const char* cls)
{
    genText(out, kBodyBanner);
    genf(out, "void %s::init(int _phase, MData* _mdata)\n{\n", cls);
    // The body stays open after the engine reference: the caller adds its code, which can use sre,
    // and then the closing brace.
    genText(out, "  Qx_SREngine& sre = qx_rtc->srEngine();\n\n");
}

void writeMethodsSection(FILE* out, const char* methods, const char* shortForm, const char* longForm,
                         const char* cls)
{
    // The names are qualified first and the result then goes through the shortcut expansion of
    // writeUserCode.
    writeUserCode(out, qualifyMethods(methods, shortForm, longForm, cls));
    genText(out, "\n");
}
