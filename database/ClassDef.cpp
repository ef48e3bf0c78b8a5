/*
 * Implements a user class of the class diagram: its code texts, its position and icon, the arrow
 * to its base class and its optional method list. A base is read from a file only as a name in
 * pendingBase, and resetModified turns it into a pointer once the other classes are loaded.
 * Changes of the base go through setBase, which keeps the chain free of loops and the arrow in
 * step; dragging the arrow's end drops the base until refresh looks for a class under the point.
 * Mouse handling shares two fields: pointedBy records the part hit in hitPart, and moveTo and
 * refresh act on it together with the selection state.
 */
#include "database/ClassDef.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "core/FileLimits.h"
#include "core/CodeText.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/UniqueId.h"
#include "database/Database.h"
#include "database/ObjectRecord.h"
#include "database/SharedBitmap.h"
#include "database/TypeIds.h"
#include "launch/DiagramOffset.h"
#include "model/behaviour/RoutineList.h"
#include "model/behaviour/RoutineRep.h"
#include "model/behaviour/Spline.h"

namespace {

constexpr int kRoutineType = 92;
constexpr int kArrowOnly = 1114;
constexpr int kTestOnly = 1118;
constexpr int kClassUnderPoint = 1113;
// Colours hold blue in the high byte and red in the low one.
constexpr int kBlue = 0xFF0000;
constexpr int kRed = 0x0000FF;
constexpr int kBuiltInBrush = 0xFCE6D3;
constexpr int kClassBrush = 0xB0FFFF;
constexpr int kNoIconHalfHeight = 10;

const char* const kSectionNames[] = {"Global", "Scenario", "Entity", "Player"};

// Drawing, hit testing and anchor points take the icon from here, so they agree on its size.
const SharedBitmap& classIcon()
{
    return resourceBitmap("classe.bmp");
}

bool isSectionName(const char* text)
{
    for (const char* section : kSectionNames)
        if (std::strcmp(text, section) == 0)
            return true;
    return false;
}

// The scenario marker of the method templates of a section.
const char* sectionMarker(int type)
{
    return type == kEntityCode ? "Ent" : type == kPlayerCode ? "Ply" : "Scn";
}

constexpr const char* kClassesTemplate =
    "// Declare here your class data and methods\n\n// Methods section:\npublic:\n\nprotected:\n\nprivate:\n\n\n"
    "// Data section:\npublic:\n\nprotected:\n\nprivate:\n\n";
constexpr const char* kOldOpponentTest = "if (tgt && status && tgt->status)";
constexpr const char* kOpponentTest =
    "if (status && tgt) { \n      if (status->isOpponent(tgt->status)) return true;\n   }\n";

} // namespace

ClassDef::ClassDef(int type, const char* name) : ClassDef(type, name, true) {}

// The caller owns the new class. The name "Class" is a placeholder until load reads the real one.
ClassDef* ClassDef::forReading(int type)
{
    return new ClassDef(type, "Class", false);
}

// The order matters: the name must be final before builtIn and textWidth are derived from it, and
// fillCode comes last because it reads type, name and builtIn.
ClassDef::ClassDef(int type, const char* name, bool defaultCode) : Base(type, name)
{
    if (!name || !*name) {
        char* numbered = strGetNew(Root::kNameSize);
        std::snprintf(numbered, Root::kNameSize, "Class%d", newUniqueId());
        copyName(numbered, 0);
    }
    // The entity diagram shows the player classes together with the entity classes, which start at
    // y 150, so a new player class starts lower down.
    if (type == kPlayerCode)
        y = 400;
    builtIn = isSectionName(this->name) ? 1 : 0;
    textWidth = 4 * static_cast<int>(std::strlen(this->name));
    arrow = std::make_unique<Spline>(this, 0, nullptr, 2);
    code.ownerKind = type;
    code.owner = this;
    if (defaultCode)
        fillCode();
}

// The cast to ClassDef in copyTo succeeds on this half-built object, because its dynamic type is
// already ClassDef once the constructor's body runs. The const_cast is needed as copyTo is not
// declared const.
ClassDef::ClassDef(const ClassDef& other) : Base(other.type, other.name)
{
    const_cast<ClassDef&>(other).copyTo(this);
}

ClassDef::~ClassDef()
{
    // The name comes from strAlloc and is released with free; the method list and the arrow go
    // with their unique_ptr.
    std::free(pendingBase);
}

void ClassDef::fillCode()
{
    // Only built-in classes use the shared texts. A user class has a name of its own in its
    // templates, so its texts are made directly in its sections.
    if (!builtIn) {
        fillCode(code);
        return;
    }
    // Every clear of the database makes the built-in classes again: their texts are made once,
    // and kept to the end (the global database's destruction still clears it).
    static std::mutex guard;
    static auto& made = *new std::map<std::pair<int, std::string>, std::unique_ptr<BaseCode>>;
    const std::lock_guard<std::mutex> lock(guard);
    // Both parts of the key shape the text: the name appears in it and the type chooses the
    // marker. The reference is to the map's own slot, so filling it below stores the texts for the
    // next class with that key.
    std::unique_ptr<BaseCode>& texts = made[{type, name}];
    if (!texts) {
        texts = std::make_unique<BaseCode>();
        fillCode(*texts);
    }
    // The class gets copies, so edits to its code do not reach the shared texts. The lock is still
    // held here.
    for (int section = 0; section < BaseCode::kSections; ++section)
        texts->code[section].copyTo(&code.code[section]);
}

// For an entity class named Tank the methods text shows the form "Tank|Ent::method(...", and the
// inlines text the same after the word inline. A global class gets just one comment in its methods
// section and leaves the other sections alone.
void ClassDef::fillCode(BaseCode& sections) const
{
    if (type == kGlobalCode) {
        sections.setCode2("// Declare here all your defined class methods and data\n\n");
        return;
    }
    char* text = strGetNew(400);
    const char* marker = sectionMarker(type);
    sections.setCode3(kClassesTemplate);
    std::snprintf(text, 401, "// Declare here all your %s inlines\n// Do not forget to write inline %s|%s::method(...\n\n",
                  name, name, marker);
    sections.setCode4(text);
    std::snprintf(text, 401, "// Declare here all your %s methods\n// Do not forget to write %s|%s::method(...\n\n", name,
                  name, marker);
    sections.setCode2(text);
}

int ClassDef::newId()
{
    Base::newId();
    // The methods are renumbered along with the class, so that a copied class shares no routine
    // ids with its source.
    if (methods)
        methods->newId();
    return id;
}

// Afterwards arrow and methods are null, which is why the other methods test both before use.
void ClassDef::clear()
{
    code.clear();
    arrow.reset();
    methods.reset();
    Base::clear();
}

// A target that is not a ClassDef gets only the Base part.
void ClassDef::copyTo(Root* other)
{
    Base::copyTo(other);
    auto* copy = dynamic_cast<ClassDef*>(other);
    if (!copy)
        return;
    copy->depth = depth;
    copy->x = x;
    copy->y = y;
    code.copyTo(&copy->code);
    // Set after the sections are copied, so that the owner is the copy and not the source.
    copy->code.owner = copy;
    // A copy of a built-in class keeps its name for now but counts as a user class: it is drawn
    // with the other brush and shows its arrow.
    copy->builtIn = 0;
    copy->textWidth = textWidth;
    copy->arrow = std::make_unique<Spline>(copy, 0, nullptr, 2);
    // The copy needs its new arrow first, because setBase attaches the arrow to the base. The base
    // itself is shared, not cloned.
    copy->setBase(base);
    // The cloned list still has to be told its new owner, which the next step does.
    copy->methods.reset(methods ? static_cast<RoutineList*>(methods->clone()) : nullptr);
    if (copy->methods)
        copy->methods->setOwner(copy);
    std::free(copy->pendingBase);
    // An unresolved base name is duplicated, as both objects free their own.
    copy->pendingBase = pendingBase ? strAlloc(pendingBase) : nullptr;
}

// Writes the fields in the order load reads them: base record, code, position, base name, method
// flag, methods. A change here needs the same change in load, guarded by a format version.
void ClassDef::save(FILE* file)
{
    Base::save(file);
    code.save(file);
    saveNumbers(file, x, y);
    saveLine(file, base ? base->name : "NULL");
    // An empty list is dropped rather than stored, so the flag below is 1 only for a list with
    // routines.
    if (methods && methods->count() == 0)
        methods.reset();
    saveNumbers(file, methods ? 1 : 0);
    if (methods)
        methods->save(file);
}

// Returns 0 at the first part that cannot be read and leaves what was read so far in the object,
// so the caller must discard it or mark the list as incomplete.
int ClassDef::load(FILE* file, int version)
{
    if (!Base::load(file, version) || !code.load(file, version))
        return 0;
    if (loadNumbers(file, x, y) != 2 || !onDiagram(x, y))
        return recordBroken(name, "the position of the class");
    char baseName[Root::kNameSize];
    if (!loadName(file, baseName))
        return recordBroken(name, "the name of the base class");
    // Only the name is kept, because the base may stand later in the list than this class. "NULL"
    // is the mark save writes for a class without a base.
    std::free(pendingBase);
    pendingBase = std::strcmp(baseName, "NULL") == 0 ? nullptr : strAlloc(baseName);
    // Older files have no flag here; reading one would consume the start of the next record.
    if (version >= kVersionClassMethods) {
        int hasMethods = 0;
        if (loadNumbers(file, hasMethods) != 1)
            return recordBroken(name, "the method list flag");
        methods.reset(hasMethods ? new RoutineList(this, name) : nullptr);
        if (methods && !methods->load(file, version))
            return 0;
    }
    // The upgrades run last, since they work on the code and position just read.
    if (version < kVersionOpponentTest)
        upgradeOpponentTest();
    if (version < kVersionClassPositions && x > 200)
        setPosition(200, 400);
    return 1;
}

// Replaces the old test, from its "if" up to and including the first '}' after it, by the new one.
// A text without the old test, or with no brace after it, stays as it is.
void ClassDef::upgradeOpponentTest()
{
    const char* methodsText = code.code[BaseCode::kMethods].text;
    const char* test = strFind(kOldOpponentTest, methodsText, true);
    const char* close = test ? std::strchr(test, '}') : nullptr;
    if (!close)
        return;
    int before = static_cast<int>(test - methodsText);
    // The new text is joined from the part before the test, the new test and the part after the
    // brace; both outer parts are read from the old text before setCode2 replaces it.
    code.setCode2(strAdd3(strGetNCopy(methodsText, before), kOpponentTest, close + 1));
}

int ClassDef::rename(const char* text, int check)
{
    const char* newName = toObjectName(text);
    if (!newName || !*newName)
        return 0;
    // The search covers this class too, so with check a rename to the present name is also
    // refused.
    if (check && database().classes.find(kAnyType, newName))
        return 0;
    // setName overwrites name, while the old text is still needed for the replacements and for the
    // database.
    char oldName[Root::kNameSize];
    std::memcpy(oldName, name, sizeof oldName);
    // Renaming Car to Truck changes "new Car" by the first call and "Car::run" by the second;
    // "(Car*)" matches neither pattern and stays.
    code.renameAll(strAdd(" ", oldName), strAdd(" ", newName));
    code.renameAll(strAdd(oldName, "::"), strAdd(newName, "::"));
    database().renameClass(oldName, newName);
    setName(newName);
    if (methods)
        methods->setName(newName);
    textWidth = 4 * static_cast<int>(std::strlen(name));
    return 1;
}

void ClassDef::translate(int dx, int dy)
{
    x += dx;
    y += dy;
    if (arrow)
        arrow->translate(dx, dy);
    if (methods)
        methods->translate(dx, dy);
}

// With a selection state below 2 the class stays put and only its method list gets the point. From
// 2 on, the part hit last decides: the whole class moves, or the arrow's end follows the mouse.
void ClassDef::moveTo(CanvasPoint point)
{
    if (selected < 2) {
        if (methods)
            methods->moveTo(point);
    } else if (hitPart < Spline::kEndHandle) {
        // Moving by the difference takes the arrow and the methods along; setting x and y alone
        // would leave them behind.
        translate(point.x - x, point.y - y);
    } else if (arrow) {
        arrow->dragHandle(point.x, point.y, scale, hitPart);
        // Cleared directly and not by setBase, which would also reset the target of the arrow
        // being dragged. refresh settles the base after the drop.
        base = nullptr;
    }
}

// The icon box must lie strictly inside the rectangle. If it does not, the methods are not looked
// at either; otherwise the result is 1 plus the number the method list reports.
int ClassDef::selectInRect(int x1, int y1, int x2, int y2)
{
    IconBox box = iconBox();
    if (!(x1 < box.left && box.right < x2 && y1 < box.top && box.bottom < y2))
        return 0;
    select(1);
    return 1 + (methodsShown() ? methods->selectInRect(x1, y1, x2, y2) : 0);
}

// Answers with the class, something of its method list, or null. The arrow can be hit only while
// the class is selected, and an unselected class is hit by its icon alone.
Base* ClassDef::pointedBy(int px, int py, int mode)
{
    bool inIcon = iconBox().holds(px, py);
    if (mode == kArrowOnly)
        return selected >= 1 && arrow && arrow->hitHandle(px, py, scale) >= Spline::kEndHandle ? this : nullptr;
    if (selected >= 1) {
        // Only the general mode measures the handle again; other modes work with the part hit
        // before.
        if (mode == kAnyType && arrow)
            hitPart = static_cast<int16_t>(arrow->hitHandle(px, py, scale));
        if (hitPart < Spline::kEndHandle && !inIcon)
            return methodsShown() ? methods->pointedBy(px, py, mode) : nullptr;
        select(1);
        // Class and method list are not left selected together, so moves and getSelected refer to
        // the class.
        if (methodsShown())
            methods->select(0);
        return this;
    }
    if (inIcon) {
        if (mode != kTestOnly)
            select(1);
        return this;
    }
    return methodsShown() ? methods->pointedBy(px, py, mode) : nullptr;
}

Base* ClassDef::clone()
{
    return new ClassDef(*this);
}

// Shifts the whole class by the diagram offset for the time of drawing, and back at the end. An
// early return in between would leave the stored position shifted.
void ClassDef::draw(Canvas* canvas, int mode)
{
    scale = static_cast<float>(mode);
    int dx = getDiagOffsetX();
    int dy = getDiagOffsetY();
    translate(dx, dy);

    int colour = selected >= 1 ? kBlue : 0;
    canvas->setPenColor(colour);
    canvas->setFontColor(colour);
    canvas->setBrushColor(builtIn ? kBuiltInBrush : kClassBrush);
    if (methods)
        methods->draw(canvas, mode);
    const SharedBitmap& icon = classIcon();
    // The icon is drawn from its top left corner, so half its size is taken off to centre it on
    // the position.
    if (icon.loaded)
        canvas->drawBitmap(x - icon.width / 2, y - icon.height / 2, icon.path.c_str());
    canvas->textOut(x - canvas->textWidth(name) / 2, y + icon.height / 2 + 4, name);
    if (selected >= 1) {
        const SharedBitmap& handle = resourceBitmap("handle.bmp");
        int left = x - icon.width / 2;
        int right = x + icon.width / 2;
        int top = y - icon.height / 2;
        int bottom = y + icon.height / 2;
        if (handle.loaded)
            for (CanvasPoint mark : {CanvasPoint{left - 8, top}, CanvasPoint{right, top},
                                     CanvasPoint{right, bottom - 4}, CanvasPoint{left - 8, bottom - 4}})
                canvas->drawBitmap(mark.x, mark.y, handle.path.c_str());
    }
    // A built-in class shows no arrow. A user class without a base shows its arrow in red, so that
    // the user can find its end and drop it on a class.
    if (!builtIn && arrow) {
        if (base)
            arrow->draw(canvas, scale, 0, 0, 0, this);
        else
            arrow->draw(canvas, scale, 0, 1, kRed, this);
    }

    translate(-dx, -dy);
}

void ClassDef::anchorPoint(int handle, CanvasPoint* out)
{
    const SharedBitmap& icon = classIcon();
    int half = icon.loaded ? icon.height / 2 : kNoIconHalfHeight;
    switch (handle) {
    case 0: *out = {x, y - half}; break;
    case 1: *out = {x, y}; break;
    // Twenty pixels below the icon, which leaves room for the name written under it. setBase
    // attaches the arrow of a derived class to this handle of its base.
    case 2: *out = {x, y + half + 20}; break;
    default: break;
    }
}

Base* ClassDef::getSelected()
{
    if (selected >= 1)
        return this;
    // The answer is the method list as a whole, not the routine selected in it.
    return methods && methods->getSelected() ? methods.get() : nullptr;
}

// Must run after all classes are in the database, as the base is looked up there by name and by
// this class's own type.
void ClassDef::resetModified()
{
    isNew = 0;
    textWidth = 4 * static_cast<int>(std::strlen(name));
    if (pendingBase) {
        auto* named = dynamic_cast<ClassDef*>(database().classes.find(type, pendingBase));
        // The message covers both a name that is not found and a base that setBase refuses because
        // it would close a loop.
        if (!named || !setBase(named))
            guiLogPrintf("Class <%s>: no base class <%s>\n", name, pendingBase);
        std::free(pendingBase);
        // Cleared in either case, so a second call does not search again.
        pendingBase = nullptr;
    }
    if (methods) {
        methods->resetModified();
        if (methods->count() == 0)
            methods.reset();
    }
}

int ClassDef::refresh()
{
    if (hitPart != Spline::kEndHandle || !arrow)
        return 1;
    // Reset before the search: this class may still be selected, and with the old value pointedBy
    // would take the point for its own arrow end and answer with this class.
    hitPart = -1;
    CanvasPoint end = arrow->getEnd();
    auto* under = dynamic_cast<ClassDef*>(database().classes.pointedBy(end.x, end.y, kClassUnderPoint));
    // The search has selected the class it found, which select(0) undoes. Empty ground, a class of
    // another section, or one that derives from this class leaves no base.
    if (under && under->type == type && setBase(under))
        under->select(0);
    else
        setBase(nullptr);
    return 1;
}

const char* ClassDef::conditionText()
{
    return nullptr;
}

void ClassDef::unlinkOwners()
{
    setBase(nullptr);
}

void ClassDef::forget(Base* object)
{
    if (object && object == base)
        setBase(nullptr);
}

bool ClassDef::setBase(ClassDef* other)
{
    // The walk starts at the new base itself, so a class cannot be its own base. If B derives from
    // A, A.setBase(B) goes B, A, meets this class and returns false with base and arrow unchanged.
    for (const ClassDef* above = other; above; above = above->base)
        if (above == this)
            return false;
    base = other;
    if (arrow) {
        if (other)
            arrow->setTarget(other, 2);
        else
            arrow->setTarget(nullptr, arrow->targetAnchor);
    }
    return true;
}

// Places the class without moving the arrow by a distance; the method list is put back beside its
// owner.
void ClassDef::setPosition(int px, int py)
{
    x = px;
    y = py;
    if (methods)
        methods->placeAtOwner();
}

int ClassDef::depthOf() const
{
    int above = 0;
    // Ends because setBase admits no loops. A class derived from a child of the baseless Entity
    // class has depth 2.
    for (const ClassDef* c = base; c; c = c->base)
        ++above;
    return above;
}

int ClassDef::isDerivedFrom(const char* baseName) const
{
    // Starts at the class itself, so a class counts as derived from its own name.
    for (const ClassDef* c = this; c; c = c->base)
        if (std::strcmp(c->name, baseName) == 0)
            return 1;
    return 0;
}

Root* ClassDef::find(int filter, const char* text) const
{
    if (filter == kAnyType || filter == type) {
        if (std::strcmp(name, text) == 0)
            return const_cast<ClassDef*>(this);
    } else if (base) {
        // Reached when the filter is neither kAnyType nor the class's own type, which includes the
        // routine type: the base chain is asked first, so a base's method is found before one of
        // the same name here. With kAnyType the bases are not asked.
        if (Root* found = base->find(filter, text))
            return found;
    }
    if ((filter == kAnyType || filter == kRoutineType) && methods)
        return methods->find(text);
    return nullptr;
}

Root* ClassDef::findById(int objectId) const
{
    if (id == objectId)
        return const_cast<ClassDef*>(this);
    return methods ? methods->findById(objectId) : nullptr;
}

// Adds up the hits in the base record, the methods and, unless only names are searched, the code
// sections. With replace 0 the same calls just count.
int ClassDef::findText(const char* search, const char* replacement, int replace, int byName, KArray<Root>* result)
{
    int hits = Base::findText(search, replacement, replace, byName, result);
    if (methods)
        hits += methods->findText(search, replacement, replace, byName, result);
    if (!byName) {
        int inCode = code.replaceAll(search, replacement, replace);
        // Added once however many hits its code has, and not again if it is already in the result.
        if (inCode && result)
            result->addElem(this, UNIQ);
        hits += inCode;
    }
    return hits;
}

void ClassDef::removeRoutines()
{
    if (!methods)
        return;
    // The routines are cleared while the list still exists, before the list itself is deleted.
    methods->clear();
    methods.reset();
}

bool ClassDef::methodsShown() const
{
    return methods && !methods->collapsed;
}

// With a 32 by 32 icon at (200, 150) the box runs from (184, 134) to (216, 171), the last value
// including the 5 extra pixels.
ClassDef::IconBox ClassDef::iconBox() const
{
    const SharedBitmap& icon = classIcon();
    return {x - icon.width / 2, y - icon.height / 2, x + icon.width / 2, y + icon.height / 2 + 5};
}
