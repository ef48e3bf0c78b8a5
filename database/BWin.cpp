#include "database/BWin.h"

#include "database/MainHooks.h"

BWin::~BWin()
{
    closeWin();
}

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

void BWin::closeWin()
{
    Form* form = win;
    if (!form)
        return;
    win = nullptr;
    form->objectReleased();
    if (MainApp)
        MainApp->unregisterDialog(form);
    else
        form->closeForm();
}
