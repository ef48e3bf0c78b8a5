#include "database/TypeIds.h"

#include <cstdint>
#include <array>

#include "model/behaviour/ActnRep.h"
#include "model/behaviour/ChoiceRep.h"
#include "model/behaviour/DelayRep.h"
#include "model/behaviour/GroupRep.h"
#include "model/behaviour/SplitRep.h"
#include "model/behaviour/SyncRep.h"
#include "model/behaviour/WatchRep.h"

namespace {

template <class Kind>
std::unique_ptr<BaseObj> create()
{
    return std::make_unique<Kind>();
}

constexpr std::array kTypes = std::to_array<TypeManifest>({
    {1, "Logic", "Lgk", "%s_LgkDef", true, nullptr},
    {2, "EPoint", "EPt", "%s_PntDef", true, nullptr},
    {3, "XPoint", "XPt", "%s_PntDef", true, nullptr},
    {4, "Arrow", "Arw", nullptr, true, nullptr},
    {5, "Task", "Tsk", "%s_Tsk_%s", true, nullptr},
    {6, "Action", "Act", "%s_ActDef", true, create<ActnRep>},
    {7, "Group", "Grp", "%s_Grp_%s", true, create<GroupRep>},
    {8, "Trans", "Lnk", "%s_LnkDef", true, nullptr},
    {9, "Choice", "Chc", "%s_ChcDef", true, create<ChoiceRep>},
    {10, "Synchro", "Syn", "%s_SynDef", true, create<SyncRep>},
    {11, "Splitter", "Spl", "%s_SplDef", true, create<SplitRep>},
    {13, "Delay", "Dly", "%s_DlyDef", true, create<DelayRep>},
    {14, "Entity", "Ent", "%s_EntDef", false, nullptr},
    {15, "EntLogk", nullptr, nullptr, false, nullptr},
    {16, "EntKnow", nullptr, nullptr, false, nullptr},
    {17, "Scenario", "Scn", "%s_ScnDef", false, nullptr},
    {18, "Component", "Cpt", "%s", true, nullptr},
    {27, "Database", nullptr, nullptr, false, nullptr},
    {28, "Knowledge", "Knw", "%s_KnwDef", true, nullptr},
    {29, "Context", "Ctx", "%s_CtxDef", true, nullptr},
    {30, "Rule", "Rle", "%s_RleDef", true, nullptr},
    {kScenarioCode, "Scenario", nullptr, nullptr, false, nullptr},
    {kEntityCode, "Entity", nullptr, nullptr, false, nullptr},
    {kGlobalCode, "Global", nullptr, nullptr, false, nullptr},
    {34, "Event", "Evt", "%s_EvtDef", false, nullptr},
    {35, "Fact", "Fct", "%s_FctDef", false, nullptr},
    {38, "Model", "Mdl", "%s_MdlDef", true, nullptr},
    {39, "EntModl", nullptr, nullptr, false, nullptr},
    {40, "DataModel", "Dml", "%s", true, nullptr},
    {41, "Graph", "Gph", "%s_GphDef", true, nullptr},
    {42, "Curves", "Crv", "%s_CrvDef", true, nullptr},
    {46, "Matlab", "Mlb", "m_%s", true, nullptr},
    {48, "Feature", "Fea", "%s_FeaDef", false, nullptr},
    {52, "Network", nullptr, nullptr, false, nullptr},
    {53, "FedItem", "Fed", "%s_FedDef", true, nullptr},
    {54, "Socket", "Skt", "%s_SktDef", true, nullptr},
    {55, "DisPdu", "Pdu", nullptr, false, nullptr},
    {59, "Mesh", "Msh", "%s_MshDef", false, nullptr},
    {60, "Player", "Ply", "%s_PlyDef", false, nullptr},
    {61, nullptr, nullptr, nullptr, false, nullptr},
    {63, "Catalog", "Cat", nullptr, false, nullptr},
    {kPlayerCode, nullptr, nullptr, nullptr, false, nullptr},
    {65, "Viewer", "Vwr", "%s_VwrDef", true, nullptr},
    {67, nullptr, "FPt", nullptr, false, nullptr},
    {68, nullptr, nullptr, nullptr, false, nullptr},
    {69, "Behavior", nullptr, nullptr, false, nullptr},
    {70, "State", "Ste", "%s_SteDef", true, nullptr},
    {71, "Text", nullptr, nullptr, false, nullptr},
    {73, "Watcher", "Wch", "%s_WchDef", true, create<WatchRep>},
    {75, "Events", nullptr, nullptr, false, nullptr},
    {76, "Facts", nullptr, nullptr, false, nullptr},
    {77, "Orders", nullptr, nullptr, false, nullptr},
    {78, "Trigger", nullptr, nullptr, false, nullptr},
    {80, "Chart", "Cht", "%s_ChtDef", true, nullptr},
    {81, "Batch", "Bat", "%s_BatDef", true, nullptr},
    {85, "HLA Manager", nullptr, nullptr, false, nullptr},
    {86, "LAN Manager", nullptr, nullptr, false, nullptr},
    {87, "DIS Manager", nullptr, nullptr, false, nullptr},
    {88, "SOM", nullptr, nullptr, false, nullptr},
    {89, "FOM", nullptr, nullptr, false, nullptr},
    {90, "OMT", "Omt", "%s_OmtDef", true, nullptr},
    {91, "Routine List", nullptr, nullptr, false, nullptr},
    {92, "Routine", "Rtn", "%s_RtnDef", false, nullptr},
    {93, "Plan", "Pln", "%s_PlnDef", false, nullptr},
    {98, "Pattern", "Ptn", "%s_PtnDef", true, nullptr},
    {99, "Formation", "Fmt", "%s_FmtDef", true, nullptr},
    {101, nullptr, nullptr, nullptr, false, nullptr},
    {102, "Database", "Dtb", "%s_DtbDef", true, nullptr},
    {103, "Table", "Tbl", "%s_TblDef", true, nullptr},
    {105, "Simulink", "Slk", "s_%s", true, nullptr},
    {106, "GlStudio", "Gls", "g_%s", true, nullptr},
    {107, "Sprite", "Spt", "%s_SptDef", true, nullptr},
    {110, "Road", "Rds", "%s_RdsDef", false, nullptr},
    {111, nullptr, nullptr, nullptr, false, nullptr},
    {112, nullptr, nullptr, nullptr, false, nullptr},
    {116, nullptr, nullptr, nullptr, false, nullptr},
    {117, nullptr, nullptr, nullptr, false, nullptr},
    {119, "Flight-Plan", "Fpl", "%s_FplDef", true, nullptr},
    {121, nullptr, nullptr, nullptr, false, nullptr},
    {123, "SearchPath", "Srp", "%s_SrpDef", true, nullptr},
    {124, "4586 Manager", nullptr, nullptr, false, nullptr},
    {125, "Message", "Msg", "%s_StnMsg", true, nullptr},
    {126, "Definition", "Def", "%s_StnDef", true, nullptr},
    {127, "Packet", "Pkt", "%s_PktDef", true, nullptr},
    {128, "Roads", nullptr, nullptr, false, nullptr},
    {129, "Winds", nullptr, nullptr, false, nullptr},
    {130, "Meshes", nullptr, nullptr, false, nullptr},
    {131, "Orbit", "Orb", "%s_OrbDef", true, nullptr},
    {132, "Space", nullptr, nullptr, false, nullptr},
    {133, "Satellite", nullptr, nullptr, false, nullptr},
    {134, "Function", nullptr, nullptr, false, nullptr},
    {135, "Orbit TLE", nullptr, nullptr, false, nullptr},
    {138, nullptr, nullptr, nullptr, false, nullptr},
});

constexpr bool inIdOrder()
{
    for (size_t i = 1; i < kTypes.size(); ++i)
        if (kTypes[i - 1].id >= kTypes[i].id)
            return false;
    return true;
}
static_assert(inIdOrder(), "the type table must stay sorted by id");

constexpr int kLastId = kTypes.back().id;

// The row of each id in kTypes, -1 for an id without one.
constexpr std::array<int16_t, kLastId + 1> kRowOfId = [] {
    std::array<int16_t, kLastId + 1> rows{};
    rows.fill(-1);
    for (size_t i = 0; i < kTypes.size(); ++i)
        rows[static_cast<size_t>(kTypes[i].id)] = static_cast<int16_t>(i);
    return rows;
}();

}  // namespace

std::span<const TypeManifest> typeManifests()
{
    return kTypes;
}

const TypeManifest* typeManifest(int id)
{
    if (id < 0 || id > kLastId)
        return nullptr;
    const int row = kRowOfId[static_cast<size_t>(id)];
    return row < 0 ? nullptr : &kTypes[static_cast<size_t>(row)];
}

const char* getTypeName(int type)
{
    const TypeManifest* row = typeManifest(type);
    return row && row->displayName ? row->displayName : "???";
}
