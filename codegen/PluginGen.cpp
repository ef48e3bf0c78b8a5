#include "codegen/PluginGen.h"

#include <string>
#include <vector>

#include "codegen/GenFailure.h"
#include "codegen/GenShapes.h"
#include "core/CodeText.h"
#include "database/Database.h"
#include "plugins/BaseSprites.h"

namespace {

// Not built yet: the managers' class-name operation (the feature and sprite managers); the
// manager class is taken to be named as the plug-in.
const char* managerClass(const AddOnDef& entry)
{
    return entry.name;
}

// False, with the generation failed, when a manager class is not a C++ name: it must match the
// plug-in's header, so it cannot be mapped.
bool classesAreNames(const std::vector<const AddOnDef*>& entries, const char* family)
{
    for (const AddOnDef* entry : entries)
        if (!isCppIdentifier(managerClass(*entry))) {
            failGeneration(std::string("The manager class of the ") + family + " plug-in \"" + entry->name +
                           "\" is not a C++ name");
            return false;
        }
    return true;
}

void writeIncludes(FILE* out, const std::vector<const AddOnDef*>& entries)
{
    for (const AddOnDef* entry : entries)
        genf(out, "#include \"%s.h\"\n", entry->include);
}

} // namespace

std::vector<const AddOnDef*> gluedPlugins(const AddOnDefs* definitions, int optimize)
{
    std::vector<const AddOnDef*> entries;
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
    } else if (pass == 2 && classesAreNames(entries, "feature")) {
        genText(out, "\n");
        genText(out, kClassBanner);
        genText(out, "FeatureMgr* createFeature(char* name)\n{\n");
        for (const AddOnDef* entry : entries) {
            const std::string name = cLiteral(entry->name);
            genf(out, "  if (SAMESTR(name, \"%s\")) return new %s(\"%s\", qx_rtc->getDatabase(), &qx_rtc->sim_events);\n",
                 name.c_str(), managerClass(*entry), name.c_str());
        }
        genText(out, kFactoryEnd);
        genText(out, "}\n\n\n");
        genText(out, kClassBanner);
        genText(out, "void Qx_Features::build()\n{\n");
        for (const AddOnDef* entry : entries) {
            const std::string name = cLiteral(entry->name);
            genf(out, "  if (!db->findMgr(\"%s\")) db->addList(createFeature(\"%s\"));\n", name.c_str(), name.c_str());
        }
        genText(out, "}\n\n");
    }
}

void genSprites(const BaseSprites* definitions, FILE* out, int pass)
{
    Database& db = database();
    const std::vector<const AddOnDef*> entries = gluedPlugins(definitions, db.options.sptOptimize);
    if (pass == 0 || pass == 39) {
        genText(out, "\n#define _HMI\n#define HMI_ENABLED // Deprecated !\n#include \"geometry.h\"\n");
        writeIncludes(out, entries);
    } else if (pass == 2 && classesAreNames(entries, "sprite")) {
        genText(out, "\n");
        genText(out, kClassBanner);
        genText(out, "SpriteMgr* createSprite(char* name)\n{\n");
        if (db.hmiReady())
            for (const AddOnDef* entry : entries)
                genf(out, "  if (SAMESTR(name, \"%s\")) return new %s(\"\", NULL, NULL);\n", cLiteral(entry->name),
                     managerClass(*entry));
        genText(out, kFactoryEnd);
        genText(out, "}\n\n");
    }
}
