#pragma once

// The main window's map pane as a user works it: presses, moves, releases and double clicks
// sent to MapArea at pixels counted from its top, as the mouse gives them.

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

#include <initializer_list>

#include "app/TMainApp.h"

inline void sendMapMouse(TMainApp& main, QEvent::Type type, Qt::MouseButton button, QPoint at,
                         Qt::KeyboardModifiers keys = {})
{
    QWidget* map = main.MapArea;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, map->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held, keys);
    QCoreApplication::sendEvent(map, &event);
}

// A press at the first point, moves through the others and the release at the last.
inline void dragOnMap(TMainApp& main, Qt::MouseButton button, std::initializer_list<QPoint> path)
{
    const QPoint* point = path.begin();
    sendMapMouse(main, QEvent::MouseButtonPress, button, *point);
    for (++point; point != path.end(); ++point)
        sendMapMouse(main, QEvent::MouseMove, button, *point);
    sendMapMouse(main, QEvent::MouseButtonRelease, button, path.end()[-1]);
}

inline void clickMap(TMainApp& main, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    dragOnMap(main, button, {at});
}

// The press, release, double click and release of a double click.
inline void doubleClickMap(TMainApp& main, QPoint at)
{
    clickMap(main, at);
    sendMapMouse(main, QEvent::MouseButtonDblClick, Qt::LeftButton, at);
    sendMapMouse(main, QEvent::MouseButtonRelease, Qt::LeftButton, at);
}

// The pane pixel (from the top) of a point with y counted up from the pane's bottom edge.
inline QPoint fromBottom(TMainApp& main, int x, int y)
{
    return {x, main.MapArea->height() - y};
}
