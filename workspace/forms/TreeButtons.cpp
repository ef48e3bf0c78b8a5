/*
 * Sets tooltips on buttons found by object name at any depth under the window, skipping names it
 * lacks.
 */
#include "workspace/forms/TreeButtons.h"

#include <QAbstractButton>

#include "core/forms/Latin1.h"

void setTreeButtonHints(QWidget* window)
{
    for (const TreeButton& button : kTreeButtonHints)
        if (auto* control = window->findChild<QAbstractButton*>(fromLatin1(button.name)))
            control->setToolTip(fromLatin1(button.hint));
}
