#pragma once

// What a logic and a knowledge share in the generated source: the database's table and factory
// of them, and the passes of each, around the point class "<D>_PntDef" whose methods pick the
// point by sel_func.

#include <cstdio>
#include <functional>
#include <memory>

class BaseObj;
class CInterface;
class GfxObjList;

// A kind of definition: its class "<D>_<suffix>" derived from "Qx_<word>", listed in
// "<word>Tbl <table>[]", and reached from its points through "<accessor>()" on their member.
struct DefinitionKind {
    const char* suffix;    // "Lgk"
    const char* word;      // "Logic"
    const char* table;     // "logic_tbl"
    const char* accessor;  // "logk"
    const char* member;    // "logic"
    const char* accept;    // the point class's accept() declaration
};

// The point class of a logic or a knowledge: "<D>_PntDef", or "<D>_LgkPntDef" and
// "<D>_KnwPntDef" when another class has that name (the entities' and packets' point classes,
// or for a knowledge the point class of a logic of the same identifier).
const char* pointClassName(const BaseObj& definition, bool knowledge);

// The list's passes: 0, 1 and 3 are its members'; 2 the table, the members' pass 2 and the
// factory of the enabled members.
void generateDefinitionList(FILE* out, int pass, const DefinitionKind& kind, GfxObjList& members);

// The definition's parameter set, built from its declarations section; a model item defines its
// own class and hands itself as definer, which saves looking it up by name.
std::unique_ptr<CInterface> parameterSet(BaseObj& definition, BaseObj* definer = nullptr);
// The bodies of setDefault(), setUserData() and update() from the definition's parameters.
void writeParameterMethods(FILE* out, BaseObj& definition, BaseObj* definer = nullptr);

// How a definition hands the passes to its items, and writes its own class.
struct DefinitionParts {
    std::function<void(FILE* out, int code)> items;  // 1 to 3, or a point pass (5 to 10 and 70)
    std::function<void(FILE* out)> tables;            // the items' tables
    std::function<void(FILE* out)> declaration;       // of its own class, in pass 1
    std::function<void(FILE* out)> methods;           // of its own class, in pass 3
};

// The passes of one definition: nothing while disabled; 0 its includes, 1 its class, the point
// class and its items' classes, 2 the point table, the items' tables, the point factory and
// dispatchers, 3 the bodies.
void generateDefinition(FILE* out, int pass, BaseObj& definition, const DefinitionKind& kind,
                        const DefinitionParts& parts);
