#include "launch/forms/HookPick.h"

#include <Qt>

#include "database/MainHooks.h"
#include "workspace/InteractionState.h"

namespace {

constexpr int kPickState = 2;
constexpr int kPointShape = 4;

void setMapCursor(Qt::CursorShape shape)
{
    if (MainApp)
        MainApp->setMapCursor(shape);
}

} // namespace

void requestPointPick(void* window, int requester)
{
    setMapCursor(Qt::CrossCursor);
    workspace.mapPick = {kPickState, requester, window, kPointShape, 0, 0, 0, 0};
}

void endPointPick()
{
    setMapCursor(Qt::ArrowCursor);
    workspace.mapPick.state = 0;
}

void withdrawPointPick(const void* window)
{
    MapPick& pick = workspace.mapPick;
    if (pick.dialog != window)
        return;
    const bool pending = pick.state != 0;
    pick = {};
    if (pending)
        setMapCursor(Qt::ArrowCursor);
}
