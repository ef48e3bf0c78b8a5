#pragma once

#include "plugins/forms/ManagerListForm.h"
#include "plugins/sdk/SpriteMgr.h"

// "Sprites": the sprites of the current sprite manager in drawing order; creates one by name,
// deletes, moves, opens, imports and exports them through the plug-in.
class TSpriteProp : public ManagerItemsForm<SpriteMgr, Sprite, &SpriteMgr::sprites> {
    Q_OBJECT
public:
    explicit TSpriteProp(QWidget* parent = nullptr);

    // Shows the dialog modally on the current sprite manager; nothing without one.
    void run();

    void bt_propClick();
    void bt_delClick();

    QListWidget* const lb_spt = list;
    QLineEdit* const tf_sptName = nameField;

protected:
    SpriteMgr* manager() const override;

private:
    const char* create(const char* name) override;
    int importFrom(const char* path) override;
    // The selected sprite's own filter, else the manager's.
    const char* exportFilter() override;
    int exportTo(const char* path) override;
};
