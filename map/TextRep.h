#pragma once

#include <cstdint>
#include <string>

#include "core/Array.h"
#include "database/NoPointObj.h"

class EntRep;

// A text note on a logic, knowledge or entity diagram (type 71, "Info"): lines of text in a
// font of its own, in a box of diagram units. It may be attached to another object; in an
// entity's diagram such a note shows only while that object is the one the diagram shows.
class TextRep final : public NoPointObj {
public:
    static constexpr int kType = 71;
    // The font of a new note.
    static constexpr const char* kDefaultFont = "Arial";
    static constexpr int kDefaultSize = 10;
    static constexpr int kDefaultCharset = 1;
    static constexpr int kDefaultColor = 0x000000;

    // A note without text at (x, y) under a fresh unique id.
    TextRep(int x = 0, int y = 0);
    // A copy of source: every field and the lines, under a fresh unique id.
    explicit TextRep(TextRep* source);
    ~TextRep() override;

    // Frees the lines.
    void clear() override;
    // The BaseObj record, then box corner, font, text block and attachment.
    void save(FILE* file) override;
    // 0, logged with the place, when the record is broken; attachments are read from version
    // kVersionNoteAttachment on and stay unresolved until relink.
    int load(FILE* file, int version) override;
    void translate(int dx, int dy) override;
    // Centres the note on the point (canvas coordinates, divided by the scale).
    void moveTo(CanvasPoint point) override;
    // Selects the note when its scaled box lies strictly inside the rectangle.
    int selectInRect(int ax0, int ay0, int ax1, int ay1) override;
    // The note when the point lies strictly inside its box (unscaled); its hit part is the body.
    Base* pointedBy(int x, int y, int mode) override;
    TextRep* clone() override;
    // Draws at the zoom given as mode.
    void draw(Canvas* canvas, int mode) override;
    void drawScaled(Canvas* canvas, float zoom);
    // The half size of the box for which 0; other values leave out untouched.
    void halfSize(int which, CanvasPoint* out) const;
    void anchorPoint(int which, CanvasPoint* out) override { halfSize(which, out); }
    // Finds the attached object again by type and id: in the holder, else in the database. An
    // object that is gone leaves the note unattached, keeping the id and type it read.
    void relink(GfxObjList* pasted) override;
    // An attached object that goes away leaves the note unattached.
    void forget(Base* object) override;
    void generate(FILE*, int) override {}
    const char* conditionText() override { return nullptr; }
    // Shown in an entity's diagram only when attached to the behaviour it shows of that kind;
    // otherwise the folder rule of BaseObj.
    int isHidden() override;

    // The lines of the text (split at line feeds only: a tab is text; leading blanks and blank
    // lines are dropped) and the box.
    void setText(const char* text);
    // The lines, each followed by "\n"; "" without lines.
    std::string getText() const;
    // x1 and y1 from the corner, the size, the longest line and the number of lines.
    void computeBox();
    // The note's folder becomes the object's name (none without object).
    void attachTo(BaseObj* object);
    int isAttached() const { return attached != nullptr; }

    int32_t charset = kDefaultCharset;
    int32_t color = kDefaultColor;
    char fontName[Root::kNameSize] = {};
    int16_t size = kDefaultSize;
    int16_t bold = 0;
    int16_t italic = 0;
    int16_t underline = 0;
    FArray<char> lines{"TextRep::lines"};
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t textLength = 0;  // length of the text last set + 5; 0 for none
    int32_t maxLine = 0;     // length of the longest line
    int32_t attachedId = 0;  // as read or last attached
    int32_t attachedType = 0;
    EntRep* holder = nullptr;     // the entity whose diagram holds the note
    BaseObj* attached = nullptr;  // not owned

private:
    void splitLines(const char* text);
};
