#include "database/BWin.h"

#include "database/MainHooks.h"

void BWin::copyWinTo(BWin* other)
{
    other->win = nullptr;
}

void BWin::setWin(Form* form)
{
    win = form;
    if (MainApp)
        MainApp->registerDialog(form);
}

void BWin::closeOpenWin()
{
    Form* form = win;
    win = nullptr;
    form->objectReleased();
    if (MainApp)
        MainApp->unregisterDialog(form);
    else
        form->closeForm();
}
