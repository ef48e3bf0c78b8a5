/*
 * Rebuilds a Qt menu from a popup's item tree, recursing once per level of sub-menu. The popup
 * keeps the items and the handlers; the Qt actions hold only what they show and a way back to the
 * popup.
 */
#include "workspace/forms/PopupMenuView.h"

#include <QAction>
#include <QIcon>
#include <QMenu>

#include "core/forms/Latin1.h"
#include "workspace/PopupMenu.h"

namespace {

// A caption's '&' is shown as itself, not as a shortcut mark.
QString shownCaption(const PopupItem& item)
{
    return fromLatin1(item.caption.c_str()).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void addItems(QMenu& menu, PopupMenu& popup, const std::vector<std::unique_ptr<PopupItem>>& items, ImageIcons icons)
{
    for (const auto& entry : items) {
        const PopupItem& item = *entry;
        if (item.separator) {
            menu.addSeparator();
            continue;
        }
        QAction* action;
        if (item.children.empty()) {
            action = menu.addAction(shownCaption(item));
            // The item is captured by address, so the build number read now goes with it for click
            // to check.
            const unsigned build = popup.build();
            QObject::connect(action, &QAction::triggered, &menu,
                             [&popup, picked = &item, build] { popup.click(build, picked); });
        } else {
            QMenu* sub = menu.addMenu(shownCaption(item));
            addItems(*sub, popup, item.children, icons);
            action = sub->menuAction();
        }
        if (icons && item.image >= 0)
            action->setIcon(icons(item.image));
        action->setData(item.tag);
        action->setEnabled(item.enabled);
        // Only a ticked item is checkable, so the others show no empty box.
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
    }
}

} // namespace

bool fillMenu(QMenu& menu, PopupMenu& popup, ImageIcons icons)
{
    // QMenu::clear removes the actions but leaves the sub-menus made by addMenu alive as children,
    // so without this they would pile up with each refill.
    qDeleteAll(menu.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly));
    menu.clear();
    addItems(menu, popup, popup.items(), icons);
    return !popup.items().empty();
}
