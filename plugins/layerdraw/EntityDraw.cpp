// The default entries of the entity, runtime-list and graphics slots: the entity's symbol and the
// runtime tree's list the workstation makes while those slots are unbound, and no graphics.

#include "model/entities/EntScnRep.h"
#include "model/scenario/ScnRep.h"
#include "plugins/layerdraw/DrawHelpers.h"
#include "plugins/layerdraw/LayerDraw.h"
#include "workspace/RuntimeTreeList.h"

namespace {

constexpr int kDrawCode = 0;
constexpr int kClearedCode = 16;
constexpr int kEntityType = 14;

RuntimeTreeList& runtimeList()
{
    static RuntimeTreeList list;
    return list;
}

} // namespace

BRX_LAYERDRAW_BEGIN

int EntDraw(Draw* draw, void* data, int mode)
{
    const EntScnRep* entity = objectOf<EntScnRep>(data, kEntityType);
    if (!draw || !entity || mode != kDrawCode)
        return 0;
    entity->drawDefaultSymbol(draw);
    return 1;
}

int EntList(Draw*, void* data, int mode)
{
    ScnRep* scenario = objectOf<ScnRep>(data, ScnRep::kType);
    if (mode == kClearedCode) {
        // The cleared scenario may be out of the database's list already.
        if (scenario && scenario->runtimeTree == &runtimeList().root)
            scenario->runtimeTree = nullptr;
        runtimeList().forget();
        return 1;
    }
    if (!scenario || mode != kDrawCode)
        return 0;
    runtimeList().build(*scenario);
    return 1;
}

int GfxDraw(Draw*, void*, int)
{
    return 0;
}

BRX_LAYERDRAW_END
