#include "app/Application.h"

#include "core/Locale.h"

namespace {

// Taken before the application exists: every window's OpenGL context joins one share group, so
// the overview draws the main map's textures too.
int& sharingOpenGlContexts(int& argc)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return argc;
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(sharingOpenGlContexts(argc), argv)
{
    restoreCLocale();
}
