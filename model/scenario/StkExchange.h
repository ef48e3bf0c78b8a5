#pragma once

// The STK scenario exchange through the importer plug-in "stk": the export of a scenario's
// entities of the class "StkExport" as platforms, and the import of the plug-in's platforms into
// the current scenario. The records that cross lie in blocks registered in the program's handle
// table (plugins/sdk/StkRecords.h).

#include <cstdint>
#include <string>
#include <vector>

class ClassList;
class EntRep;
class ImportList;
class ScnRep;
class StkPtfData;
struct StkPlatformRead;

// The eight STK categories in the order of the pick lists.
struct StkCategory {
    int32_t code;
    const char* name;
};
extern const StkCategory kStkCategories[8];
// "" for a code of none of them; 0 for a name of none of them.
const char* stkCategoryName(int32_t code);
int32_t stkCategoryCode(const char* name);

// A class bound to a category, and a category bound to a catalog entry.
struct ExpBrindlexStk {
    char className[80];
    int32_t code;
};
struct ImpStkBrindlex {
    int32_t code;
    char catalog[80];
};
static_assert(sizeof(ExpBrindlexStk) == 84 && sizeof(ImpStkBrindlex) == 84);

// 1 when the entity's class ("Entity" when it names none) is the class or derives from it.
int isOfClass(const EntRep& entity, const char* className);

// "%d entit%s": "y" for counts below 2, "ies" from 2 on.
std::string entityCount(int count);

class StkExport {
public:
    static constexpr int32_t kNoImporter = -99;

    // One binding of no category per user class of the entity section but "StkImport".
    void buildBindings(const ClassList& classes);
    int32_t codeOf(const char* className) const;
    // The scenario's entities of classes derived from "StkExport" and bound to a category
    // handed to the importer's export call, then its clean call with 2: the number exported.
    // result holds the call's answer (kNoImporter without "stk"), message a failure's text.
    int run(ScnRep& scenario, const ImportList& importers, bool entities, bool routes);

    std::vector<ExpBrindlexStk> bindings;
    bool built = false;
    int32_t result = 0;
    std::string message;
};

class StkImport {
public:
    static constexpr int32_t kNoImporter = -99;

    struct Counts {
        std::string scenario;
        int platforms = 0;
        int routes = 0;
        int sensors = 0;
        int emitters = 0;
        int receivers = 0;
    };
    struct Includes {
        bool entities = true;
        bool routes = false;
        bool sensors = false;
        bool emitters = false;
        bool receivers = false;
    };

    // One binding without a catalog entry per category.
    void buildBindings();
    // The importer's import call without any change to the scenario: the counts, or false with
    // the message (and an "Error" dialog).
    bool check(ScnRep& scenario, const ImportList& importers, Counts& counts);
    // The platforms made into the scenario's entities; the dialog's text of the counts, or ""
    // when the importer failed (result and message then say why).
    std::string run(ScnRep& scenario, const ImportList& importers, const Includes& includes);

    std::vector<ImpStkBrindlex> bindings;
    bool built = false;
    std::string sensorModel = "StkSensor";
    std::string emitterModel = "StkEmitter";
    std::string receiverModel = "StkReceiver";
    int32_t result = 0;
    std::string message;

private:
    const char* catalogOf(int32_t code) const;
    EntRep* entityOf(ScnRep& scenario, const StkPtfData& platform, int& imported, int& updated) const;
    void attachDevices(EntRep& entity, const StkPlatformRead& platform, const Includes& includes) const;
};
