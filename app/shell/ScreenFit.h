#pragma once

class QWidget;

// Places a window inside the available geometry of the screen it lies on, shrinking it to that
// size. A dialog whose layout cannot shrink that far gets its rows but the last (its buttons)
// in a scroll area first, so that its buttons stay in view. A maximised or full-screen window
// is left to the window system.
void fitToScreen(QWidget& window);
