/*
 * A map pick is one shared record in the workspace: a request fills it and turns the cursor into a
 * cross, and ending or withdrawing it brings the arrow back.
 */
#include "editors/terrain/forms/PointPick.h"

#include <QWidget>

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
    // Read before the record is cleared, so the cursor changes only if a pick was still pending.
    const bool pending = pick.state != 0;
    pick = {};
    if (pending)
        setMapCursor(Qt::ArrowCursor);
}

void startFormPick(QWidget& form, int requester)
{
    // dynamic_cast to void* yields the address of the whole object, so a withdrawal must pass that
    // same address to match.
    requestPointPick(dynamic_cast<void*>(&form), requester);
    form.hide();
}

void endFormPick(QWidget& form)
{
    form.show();
    form.raise();
    endPointPick();
}
