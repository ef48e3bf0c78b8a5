#pragma once

// The data model (type 40): a user class of a model, Local (its code held in the database) or
// External (described by a header of the runtime include folder), drawn as a box in the model's
// diagram with connectors to its parent and to the data models it uses. It is also the base of
// the components (18) and of the kinds derived from them.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iosfwd>
#include <string>

#include "core/Array.h"
#include "core/GuiLog.h"
#include "database/Annotation.h"
#include "database/BaseObj.h"
#include "database/CodeItem.h"

class UsrInterface;

class DModRep : public BaseObj {
public:
    static constexpr int kType = 40;
    static constexpr int kFieldSize = 80;
    static constexpr int kDefaultWidth = 110;
    static constexpr int kDefaultHeight = 60;
    static constexpr int kMinimumSize = 5;
    // checkDefault: also the inheriting data models and the users; this data model alone.
    static constexpr int kDefaultsToUsers = 1115;
    static constexpr int kDefaultsOwn = 1116;

    // Where the class comes from: the own code (Local) or the header file (External).
    enum LibType { kLocal = 0, kExternal = 1, kReadOnly = 2 };

    // A data model with its box centred at (x, y), its own interface variables and no parent.
    DModRep(int x, int y, const char* name);
    // The same for a kind of that type.
    DModRep(int type, int x, int y, const char* name);
    // The data-model part of a kind of that type, at (0, 0) and without interface variables:
    // the kind's own constructor gives it what it needs.
    DModRep(int type, const char* name);
    // A copy of source (none: an empty data model without interface variables).
    explicit DModRep(DModRep* source);
    ~DModRep() override;
    DModRep(const DModRep&) = delete;
    DModRep& operator=(const DModRep&) = delete;

    using BaseObj::copyTo;
    using BaseObj::find;
    using Base::setParent;

    // BaseObj's operations.
    void clear() override;
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    int rename(const char* text, int check) override;
    void translate(int dx, int dy) override;
    void moveTo(CanvasPoint point) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pointedBy(int px, int py, int mode) override;
    BaseObj* clone() override;
    void draw(Canvas* canvas, int mode) override;
    void anchorPoint(int handle, CanvasPoint* out) override;
    // Relinks after loading: parent, header, object-model item, header flags, callback.
    void resetModified() override;
    // 1 unless an External data model's header is missing from the include folder.
    virtual int checkHeader();
    void updateInterface() override;
    void forget(Base* object) override;
    const char* checkErrors() override;
    const char* conditionText() override { return nullptr; }
    const char* description() override;
    int handleAt(int px, int py) override;
    // Item passes 0 to 3 and 76 (the bodies of a skeleton source); an External item writes only
    // its setUserCode(), a Read-Only data model nothing.
    void generate(FILE* out, int pass) override;
    PointRep* getPoint(int) override { return nullptr; }
    PointRep* addPoint(PointRep*) override { return nullptr; }
    int isPointFree(int) override { return 0; }
    void dropPoint(int) override {}
    UsrInterface* getInterface() override;
    int findText(const char* search, const char* replacement, int replace, int byName,
                 KArray<Root>* result) override;
    const char* defaultCallback() override;
    const char* defaultMethods() override;
    const char* defaultClasses() override;
    const char* defaultInlines() override;
    void defaultSize() override;
    int isEnabled() override { return !disabled; }
    int isDisabled() override { return disabled; }

    // The data model's own operations.
    virtual void drawLinks(Canvas* canvas, float zoom);
    // Copies every field into target, which then shares nothing with this data model.
    virtual void copyInto(DModRep* target);
    virtual int importFile(const char* path);
    virtual int exportFile(const char* path);
    virtual int reservedQuery() { return 0; }
    // setUserCode() with a block per behaviour using the item, for pass 3.
    virtual void genUserCode(FILE* out, int pass);
    // Writes a library header and source file pair of the item: 1 when the source was written
    // (a header that cannot be opened is skipped), 0 when it could not be.
    virtual int genSourceFiles(const char* headerPath, const char* sourcePath);
    virtual void writeDocument(std::ostream& out);

    // Clears the parent for a null or empty name; otherwise links the item of that name and
    // keeps a copy of the name. Returns parentName, or null when cleared.
    const char* setParent(const char* text);
    // Links candidate as the parent unless it is none or inherits from this data model.
    void linkParent(DModRep* candidate);
    // 1 when the name is this data model's or one of its bases', following the chain.
    int inheritsFrom(const char* className) const;
    // This data model or the base whose name a class name read from a string token was written
    // from; null when none.
    const DModRep* baseOfClass(const char* className) const;
    void addUse(const char* text);
    void removeUse(const char* text);
    // After a rename from oldName: the other items' uses and parent names, and the parameter
    // sets of the entities' attachments made from this data model, take the new name.
    void renameInUsers(const char* oldName, const char* ident);
    int hasUse(const char* text) const;
    // The value of a tag of the header; "" when missing or when the header lies outside the
    // include folder.
    std::string headerTag(const char* key) const;
    // Becomes an External data model described by the tags of header.
    virtual void setFromHeader(const char* text, const char* headerName, const char* libraryName);
    // Rebuilds the parameter sets from the class definitions, keeping the values; with
    // kDefaultsToUsers also those of the inheriting data models and of the entities using it.
    void checkDefault(int mode);
    const char* defaultReaction();
    // One connector to target: kind 0 inheritance, any other a use.
    void drawLink(DModRep* target, int kind, Canvas* canvas, float zoom);
    // The box in pixels at the zoom.
    void updateRect(float zoom);
    static int isCornerHandle(int code) { return code == 1 || code == 3 || code == 5 || code == 7; }

    int32_t disabled = 0;
    int32_t x = 0;             // centre of the box, diagram units
    int32_t y = 0;
    int32_t width = kDefaultWidth;
    int32_t height = kDefaultHeight;
    int16_t acceptEvents = 0;
    int16_t acceptPackets = 0;
    int16_t depth = 0;         // dependency depth of the generation run; not saved
    int16_t inUse = 0;         // used by an entity of the generation run; not saved
    BaseObj* omtItem = nullptr;
    DModRep* parent = nullptr;              // the base data model
    UsrInterface* usrInterface = nullptr;   // the values set at model level, owned
    FArray<char> uses{"DModRep::uses"};     // names of the data models used, heap copies
    KArray<Root> usedBy{"DModRep::usedBy"}; // scratch: the objects using this data model
    int32_t libType = kLocal;
    char header[kFieldSize] = "";           // relative to the runtime include folder
    char library[kFieldSize] = "";
    int16_t modelOnly = 0;
    int16_t instanciate = 1;
    CodeItem reactCode;
    char parentName[kFieldSize] = "";
    int32_t rect[4] = {};                   // the box in pixels at the last zoom
    int32_t headerMissing = 0;
    int32_t omtKind = 0;
    char omtName[kFieldSize] = "";

protected:
    // Whether another item of the models holds the name: the error is then shown.
    bool nameHeldElsewhere(const char* text) const;
    // Reads the exchange file of the kind: the record is first read whole into a scratch object
    // of the kind, and only then into this one; 0, with this one unchanged, otherwise.
    int importFrom(const std::string& path);
    int exportTo(const std::string& path);
    virtual DModRep* scratchCopy() { return new DModRep(0, 0, ""); }
    // The catalogue entries a missing header is looked up in.
    virtual int catalogueKind() const { return kType; }
    // The box of a kind drawn as an icon: white, the name alone beside the resource bitmap,
    // plain or rounded (corner ellipse: the ratio of the width), the bitmap of a rounded box
    // raised by bitmapLift, the lock at the centre.
    void drawIconBox(Canvas* canvas, int mode, const char* bitmap, bool rounded, float cornerRatio = 1.0f / 3,
                     int bitmapLift = 0);
    // The occurrences in a code block, replaced when asked; a hit adds this object to result.
    int findInBlock(CodeItem& block, const char* search, const char* replacement, int replace,
                    KArray<Root>* result);

private:
    void readHeaderFlags();
    void upgradeCallback();
    // The upgrades of old files after the record.
    void upgradeRecord(int version);
    int loadUses(FILE* file);
    // An import under a name its model holds already takes a free one: the values of its own
    // class and its parent, looked up under the name the file gave, follow it.
    void takeFreeName();
    void setLink(DModRep* target, int kind, Canvas* canvas, float zoom);
    // The pen colour of the box: selection, highlight, disabled state, error.
    int boxPen();
    // Draws the box at the zoom: pen and brush as its state asks, paint with the pen colour,
    // then the handles and the lock (at the centre, else at the top left corner).
    void paintBox(Canvas* canvas, int mode, int brush, bool centredLock,
                  const std::function<void(int pen, float zoom)>& paint);
    // The handles of a selected box or the hook marks, with the pen back to solid.
    void drawMarks(Canvas* canvas, float zoom);
    // The handle point in diagram units.
    CanvasPoint handlePoint(int code) const;
};

// The item of any type and that name for the data model: the owning model's first, then any
// model's; null when none.
BaseObj* findModelItem(BaseObj* owningModel, const char* name);

// Copies text into a fixed field of an item; a text the field cannot hold is cut and logged.
template <std::size_t N>
void setItemField(char (&field)[N], const char* text, const char* owner, const char* what)
{
    setField(field, text);
    if (text && std::strlen(text) >= N)
        guiLogPrintf("The %s of <%s> was cut to %d characters\n", what, owner, static_cast<int>(N) - 1);
}
