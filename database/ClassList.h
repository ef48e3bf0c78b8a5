#pragma once

#include <cstdio>
#include <memory>

#include "core/Array.h"
#include "database/BaseList.h"

class Base;
class BaseCode;
class Canvas;
class ClassDef;
class Root;

// Where a class was last found directly in a section, for a later look-up of the same name to
// take it again while it still sits there.
struct ClassPlace {
    const ClassDef* cls = nullptr;
    int index = 0;
};

// The user classes of the database in four sections, each starting with its built-in class:
// Global (33), Scenario (31), Entity (32) and Player (64). Stored in the list file "classes.db".
//
// The diagram operations act on the section that the class diagram shows (diagramMode: 1030
// Global, 1031 Scenario, 1032 Entity and Player).
class ClassList final : public BaseList {
public:
    static constexpr const char* kFileName = "classes.db";
    enum Section { kGlobal, kScenario, kEntity, kPlayer, kSections };

    ClassList();
    ~ClassList() override;

    // Not used for classes: null.
    BaseObj* find(const char* name, const char* folder) override;
    GfxObjList* getList() override;

    // Deletes every class and makes the four built-in ones again; the list is unlocked.
    void reset();
    // With a folder: the list file's name into the catalog file and the list into the list file
    // of the folder; without: the list into the file.
    void save(FILE* file, const char* folder);
    // The counterpart of save. A list file that cannot be opened leaves the list as it is; a
    // broken one is reported, 0, and the list is then never written over the file.
    int load(FILE* file, int version, const char* folder);

    // The class or method of that type (kAnyType: any) and name.
    Root* find(int type, const char* name) const;
    // Whether find(type, name) finds something, the section's type being the type asked for.
    // It first takes the class at the place when that slot of the section still holds it with
    // the type and name; else it asks find and keeps the place of the class found there.
    bool has(Section section, const char* name, ClassPlace& place) const;
    Root* findById(int id) const;
    int isDerivedFrom(int type, const char* name, const char* baseName) const;
    ClassDef* addEntityClass();
    ClassDef* addPlayerClass();
    // Appends a class under a unique name, deriving from the section's built-in class.
    void addToEntity(ClassDef* cls);
    void addToPlayer(ClassDef* cls);
    // Takes a class that is not built-in out of its section, deleting it with MDELETE; its derived
    // classes derive from its base.
    void remove(ClassDef* cls, int mode = MDELETE);
    void select(ClassDef* cls, int count);
    // Sorts each section after its built-in class, by name in byte order.
    void sortByName();
    // Sorts each section so that every class follows its base.
    void sortByDepth();
    void newIds();
    // The global code (45, 46, 3), the includes and forward declarations (0), the routine
    // classes (85), the class heads (1), the routine table and factory (83) and the bodies of
    // every entity and player class (2); other passes write nothing.
    void generate(FILE* out, int pass);
    void resetAll();
    int findText(const char* search, const char* replacement, int replace, int byName, KArray<Root>* result);
    BaseCode* selectedCode() const;

    void draw(Canvas* canvas);
    // The class (or method list) under the point, or null; nothing hit unselects everything
    // unless mode is 1118 (test only).
    Base* pointedBy(int x, int y, int mode);
    // On the help page: whether the point lies on the picture of the section's diagram mode.
    bool helpPointedBy(int x, int y, int mode) const;
    int selectInRect(int x1, int y1, int x2, int y2);
    // A new list of the selected classes and method lists, or null.
    std::unique_ptr<KArray<Base>> getAllSelected();
    Base* getSelected();
    int countSelected();
    int translate(int dx, int dy);
    void moveTo(int x, int y);
    int refresh();
    // Unselects every class of every section.
    void unselectAll();
    // The help page of the classes node.
    void help(Canvas* canvas);

    DArray<ClassDef> sections[kSections];
    int unreadable = 0;  // the last load broke off: the list file is not written over

private:
    // The sections shown in the current diagram mode.
    template <class Visit>
    void forShown(Visit visit);
    void saveList(FILE* file);
    int loadList(FILE* file, int version);
    void add(Section section, ClassDef* cls);
};
