#pragma once

// A STANAG 4586 message definition: the message type number, its attributes in the message
// set and its fields in wire order, drawn as a box on the definitions tab.

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <string>
#include <vector>

#include "database/NoPointObj.h"

// One field of a definition.
struct StnField {
    char name[80] = {};
    int16_t type = 3;          // a code of the type names, 3 float
    int16_t size = 4;          // bytes
    int16_t isUnsigned = 0;
    std::string description;   // empty for none
    int16_t errorMark = 0;     // the type failed to import
    char defaultValue[22] = {};
    float minimum = -999999.0f;
    float maximum = 999999.0f;
    float scale = 1.0f;
};

class StnDef final : public NoPointObj {
public:
    static constexpr int kType = 126;
    // The last field type code: 13, a character array.
    static constexpr int kLastFieldType = 13;
    // The drawn box: left, top, right, bottom.
    enum Edge { kLeft, kTop, kRight, kBottom };

    StnDef(int x, int y, const char* name);

    // Frees the description and the fields.
    void clear() override;
    void save(FILE* file) override;
    // Files before the attributes give them and the fields' defaults and bounds the new
    // values. 0 when broken (logged).
    int load(FILE* file, int version) override;
    BaseObj* clone() override;
    void copyTo(BaseObj* other) override;

    // Null or "" leaves none.
    void setDescription(const char* text);
    // A field of the defaults named after the field count; the caller appends it.
    StnField newField() const;
    // Mode 0 by name, 1 by type code, keeping the order of equals.
    void sortFields(int mode);
    // The name while a field failed to import, else null.
    const char* checkErrors() override;

    // 100 x 50.
    void setDefaultSize();
    // With a canvas the box grows to hold the name; then the box at the zoom.
    void updateShape(Canvas* canvas);
    // The box with its name and type number at a zoom.
    void drawAt(Canvas* canvas, float zoom);
    void draw(Canvas* canvas, int mode) override { drawAt(canvas, static_cast<float>(mode)); }
    // 0 the centre, 1 to 8 the corners and middles clockwise from the top-left, in diagram
    // units.
    void anchorPoint(int handle, CanvasPoint* out) override;
    // The first anchor within 10 units of (x, y), else -1.
    int handleAt(int x, int y) override;
    static int isHandle(int handle) { return handle == 1 || handle == 3 || handle == 5 || handle == 7; }
    Base* pointedBy(int x, int y, int mode) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    void translate(int dx, int dy) override;
    // The centre follows the pointer (pixels), or with a corner handle that corner does.
    void moveTo(CanvasPoint point) override;
    // Pass 1: the message class of the definition, which encodes and decodes its fields; a
    // field of a type code outside the table has no line (genHeaders refuses it first).
    void generate(FILE* out, int pass) override;
    // "4586 <name>: ".
    void describe(std::ostream& out) override;
    // Why the class cannot be written: a name that is no C++ identifier or a field type code
    // outside 0 .. 13; empty when it can.
    std::string generationError() const;

    int32_t msgType = 0;
    char source[8] = {};
    int32_t maxLatency = 0;
    int32_t pushPull = 0;     // 1 push, 2 pull
    int32_t importError = 0;
    int16_t loi[4] = {};      // levels 2 to 5
    std::vector<StnField> fields;
    std::string description;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 100;
    int32_t height = 50;
    int32_t box[4] = {};

private:
    int loadField(FILE* file, int version);
};
