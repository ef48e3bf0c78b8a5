#pragma once

#include "editors/behaviour/forms/DefinitionProp.h"

class LogkRep;

// The properties of the main window's current logic. Its items are listed with their group
// path; a click marks the item in the diagram, and closing unselects the items and selects the
// logic.
class TLogkProp : public DefinitionProp {
    Q_OBJECT
public:
    explicit TLogkProp(QWidget* parent = nullptr);

    // The page last shown in any dialog of the class; -1 until the first page change.
    static int rememberedPage;

protected:
    Base* shownObject() const override;
    void markTree() override;
    void unbound() override;
    bool listed() const override;
    void rename(const char* oldName, const char* newName) override;
    int32_t& disabledFlag() override;
    ReactRep& reaction() override;
    void showReaction() override;
    GfxObjList* listedItems() override;
    QString itemText(const BaseObj& item) const override;
    void itemClick() override;
    void openItem(BaseObj* item) override;
    void unselectItems() override;
    void deleteItem(BaseObj* item) override;
    bool refillAfterNo() const override { return false; }
    void dropBehaviours(EntRep& user) override;
    int exportFile(const char* path) override;
    int importFile(const char* path) override;

private:
    LogkRep* logic() const;
};
