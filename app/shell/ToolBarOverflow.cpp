/*
 * Puts a button with a menu over a tool bar's own extension button. An event filter on the
 * extension calls follow, which copies its place and visibility to more_; opening the menu calls
 * listHidden, which builds the entries afresh from the buttons hidden at that moment. The bar is
 * the parent of this object and of more_, and more_ is the parent of the menu, so they are
 * destroyed with the bar.
 */
#include "app/shell/ToolBarOverflow.h"

#include <QEvent>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "app/shell/MainToolBars.h"

ToolBarOverflow::ToolBarOverflow(QToolBar& bar)
    : QObject(&bar), bar_(bar),
      extension_(bar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly)),
      more_(new QToolButton(&bar)), menu_(new QMenu(more_))
{
    more_->setObjectName(bar.objectName() + QStringLiteral("_more"));
    more_->setAutoRaise(true);
    more_->setIcon(bar.style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton));
    more_->setPopupMode(QToolButton::InstantPopup);
    more_->setMenu(menu_);
    more_->hide();
    connect(menu_, &QMenu::aboutToShow, this, &ToolBarOverflow::listHidden);
    if (extension_)
        extension_->installEventFilter(this);
}

bool ToolBarOverflow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        if (watched == extension_)
            follow();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// Where the tool bar shows its extension, the overflow button lies over it.
void ToolBarOverflow::follow()
{
    more_->setGeometry(extension_->geometry());
    // isVisibleTo leaves the bar's own visibility out, so the answer holds even while the bar is
    // hidden.
    more_->setVisible(extension_->isVisibleTo(&bar_));
    more_->raise();
}

void ToolBarOverflow::listHidden()
{
    menu_->clear();
    for (StickyToolButton* button : bar_.findChildren<StickyToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (button->isVisibleTo(&bar_))
            continue;
        const QString hint = button->toolTip();
        QAction* entry = menu_->addAction(button->icon(), hint.isEmpty() ? button->objectName() : hint);
        entry->setEnabled(button->isEnabled());
        entry->setCheckable(button->isCheckable());
        entry->setChecked(button->isChecked());
        // Triggering clicks the real button, which changes its own checked state; the entry's is a
        // copy made for this opening.
        connect(entry, &QAction::triggered, button, [button = QPointer<QToolButton>(button)] {
            if (button)
                button->click();
        });
    }
}
