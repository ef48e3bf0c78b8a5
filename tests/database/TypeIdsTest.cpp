#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include "database/TypeIds.h"

namespace {

// The display names of every type id, as the code-text helpers list them.
const std::map<int, std::string>& displayNames()
{
    // Built on the first call and shared from then on. Names are not unique, as 14 and 32 are both
    // "Entity", so a name cannot be turned back into an id. A missing id means that it has no
    // display name, though it may still have a row.
    static const std::map<int, std::string> names = {
        {1, "Logic"},
        {2, "EPoint"},
        {3, "XPoint"},
        {4, "Arrow"},
        {5, "Task"},
        {6, "Action"},
        {7, "Group"},
        {8, "Trans"},
        {9, "Choice"},
        {10, "Synchro"},
        {11, "Splitter"},
        {13, "Delay"},
        {14, "Entity"},
        {15, "EntLogk"},
        {16, "EntKnow"},
        {17, "Scenario"},
        {18, "Component"},
        {27, "Database"},
        {28, "Knowledge"},
        {29, "Context"},
        {30, "Rule"},
        {31, "Scenario"},
        {32, "Entity"},
        {33, "Global"},
        {34, "Event"},
        {35, "Fact"},
        {38, "Model"},
        {39, "EntModl"},
        {40, "DataModel"},
        {41, "Graph"},
        {42, "Curves"},
        {46, "Matlab"},
        {48, "Feature"},
        {52, "Network"},
        {53, "FedItem"},
        {54, "Socket"},
        {55, "DisPdu"},
        {59, "Mesh"},
        {60, "Player"},
        {63, "Catalog"},
        {65, "Viewer"},
        {69, "Behavior"},
        {70, "State"},
        {71, "Text"},
        {73, "Watcher"},
        {75, "Events"},
        {76, "Facts"},
        {77, "Orders"},
        {78, "Trigger"},
        {80, "Chart"},
        {81, "Batch"},
        {85, "HLA Manager"},
        {86, "LAN Manager"},
        {87, "DIS Manager"},
        {88, "SOM"},
        {89, "FOM"},
        {90, "OMT"},
        {91, "Routine List"},
        {92, "Routine"},
        {93, "Plan"},
        {98, "Pattern"},
        {99, "Formation"},
        {102, "Database"},
        {103, "Table"},
        {105, "Simulink"},
        {106, "GlStudio"},
        {107, "Sprite"},
        {110, "Road"},
        {119, "Flight-Plan"},
        {123, "SearchPath"},
        {124, "4586 Manager"},
        {125, "Message"},
        {126, "Definition"},
        {127, "Packet"},
        {128, "Roads"},
        {129, "Winds"},
        {130, "Meshes"},
        {131, "Orbit"},
        {132, "Space"},
        {133, "Satellite"},
        {134, "Function"},
        {135, "Orbit TLE"},
    };
    return names;
}

TEST(TypeIds, DisplayNameOfEveryIdAndUnknownOnes)
{
    for (int id = -2; id <= 1200; ++id) {
        auto known = displayNames().find(id);
        EXPECT_STREQ(getTypeName(id), known == displayNames().end() ? "???" : known->second.c_str())
            << "type " << id;
    }
}

TEST(TypeIds, RowsCarryPrefixPatternAndOwnClass)
{
    // The expected contents of one row, apart from its display name.
    struct Row {
        int id;
        const char* prefix;   // null: none
        const char* pattern;  // null: none
        bool ownClass;
    };
    // The selection mixes rows with and without each part, as prefix, pattern and own class vary
    // independently. The patterns of 5 and 7 hold two %s while the others here hold at most one,
    // so whoever fills them in has to pass two strings.
    const Row rows[] = {
        {1, "Lgk", "%s_LgkDef", true},
        {4, "Arw", nullptr, true},           // own class, no pattern
        {5, "Tsk", "%s_Tsk_%s", true},
        {7, "Grp", "%s_Grp_%s", true},
        {8, "Lnk", "%s_LnkDef", true},       // shown as "Trans"
        {14, "Ent", "%s_EntDef", false},     // pattern, no own class
        {15, nullptr, nullptr, false},
        {18, "Cpt", "%s", true},
        {34, "Evt", "%s_EvtDef", false},
        {40, "Dml", "%s", true},
        {46, "Mlb", "m_%s", true},
        {55, "Pdu", nullptr, false},
        {61, nullptr, nullptr, false},       // a class only
        {63, "Cat", nullptr, false},
        {67, "FPt", nullptr, false},         // a prefix only
        {92, "Rtn", "%s_RtnDef", false},
        {102, "Dtb", "%s_DtbDef", true},
        {105, "Slk", "s_%s", true},
        {106, "Gls", "g_%s", true},
        {125, "Msg", "%s_StnMsg", true},
        {126, "Def", "%s_StnDef", true},
        {131, "Orb", "%s_OrbDef", true},
        {138, nullptr, nullptr, false},
    };
    for (const Row& row : rows) {
        const TypeManifest* m = typeManifest(row.id);
        // Stops the test on a missing row, because the lines below read through the pointer.
        ASSERT_NE(m, nullptr) << "type " << row.id;
        EXPECT_EQ(m->id, row.id);
        EXPECT_STREQ(m->prefix, row.prefix) << "type " << row.id;
        EXPECT_STREQ(m->classPattern, row.pattern) << "type " << row.id;
        EXPECT_EQ(m->ownClass, row.ownClass) << "type " << row.id;
    }
}

// Any int may be passed to typeManifest, including the filter values kSelectedOnly and kAnyType.
// The two extreme ints would expose a lookup that uses the id as an index before checking its
// range.
TEST(TypeIds, FilterValuesAndGapsAreNoTypes)
{
    for (int id : {0, 12, 19, 100, 104, 136, 139, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                   kSelectedOnly, kAnyType})
        EXPECT_EQ(typeManifest(id), nullptr) << "type " << id;
}

TEST(TypeIds, EveryRowIsFoundByItsIdAndNamedWhereTheTableNamesIt)
{
    // Starting from 0 requires positive ids, and the strict comparison requires ascending order
    // without duplicates.
    int previous = 0;
    for (const TypeManifest& row : typeManifests()) {
        EXPECT_GT(row.id, previous);
        previous = row.id;
        // Compares addresses, so typeManifest must return the row inside the table and not a copy.
        // For the same reason the loop takes each row by reference.
        EXPECT_EQ(typeManifest(row.id), &row);
        // Works in both directions: a row with a name must be in the map, and a row without one
        // must be absent from it.
        EXPECT_EQ(row.displayName != nullptr, displayNames().count(row.id) == 1) << "type " << row.id;
    }
}

}  // namespace
