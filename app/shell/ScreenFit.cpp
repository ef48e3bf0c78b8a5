/*
 * Brings a window inside the usable area of its screen. fitToScreen compares the room on the
 * screen, less the window frame, with the window's least size; if the layout can't get that small,
 * scrollRows first moves its rows into a scroll area. Then the window is resized and moved, each
 * only if something changes.
 */
#include "app/shell/ScreenFit.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

#include <algorithm>

namespace {

const QString kScrolledContent = QStringLiteral("ScrolledContent");

QScreen* screenOf(const QWidget& window)
{
    // screenAt gives null when the window's centre lies outside the screens, so the window's own
    // screen is the fallback.
    QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().center());
    return screen ? screen : window.screen();
}

// Moves the box's items but the last into a scroll area at its top; false when the window has
// no box layout or its rows already scroll.
bool scrollRows(QWidget& window)
{
    auto* box = qobject_cast<QBoxLayout*>(window.layout());
    if (!box || box->count() == 0 || window.findChild<QScrollArea*>(kScrolledContent, Qt::FindDirectChildrenOnly))
        return false;
    // The last item stays outside the scroll area unless it is the sole one: of five items four
    // move, of one that one moves.
    const int kept = box->count() > 1 ? 1 : 0;
    auto* content = new QWidget;
    auto* rows = new QBoxLayout(box->direction(), content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(box->spacing());
    while (box->count() > kept) {
        // The stretch is read before takeAt, which removes the item together with its stretch from
        // the box.
        const int stretch = box->stretch(0);
        QLayoutItem* item = box->takeAt(0);
        if (QWidget* widget = item->widget()) {
            rows->addWidget(widget, stretch, item->alignment());
            // addWidget made a new item for the widget, so the old one is deleted. In the other
            // branches the item itself goes on living in rows: a layout is its own item, and a
            // spacer is handed over whole.
            delete item;
        } else if (QLayout* layout = item->layout()) {
            rows->addLayout(layout, stretch);
        } else {
            rows->addItem(item);
            rows->setStretch(rows->count() - 1, stretch);
        }
    }
    auto* area = new QScrollArea(&window);
    area->setObjectName(kScrolledContent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    box->insertWidget(0, area, 1);
    // A child added to a window already on screen stays hidden until it is shown.
    area->show();
    // Recomputes the window's minimum size now, so that the resize in fitToScreen isn't held back
    // by the old one.
    box->activate();
    return true;
}

} // namespace

void fitToScreen(QWidget& window)
{
    QScreen* screen = screenOf(window);
    if (!screen || window.isMaximized() || window.isFullScreen())
        return;
    const QRect area = screen->availableGeometry();
    const QSize frame = window.frameGeometry().size() - window.size();
    const QSize room = (area.size() - frame).expandedTo(QSize(1, 1));
    // Kept before scrollRows, whose new layout may change the window's size.
    const QSize wanted = window.size();
    const QSize least = window.minimumSize().expandedTo(window.minimumSizeHint());
    if (least.width() > room.width() || least.height() > room.height())
        scrollRows(window);
    // A screen area of 1280 by 720 and a frame of 10 by 40 leave 1270 by 680, so a wanted 1400 by
    // 600 becomes 1270 by 600.
    const QSize size = wanted.boundedTo(room);
    if (size != window.size())
        window.resize(size);
    const QSize outer = window.size() + frame;
    // QRect::right() is the last pixel inside, hence the + 1. The inner max keeps the upper bound
    // from falling below the lower one, which std::clamp requires; a window larger than the area
    // then sits at its top left.
    const QPoint place(std::clamp(window.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())),
                       std::clamp(window.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    if (place != window.pos())
        window.move(place);
}
