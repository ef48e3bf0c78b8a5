#include "viewers/forms/TVUserProp.h"

#include "viewers/ViewerKinds.h"

TVUserProp::TVUserProp(QWidget* parent)
    : TViewerHeaderProp(parent, {"VUserProp", 408, ""}, {true, "Source Code"})
{
}

char* TVUserProp::headerFile()
{
    return static_cast<VwrUser*>(object())->headerFile;
}
