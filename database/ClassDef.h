#pragma once

#include <cstdio>
#include <memory>

#include "database/Base.h"
#include "database/BaseCode.h"

class EntRep;
class RoutineList;
class Spline;

// A user class: C++ code that the generated simulation compiles with its own classes. It belongs
// to the section of its type id (Global 33, Scenario 31, Entity 32, Player 64), derives from at
// most one class of its section, and is drawn in the class diagram as an icon with its name and
// an arrow to its base class.
class ClassDef final : public Base {
public:
    // An empty name becomes "Class%d" with a new number; one of the four section names makes the
    // built-in first class of a section.
    ClassDef(int type, const char* name);
    // A class "Class" of the type about to be read (load), without the default code texts that
    // the read replaces.
    static ClassDef* forReading(int type);
    // A copy with id -1, an arrow and a method list of its own, never built-in.
    ClassDef(const ClassDef& other);
    ~ClassDef() override;
    ClassDef& operator=(const ClassDef&) = delete;

    int newId() override;
    void clear() override;
    void copyTo(Root* other) override;
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    // Refuses (0), with check, a name that a class or a method already has; rewrites the old name
    // in the code where it follows a blank or precedes "::".
    int rename(const char* text, int check) override;
    void translate(int dx, int dy) override;
    void moveTo(CanvasPoint point) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pointedBy(int x, int y, int mode) override;
    Base* clone() override;
    // The class diagram is drawn unzoomed: the mode is its scale, 1.
    void draw(Canvas* canvas, int mode) override;
    void anchorPoint(int handle, CanvasPoint* out) override;
    Base* getSelected() override;
    // After a load: resolves the base class named in the file.
    void resetModified() override;
    // After the arrow's end was dropped: the class under it becomes the base.
    int refresh() override;
    // Lets go of the base class without touching it.
    void unlinkOwners() override;
    void forget(Base* object) override;
    const char* conditionText() override;

    // Stores the base and, when not null, attaches the arrow to it. A base that is this class or
    // derives from it is refused (false): the base chain never loops.
    bool setBase(ClassDef* other);
    void setPosition(int px, int py);
    // The number of base classes above this one.
    int depthOf() const;
    int isDerivedFrom(const char* baseName) const;
    // The class by name when the type is its own or kAnyType, else through the base chain; then
    // the method by name for kAnyType and the routine type.
    Root* find(int filter, const char* text) const;
    Root* findById(int objectId) const;
    int findText(const char* search, const char* replacement, int replace, int byName, KArray<Root>* result);
    // Deletes the routine list with its routines, which the database forgets.
    void removeRoutines();
    // The method list is there and shows its routines.
    bool methodsShown() const;
    // The class's share of the generated source: its routine classes (85), the head of an
    // entity (52) or player (53) class, the bodies of an entity (54) or player (55) class.
    void generate(FILE* out, int pass);
    // Mode 1 the class's callback section, 2 the entity's instance callback code, 3 its 3-D
    // display code, with the OSG automatic-code blocks (negated: removed).
    void updateOsgCode(EntRep* entity, int mode);

    int depth = 0;
    int x = 200;
    int y = 150;
    BaseCode code;
    ClassDef* base = nullptr;
    std::unique_ptr<RoutineList> methods;
    int builtIn = 0;
    int textWidth = 0;
    std::unique_ptr<Spline> arrow;
    char* pendingBase = nullptr;  // the base's name read from a file, until it is resolved

private:
    ClassDef(int type, const char* name, bool defaultCode);
    void writeHead(FILE* out, bool player);
    void writeBodies(FILE* out, bool player);
    struct IconBox {
        int left, top, right, bottom;
        bool holds(int px, int py) const { return left < px && px < right && top < py && py < bottom; }
    };
    // The icon centred on the position, extended 5 pixels downwards.
    IconBox iconBox() const;
    void fillCode();
    // The default texts of a class of this type and name into the sections.
    void fillCode(BaseCode& sections) const;
    void upgradeOpponentTest();
};
