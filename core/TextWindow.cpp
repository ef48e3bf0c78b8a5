#include "core/TextWindow.h"

namespace {

TextWindow installed = nullptr;

} // namespace

TextWindow installTextWindow(TextWindow window)
{
    TextWindow previous = installed;
    installed = window;
    return previous;
}

void showTextWindow(const char* text)
{
    if (installed && text)
        installed(text);
}
