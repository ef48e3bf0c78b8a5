#pragma once

#include <cstdint>
#include <iosfwd>
#include <iterator>
#include <memory>

#include "core/Array.h"
#include "core/Canvas.h"
#include "database/CodeItem.h"
#include "database/Root.h"

// What holds objects whose names are unique within their kind: the networks section or a list of
// the navigation section, as Base::checkName asks it.
class NameScope {
public:
    // 1 when a member of the kind type carries exactly this name.
    virtual int holdsName(int type, const char* name) const = 0;

protected:
    ~NameScope() = default;
};

// The common part of the objects the user sees and edits: selection, diagram scale, lock,
// run-time highlight, four links and a description.
//
// The virtual operations keep their order in every subclass; the diagram operations are
// abstract here and implemented by the kinds.
class Base : public Root {
public:
    Base(int type, const char* name);
    Base(int type, FixedName name);

    // Frees the description.
    void clear() override;
    // Copies every Root and Base field and the description; the copy is new and unlocked,
    // without window and with id -1. Of another Root only the Root fields are copied.
    void copyTo(Root* other) override;
    // The Root record, "%d\t%d\n" with saveWord and locked, then the description block.
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    // Converts the name; refuses (0) an empty one and, with check, one checkName refuses.
    int rename(const char* text, int check) override;

    virtual void translate(int dx, int dy) = 0;
    // Drags the object to a point in canvas coordinates.
    virtual void moveTo(CanvasPoint point) = 0;
    virtual int selectInRect(int x1, int y1, int x2, int y2) = 0;
    virtual Base* pointedBy(int x, int y, int mode) = 0;
    // A new copy of the object.
    virtual Base* clone() = 0;
    virtual void draw(Canvas* canvas, int mode) = 0;
    // The anchor point of a handle; other handles leave out untouched.
    virtual void anchorPoint(int handle, CanvasPoint* out) = 0;
    virtual void accept(Base* object);
    // A connector whose end is attached to the object now leads from source; nothing here.
    virtual void connectFrom(Base* source);
    // The object when selected, else null.
    virtual Base* getSelected();
    // As getSelected for the object's own type or kAnyType, else null.
    virtual Base* getSelectedOfType(int filter);
    // A new list holding the object when it is selected, else null.
    virtual std::unique_ptr<KArray<Base>> getAllSelected();
    // As getAllSelected, only for the object's own type (kAnyType matches nothing here).
    virtual std::unique_ptr<KArray<Base>> getAllSelectedOfType(int filter);
    virtual void setOwner(Base* object);
    virtual void setParent(Root* object);
    virtual void setManager(NameScope* scope);
    virtual void setSection(NameScope* scope);
    // 0 clears the selection count, any other count is added to it.
    virtual void select(int n);
    // The short record of an object stored inside another record: "%d\t%d\t%d\n" with id,
    // type and saveWord, then the description block.
    virtual void saveShort(FILE* file);
    virtual int loadShort(FILE* file, int version);
    virtual void resetModified();
    virtual void unlinkOwners();
    // 1 when everything the object derives after an edit is in place.
    virtual int refresh();
    virtual void toggleLock();
    virtual void updateInterface();
    // Drops the object's references to an object that goes away.
    virtual void forget(Base* object);
    virtual int isImmediate();
    // A message, or null when there is nothing to report.
    virtual const char* checkErrors();
    virtual const char* checkWarnings();
    virtual const char* conditionText() = 0;
    // The object's entry of the written document ("Make Document"); nothing here.
    virtual void describe(std::ostream& out);
    // The description text, or the default one.
    virtual const char* description();

    // As copyTo, but the copy has no description and is neither selected, locked nor
    // highlighted: for run-time structures.
    void copyToRT(Base* other);
    // 1 when no other object of the kind in the manager or the section carries the name, and
    // the name is not the none word.
    int checkName(const char* text) const;
    // Raises the change counter of the object's kind.
    void countType() const;
    // Empties the list (keeping its members), then adds the objects that use this one.
    KArray<Root>* getUsedBy(KArray<Root>* list) const;
    // Pool copy of "No Description".
    static char* defaultDescription();
    // Counts (and with replace replaces) search in the description, or with byName tests
    // whether the name begins with it; a hit adds the object once to result.
    int findText(const char* search, const char* replacement, int replace, int byName,
                 KArray<Root>* result);

    int16_t isNew = 1;     // 0 after a load; 1 in new objects and copies
    int16_t selected = 0;  // selection count: selected when at least 1
    Base* self;
    float scale = 1.0f;    // zoom of the diagram that shows the object
    int16_t hitPart = 0;   // part found by the last hit test: 0 the body
    int16_t locked = 0;    // the object's own file is read-only
    int16_t highlight = 0; // run-time highlight count-down
    int16_t saveWord = 0;  // read and written back unchanged
    Base* owner = nullptr;
    Root* parent = nullptr;         // scope of the full name when no other owner is set
    NameScope* manager = nullptr;   // networks section holding the object
    NameScope* section = nullptr;   // navigation list holding the object
    CodeItem desc;                  // the description

    ~Base() override;
};

// Change counters of the main kinds, one per kind in this order: scenario, entity, catalog,
// logic, knowledge, model, graph, socket, viewer, batch, pattern, SQL database, flight plan,
// orbit. Creation raises a counter, dialogs set it to 1 after an edit, and the tree rebuild
// sets it to 0 when it refills the kind's branch.
inline constexpr int kChangeCountedTypes[] = {17, 14, 63, 1, 28, 38, 41, 54, 65, 81, 98, 102, 119, 131};
extern uint16_t changeCounters[std::size(kChangeCountedTypes)];

// The change counter of a kind; null for a kind without one.
uint16_t* changeCounterOf(int type);
