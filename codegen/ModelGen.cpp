// The generator of the models: the class of every component and data model with its bodies and
// its per-entity setUserCode(), the class "<M>_Mdl" of each model with the tables and factories
// of its items, and the database's model table with the global factories.

#include <initializer_list>
#include <memory>
#include <ostream>

#include "codegen/BehaviourGen.h"
#include "codegen/DefinitionGen.h"
#include "codegen/GenShapes.h"
#include "codegen/ItemGen.h"
#include "core/CodeText.h"
#include "core/Str.h"
#include "database/CInterface.h"
#include "database/Database.h"
#include "model/entities/CompRep.h"
#include "model/entities/DModList.h"
#include "model/entities/MFilRep.h"
#include "model/entities/SFilRep.h"
#include "model/entities/GlStRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"

namespace {

// The pass numbers beyond 0 to 3 request special parts through the same generate() calls. This one
// makes generateItem write a local item's bodies without the setUserCode() that pass 3 puts before
// them.
constexpr int kSkeletonBodies = 76;
// The table passes are not asked for from outside a model: ModelRep::generate sends them to its
// lists at the start of its own pass 2, so that the tables stand before the factories.
constexpr int kComponentTable = 33;
constexpr int kDataModelTable = 34;
constexpr int kSimulinkTable = 96;
constexpr int kGlStudioTable = 97;
// Sent to the M-file items alone, between the opening and the closing of class CMatLab in pass 1
// of ModelList::generate.
constexpr int kCMatLabMembers = 36;
// The interface source's MATLAB includes, the code source's MATLAB glue, and the lines of
// globalInit at its start and at its exit.
constexpr int kMatlabIncludes = 39;
constexpr int kMatlabExterns = 56;
constexpr int kMatlabInit = 94;
constexpr int kMatlabExit = 95;

// Expanded user code; in the bodies of a skeleton source the accessors become the members.
void writeBody(FILE* out, const char* code, int pass)
{
    // Outside the skeleton pass the accessors stay as written, because the generated component
    // class declares scen() and ent() itself.
    if (pass != kSkeletonBodies) {
        writeUserCode(out, code);
        return;
    }
    // The shortcuts are expanded first, so that an accessor which an expansion brings in is
    // replaced as well. For example "ent()->getId()" leaves here as "entity->getId()".
    const char* text = expandCodeShortcuts(code);
    genText(out, strReplace("scen()->", "scenario->", strReplace("ent()->", "entity->", text)));
}

bool optimizeModels()
{
    return database().options.mdlOptimize != 0;
}

// An item that gets a table row: enabled and, when the models are optimised, marked as used by
// an entity.
bool isCounted(const DModRep& item)
{
    // With optimisation off the mark is ignored. With it on, an enabled item without a mark loses
    // its table row and its factory line, but generateItem does not look at the mark and still
    // writes its class.
    return !item.disabled && (!optimizeModels() || item.mark);
}

// The item's class: its name as an identifier.
const char* classOf(const DModRep& item)
{
    return identName(item.name);
}

// Null means that the item derives straight from the runtime. The callers use it twice: to choose
// the base class in the class head, and to decide whether a call to the base's method is written
// at all.
const char* baseName(const DModRep& item)
{
    return item.parentName[0] ? identName(item.parentName) : nullptr;
}

// The model's name as it starts its class "<model>_Mdl".
const char* modelIdent(const char* name)
{
    // The class name, its forward declaration, its member definitions and its factory lines must
    // agree letter for letter, so all of them take the model's name through this function.
    return identStemName(name);
}

// An item without an owner model is treated like one whose model has an empty name, which keeps
// the null pointer from being followed.
const char* ownerModelName(const DModRep& item)
{
    return modelIdent(item.ownerModel ? item.ownerModel->name : "");
}

// A member of a model's item list, which holds model items only.
DModRep* itemOf(BaseObj* object)
{
    // The cast is unchecked, so a list handed to generateList must not hold an object of another
    // family.
    return static_cast<DModRep*>(object);
}

// The item's inlines, its qualifiers turned into its class, then its parameter code 58.
void writeInlines(FILE* out, DModRep& item, std::initializer_list<const char*> forms, const CInterface& set)
{
    writeUserCode(out, qualifyAll(item.getCode4(), forms, classOf(item)));
    // Both callers pass the set that has already written part 57 inside the class. The class is
    // closed by now, so this part lands outside it, after the item's own inlines.
    set.generate(out, 58, &item, nullptr);
    genText(out, "\n");
}

// The head is written in two stretches: the class itself with the user's declarations last, then
// the inline accessors and the item's inlines, which need the complete class. The bodies of init,
// react and tic follow in pass 3 from writeBodies.
void writeComponentHead(FILE* out, CompRep& item)
{
    const char* n = classOf(item);
    const char* base = baseName(item);
    genText(out, "\n\n");
    genText(out, kClassBanner);
    genf(out, "class %s : public %s\n", n, base ? base : "Qx_Component");
    genText(out, "{\n  public:\n\n");
    // The default constructor has no id of its own to hand to its base.
    genf(out, "    %s() : %s(0) { init(INIT, NULL); }\n", n, base ? base : "Qx_Component");
    // Constructor and destructor drive the generated init() with INIT and CLEAN. The data model
    // classes get neither of the two from writeDataModelHead, so nothing in their head starts
    // init().
    genf(out, "    %s(int id) : %s(id) { init(INIT, NULL); }\n", n, base ? base : "Qx_Component");
    genf(out, "    ~%s() { init(CLEAN, NULL);}\n\n", n);
    genText(out, "    void init(int, MData*);\n"
                 "    void setDefault();\n"
                 "    void setUserCode();\n"
                 "    void setUserData(UsrInterface*);\n"
                 "    void update(char* =0);\n"
                 "    int  react(int, MData*);\n"
                 "    int  tic();\n\n");
    genText(out, "  public: \n");
    // The return type is the owner's own class, so the item's code reaches the members of its
    // model without a cast.
    genf(out, "\t %s_Mdl*    model();\n", ownerModelName(item));
    genText(out, "\t Scenario*  scen();\n\t Entity*    ent();\n\t Player*    ply();\n\n");
    genText(out, "  public: // Interface Generated\n");
    // One parameter set is kept for the whole head: it writes the declarations here and the inline
    // part after the class, so both describe the same parameters.
    std::unique_ptr<CInterface> set = parameterSet(item, &item);
    set->generate(out, 57, &item, nullptr);
    genText(out, "\n\n  public:\n\n");
    // The user's declarations come last and under "public:", unless they open a section of their
    // own.
    genText(out, item.getCode3());
    genText(out, "\n};\n\n");
    const char* m = ownerModelName(item);
    // The model's class is merely forward declared at this point, because ModelList::generate
    // writes the items before the model classes in pass 1. A cast between pointers compiles with
    // that; a call of one of its members would not.
    genf(out, "inline %s_Mdl*   %s::model() { return (%s_Mdl*)Qx_Base::model; }\n", m, n, m);
    genf(out, "inline Scenario* %s::scen() { return (Scenario*)Qx_Base::scenario; }\n", n);
    genf(out, "inline Entity*   %s::ent() { return (Entity*)Qx_Base::entity; }\n", n);
    writeInlines(out, item, {"Cpt", "Component"}, *set);
}

// Compared with a component, a data model has no constructor with an id, no tic() and no accessors
// to model, scenario, entity or player. Code that is shared between both kinds must not count on
// them.
void writeDataModelHead(FILE* out, DModRep& item)
{
    const char* base = baseName(item);
    genText(out, "\n\n");
    genText(out, kClassBanner);
    genf(out, "class %s : public %s\n", classOf(item), base ? base : "Qx_DataModel");
    genText(out, "{\n  public:\n\n");
    genText(out, "     void init(int, MData*);\n"
                 "     void setDefault();\n"
                 "     void setUserCode();\n"
                 "     void setUserData(UsrInterface*);\n"
                 "     void update(char* =0);\n"
                 "     int  react(int, MData*);\n\n");
    // Here the user's declarations stand before the generated interface part, whereas
    // writeComponentHead puts them after it.
    genText(out, item.getCode3());
    genText(out, "\n  public: // Interface Generated\n");
    std::unique_ptr<CInterface> set = parameterSet(item, &item);
    set->generate(out, 57, &item, nullptr);
    genText(out, "\n};\n\n");
    writeInlines(out, item, {"DataModel", "Dml"}, *set);
}

// cls: the item's class; base: its base's, null without one.
void writeReact(FILE* out, DModRep& item, const char* cls, const char* base)
{
    // The generated rval starts at 0, takes the base's result if there is a base, may be changed
    // by the item's code and is returned at the end. The item's code can therefore read what the
    // base decided.
    genf(out, "int %s::react(int _type, MData* _mdata)\n{\n   int rval = 0;\n", cls);
    if (base)
        genf(out, "   rval = %s::react(_type, _mdata);\n\n", base);
    // The default is taken for a null text alone; a reaction that is stored but empty stays empty.
    writeUserCode(out, item.reactCode.text ? item.reactCode.text : item.defaultReaction());
    // This line comes after the user's code, so it overrides rval: an item that accepts events or
    // packets returns 1 even if its base and its own code left 0. Code that returns by itself gets
    // past it.
    if (item.acceptEvents || item.acceptPackets)
        genText(out, "   rval = 1;\n");
    genText(out, "   return rval;\n}\n\n");
}

void writeTic(FILE* out, CompRep& item, int pass, const char* cls, const char* base)
{
    genText(out, kItemBodyBanner);
    genf(out, "int %s::tic()\n{\n", cls);
    // callParent decides where the base's tic() is called. With a value other than kBefore and
    // kAfter, the base's tic() is not called at all, even if there is a base.
    if (base && item.callParent == CompRep::kBefore)
        genf(out, "   %s::tic();\n\n", base);
    writeBody(out, item.runCode.text ? item.runCode.text : item.defaultRun(), pass);
    // The call follows the user's code in the same function, so a return inside that code skips
    // the base's tic().
    if (base && item.callParent == CompRep::kAfter)
        genf(out, "   %s::tic();\n\n", base);
    // A body that runs to its end returns AGAIN; code that wants another result has to return it
    // itself.
    genText(out, "\n  return AGAIN;\n}\n\n");
}

// init, the methods section, react, a component's tic and the parameter methods.
void writeBodies(FILE* out, DModRep& item, CompRep* component, int pass)
{
    // The class name and the base are fetched once and handed on, so that all bodies of an item
    // carry the same names.
    const char* cls = classOf(item);
    const char* base = baseName(item);
    genText(out, kItemBodyBanner);
    genf(out, "void %s::init(int _phase, MData* _mdata)\n{\n", cls);
    genText(out, "  Qx_SREngine& sre = qx_rtc->srEngine();\n\n");
    // The base's init() runs before the item's code, in CLEAN as well as in INIT, since the phase
    // is passed on unchanged.
    if (base)
        genf(out, "  %s::init(_phase, _mdata);\n\n", base);
    writeBody(out, item.getCode1(), pass);
    genText(out, "}\n\n");
    genText(out, kItemBodyBanner);
    // The user writes methods with a general qualifier, which is turned into the class name here:
    // in a component Pump, "Cpt::fill()" becomes "Pump::fill()". Data models accept four forms,
    // components two, so a new form has to be added to the matching list.
    const char* methods = component ? qualifyAll(item.getCode2(), {"Cpt", "Component"}, cls)
                                    : qualifyAll(item.getCode2(), {"Obj", "Object", "DataModel", "Dml"}, cls);
    writeBody(out, methods, pass);
    genText(out, "\n\n");
    genText(out, kItemBodyBanner);
    writeReact(out, item, cls, base);
    if (component)
        writeTic(out, *component, pass, cls, base);
    writeParameterMethods(out, item, &item);
}

// The item passes shared by both kinds; a component adds its pass 2.
void generateItem(FILE* out, int pass, DModRep& item, CompRep* component)
{
    // A null component stands for a data model. The Read-Only test applies to data models alone; a
    // Read-Only component goes on to the next test.
    if (item.disabled || (!component && item.libType == DModRep::kReadOnly))
        return;
    // An item that is not local has its class elsewhere, so no head and no bodies are written.
    // What remains is the per-entity part: genUserCode acts on pass 3 alone, so in pass 1 such an
    // item adds nothing and in pass 3 just its setUserCode().
    if (item.libType != DModRep::kLocal) {
        item.genUserCode(out, pass);
        return;
    }
    switch (pass) {
    case 0:
        genText(out, item.getCode0());
        genText(out, "\n\n");
        break;
    case 1:
        if (component)
            writeComponentHead(out, *component);
        else
            writeDataModelHead(out, item);
        break;
    case 2:
        // ply() calls a member of the scenario and so needs the complete Scenario class, unlike
        // the casts in the inline accessors. That is why it waits for pass 2. Data models have no
        // ply() and write nothing here.
        if (component)
            genf(out, "Player* %s::ply() { return (Player*)scen()->ply(); }\n\n", classOf(item));
        break;
    case 3:
        // A local item gets setUserCode() here too, followed by the bodies that the class head
        // declared.
        item.genUserCode(out, pass);
        writeBodies(out, item, component, pass);
        break;
    case kSkeletonBodies: writeBodies(out, item, component, pass); break;
    default: break;
    }
}

// The generated ids are replaced by those of the source if the object is a copy. An entity with id
// 12 and copied 5 runs with _id 5, so it takes the blocks written for entity 5; the behaviour's
// _bid is handled alike. Without an entity or behaviour the function returns at once.
const UserCodeShape kComponentUserCode = {"  if (!entity || !bhv) return; \n"
                                          "  int _id = entity->getId(); \n"
                                          "  int _bid = bhv->getId(); \n"
                                          "  if (entity->copied) _id = entity->copied; \n"
                                          "  if (bhv->copied) _bid = bhv->copied; \n",
                                          true, "    }\n"};
// A data model's code depends on the entity alone, so neither the guard nor the ids mention a
// behaviour.
const UserCodeShape kDataModelUserCode = {"  if (!entity) return;\n"
                                          "  int _id = entity->getId(); \n"
                                          "  if (entity->copied) _id = entity->copied; \n",
                                          false, "  }\n"};

void writeSetUserCode(FILE* out, DModRep& item, int kind, const UserCodeShape& shape)
{
    genText(out, kBodyBanner);
    genf(out, "void %s::setUserCode()\n{\n", classOf(item));
    // The shape's opening lines must declare the ids that the blocks compare, so a change of those
    // names has to be made in both places.
    writeUserCodeBlocks(out, &item, kind, shape);
    genText(out, "}\n\n");
}

// The item table of a list and its factory of the instantiable items.
struct ListKind {
    const char* tableHead;    // "ComponentTbl %s_Mdl::component_tbl[] = {\n"
    const char* factoryType;  // "Qx_Component"
    const char* factory;      // "createComponent"
    // Null for components, whose lines come from writeFactoryLine. The data model classes declare
    // no constructor that takes an id, so their line creates the object without one.
    const char* makeLine;     // "  if (id == %d) return new %s(%d);\n"
    // Chooses the table pass that the list answers to, and the rules of isListed and
    // isForwardDeclared.
    bool component;
};

const ListKind kComponents = {"ComponentTbl %s_Mdl::component_tbl[] = {\n",
                              "Qx_Component", "createComponent", nullptr, true};
const ListKind kDataModels = {"DataModelTbl %s_Mdl::datamodel_tbl[] = {\n",
                              "Qx_DataModel", "createDataModel", "  if (id == %d) return new %s();\n",
                              false};

// Counted, and for a data model not Read-Only.
bool isListed(const DModRep& item, const ListKind& kind)
{
    // The table and the factory share this test, so an item that the factory can create has a row
    // in the table too.
    return isCounted(item) && (kind.component || item.libType != DModRep::kReadOnly);
}

bool isForwardDeclared(const DModRep& item, const ListKind& kind)
{
    // A component is declared even if the optimisation drops it from the table, and even if it is
    // not local, as long as it is not external. A data model must be counted and local.
    if (kind.component)
        return !item.disabled && item.libType != DModRep::kExternal;
    return isCounted(item) && item.libType == DModRep::kLocal;
}

// Pass 1 has no case here: ModelList::generate writes the class heads itself, since their order
// has to follow the dependencies and not the lists.
void generateList(FILE* out, int pass, const ListKind& kind, GfxObjList& members, ModelRep* model)
{
    const char* m = modelIdent(model ? model->name : "");
    switch (pass) {
    case 0:
        // The items' own pass 0 code goes out first, then the forward declarations, so that the
        // classes may name each other by pointer in any order.
        members.generate(out, 0);
        for (BaseObj* object : members)
            if (DModRep* item = itemOf(object); isForwardDeclared(*item, kind))
                genf(out, "class %s;\n", classOf(*item));
        break;
    case kComponentTable:
    case kDataModelTable:
        // Both table passes share this case, so each kind has to turn down the other's. Without
        // the test a list sent the wrong pass would write its table a second time.
        if ((pass == kComponentTable) != kind.component)
            break;
        genText(out, "\n\n");
        genText(out, kClassBanner);
        genfAny(out, kind.tableHead, m);
        for (BaseObj* object : members)
            if (DModRep* item = itemOf(object); isListed(*item, kind))
                writeListRow(out, 1, item->id, item->name);
        genText(out, kListTableEnd);
        break;
    case 2: {
        // For a model with the identifier M, the component kind gives "Qx_Component*
        // M_Mdl::createComponent(int id)", which must match the declaration in writeModelClass.
        const char* head = strAdd3(kind.factoryType, "* ", strAdd3(m, "_Mdl::", strAdd(kind.factory, "(int id)")));
        writeFactory(out, head, [&] {
            for (BaseObj* object : members) {
                DModRep* item = itemOf(object);
                // An item that cannot be instantiated keeps its row in the table but gets no line
                // here, so its id is known while the factory does not create it.
                if (!item->instanciate || !isListed(*item, kind))
                    continue;
                if (kind.makeLine)
                    genfAny(out, kind.makeLine, item->id, classOf(*item));
                else
                    writeFactoryLine(out, item->id, classOf(*item));
            }
        });
        // The items' pass 2 supplies the ply() of the local components; data models add nothing to
        // it.
        members.generate(out, 2);
        break;
    }
    case 3: members.generate(out, 3); break;
    default: break;
    }
}

// The class is left open after the last "public:". ModelRep::writeClass adds the user's
// declarations, closes the class and then writes the inlines.
void writeModelClass(FILE* out, const char* n)
{
    genText(out, kClassBanner);
    genf(out, "class %s_Mdl : public Qx_Model\n{\n  public:\n", n);
    // The id is the one argument of the constructor; createModel and the searches of
    // writeModelSearch depend on that form.
    genf(out, "    %s_Mdl(int id): Qx_Model(id) {}\n", n);
    genf(out, "    ~%s_Mdl() {}\n\n", n);
    genText(out, "    Qx_Component* createComponent(int id);\n"
                 "    Qx_Component* createSimulink(int id);\n"
                 "    Qx_Component* createGlStudio(int id);\n"
                 "    Qx_DataModel* createDataModel(int id);\n\n"
                 "    PointTbl*     getPointTbl();\n"
                 "    ComponentTbl* getComponentTbl();\n"
                 "    SimulinkTbl*  getSimulinkTbl();\n"
                 "    GlStudioTbl*  getGlStudioTbl();\n"
                 "    DataModelTbl* getDataModelTbl();\n\n"
                 "    void       setScenario(Scenario*);\n"
                 "    void       setEntity(Entity*);\n"
                 "    Entity*    ent();\n"
                 "    Player*    ply();\n"
                 "    Scenario*  scen();\n");
    genf(out, "    %s_Mdl*    model();\n\n", n);
    // The tables are static members, so they exist once for each model class and the getters hand
    // out the same array for all its objects. Their definitions come in pass 2.
    genText(out, "  public:\n"
                 "    static PointTbl     point_tbl[];\n"
                 "    static DataModelTbl datamodel_tbl[];\n"
                 "    static ComponentTbl component_tbl[];\n"
                 "    static GlStudioTbl  glstudio_tbl[];\n\n"
                 "    static SimulinkTbl  simulink_tbl[];\n\n"
                 "  public:\n");
}

// These lines stand outside the class and must follow its closing brace.
void writeModelInlines(FILE* out, const char* n)
{
    genf(out, "inline PointTbl*     %s_Mdl::getPointTbl()     { return point_tbl; }\n", n);
    genf(out, "inline DataModelTbl* %s_Mdl::getDataModelTbl() { return datamodel_tbl; }\n", n);
    genf(out, "inline ComponentTbl* %s_Mdl::getComponentTbl() { return component_tbl; }\n", n);
    genf(out, "inline GlStudioTbl*  %s_Mdl::getGlStudioTbl()  { return glstudio_tbl; }\n", n);
    genf(out, "inline SimulinkTbl*  %s_Mdl::getSimulinkTbl()  { return simulink_tbl; }\n", n);
    // The members have the runtime's general types, and the casts give the user's code the types
    // it works with.
    genf(out, "inline Scenario* %s_Mdl::scen() { return (Scenario*)scenario; }\n", n);
    genf(out, "inline Entity*   %s_Mdl::ent()  { return (Entity*)entity; }\n", n);
    genf(out, "inline %s_Mdl* %s_Mdl::model()  { return this; }\n\n", n, n);
}

// A global factory that asks every model's own in turn.
void writeModelSearch(FILE* out, ModelList& models, const char* type, const char* factory)
{
    // The generated function builds each model as a local object with its id and calls its member
    // factory, until one returns something. For models A (1) and B (2), B is asked if A returned
    // NULL. An item id known to both thus goes to the model that comes first in the list; an
    // unknown id gives NULL.
    genText(out, kBodyBanner);
    genf(out, "%s* %s(int id)\n{\n", type, factory);
    genf(out, "   %s* found = NULL;\n", type);
    for (BaseObj* model : models.members) {
        genText(out, "   if (!found) { \n");
        genf(out, "      %s_Mdl model(%d);\n", modelIdent(model->name), model->id);
        genf(out, "      found = model.%s(id);\n", factory);
        genText(out, "   } \n");
    }
    genText(out, "   return found;\n}\n\n");
}

// The code source's MATLAB part: the library's header, the runtime, the holder of the functions
// and the handlers given to the library.
void writeMatlabGlue(FILE* out, const char* library)
{
    // The handlers must be defined ahead of globalInit, because the kMatlabInit lines pass them by
    // name. The extern refers to the object m that pass 2 of ModelList::generate defines.
    genf(out, "#include \"%s.h\"\n", library);
    genText(out, "#include \"mclcppclass.h\"\n#include \"table.cpp\"\nextern CMatLab m;\n\n");
    // This handler drops the library's normal output and reports success.
    genText(out, "//********************************** \nint mclNoPrintHandler(const char *s) { return 1; } \n\n");
    // Errors go to stderr, with a line break added if the message lacks one. The backslashes are
    // doubled here so that the generated source still contains the escape sequences.
    genText(out, "//********************************** \nint mclDefaultErrorHandler(const char *s)\n{ \n"
                 "  int written = 0; \n  size_t len = 0;\n  len = strlen(s);\n"
                 "  written = mclWrite(2 /* stderr */, s, sizeof(char)*len);\n"
                 "  if (len > 0 && s[ len-1 ] != '\\n') written += mclWrite(2 /* stderr */, \"\\n\", sizeof(char));\n"
                 "  return written; \n} \n");
}

// A document entry: "<kind> <name>: " and the description.
void writeEntry(std::ostream& out, const char* kind, const Base& object)
{
    // The line is ended even without a description, so that the next entry starts on a line of its
    // own.
    out << kind << " <" << object.name << ">: ";
    if (object.desc.text)
        out << object.desc.text;
    out << "\n";
}

} // namespace


void DModRep::generate(FILE* out, int pass)
{
    generateItem(out, pass, *this, nullptr);
}

void DModRep::genUserCode(FILE* out, int pass)
{
    // generateItem forwards whatever pass it has for an item that is not local, so the other
    // passes must be ignored here.
    if (pass == 3)
        writeSetUserCode(out, *this, kType, kDataModelUserCode);
}

void DModRep::writeDocument(std::ostream& out)
{
    writeEntry(out, "Object", *this);
}

void MFilRep::writeDocument(std::ostream& out)
{
    writeEntry(out, "Table", *this);
}

void SFilRep::writeDocument(std::ostream& out)
{
    writeEntry(out, "Table", *this);
}

void GlStRep::writeDocument(std::ostream& out)
{
    writeEntry(out, "Table", *this);
}

// The component passes itself twice: once as the shared item and once as the component, which is
// what switches on tic(), ply() and the constructors.
void CompRep::generate(FILE* out, int pass)
{
    generateItem(out, pass, *this, this);
}

// A component needs its own version because its blocks also depend on the behaviour and are looked
// up under its own type.
void CompRep::genUserCode(FILE* out, int pass)
{
    if (pass == 3)
        writeSetUserCode(out, *this, kType, kComponentUserCode);
}

void CompRep::writeDocument(std::ostream& out)
{
    writeEntry(out, "Component", *this);
}

void DModList::generate(FILE* out, int pass, ModelRep* model)
{
    generateList(out, pass, kDataModels, members, model);
}

void CompList::generate(FILE* out, int pass, ModelRep* model)
{
    generateList(out, pass, kComponents, members, model);
}

// The method turns one pass over the whole model into passes over its lists. The order of the
// calls is the order in the generated source, so moving a line can put a use ahead of its
// declaration.
void ModelRep::generate(FILE* out, int pass)
{
    switch (pass) {
    case 0:
        mFiles.generate(out, 0, this);
        simulinks.generate(out, 0, this);
        glStudios.generate(out, 0, this);
        genText(out, getCode0());
        genText(out, "\n");
        // The inline model() of the components names this class before pass 1 has defined it, so
        // the declaration has to come first.
        genf(out, "class %s_Mdl;\n\n", modelIdent(name));
        dataModels.generate(out, 0, this);
        components.generate(out, 0, this);
        break;
    // The items are left out on purpose of this pass: a base class may belong to another model, so
    // ModelList::generate writes all item classes in one common order before this.
    case 1: writeClass(out, 1); break;
    case kMatlabIncludes:
        mFiles.generate(out, pass, this);
        simulinks.generate(out, pass, this);
        glStudios.generate(out, pass, this);
        break;
    // The M-files take no part, as their glue is written once for the whole library by
    // ModelList::generate.
    case kMatlabExterns:
        simulinks.generate(out, pass, this);
        glStudios.generate(out, pass, this);
        break;
    case 2:
        // The four tables come first, then the model's own member definitions, then the factories.
        // The table passes are separate numbers because pass 2 itself already means the factories.
        dataModels.generate(out, kDataModelTable, this);
        components.generate(out, kComponentTable, this);
        simulinks.generate(out, kSimulinkTable, this);
        glStudios.generate(out, kGlStudioTable, this);
        writeClass(out, 2);
        dataModels.generate(out, 2, this);
        components.generate(out, 2, this);
        mFiles.generate(out, 2, this);
        simulinks.generate(out, 2, this);
        glStudios.generate(out, 2, this);
        genText(out, "\n");
        break;
    case 3:
        dataModels.generate(out, 3, this);
        components.generate(out, 3, this);
        simulinks.generate(out, 3, this);
        glStudios.generate(out, 3, this);
        genText(out, "\n");
        break;
    default: break;
    }
}

void ModelRep::writeClass(FILE* out, int pass)
{
    const char* ident = modelIdent(name);
    // Pass 1 writes into the header part, pass 2 the definitions that may exist just once in the
    // program.
    if (pass == 1) {
        writeModelClass(out, ident);
        genText(out, getCode3());
        // This closes the class that writeModelClass left open, so nothing but member declarations
        // may go between the two.
        genText(out, "\n};\n\n");
        writeModelInlines(out, ident);
    } else if (pass == 2) {
        // The class declares and returns a point table that nothing else defines.
        genf(out, "PointTbl %s_Mdl::point_tbl[] = {\n", ident);
        genText(out, kPointTableEnd);
        genf(out, "void %s_Mdl::setScenario(Scenario* scen) { scenario = scen; }\n", ident);
        genf(out, "void %s_Mdl::setEntity(Entity* ent) { entity = ent; }\n", ident);
        // Defined outside the class for the same reason as the components' ply(): it needs the
        // complete Scenario.
        genf(out, "Player* %s_Mdl::ply() { return (Player*)scen()->ply(); }\n\n", ident);
    }
}

void ModelRep::writeDocument(std::ostream& out)
{
    writeEntry(out, "Model", *this);
}

void ModelList::generate(FILE* out, int pass)
{
    // This one flag governs the library's include, class CMatLab, its object, the glue and the
    // calls at start and exit. They depend on each other, so a database without M-files must get
    // none of them.
    const bool mfiles = countOf(MFilRep::kType) > 0;
    switch (pass) {
    case 0:
        // A unit that contains ".h" anywhere is included as it stands; the others get the ending.
        // "math" becomes <math.h>, while "tools.h" and "tools.hpp" stay unchanged.
        for (const std::string& unit : getAllUnits(36))
            genfAny(out, unit.find(".h") != std::string::npos ? "#include <%s>\n" : "#include <%s.h>\n", unit.c_str());
        if (mfiles)
            genf(out, "\n#include <%s.h>\n", matlab.name);
        for (BaseObj* model : members)
            model->generate(out, 0);
        genText(out, "\n\n");
        break;
    case 1: {
        KArray<BaseObj> items("ModelList::generate");
        collectItems(&items);
        // C++ needs a base class complete before the class that derives from it. The items are
        // therefore gathered in one list and ordered together instead of model by model.
        orderByDependencies(&items);
        for (BaseObj* item : items)
            item->generate(out, 1);
        if (mfiles) {
            // The M-files have just had their ordinary pass 1 with the other items; here they are
            // asked once more, for their members of this class.
            genText(out, "\n//========================\nclass CMatLab \n{\n  public: \n");
            for (BaseObj* item : items)
                if (item->type == MFilRep::kType)
                    item->generate(out, kCMatLabMembers);
            genText(out, "};\n\n");
        }
        // The model classes follow the item classes, so that a model's own declarations can use
        // complete item types.
        for (BaseObj* model : members)
            model->generate(out, 1);
        break;
    }
    case 2:
        // The one definition of the object that the glue declares as extern.
        if (mfiles)
            genText(out, "CMatLab m;\n\n");
        genText(out, "\n\n\n\n");
        genText(out, kClassBanner);
        genText(out, "ModelTbl model_tbl[] = {\n");
        for (BaseObj* model : members)
            writeListRow(out, 1, model->id, model->name);
        genText(out, kListTableEnd);
        // The models' classes are complete since pass 1, but their factories have to be defined
        // for the global functions below to link.
        for (BaseObj* model : members)
            model->generate(out, 2);
        // The line for a model names its class, such as "M_Mdl", and carries its id, which the
        // constructor takes.
        writeFactory(out, "Qx_Model* createModel(int id)", [&] {
            for (BaseObj* model : members)
                writeFactoryLine(out, model->id, strAdd(modelIdent(model->name), "_Mdl"));
        });
        writeModelSearch(out, *this, "Qx_DataModel", "createDataModel");
        writeModelSearch(out, *this, "Qx_Component", "createComponent");
        break;
    case 3:
        for (BaseObj* model : members)
            model->generate(out, 3);
        genText(out, "\n\n");
        break;
    case kMatlabIncludes:
        for (BaseObj* model : members)
            model->generate(out, pass);
        // These two headers come once, after the includes of all models.
        if (mfiles)
            genText(out, "#include \"mclcppclass.h\"\n#include \"table.cpp\"\n\n");
        break;
    case kMatlabExterns:
        // The library's glue goes ahead of the models' declarations and appears once, however many
        // models there are.
        if (mfiles)
            writeMatlabGlue(out, matlab.name);
        // The function is declared once, and just when there is an S-file item.
        if (countOf(SFilRep::kType) > 0)
            genText(out, "extern void initializeSimulink(); \n");
        for (BaseObj* model : members)
            model->generate(out, pass);
        break;
    case kMatlabInit:
        if (mfiles) {
            // The runtime is started first, then the application, then the library. A failure
            // prints a message, and the generated code goes on after it.
            genText(out, "\t  mclmcrInitialize(); \n\t  if (!mclInitializeApplication(NULL,0)) { \n"
                         "\t\t printf(\"Matlab:: could not initialize the application properly!\\n\"); \n\t  } \n");
            // The library's name is the first part of its function names: with "calc" the call is
            // calcInitializeWithHandlers.
            genf(out, "\t  if (!%sInitializeWithHandlers(mclDefaultErrorHandler, mclNoPrintHandler)) {\n", matlab.name);
            genText(out, "\t\t printf(\"Matlab:: could not initialize the library properly!\\n\"); \n\t  }\n");
        }
        break;
    case kMatlabExit:
        // The exit goes the opposite way to the start: the library is ended before the application
        // it runs in.
        if (mfiles)
            genf(out, "\t  %sTerminate(); \n\t  mclTerminateApplication(); \n", matlab.name);
        break;
    default: break;
    }
}
