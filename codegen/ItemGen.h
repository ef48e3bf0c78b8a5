#pragma once

// What the generators of item lists share: the one class of a list's items (its item selected by
// sel_func) or the class per item, their tables and factories, the parts of trigger functions,
// and the hand-over of the point passes to the items' points. Texts returned are pool texts.

#include <cstdio>
#include <functional>
#include <span>

class BaseObj;
class GfxObjList;
class TriggerRep;

// A dispatcher method of a list's class: its head up to and with the opening brace (a format of
// the class name), the item pass that writes its lines and its default return.
struct Dispatcher {
    const char* head;    // "int %s::cond()\n{\n"
    int pass;            // 21
    const char* result;  // "  return false;\n"
};

// The one class of a list's items: "<L>_<suffix>" derived from "Qx_<word>", made by
// "create<word>" and listed in "<word>Tbl <L>_Lgk::<table>[]", with the methods that pick the
// item by sel_func.
struct ItemClass {
    const char* suffix;     // "ActDef"
    const char* word;       // "Action"
    const char* table;      // "action_tbl"
    const char* members;    // after the destructor, up to the accessors
    const char* accessors;  // the accessor declarations, %s the logic's name
    bool padded;            // "ent()  {" rather than "ent() {" in the inline accessors
    int tablePass;          // the list's pass that writes the table
    std::span<const Dispatcher> dispatchers;
    int constructorPass = 0;  // the items' pass that fills the constructor's body; 0 for none
};

// The passes of a list whose items share one class: 1 the class, the table pass its table,
// 2 the factory, the constructor, the dispatchers and the items' pass 2, 3 the items' bodies.
void generateItemClass(FILE* out, int code, const ItemClass& kind, const char* logic, GfxObjList& items);

// "<L>_<suffix>".
const char* itemClassName(const ItemClass& kind, const char* logic);
// Two blank lines, the banner and the table head.
void writeItemTableHead(FILE* out, const ItemClass& kind, const char* logic);
// A table row per item, without the terminator.
void writeItemRows(FILE* out, GfxObjList& items);
// "};" and the inline accessors of a class: "<accessor>()" casting its member to its owner's
// class "<owner>", then scen(), ent() and ply().
void writeClassEnd(FILE* out, const char* cls, const char* owner, const char* accessor, const char* member,
                   bool padded);
// A dispatcher method: the banner and the head up to and with "{" (a format of the class name);
// its end, the default return and "}".
void writeDispatcherHead(FILE* out, const char* head, const char* cls);
void writeDispatcherEnd(FILE* out, const char* result);

// One class per item: "<O>_<prefix>_<scoped name>" derived from "Qx_<word>", listed in
// "<word>Tbl <O>_<owner>::<table>[]" and made by "create<word>" of the owner's class.
struct ObjectClass {
    const char* prefix;  // "Tsk"
    const char* word;    // "Task"
    const char* table;   // "task_tbl"
    const char* owner;   // "Lgk"
    int tablePass;       // the list's pass that writes the table
};

// The passes of a list with one class per item: 1 the classes, the table pass the table, 2 the
// factory and the items' pass 2, 3 the items' bodies. owner is the owner's name ("L").
void generateObjectClasses(FILE* out, int code, const ObjectClass& kind, const char* owner, GfxObjList& items);
// "<O>_<prefix>_<scoped name>".
const char* objectClassName(const ObjectClass& kind, const char* owner, const BaseObj& item);

// The passes in which points write (5 to 8, 10 and 70; none on 9): each item hands them to its
// entry point, then to its exit point.
bool isPointPass(int code);
void generatePoints(FILE* out, int code, GfxObjList& items);

// "<cls>::<function><suffix>": the qualified name of an item's trigger function.
const char* qualifiedFunction(const char* cls, const char* function, const char* suffix);
// The trigger's condition code, or its default when it has none.
const char* conditionCode(TriggerRep& trigger);
// The bodies of a trigger's functions (qualified names), each opening with the preamble (the
// owner's casts): "int <condition>()" runs the condition code, and "int <validation>(void* param)"
// the validation code after the param cast, or accepts all without one.
void writeConditionBody(FILE* out, const char* condition, TriggerRep& trigger, const std::function<void()>& preamble);
void writeValidationBody(FILE* out, const char* validation, TriggerRep& trigger,
                         const std::function<void()>& preamble);
// "<indent>Event* _event = (Event*) param;" for events, the fact cast for facts, else nothing.
void writeParamCast(FILE* out, int reactionKind, const char* indent);
// User code of a function body, after the shortcut expansion.
void writeUserCode(FILE* out, const char* code);
// The banner and the head of "<cls>::init(int _phase, MData* _mdata)", up to and with its
// engine reference.
void writeInitHead(FILE* out, const char* cls);
// A class's methods section, with the short and long forms of its kind qualified by the class,
// and a line end.
void writeMethodsSection(FILE* out, const char* methods, const char* shortForm, const char* longForm,
                         const char* cls);
