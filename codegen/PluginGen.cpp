/*
 * Writes the C++ code that ties plug-ins to the generated simulation: their includes, and
 * factories that turn a plug-in name into a new manager object. Both generators first narrow the
 * loaded definitions with gluedPlugins, then either write includes or, in pass 2, resolve the
 * manager classes before any factory text goes out. A missing manager or unusable class name fails
 * the generation and leaves the factory unwritten. Options and HMI state come from the shared
 * database, so the same definitions can give different output.
 */
#include "codegen/PluginGen.h"

#include <string>
#include <vector>

#include "codegen/GenFailure.h"
#include "codegen/GenShapes.h"
#include "core/CodeText.h"
#include "database/Database.h"
#include "plugins/BaseSprites.h"
#include "plugins/sdk/FeatureMgr.h"
#include "plugins/sdk/SpriteMgr.h"
#include "viewers/ViewerList.h"

namespace {

// The manager class a template manager names, or null without a manager.
using ClassOf = const char* (*)(void* manager);

// The manager arrives as an untyped pointer, so this function must be paired with feature
// definitions only, and spriteClass with sprite definitions; a wrong pairing would still compile.
const char* featureClass(void* manager)
{
    return manager ? static_cast<FeatureMgr*>(manager)->className() : nullptr;
}

const char* spriteClass(void* manager)
{
    return manager ? static_cast<SpriteMgr*>(manager)->className() : nullptr;
}

// The manager class of each entry, or empty with the generation failed when a plug-in has no
// template manager or its class is not a C++ name: it must match the plug-in's header, so it
// cannot be mapped.
std::vector<std::string> managerClasses(const std::vector<const AddOnDef*>& entries, ClassOf classOf,
                                        const char* family)
{
    std::vector<std::string> classes;
    for (const AddOnDef* entry : entries) {
        const char* name = classOf(entry->templateManager);
        const std::string plugin = std::string(family) + " plug-in \"" + entry->name + "\"";
        if (!name || !isCppIdentifier(name)) {
            failGeneration(name ? "The manager class of the " + plugin + " is not a C++ name"
                                : "The " + plugin + " has no manager");
            // One bad entry discards the whole result. Callers see the failure as a size mismatch,
            // while an empty list of entries gives an equal size of 0 and still counts as success.
            return {};
        }
        classes.emplace_back(name);
    }
    return classes;
}

void writeFactoryHead(FILE* out, const char* head)
{
    genText(out, "\n");
    genText(out, kClassBanner);
    genText(out, head);
}

void writeIncludes(FILE* out, const std::vector<const AddOnDef*>& entries)
{
    for (const AddOnDef* entry : entries)
        genf(out, "#include \"%s.h\"\n", entry->include);
}

} // namespace

bool drawsInOpenGl(Database& db)
{
    return db.viewers.isOpenGlView() || db.spriteUsed("GdiMap");
}

std::vector<const AddOnDef*> gluedPlugins(const AddOnDefs* definitions, int optimize)
{
    std::vector<const AddOnDef*> entries;
    // Null definitions give an empty list, so the generators still write their factories, just
    // without plug-in lines. With optimize set, an entry with uses 0 is left out; the pointers
    // returned still belong to the definitions.
    if (definitions)
        for (const auto& definition : definitions->definitions)
            if (!optimize || definition->uses > 0)
                entries.push_back(definition.get());
    return entries;
}

void genFeatures(const BaseFeatures* definitions, FILE* out, int pass)
{
    const std::vector<const AddOnDef*> entries = gluedPlugins(definitions, database().options.feaOptimize);
    if (pass == 0 || pass == 39) {
        genText(out, "\n");
        writeIncludes(out, entries);
        return;
    }
    if (pass != 2)
        return;
    // The classes are resolved before the first line of the factory is written, so a failure
    // cannot leave half a function in the output. classes[i] then belongs to entries[i], which the
    // loop below depends on.
    const std::vector<std::string> classes = managerClasses(entries, featureClass, "feature");
    if (classes.size() != entries.size())
        return;
    writeFactoryHead(out, "FeatureMgr* createFeature(char* name)\n{\n");
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string name = cLiteral(entries[i]->name);
        genf(out, "  if (SAMESTR(name, \"%s\")) return new %s(\"%s\", qx_rtc->getDatabase(), &qx_rtc->sim_events);\n",
             name.c_str(), classes[i].c_str(), name.c_str());
    }
    genText(out, kFactoryEnd);
    genText(out, "}\n\n\n");
    genText(out, kClassBanner);
    genText(out, "void Qx_Features::build()\n{\n");
    // The names are the same ones the factory tests for, so each createFeature call has a matching
    // line. The generated findMgr test keeps a manager that is already in the database from being
    // added again.
    for (const AddOnDef* entry : entries) {
        const std::string name = cLiteral(entry->name);
        genf(out, "  if (!db->findMgr(\"%s\")) db->addList(createFeature(\"%s\"));\n", name.c_str(), name.c_str());
    }
    genText(out, "}\n\n");
}

void genSprites(const BaseSprites* definitions, FILE* out, int pass)
{
    Database& db = database();
    const std::vector<const AddOnDef*> entries = gluedPlugins(definitions, db.options.sptOptimize);
    if (pass == 0 || pass == 39) {
        genText(out, "\n#define _HMI\n#define HMI_ENABLED // Deprecated !\n#include \"geometry.h\"\n");
        // The includes cover all glued sprites even when the HMI is not generated; only the
        // factory of pass 2 is narrowed by that condition.
        writeIncludes(out, entries);
        return;
    }
    if (pass != 2)
        return;
    // The factory names the plug-ins only for a generated HMI.
    const std::vector<const AddOnDef*> named = db.hmiReady() ? entries : std::vector<const AddOnDef*>();
    // Without an HMI the list is empty, so no manager class is checked and a sprite plug-in with
    // an unusable class name does not fail the generation.
    const std::vector<std::string> classes = managerClasses(named, spriteClass, "sprite");
    if (classes.size() != named.size())
        return;
    writeFactoryHead(out, "SpriteMgr* createSprite(char* name)\n{\n");
    for (size_t i = 0; i < named.size(); ++i)
        genf(out, "  if (SAMESTR(name, \"%s\")) return new %s(\"\", NULL, NULL);\n", cLiteral(named[i]->name),
             classes[i].c_str());
    genText(out, kFactoryEnd);
    genText(out, "}\n\n");
}
