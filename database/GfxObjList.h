#pragma once

#include <cstdio>
#include <iosfwd>
#include <memory>
#include <string>

#include "core/Array.h"

class Base;
class BaseObj;
class Canvas;
class Root;
struct RuntimeMsg;

// Asks the memory for the first bytes of an object: a diagram object's virtual table, names, code
// sections, owners and points, which a generator's pass reads.
inline void prefetchHead(const void* object)
{
    constexpr int kLines = 12;
    for (int line = 0; line < kLines; ++line)
        __builtin_prefetch(static_cast<const char*>(object) + 64 * line);
}

// The members of a list of database objects, in insertion order: the last member is drawn
// last and hit first. The list keeps its members; they are deleted only through remove and
// removeAt when asked. Each operation over all members calls the members' operation of the
// same name.
class GfxObjList : public Array<BaseObj> {
public:
    // Out of line, where a member's type is complete: a delete of an incomplete type would
    // skip the member's destructor in the copy of the array's code the linker keeps.
    explicit GfxObjList(const char* label = nullptr);
    ~GfxObjList();

    GfxObjList(GfxObjList&&) noexcept;
    GfxObjList& operator=(GfxObjList&&) noexcept;

    // Empties the list to the defaults, without a label.
    void init();
    // The list's label, which names its owner ("Tank::slct_logk"); "" without one.
    void setLabel(const char* text);
    // A label that follows its owner's name: "<ownerName>::<suffix>", made when asked. Both
    // texts outlive the list.
    void labelAfter(const char* ownerName, const char* suffix)
    {
        ownerName_ = ownerName;
        suffix_ = suffix;
    }
    const char* label() const;
    // Removes the members without deleting them.
    void clear();
    // Appends the object unless it is already a member; returns it.
    BaseObj* add(BaseObj* object);

    void draw(Canvas* canvas, int mode);
    // Moves every member (kAnyType) or the selected ones (kSelectedOnly); any other filter
    // moves nothing.
    void translate(int dx, int dy, int filter);
    // Hit tests from the last member down: the first answer, else null.
    Base* pointedBy(int x, int y, int mode);
    Base* pointedByExcept(int x, int y, int mode, Base* ignored);
    Base* pointedByType(int x, int y, int mode, int filter);
    Base* pointedByTypeExcept(int x, int y, int mode, int filter, Base* ignored);
    // By name, in the collation of the C library; equal names keep their order.
    void sortByName();
    // Whether a task, action, group, choice, synchro, splitter, delay or state member has an
    // entry point.
    int hasEntryPoint();
    // The first member's answer, else null.
    Base* getSelected();
    Base* getSelectedOfType(int filter);
    // The member of the type (any for kAnyType) with exactly this name.
    BaseObj* find(int filter, const char* name) const;
    // The member with this name filed in this folder.
    BaseObj* findByName(const char* name, const char* folder);
    // The first member's answer (members also search their points).
    BaseObj* findById(int filter, int id);
    void forget(Base* object);
    void updateInterfaces();
    // runStart, runDetach of every member.
    void attachAll();
    void detachAll();
    void unselectAll();
    // Clears the scratch mark of every member.
    void clearMarks();
    // refresh of every member; returns 1.
    int refreshAll();
    // A new list of the members of the type (kAnyType: all), null when there is none.
    std::unique_ptr<GfxObjList> getAll(int filter);
    // A new list of the selected members of the type, or of what a member that is not selected
    // itself answers as selected (a point), null when there is none.
    std::unique_ptr<KArray<Base>> getAllSelected(int filter);
    int countSelected(int filter);
    // Selects the members inside the rectangle; returns how many.
    int selectInRect(int x1, int y1, int x2, int y2);
    void fadeAll();
    // The record's value.
    int rtLeave(const RuntimeMsg* record);
    int rtEnter(const RuntimeMsg* record);
    // "%d\n" with the member count, then every member's record.
    void save(FILE* file);
    // Each member's pass, in order (the members' heads asked ahead: see forEachAhead).
    void generate(FILE* out, int pass);
    // Visits the members in order, the head of the member a few places ahead already asked of
    // the memory: the generator's passes walk long lists of objects long out of the cache.
    template <class Visit>
    void forEachAhead(Visit visit) const
    {
        constexpr int kAhead = 4;
        const int count = nbElem();
        for (int i = 0; i < count; ++i) {
            if (i + kAhead < count)
                prefetchHead((*this)[i + kAhead]);
            visit((*this)[i]);
        }
    }
    void describeAll(std::ostream& out);
    void resetModified();
    // Fills other, emptied first, with a clone of every member.
    void cloneTo(GfxObjList* other);
    void setOwnerLogic(BaseObj* logic);
    void setOwnerKnowledge(BaseObj* knowledge);
    // The first member's message, else null.
    const char* checkWarnings();
    // The same for errors; an empty list, as most of an entity's are, costs no call: the map
    // checks every entity it draws each frame.
    const char* checkErrors() { return nbElem() > 0 ? firstError() : nullptr; }
    void newIds();
    // Clears the member and takes out every occurrence of it; MDELETE (or MFREE) deletes it,
    // -1 takes the list's mode. Returns the number of occurrences.
    int remove(BaseObj* object, int mode);
    // As remove with MDELETE; with MKEEP the member leaves the list whole, neither cleared nor
    // deleted, for the undelete store to keep.
    int takeOut(BaseObj* object, int mode);
    // Takes out the member at index by the same rule; 1, or 0 for an index outside the list.
    int removeAt(int index, int mode);
    // The sum of the members' counts.
    int findText(const char* search, const char* replacement, int replace, int byName,
                 KArray<Root>* result);

private:
    const char* firstError();

    mutable std::string label_;
    const char* ownerName_ = nullptr;
    const char* suffix_ = nullptr;
};
