/*
 * Turns a viewer's source files into makefile text. buildUnits pairs the sources with their object
 * names, and generate prints one kind of line per unit for the pass it is given, so the same unit
 * list feeds the clean, object and compile rules. A pass with no branch prints nothing for the
 * units. The holder's generate puts the define text in front on its own pass and then hands the
 * pass on.
 */
#include <cstring>
#include <strings.h>

#include "core/Str.h"
#include "launch/SimMakefile.h"
#include "viewers/Viewer.h"

namespace {

constexpr int kDefinePass = 45;
constexpr int kCleanPass = 78;
constexpr int kObjectPass = 79;
constexpr int kRulePass = 80;

std::string fileNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isResourceScript(const std::string& path)
{
    const std::string name = fileNameOf(path);
    // The size test keeps the pointer inside the name and turns away a bare ".rc"; "App.RC" counts
    // as a script, since case is ignored.
    return name.size() > 3 && strcasecmp(name.c_str() + name.size() - 3, ".rc") == 0;
}

void put(FILE* file, const std::string& text)
{
    std::fputs(text.c_str(), file);
}

} // namespace

std::vector<ViewerUnit> Viewer::buildUnits() const
{
    std::vector<ViewerUnit> units;
    auto add = [&units](const std::string& path) {
        if (!path.empty() && !isResourceScript(path))
            units.push_back({path, objName(fileNameOf(path))});
    };
    // The main source comes first, then the files in their own order; a path listed twice gives
    // two units.
    add(sourceFile);
    for (const std::string& path : files)
        add(path);
    return units;
}

void Viewer::generate(FILE* file, int pass)
{
    for (const ViewerUnit& unit : buildUnits()) {
        const std::string object = unit.object + ".o";
        if (pass == kCleanPass)
            put(file, "\t-rm -f $(INTDIR)/" + recipeWord(object) + "\n");
        else if (pass == kObjectPass)
            put(file, " \\\n\t$(INTDIR)/" + definedWord(object));
        else if (pass == kRulePass)
            put(file, "\n$(INTDIR_RULE)/" + rulePath(object) + " : " + rulePath(unit.path) + " | $(INTDIR_RULE)\n\t$(CPP) $(CPP_PROJ) -c "
                          + recipeWord(unit.path) + " -o $(INTDIR)/" + recipeWord(object) + "\n");
    }
}

void ViewerRep::generate(FILE* file, int pass)
{
    if (!viewer)
        return;
    if (pass == kDefinePass) {
        std::fputs(viewer->defineText(), file);
        std::fputs("\n", file);
    }
    viewer->generate(file, pass);
}
