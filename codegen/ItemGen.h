#pragma once

// What the generators of a logic's item lists share: the one class of a list's items (its item
// selected by sel_func), its table and factory, the parts of trigger functions, and the hand-over
// of the point passes to the items' points. Texts returned are pool texts.

#include <cstdio>

class GfxObjList;
class TriggerRep;

// The one class of a list's items: "<L>_<suffix>" derived from "Qx_<word>", made by
// "create<word>" and listed in "<word>Tbl <L>_Lgk::<table>[]".
struct ItemClass {
    const char* suffix;     // "ActDef"
    const char* word;       // "Action"
    const char* table;      // "action_tbl"
    const char* members;    // after the destructor, up to the accessors
    const char* accessors;  // the accessor declarations, %s the logic's name
    bool padded;            // "ent()  {" rather than "ent() {" in the inline accessors
};

// "<L>_<suffix>".
const char* itemClassName(const ItemClass& kind, const char* logic);
// The class head up to and with the accessor declarations.
void writeItemClassHead(FILE* out, const ItemClass& kind, const char* logic);
// "};" and the inline accessors logk(), scen(), ent() and ply() of a class of the logic.
void writeItemClassEnd(FILE* out, const char* cls, const char* logic, bool padded);
// Two blank lines, the banner and the table head.
void writeItemTableHead(FILE* out, const ItemClass& kind, const char* logic);
// The logic's factory of the kind and the class's constructor.
void writeItemFactory(FILE* out, const ItemClass& kind, const char* logic);
// A dispatcher method: the banner, the head (a format of the class name) and "{"; its end, the
// default return and "}".
void writeDispatcherHead(FILE* out, const char* head, const char* cls);
void writeDispatcherEnd(FILE* out, const char* result);

// The point passes (5 to 10 and 70): each item hands them to its entry point, then to its exit
// point.
bool isPointPass(int code);
void generatePoints(FILE* out, int code, GfxObjList& items);

// The trigger's condition code, or its default when it has none.
const char* conditionCode(TriggerRep& trigger);
// "<indent>Event* _event = (Event*) param;" for events, the fact cast for facts, else nothing.
void writeParamCast(FILE* out, int reactionKind, const char* indent);
// User code of a function body, after the shortcut expansion.
void writeUserCode(FILE* out, const char* code);
