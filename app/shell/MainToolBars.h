#pragma once

// The tool buttons of the main window's panes: sticky tools whose down state follows the
// button-state records, not the click.

#include <QToolButton>

#include <cstdint>

// A button pressed since the last tool-bar switch and whether it is down.
struct ButtonState {
    QToolButton* button;
    uint8_t down;
};

// A checkable tool button that a click does not toggle: its handler sets the state.
class StickyToolButton : public QToolButton {
    Q_OBJECT
public:
    using QToolButton::QToolButton;

protected:
    void nextCheckState() override {}
};

// A button's name or caption equals the name.
bool matchesName(const QToolButton* button, const QString& name);
// The caption that other code finds a button by; its name when it has none.
QString buttonCaption(const QObject* button);
