#pragma once

#include <cstdio>
#include <memory>

#include "database/Base.h"
#include "database/BaseList.h"
#include "database/GfxObjList.h"

class Canvas;
class PatternRep;

// The patterns of a database: it owns them, keeps their names unique and sorted, draws,
// hit-tests and moves their icons, and writes each pattern to its own "<name>.ptn" beside the
// contents file when saved with a folder.
class PatternList : public BaseList, public NameScope {
public:
    PatternList() = default;
    ~PatternList() override;

    // The pattern of the name; the folder does not count.
    BaseObj* find(const char* name, const char* folder) override;
    GfxObjList* getList() override { return &members; }
    // A pattern (98) of exactly the name.
    int holdsName(int type, const char* name) const override;

    const char* what() const { return "the patterns"; }
    void clear();
    // A new pattern 100 below the lowest icon (at 150 in an empty list), added.
    PatternRep* newPattern(const char* name);
    // A new id when it has none and a free name, then added in name order.
    PatternRep* add(PatternRep* pattern);
    PatternRep* getById(int id);
    BaseObj* findById(int type, int id);
    // The first item of the type and name in any pattern.
    BaseObj* findItem(int type, const char* name);
    // The patterns (98), or the items of the type of every pattern; null when none.
    std::unique_ptr<GfxObjList> getAll(int type);
    // 0 when a pattern has the new name; else the pattern of the old name is renamed.
    int rename(const char* oldName, const char* newName);
    // Takes the pattern out of the list and deletes it (MKEEP: leaves it alive); null is ignored.
    void remove(BaseObj* pattern, int mode = MDELETE);

    void save(FILE* file, const char* folder);
    // Replaces the patterns with the section's; 0 when a record or an own file breaks off.
    int load(FILE* file, int version, const char* folder);
    // After a load: each pattern reset, then the list sorted by name.
    void relink();
    const char* checkErrors() { return members.checkErrors(); }
    const char* checkWarnings() { return members.checkWarnings(); }
    // Passes 1 and 3 of every pattern; pass 2 the table, createPattern and createFormation.
    void generate(FILE* out, int pass);
    void unselectAll() { members.unselectAll(); }
    void newIds() { members.newIds(); }
    void updateMap();

    // The icon view, shifted by the view's scroll offset; "Empty" without patterns.
    void draw(Canvas* canvas);
    Base* pointedBy(int x, int y, int mode);
    int selectInRect(int x1, int y1, int x2, int y2);
    int translateSelected(int dx, int dy);

    GfxObjList members{"PatternList"};
    // The schemas, whose own files share the ".ptn" of the patterns'; null when none are known.
    const GfxObjList* schemas = nullptr;

private:
    bool nameTaken(const char* name, const PatternRep* except) const;
    void saveOwnFile(FILE* file, PatternRep* pattern, const char* folder);
    int loadOwnFile(FILE* file, PatternRep* pattern, const char* folder);
};
