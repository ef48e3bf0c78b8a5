#include "app/shell/Application.h"

#include <QEvent>
#include <QWidget>

#include "app/shell/ScreenFit.h"
#include "core/Locale.h"
#include "database/MainHooks.h"

namespace {

// Taken before the application exists: every window's OpenGL context joins one share group, so
// the overview draws the main map's textures too.
int& sharingOpenGlContexts(int& argc)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return argc;
}

// The windows fitted: not the main window, which shows maximised, nor pop-up menus and tips,
// which place themselves.
bool fitted(const QWidget& window)
{
    const Qt::WindowType type = window.windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop &&
           &window != dynamic_cast<const QWidget*>(MainApp);
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(sharingOpenGlContexts(argc), argv)
{
    restoreCLocale();
    installEventFilter(this);
}

// A window is fitted as it shows, and again once its own show handler has placed it.
bool Application::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::Show || event->type() == QEvent::ShowToParent) && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && fitted(*window))
            fitToScreen(*window);
    }
    return QApplication::eventFilter(watched, event);
}
