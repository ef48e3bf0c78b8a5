/*
 * Binds the shared header and source frame to a VwrUser, whose headerFile buffer it edits
 * directly.
 */
#include "viewers/forms/TVUserProp.h"

#include "viewers/ViewerKinds.h"

TVUserProp::TVUserProp(QWidget* parent)
    : TViewerHeaderProp(parent, {"VUserProp", 408, ""}, {"Label2", true, "Source Code", true})
{
}

char* TVUserProp::headerFile()
{
    return static_cast<VwrUser*>(object())->headerFile;
}
