/*
 * Edits the sprites of the workspace's current sprite manager: the handlers and overrides pass
 * each request on to that manager or to the selected sprite, and the handlers then call onActivate
 * of the base form.
 */
#include "plugins/forms/TSpriteProp.h"

#include <QListWidget>
#include <QPushButton>

#include "core/forms/ModalRunner.h"
#include "workspace/InteractionState.h"

namespace {

constexpr const char* kSection = "SpriteProp";
constexpr int kHelpContext = 7169;

} // namespace

TSpriteProp::TSpriteProp(QWidget* parent)
    : ManagerItemsForm(parent, kSection, "lb_spt", "tf_sptName", "Sprite", kHelpContext)
{
    connect(lb_spt, &QListWidget::itemDoubleClicked, this, &TSpriteProp::bt_propClick);
    connect(bt_prop, &QPushButton::clicked, this, &TSpriteProp::bt_propClick);
    connect(bt_del, &QPushButton::clicked, this, &TSpriteProp::bt_delClick);
}

SpriteMgr* TSpriteProp::manager() const
{
    return workspace.currentSpriteMgr;
}

void TSpriteProp::run()
{
    if (!manager())
        return;
    onActivate();
    runModal(*this);
}

void TSpriteProp::bt_propClick()
{
    if (current)
        current->showProperties();
    workspace.mouseButton = 0;
    onActivate();
}

void TSpriteProp::bt_delClick()
{
    if (current && manager())
        manager()->removeSprite(current);
    // The removed sprite must not be reached through this pointer again; the other methods test it
    // before use.
    current = nullptr;
    onActivate();
}

// Needs a current manager, which run makes sure of before the dialog opens.
const char* TSpriteProp::create(const char* name)
{
    return manager()->newSprite(name, 1);
}

int TSpriteProp::importFrom(const char* path)
{
    return manager()->importFile(path, 0, 0);
}

const char* TSpriteProp::exportFilter()
{
    return current ? current->exportFilter() : manager()->exportFilter();
}

int TSpriteProp::exportTo(const char* path)
{
    // With nothing selected the manager exports and its own result is returned.
    if (!current)
        return manager()->exportFile(path, 0);
    current->exportFile(path);
    return 1;
}
