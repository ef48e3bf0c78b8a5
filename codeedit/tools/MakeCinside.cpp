// Writes the runtime classes of the code insight (cinside.db, version 2) from the engine's
// public headers, parsed as the workstation parses a generated header:
//
//     brx_make_cinside <output file> <header>...
//
// Each class keeps the header's path as given.

#include <cstdio>

#include "codeedit/CodeInsight.h"
#include "core/TokenFile.h"

namespace {

constexpr int kVersion = 2;

// Writes name, type, the number of arguments and then the arguments, so a method with two
// arguments takes five entries. Class methods and global functions share this layout.
void saveMethod(FILE* file, const ciMethod& method)
{
    saveString(file, method.name.c_str());
    saveString(file, method.type.c_str());
    saveNumbers(file, static_cast<int>(method.arguments.size()));
    for (const std::string& argument : method.arguments)
        saveString(file, argument.c_str());
}

void save(FILE* file, const CodeInsight& insight)
{
    saveNumbers(file, kVersion);
    // Each list is preceded by its count, an empty one by 0, as nothing marks its end. A class
    // without methods or variables is its three strings and two zeros; the global functions follow
    // the last class.
    saveNumbers(file, static_cast<int>(insight.classes.size()));
    for (const auto& cls : insight.classes) {
        saveString(file, cls->name.c_str());
        saveString(file, cls->file.c_str());
        saveString(file, cls->baseList.c_str());
        saveNumbers(file, static_cast<int>(cls->methods.size()));
        for (const auto& method : cls->methods)
            saveMethod(file, *method);
        saveNumbers(file, static_cast<int>(cls->variables.size()));
        for (const auto& variable : cls->variables) {
            saveString(file, variable->name.c_str());
            saveString(file, variable->type.c_str());
        }
    }
    saveNumbers(file, static_cast<int>(insight.functions.size()));
    for (const auto& function : insight.functions)
        saveMethod(file, *function);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: brx_make_cinside <output file> <header>...\n");
        return 2;
    }
    CodeInsight insight;
    // All headers are parsed into one engine before the output is opened, so a header that cannot
    // be read leaves an existing output file as it was.
    for (int i = 2; i < argc; ++i)
        if (!insight.parseHeader(argv[i])) {
            std::fprintf(stderr, "brx_make_cinside: cannot read %s\n", argv[i]);
            return 1;
        }
    FILE* file = std::fopen(argv[1], "w");
    if (!file) {
        std::fprintf(stderr, "brx_make_cinside: cannot write %s\n", argv[1]);
        return 1;
    }
    save(file, insight);
    // Closing flushes what is still buffered; a failure here, as on a full disk, gives exit status
    // 1.
    return std::fclose(file) == 0 ? 0 : 1;
}
