#pragma once

#include <cstdio>

#include "database/BaseList.h"
#include "database/GfxObjList.h"
#include "model/behaviour/KnowRep.h"

class Canvas;

// The database's knowledge, in name order, shown as a pane of icons. Inline in the database
// file, or with a folder each in its own "<name>.knw".
class KnowList : public BaseList {
public:
    KnowList() = default;
    ~KnowList() override;

    BaseObj* find(const char* name, const char* folder) override;
    GfxObjList* getList() override { return &members; }

    // Names the list in messages.
    const char* what() const { return "the knowledge"; }
    // A new knowledge 100 below the lowest one (y 150 in an empty list).
    KnowRep* newKnow(const char* name);
    // A new id when it has none and a free name, then added in name order.
    KnowRep* add(KnowRep* knowledge);
    // Its own name when free, the next free proposal, "Know_<id>", else "<name>_<id>" (pool).
    const char* newName(KnowRep* knowledge);
    KnowRep* byId(int knowledgeId);
    BaseObj* findById(int filter, int objectId) { return members.findById(filter, objectId); }
    // 0 when a knowledge of the new name exists.
    int rename(const char* oldName, const char* newName);
    // Takes the knowledge out of the list and deletes it (MKEEP: leaves it alive); null is
    // ignored.
    void delKnow(BaseObj* knowledge, int mode = MDELETE);
    void remove(BaseObj* knowledge) { delKnow(knowledge); }
    // Deletes every knowledge.
    void clear();
    void save(FILE* file, const char* folder);
    // Empties the list, then reads it; 0 when it breaks off.
    int load(FILE* file, int version, const char* folder);
    // After a load: each knowledge settled, then the list in name order.
    void relink();
    const char* checkWarnings() { return members.checkWarnings(); }
    const char* checkErrors() { return members.checkErrors(); }
    // The knowledge's passes 0, 1 and 3; pass 2 is framed by knowledge_tbl, with a row for
    // every knowledge, and createKnowledge, which makes the enabled ones.
    void generate(FILE* out, int pass);
    void unselectAll() { members.unselectAll(); }
    void newIds() { members.newIds(); }
    void updateMap() {}

    // The pane of icons.
    void draw(Canvas* canvas);
    Base* pointedBy(int x, int y, int mode);
    int selectInRect(int x1, int y1, int x2, int y2);
    int moveSelected(int dx, int dy);

    GfxObjList members{"KnowList"};

private:
    void saveOwnFile(FILE* file, KnowRep* knowledge, const char* folder);
    int loadOwnFile(FILE* file, KnowRep* knowledge, const char* folder);
};
