#include "workspace/PopupDiag.h"

void PopupDiag::showDiagramPopup(Base*)
{
}

PopupDiag& popupDiag()
{
    static PopupDiag menu;
    return menu;
}
