/*
 * Keeps the user classes in four sections, global, scenario, entity and player, and passes the
 * work on the class diagram to the classes of the sections shown. Element 0 of a section is its
 * built-in class: reset creates it, loading reads into it, new classes derive from it, and removal
 * and sorting by name leave it in place. The classes are stored either inside the database file or
 * in a file of their own beside it. A load that fails sets unreadable, which keeps a later save
 * from overwriting that separate file. After a load, resetAll must run to turn the stored base
 * names into links.
 */
#include "database/ClassList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/Canvas.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/UniqueId.h"
#include "core/Wording.h"
#include "database/ClassDef.h"
#include "database/Database.h"
#include "database/OwnFile.h"
#include "database/SharedBitmap.h"
#include "database/TypeIds.h"
#include "launch/DiagramOffset.h"
#include "model/behaviour/RoutineList.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kTestOnly = 1118;
constexpr int kGlobalDiagram = 1030;
constexpr int kScenarioDiagram = 1031;
constexpr int kEntityDiagram = 1032;
constexpr const char* kReadOnlyInfo = "\nClasses (sources) are read-only!";

struct SectionRow {
    int type;
    const char* builtIn;
    const char* helpLabel;
};

// The rows stand in the order of the section indices, since one index is used for both this table
// and the sections. The player row has no help label because help draws only the first three.
constexpr SectionRow kSectionRows[ClassList::kSections] = {
    {kGlobalCode, "Global", "lb_global"},
    {kScenarioCode, "Scenario", "lb_scenario"},
    {kEntityCode, "Entity", "lb_entity"},
    {kPlayerCode, "Player", nullptr},
};

int compareDepth(ClassDef* a, ClassDef* b)
{
    // Gives -1, 0 or 1 from two comparisons, so no subtraction can overflow.
    return (a->depth > b->depth) - (a->depth < b->depth);
}

int compareName(ClassDef* a, ClassDef* b)
{
    return compareByName(a, b);
}

// A list file name read from a catalog file names a file of the folder itself.
bool isPlainFileName(const char* name)
{
    return *name && !std::strpbrk(name, "/\\") && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

// "%s%d" of a name and a new number, the name cut so that the number always fits.
void numberName(ClassDef* cls)
{
    char number[16];
    int digits = std::snprintf(number, sizeof number, "%d", newUniqueId());
    char* numbered = strGetNew(Root::kNameSize);
    // For the number 1234 digits is 4, so at most kNameSize - 5 characters of the name are kept;
    // with the four digits and the NUL they just fill the buffer.
    std::snprintf(numbered, Root::kNameSize, "%.*s%s", Root::kNameSize - 1 - digits, cls->name, number);
    cls->copyName(numbered, 0);
}

} // namespace

ClassList::ClassList()
{
    reset();
}

ClassList::~ClassList() = default;

BaseObj* ClassList::find(const char*, const char*)
{
    return nullptr;
}

GfxObjList* ClassList::getList()
{
    return nullptr;
}

// Empties the sections and puts a fresh built-in class first in each. Code that takes element 0
// relies on this having run, which is why the constructor calls it.
void ClassList::reset()
{
    for (int s = 0; s < kSections; ++s) {
        sections[s].clean(-1);
        sections[s].addElem(new ClassDef(kSectionRows[s].type, kSectionRows[s].builtIn), UNIQ);
    }
    unreadable = 0;
    locked = 0;
}

// The count includes the built-in class. loadList expects this same order: list record, then for
// each section its count and its classes.
void ClassList::saveList(FILE* file)
{
    BaseList::save(file);
    for (DArray<ClassDef>& section : sections) {
        saveNumbers(file, section.nbElem());
        for (ClassDef* cls : section)
            cls->save(file);
    }
}

// Without a folder the list goes straight into the given file. With one, that file gets only the
// name of the list file, and the classes are written to the list file in the folder.
void ClassList::save(FILE* file, const char* folder)
{
    if (!folder || !*folder) {
        saveList(file);
        return;
    }
    saveString(file, kFileName);
    std::free(path);
    path = strAlloc(strAdd3(folder, "/", kFileName));
    bool written = false;
    // The classes in memory may be only part of what the file holds, so writing them would lose
    // the rest.
    if (unreadable) {
        guiLogPrintf("%s was not read whole: it is left as it is\n", path);
    } else {
        OwnFile out(path);
        written = out.write(0, [this](FILE* list) { saveList(list); });
        locked = out.locked() ? 1 : 0;
        fileTime = out.time();
    }
    // Reached both when the write failed and when it was skipped for an unreadable list.
    if (!written)
        database().addInfo(kReadOnlyInfo);
}

// Mirrors save: without a folder the classes follow in the given file, with one a file name does.
// The result is 0 when the list could not be read whole.
int ClassList::load(FILE* file, int version, const char* folder)
{
    if (!folder || !*folder) {
        int read = loadList(file, version);
        unreadable = !read;
        return read;
    }
    const char* listName = loadString(file);
    // Checked before opening, so that a name with a path in it cannot lead out of the database
    // folder.
    if (!isPlainFileName(listName)) {
        guiLogPrintf("Cannot load the user classes: <%s> is not a file of the database folder\n", listName);
        unreadable = 1;
        return 0;
    }
    FILE* in = openFile("r", folder, listName);
    // A missing list file is no failure: the built-in classes remain as they are.
    if (!in)
        return 1;
    int code = -1;
    int fileVersion = 0;
    // The list file carries its own version, which is used instead of the caller's, as the two
    // files may have been written at different times. A version above the one this program knows
    // is refused before the list is read.
    int read = loadNumbers(in, code, fileVersion) == 2 && fileVersion <= kFormatVersion && loadList(in, fileVersion);
    std::fclose(in);
    if (!read)
        guiLogPrintf("Cannot load the user classes <%s>\n", path);
    unreadable = !read;
    return read;
}

// Stops with 0 at the first record that fails. Classes added before that stay in their sections,
// and load marks the list as unreadable.
int ClassList::loadList(FILE* file, int version)
{
    if (!BaseList::load(file, version))
        return 0;
    for (int s = 0; s < kSections; ++s) {
        // Older files end before the player section, so only its built-in class from reset
        // remains.
        if (s == kPlayer && version < kVersionPlayerClasses)
            break;
        int count = 0;
        // The count is checked against the file before the loop, so a damaged number does not
        // start a huge run of reads.
        if (loadNumbers(file, count) != 1 || !countFits(file, count)) {
            guiLogPrintf("Cannot read the user classes: expected the number of %s classes\n", kSectionRows[s].builtIn);
            return 0;
        }
        for (int i = 0; i < count; ++i) {
            if (i == 0) {
                // The first record is read into the existing built-in class, so the section does
                // not get a second one. A count of 0 leaves that class with its default code.
                if (!sections[s][0]->load(file, version))
                    return 0;
                continue;
            }
            ClassDef* cls = ClassDef::forReading(kSectionRows[s].type);
            if (!cls->load(file, version)) {
                // Not yet in a section, so nobody else would delete it.
                delete cls;
                return 0;
            }
            sections[s].addElem(cls, MULTIPLE);
        }
    }
    return 1;
}

// The first match in section order wins. With kAnyType a class is asked for its methods before the
// next class is looked at, so a method can be returned ahead of a later class of the same name.
Root* ClassList::find(int type, const char* name) const
{
    for (const DArray<ClassDef>& section : sections)
        for (ClassDef* cls : section)
            if (Root* found = cls->find(type, name))
                return found;
    return nullptr;
}

// Tells whether the section's type has a class of that name and remembers where, so that repeated
// questions need no full search. The caller keeps place between calls.
bool ClassList::has(Section section, const char* name, ClassPlace& place) const
{
    const DArray<ClassDef>& members = sections[section];
    const int type = kSectionRows[section].type;
    const ClassDef* kept = place.cls;
    // The remembered class may have been deleted, so its pointer is first compared with the
    // element now at that index; only when they match are its type and name read.
    if (kept && place.index < members.nbElem() && members[place.index] == kept && kept->type == type
        && std::strcmp(kept->name, name) == 0)
        return true;
    Root* found = find(type, name);
    if (!found)
        return false;
    ClassDef* const* at = std::find(members.begin(), members.end(), found);
    // Something found outside this section's array empties the remembered place, and the answer is
    // still true.
    place = at == members.end() ? ClassPlace{} : ClassPlace{*at, static_cast<int>(at - members.begin())};
    return true;
}

Root* ClassList::findById(int id) const
{
    for (const DArray<ClassDef>& section : sections)
        for (ClassDef* cls : section)
            if (Root* found = cls->findById(id))
                return found;
    return nullptr;
}

int ClassList::isDerivedFrom(int type, const char* name, const char* baseName) const
{
    // Other types, such as the routine type or kAnyType, could find a method instead of a class.
    if (type != kGlobalCode && type != kScenarioCode && type != kEntityCode && type != kPlayerCode)
        return 0;
    auto* cls = dynamic_cast<ClassDef*>(find(type, name));
    return cls ? cls->isDerivedFrom(baseName) : 0;
}

ClassDef* ClassList::addEntityClass()
{
    // The empty name makes the constructor give it a numbered one. The section takes the class
    // over, and the returned pointer is for use only.
    auto* cls = new ClassDef(kEntityCode, "");
    addToEntity(cls);
    return cls;
}

ClassDef* ClassList::addPlayerClass()
{
    auto* cls = new ClassDef(kPlayerCode, "");
    addToPlayer(cls);
    return cls;
}

void ClassList::addToEntity(ClassDef* cls)
{
    add(kEntity, cls);
}

void ClassList::addToPlayer(ClassDef* cls)
{
    add(kPlayer, cls);
}

// Enters a class under a name that its type does not have yet and makes it derive from the
// section's built-in class, replacing any base it had.
void ClassList::add(Section section, ClassDef* cls)
{
    if (!*cls->name) {
        char* numbered = strGetNew(Root::kNameSize);
        std::snprintf(numbered, Root::kNameSize, "Class%d", newUniqueId());
        cls->copyName(numbered, 0);
    }
    Root* same = find(cls->type, cls->name);
    // A second Tank becomes, say, Tank57. A class that finds only itself keeps its name.
    if (same && same != cls)
        numberName(cls);
    sections[section].addElem(cls, UNIQ);
    // Done after the insertion; if cls is the built-in class itself, setBase refuses and nothing
    // changes.
    cls->setBase(sections[section][0]);
    database().modified = 1;
}

void ClassList::remove(ClassDef* cls, int mode)
{
    for (DArray<ClassDef>& section : sections) {
        int at = -1;
        // Starts at 1, so the built-in class cannot be removed.
        for (int i = 1; i < section.nbElem(); ++i)
            if (section[i] == cls)
                at = i;
        if (at < 0)
            continue;
        // Derived classes move up to the base of the removed one: with C derived from B and B from
        // A, removing B leaves C derived from A. This must come before delElem, while cls can
        // still be read and before it leaves dangling base pointers.
        for (ClassDef* other : section)
            if (other != cls && other->base == cls)
                other->setBase(cls->base);
        section.delElem(at, mode);
        break;
    }
    database().modified = 1;
}

// The class is touched only if one of the sections holds it; a pointer the list does not know is
// ignored.
void ClassList::select(ClassDef* cls, int count)
{
    for (DArray<ClassDef>& section : sections)
        if (section.hasElem(cls))
            cls->select(count);
}

void ClassList::sortByName()
{
    for (DArray<ClassDef>& section : sections) {
        // Taken out before the sort and put back first, whatever its name, because other methods
        // expect it at index 0.
        ClassDef* builtIn = section.extract(0);
        section.sort(compareName, 0);
        section.insElem(0, builtIn, UNIQ);
    }
}

// A class is one deeper than its base, so bases end up before the classes derived from them, the
// order in which C++ needs their definitions. The depths are worked out for the whole section
// first, as the comparison only reads the stored values.
void ClassList::sortByDepth()
{
    for (DArray<ClassDef>& section : sections) {
        for (ClassDef* cls : section)
            cls->depth = cls->depthOf();
        section.sort(compareDepth, 0);
    }
}

void ClassList::newIds()
{
    for (DArray<ClassDef>& section : sections)
        for (ClassDef* cls : section)
            cls->newId();
}

// To be called once the whole list is loaded: each class looks up its base by name in the complete
// database.
void ClassList::resetAll()
{
    for (DArray<ClassDef>& section : sections)
        for (ClassDef* cls : section)
            cls->resetModified();
}

int ClassList::findText(const char* search, const char* replacement, int replace, int byName, KArray<Root>* result)
{
    int hits = 0;
    for (DArray<ClassDef>& section : sections)
        for (ClassDef* cls : section)
            hits += cls->findText(search, replacement, replace, byName, result);
    return hits;
}

// Takes the first selected class in any section, shown or not. The result points into that class
// and ends with it.
BaseCode* ClassList::selectedCode() const
{
    for (const DArray<ClassDef>& section : sections)
        for (ClassDef* cls : section)
            if (cls->selected >= 1)
                return &cls->code;
    return nullptr;
}

// Calls visit with the sections of the present diagram; the flag is true for the player section,
// which shares the entity diagram. In any other diagram mode nothing is visited, so the methods
// built on it draw, hit and count nothing.
template <class Visit>
void ClassList::forShown(Visit visit)
{
    switch (diagramMode) {
    case kGlobalDiagram: visit(sections[kGlobal], false); break;
    case kScenarioDiagram: visit(sections[kScenario], false); break;
    case kEntityDiagram:
        visit(sections[kEntity], false);
        visit(sections[kPlayer], true);
        break;
    default: break;
    }
}

void ClassList::draw(Canvas* canvas)
{
    forShown([canvas](DArray<ClassDef>& section, bool) {
        for (ClassDef* cls : section)
            cls->draw(canvas, 1);
    });
}

Base* ClassList::pointedBy(int x, int y, int mode)
{
    Base* hit = nullptr;
    forShown([&](DArray<ClassDef>& section, bool) {
        // The first hit wins. Later classes are not asked, because asking can select them.
        for (ClassDef* cls : section)
            if (!hit)
                hit = cls->pointedBy(x, y, mode);
    });
    // A click on empty ground drops the selection in all sections; a mere test leaves it alone.
    if (!hit && mode != kTestOnly)
        unselectAll();
    return hit;
}

// Matches the three rows drawn by help: row 0 covers y from 50 to 100, row 1 from 110 to 160 and
// row 2 from 170 to 220, borders excluded, with x between 50 and 170.
bool ClassList::helpPointedBy(int x, int y, int mode) const
{
    int row = mode - kGlobalDiagram;
    if (row < 0 || row > 2)
        return false;
    int top = 50 + 60 * row;
    return 50 < x && x < 170 && top < y && y < top + 50;
}

int ClassList::selectInRect(int x1, int y1, int x2, int y2)
{
    int count = 0;
    forShown([&](DArray<ClassDef>& section, bool) {
        for (ClassDef* cls : section)
            count += cls->selectInRect(x1, y1, x2, y2);
    });
    return count;
}

// Collects selected classes and, for classes that are not selected, their selected method lists.
// The caller gets null, not an empty list, when nothing is selected.
std::unique_ptr<KArray<Base>> ClassList::getAllSelected()
{
    auto list = std::make_unique<KArray<Base>>("ClassList::getAllSelected");
    bool lastAnswered = false;
    forShown([&](DArray<ClassDef>& section, bool players) {
        if (players && lastAnswered)
            return;
        for (ClassDef* cls : section) {
            Base* selection = cls->getSelected();
            lastAnswered = selection != nullptr;
            if (selection)
                list->addElem(selection, UNIQ);
        }
    });
    if (list->nbElem() == 0)
        return nullptr;
    return list;
}

Base* ClassList::getSelected()
{
    std::unique_ptr<KArray<Base>> all = getAllSelected();
    // Element 0 exists here, since an empty list would have come back as null.
    return all ? (*all)[0] : nullptr;
}

// A class counts once even if its method list is selected too.
int ClassList::countSelected()
{
    int count = 0;
    forShown([&](DArray<ClassDef>& section, bool) {
        for (ClassDef* cls : section)
            if (cls->selected >= 1 || (cls->methods && cls->methods->selected >= 1))
                ++count;
    });
    return count;
}

// Moves the shown classes whether selected or not, and returns how many are selected.
int ClassList::translate(int dx, int dy)
{
    forShown([&](DArray<ClassDef>& section, bool) {
        for (ClassDef* cls : section)
            cls->translate(dx, dy);
    });
    database().modified = 1;
    return countSelected();
}

// Every shown class gets the point, and its own selection state decides whether it, its arrow or
// its method list follows.
void ClassList::moveTo(int x, int y)
{
    forShown([&](DArray<ClassDef>& section, bool) {
        for (ClassDef* cls : section)
            cls->moveTo({x, y});
    });
    database().modified = 1;
}

// Lets each shown class settle an arrow end that was just dropped; the others have nothing to do.
int ClassList::refresh()
{
    forShown([](DArray<ClassDef>& section, bool) {
        for (ClassDef* cls : section)
            cls->refresh();
    });
    return 1;
}

// Covers the sections that are not shown as well, so no selection survives a change of diagram.
void ClassList::unselectAll()
{
    for (DArray<ClassDef>& section : sections)
        for (ClassDef* cls : section) {
            cls->select(0);
            if (cls->methods)
                cls->methods->select(0);
        }
}

void ClassList::help(Canvas* canvas)
{
    int left = getDiagOffsetX();
    int top = getDiagOffsetY();
    char* help = readFile(strAdd(getDataDir(), "/Resource/hclasses.txt"));
    FArray<char> lines("ClassList::help");
    strExplodeTo(help, '.', lines);
    std::free(help);
    int i = 0;
    for (char* line : lines)
        canvas->textOut(left + 20, top + 280 + 20 * i++, line);
    const SharedBitmap& picture = resourceBitmap("classes.bmp");
    canvas->setFontStyle(FontBold);
    for (int row = 0; row < 3; ++row) {
        if (picture.loaded)
            canvas->drawBitmap(left + 50, top + 50 + 60 * row, picture.path.c_str());
        canvas->textOut(left + 120, top + 70 + 60 * row,
                        wording().getText(kLabelWord, "LexicalList", kSectionRows[row].helpLabel));
    }
    // Back to plain, so that later text on this canvas is not bold.
    canvas->setFontStyle(FontPlain);
}
