#pragma once

// The frame that the interface managers of the networks section share: the manager's name and
// type, its settings and items, its list file with lock, the add rule of new items and the
// panel that shows the items on the networks diagram around a title bar. Each manager gives
// its row of constants and what is particular to it.

#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "database/BaseList.h"
#include "database/CodeItem.h"
#include "database/GfxObjList.h"
#include "database/Root.h"
#include "interop/ListFile.h"

class Canvas;

class NetManager : public Root, public BaseList {
public:
    struct Kind {
        int type;                  // the manager's type id
        const char* rootName;      // "LAN"
        const char* itemLabel;     // the item list's label, the class name
        ListFileKind listFile;
        int red, green, blue;      // the title bar's colour
        const char* sendLabel;     // the side labels above and below the title bar
        const char* receiveLabel;
        int32_t disabledAtStart = 0;  // the disabled flag of a new or cleared manager
    };

    explicit NetManager(const Kind& kind);
    ~NetManager() override;

    // Gives every item a fresh id.
    void newIds() { items.newIds(); }
    // Empties the settings, deletes every item and forgets the list file; the disabled flag is
    // that of a new manager.
    void clear() override;
    // The contents record of a manager without settings or items of its own: the lock word
    // and the empty-section form. Each manager writes its settings and items itself.
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    int rename(const char* text, int check) override;
    // The item of exactly this name; the folder does not count.
    BaseObj* find(const char* name, const char* folder) override;
    GfxObjList* getList() override { return &items; }

    // The record inline, or the token and the list file; false when the file was not written.
    virtual bool saveList(FILE* db, const char* folder);
    int loadList(FILE* db, int version, const char* folder);
    // A new id when it has none, a free name when it has none or its name is taken, then into
    // the items, sorted by name.
    virtual BaseObj* add(BaseObj* item);
    virtual void remove(BaseObj* item) { items.remove(item, MDELETE); }
    // Counts (and with replace replaces) the text in the manager's own code texts, then in the
    // items; the manager is a result when its code matched.
    int findText(const char* search, const char* replacement, int replace, int byName, KArray<Root>* result);
    // The code texts of the settings.
    virtual std::vector<CodeItem*> ownTexts() { return {}; }
    // The first message of the items.
    virtual const char* checkErrors() { return items.checkErrors(); }
    virtual const char* checkWarnings() { return items.checkWarnings(); }
    // The title bar across the middle of the diagram pane, each item's outline from it.
    virtual void layout();
    // The panel: the disabled banner, the items or "Empty", the title bar and the side labels.
    virtual void drawPanel(Canvas* canvas, float zoom);

    const Kind& kind;
    int32_t disabled = 0;
    GfxObjList items;
    // The title bar: left, top, right, bottom.
    int title[4] = {};

protected:
    // Empties the manager as clear does, then sets its settings back to a new manager's: a
    // value of their type as built. Settings that own code texts (and so are not copied) empty
    // them and take the other values of a new one.
    template <class Settings>
    void clearToNew(Settings& settings)
    {
        NetManager::clear();
        if constexpr (std::is_copy_assignable_v<Settings>) {
            settings = Settings();
        } else {
            settings.clearCode();
            settings.copyValues(Settings());
        }
    }
    // The title bar's text, written at its top-left corner.
    virtual std::string titleText() const { return ""; }

private:
    int titleColor_ = -1;
};
