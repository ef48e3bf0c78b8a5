// The generator of the behaviours attached to entities: their points' rows and cases, their
// line of the entity's setUserData() block and the component accessors of the root classes.

#include <memory>
#include <optional>
#include <vector>

#include "codegen/BehaviourGen.h"
#include "codegen/BehaviourIndex.h"
#include "codegen/GenShapes.h"
#include "codegen/ItemGen.h"
#include "core/CodeText.h"
#include "core/Str.h"
#include "database/CInterface.h"
#include "database/Database.h"
#include "database/UsrInterface.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/PointRep.h"
#include "model/entities/EntRep.h"

namespace {

constexpr int kComponent = 18;
constexpr int kDataModel = 40;
constexpr int kSimulink = 105;
constexpr int kGlStudio = 106;

// The setUserData() line of a behaviour's kind (a "%s" for the definition's name) and the
// prefix its parameter code uses.
struct FindLine {
    const char* line;
    const char* prefix;
};

// The variable assigned in the line and the prefix belong together: parameter code written with
// "logic->" works on the logic found just before. A null line tells the caller that this behaviour
// has nothing to write.
FindLine findLineOf(const BhvRep& behaviour)
{
    if (behaviour.isKindOf(BaseBhv::kLogicKind))
        return {"     logic = (Qx_Logic*) entity->find(TT_Logic, \"%s\");\n", "logic->"};
    if (behaviour.isKindOf(BaseBhv::kKnowledgeKind))
        return {"     know = (Qx_Knowledge*) entity->find(TT_Knowledge, \"%s\");\n", "know->"};
    // A model's line depends on its definition's type, so a missing definition has to be turned
    // away before the switch reads it.
    if (!behaviour.isKindOf(BaseBhv::kModelKind) || !behaviour.definition)
        return {nullptr, nullptr};
    switch (behaviour.definition->type) {
    case kDataModel: return {"     dmodl = (Qx_DataModel*) entity->find(TT_DataModel, \"%s\");\n", "dmodl->"};
    case kComponent: return {"     compt = (Qx_Component*) entity->find(TT_Component, \"%s\");\n", "compt->"};
    case kSimulink: return {"     simlk = (Qx_Component*) entity->find(TT_Simulink, \"%s\");\n", "simlk->"};
    case kGlStudio: return {"     glscp = (Qx_Component*) entity->find(TT_GlStudio, \"%s\");\n", "glscp->"};
    default: return {nullptr, nullptr};
    }
}

// The accessor of a model's definition in the Entity or Player class, by its type: the class
// prefix and the finder; null for another type.
struct Accessor {
    const char* classPrefix;
    const char* finder;
};

// An empty prefix and a null one differ: "" means the class carries the definition's name alone,
// null means the type has no accessor.
Accessor accessorOf(int definitionType)
{
    switch (definitionType) {
    case kComponent: return {"", "getComponent"};
    case kSimulink: return {"s_", "getComponent"};
    case kGlStudio: return {"g_", "getComponent"};
    case kDataModel: return {"", "findDataModel"};
    default: return {nullptr, nullptr};
    }
}

// Writes one inline finder per definition, however many behaviours use it. A definition "radar" of
// type 105 gives class s_radar and a function findRadar() that returns getComponent("radar") cast
// to s_radar*.
void writeAccessor(FILE* out, BhvRep& behaviour)
{
    const BaseObj* definition = behaviour.definition;
    if (!behaviour.isKindOf(BaseBhv::kModelKind) || !definition || behaviour.isDisabled())
        return;
    const Accessor accessor = accessorOf(definition->type);
    Database& db = database();
    // Two entities may use the same definition, and a second accessor of the same name would not
    // compile in one class. The name is recorded below only once the line is written.
    if (!accessor.classPrefix || db.hasGenName(definition->name))
        return;
    // A component's or data model's class is its name; the others' a prefix and their name.
    const char* cls = *accessor.classPrefix ? strAdd(accessor.classPrefix, definition->name) : strToIdent(definition->name);
    genf(out, "     inline %s* find%s()  { return (%s*) %s(\"%s\"); }\n", cls, strUpFirst(strToIdentChars(definition->name)), cls,
         accessor.finder, cLiteral(definition->name));
    db.addGenName(definition->name);
}

} // namespace

void writeUserCodeBlocks(FILE* out, BaseObj* definition, int kind, const char* blockEnd)
{
    // The short form stands for the default preamble and blocks that test the behaviour's id as
    // well as the entity's.
    writeUserCodeBlocks(out, definition, kind, UserCodeShape{nullptr, true, blockEnd});
}

void writeUserCodeBlocks(FILE* out, BaseObj* definition, int kind, const UserCodeShape& shape)
{
    // Declared outside the if because users refers to a vector inside the index; a temporary index
    // would be gone before the loop. It is built only when no BehaviourIndex::Scope is active, at
    // the cost of a full scan for this one call.
    std::optional<BehaviourIndex> ownIndex;
    const BehaviourIndex* index = BehaviourIndex::current();
    if (!index)
        index = &ownIndex.emplace(database());
    const std::vector<BaseBhv*>& users = index->users(definition, kind);
    if (users.empty())
        return;
    if (shape.preamble)
        genText(out, shape.preamble);
    else
        writeUserCodePreamble(out);
    for (BaseBhv* behaviour : users) {
        const char* callback = behaviour->code[BaseCode::kCallback].text;
        // A behaviour without a callback gets no block, but it still counts as a user, so the
        // preamble may stand alone.
        if (!callback)
            continue;
        // A behaviour not tied to an entity is tested against id 0.
        const int entityId = behaviour->entity ? behaviour->entity->id : 0;
        // Entity 7 with behaviour 3 gives "if (_id == 7 && _bid == 3) {". Without the second test,
        // two behaviours of one entity write two blocks with the same condition. The brace opened
        // here is closed by shape.blockEnd, which has to contain it.
        if (shape.byBehaviour)
            genf(out, "  if (_id == %d && _bid == %d) {\n", entityId, behaviour->id);
        else
            genf(out, "  if (_id == %d) {\n", entityId);
        writeUserCode(out, callback);
        genText(out, shape.blockEnd);
    }
}

// The entry and exit points take part in every pass, before and apart from the behaviour's own
// share in passes 59, 81 and 82.
void BhvRep::generate(FILE* out, int pass)
{
    for (int kind : {kEntryPoint, kExitPoint})
        if (PointRep* point = getPoint(kind))
            point->generate(out, pass);
    if (pass == 59) {
        const FindLine find = findLineOf(*this);
        if (!find.line || !definition)
            return;
        // The find line has to precede the user interface's code, which goes through the pointer
        // this line assigns. The format comes from findLineOf and holds exactly one %s, for the
        // definition's name.
        genfAny(out, find.line, cLiteral(definition->name));
        if (userInterface)
            userInterface->generate(out, 59, this, find.prefix);
    } else if (pass == 81 || pass == 82) {
        writeAccessor(out, *this);
    }
}

void UsrInterface::generate(FILE* out, int pass, Root* owner, const char* prefix)
{
    if (pass != 59)
        return;
    // The sets are written from last to first, so the code of the last set runs first in the
    // generated function.
    for (int i = sets.nbElem() - 1; i >= 0; --i)
        sets[i]->generate(out, pass, owner, prefix);
}
