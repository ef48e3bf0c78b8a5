#pragma once

// The common base of the items of an HLA object model in OMT form: the data types, the object
// and interaction classes and the notes. Each item is a database object of type 90 and a box
// of the OMT diagram of the HLA manager.

#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/Array.h"
#include "database/BaseObj.h"

struct FomItem;
class OmtDef;

// Item kind codes; kOmtAnyKind stands for any kind where a kind is asked.
inline constexpr int kOmtEnum = 0;
inline constexpr int kOmtComplex = 1;
inline constexpr int kOmtClass = 2;
inline constexpr int kOmtInteraction = 3;
inline constexpr int kOmtInfos = 4;
inline constexpr int kOmtVariant = 5;
inline constexpr int kOmtArray = 6;
inline constexpr int kOmtBasic = 7;
inline constexpr int kOmtSimple = 8;
inline constexpr int kOmtNote = 9;
inline constexpr int kOmtAnyKind = 1112;
// The OMT name of an item made before its name is given: "???" in its identifier form, which
// needs no conversion.
inline constexpr const char* kOmtUnnamed = "___";

// What the diagram being drawn shows: the model copies its settings here before it draws. A
// tab outside 0 to 8 shows every kind.
struct OmtDisplay {
    int hideMom = 0;
    int selectedLinksOnly = 0;
    int currentTab = -1;
};
extern OmtDisplay omtDisplay;

// Whether a MOM flag reads "true" in any letter case.
bool isMomFlag(const char* flag);
// Whether the text begins with "HLA" (exact case) after nothing but blanks and tabs.
bool hasHlaPrefix(const char* text);

class OmtRep : public BaseObj {
public:
    static constexpr int kType = 90;

    OmtRep(int16_t px, int16_t py, const char* text);
    explicit OmtRep(OmtRep* source);
    // Unlinks the item everywhere.
    ~OmtRep() override;

    void clear() override {}
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    int rename(const char* text, int check) override;
    void translate(int dx, int dy) override;
    // Moves the box or, with a corner handle, resizes it.
    void moveTo(CanvasPoint point) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pointedBy(int x, int y, int mode) override;
    void anchorPoint(int handle, CanvasPoint* out) override;
    // The item's name while its errorCode is set, else null.
    const char* checkErrors() override { return errorText(); }
    int handleAt(int px, int py) override;
    // "Omt <name>: " on a line of its own.
    void describe(std::ostream& out) override;
    void generate(FILE*, int) override {}
    PointRep* getPoint(int) override { return nullptr; }
    PointRep* addPoint(PointRep*) override { return nullptr; }
    int isPointFree(int) override { return 0; }
    void dropPoint(int) override {}
    void copyTo(BaseObj* other) override;
    // 100 by 50, the box fitted without a canvas.
    void defaultSize() override;

    // The arrows to the super item and to the referenced types.
    virtual void drawLinks(Canvas* canvas, float zoom) = 0;
    virtual OmtRep* getSuper() = 0;
    int hasSuper() { return getSuper() != nullptr; }
    // The class or interaction ID; -1 for the data types.
    virtual int getId() { return -1; }
    virtual const char* kindLabel() = 0;
    // Sets the mark word and passes the value on to the related items.
    virtual void mark(int value) = 0;
    // Raises depth to level and passes level + 1 on to the types of the model that it references.
    virtual void markDepth(OmtDef& model, int level) = 0;

    const char* errorText() const { return errorCode ? omtName : nullptr; }
    // omtName becomes the identifier form of the text; null and the current name change nothing.
    void setName(const char* text);
    const char* kindName() const { return kindText(kind); }
    static const char* kindText(int code);
    // The box in screen units; with a canvas the size first grows to hold the name.
    void fitBox(Canvas* canvas);
    // Whether the display filter shows the item.
    int isShown() const;
    // The arrow from this item to the other one, drawn at the zoom.
    void drawLink(OmtRep* other, PenStyle style, Canvas* canvas, float zoom);
    static int isCorner(int code) { return code == 1 || code == 3 || code == 5 || code == 7; }
    int isMom() const { return isMomFlag(momFlag); }
    // The FOM tree record the item was built from, looked up in the HLA manager's tree; null
    // when the tree no longer holds it.
    FomItem* fomItem() const;
    void setFomItem(const FomItem* item);

    struct Box {
        int32_t left = 0;
        int32_t top = 0;
        int32_t right = 0;
        int32_t bottom = 0;
    };

    int32_t kind = -1;
    char omtName[512];
    char nameNotes[256];
    char momFlag[10] = "False";
    int16_t x = 0;
    int16_t y = 0;
    int16_t width = 100;
    int16_t height = 50;
    int16_t depth = 0;
    int16_t highlighted = 0;
    Box box;
    int32_t visiting = 0;
    int32_t errorCode = 0;  // 1 the ID is incorrect, 2 a super class is needed
    int32_t fomKind = -1;   // the kind and name of the FOM tree record; -1 none
    char fomName[512];

protected:
    // The box of the diagram in the kind's fill: outlined by state, the header line, the name
    // and the entries that fit above zoom 0.75, the grab pictures and, while selected, dotted
    // arrows to the used types (none: no arrows).
    void drawBox(Canvas* canvas, float zoom, int fill, const std::vector<const char*>& entries,
                 const KArray<OmtRep>* usedTypes);
    // The solid arrow to the super item and, while selected, the dotted ones to the used types.
    void drawArrows(Canvas* canvas, float zoom, OmtRep* super, const KArray<OmtRep>& usedTypes);
    // Sets the mark word and passes the value on to the used types and the other item; an item
    // already on the way is not entered again.
    void markRelated(int value, const KArray<OmtRep>* usedTypes, OmtRep* other);
    template <typename List>
    static std::vector<const char*> entryNames(const List& list);
    // The reference walk of markDepth over the type names the item uses; label names the
    // kind in the cross-reference warning.
    template <typename Names>
    void walkTypes(OmtDef& model, int level, const char* label, const Names& names);
    void warnCrossReference(const char* label);
    void markTypes(OmtDef& model, int level, const char* typeName);

private:
    // The long texts empty (presetText).
    void presetTexts();
};

template <typename List>
std::vector<const char*> OmtRep::entryNames(const List& list)
{
    std::vector<const char*> names;
    for (const auto* entry : list)
        names.push_back(entry->name);
    return names;
}

template <typename Names>
void OmtRep::walkTypes(OmtDef& model, int level, const char* label, const Names& names)
{
    if (level > depth)
        depth = static_cast<int16_t>(level);
    if (visiting) {
        warnCrossReference(label);
        return;
    }
    visiting = 1;
    for (const auto* entry : names)
        markTypes(model, level + 1, entry->dataType);
    visiting = 0;
}
