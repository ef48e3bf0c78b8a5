#include "viewers/ViewerList.h"

ViewerRep* ViewerList::getActive()
{
    return nullptr;
}

int ViewerList::isOstravel()
{
    ViewerRep* active = getActive();
    return active && active->viewer && active->viewer->kind == kOstravelViewer ? 1 : 0;
}

void ViewerList::generate(FILE*, int)
{
}
