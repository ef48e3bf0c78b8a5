/*
 * Builds the GL Studio viewer's dialog from the shared frame's settings, then gives the frame's
 * tab control and three of its pages other object names.
 */
#include "viewers/forms/TGlStudioViewerProp.h"

#include <QTabWidget>

TGlStudioViewerProp::TGlStudioViewerProp(QWidget* parent)
    : TViewerProp(parent, {"GlStudioViewerProp", 8493, nullptr, false, "Source Files (*.cpp);;All Files (*)",
                           "C/C++ Files (*.cpp *.c);;All Files (*)"})
{
    PageCtrl->setObjectName(QStringLiteral("PageControl1"));
    Setting->setObjectName(QStringLiteral("TabSheet1"));
    Source->setObjectName(QStringLiteral("TabSheet2"));
    Help->setObjectName(QStringLiteral("TabSheet4"));
}
