#pragma once

#include <cstdio>
#include <vector>

#include "database/BaseList.h"
#include "database/GfxObjList.h"

class BatchRep;
class Canvas;

// The database's batch runs, drawn as the batch diagram. One of them may be the starting
// batch: it and every batch reached from it along exit links are enabled, the others disabled.
// With a folder the list lives in its own file "batchs.db"; without one inline.
class BatchList final : public BaseList {
public:
    static constexpr const char* kFileName = "batchs.db";

    BatchList();
    ~BatchList() override;

    const char* what() const { return "the batch runs"; }
    BaseObj* find(const char* name, const char* folder) override;
    GfxObjList* getList() override { return &members; }

    // A new batch at (x, y) of the diagram, added to the list.
    BatchRep* create(int x, int y, const char* name);
    // Gives the batch an id and a name no member carries (its own, else "Bat", the next "Bat"
    // name of the list, "Bat_<id>" or "batch_<id>"), then files it, keeping the list sorted.
    BatchRep* add(BatchRep* batch);
    // Deletes a member (MKEEP: takes it out alive); the others forget it, then the geometry
    // refresh. Null is ignored.
    void remove(BaseObj* batch, int mode = MDELETE);
    void clear();

    // With a folder: the file name token here, the list into its file; failures join the
    // database's save report. Without one: the list here.
    void save(FILE* file, const char* folder);
    // The counterpart; a missing list file leaves the list empty. 0 when the file or the
    // record cannot be read (logged with the place).
    int load(FILE* file, int version, const char* folder);
    // The form of the list in a template: the count and the batches.
    void saveTemplate(FILE* file);
    int loadTemplate(FILE* file, int version);
    // After a load: every batch relinks, the list is sorted by name, the geometry refreshed.
    void relink();

    // Every batch's geometry at its zoom; the control block's batch flag follows whether a
    // starting batch exists.
    void refreshGeometry();
    BatchRep* startingBatch() const;
    // The batch whose iteration the simulation runs, or null.
    BatchRep* runningBatch() const;
    // The batch becomes the only starting one (null: none) and the chain is walked from it.
    void setActive(BatchRep* batch);
    // Walks the chain again from the starting batch; 1.
    int recomputeChain();
    void unselectAll();
    BatchRep* firstWithError();
    BatchRep* firstWithWarning();
    const char* checkErrors();
    const char* checkWarnings();
    // Puts each batch after the one whose exit link leads to it. The link that closes a loop
    // counts as absent (logged once per loop): the loop is ordered as a chain from its entry.
    void orderByChain();
    // "Empty" at (100, 100) without batches, else every batch.
    void draw(Canvas* canvas, int mode);
    // The batch table, getBatchTbl and createBatch, and the passes of the enabled batches.
    void generate(FILE* out, int pass);

    BaseObj* findById(int type, int id) { return members.findById(type, id); }
    void newIds() { members.newIds(); }
    void updateMap() {}
    int check() { return 1; }

    GfxObjList members;

private:
    void saveContents(FILE* file);
    int loadContents(FILE* file, int version, bool withLock);
    int loadFile(const char* folder);
    // The batches in list order, the link closing a loop left out: each batch's place in it.
    void breakLoops(std::vector<BatchRep*>& next) const;
};
