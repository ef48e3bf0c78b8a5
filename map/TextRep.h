#pragma once

// Not built yet: the text note of the diagrams (type 71, "Info"). It has an owner and a
// folder and draws nothing; its record is refused. The map subsystem replaces it.

#include "database/NoPointObj.h"

class TextRep final : public NoPointObj {
public:
    static constexpr int kType = 71;

    TextRep(int x = 0, int y = 0);

    // Refused: this build cannot read a note.
    int load(FILE* file, int version) override;
    void translate(int dx, int dy) override;
    void moveTo(CanvasPoint point) override;
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pointedBy(int, int, int) override { return nullptr; }
    TextRep* clone() override;
    void draw(Canvas*, int) override {}
    void anchorPoint(int, CanvasPoint* out) override { *out = {x, y}; }
    void generate(FILE*, int) override {}

    int32_t x;
    int32_t y;
};
