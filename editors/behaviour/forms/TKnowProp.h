#pragma once

#include "editors/behaviour/forms/DefinitionProp.h"

class KnowRep;

// The properties of the main window's current knowledge: its contexts and notes, its thrown
// reaction in the translated texts.
class TKnowProp : public DefinitionProp {
    Q_OBJECT
public:
    explicit TKnowProp(QWidget* parent = nullptr);

    // The page last shown in any dialog of the class; -1 until the first page change.
    static int rememberedPage;

protected:
    Base* shownObject() const override;
    void markTree() override;
    bool listed() const override;
    void rename(const char* oldName, const char* newName) override;
    int32_t& disabledFlag() override;
    ReactRep& reaction() override;
    void showReaction() override;
    GfxObjList* listedItems() override;
    void itemClick() override;
    void openItem(BaseObj* item) override;
    void unselectItems() override;
    void deleteItem(BaseObj* item) override;
    bool refillAfterNo() const override { return true; }
    void dropBehaviours(EntRep& user) override;
    int exportFile(const char* path) override;
    int importFile(const char* path) override;

private:
    KnowRep* knowledge() const;
};
