#pragma once

// The projection question without its window: in which coordinate system a file about to be
// read is written, and a reference position in it.

#include <array>
#include <string>

#include "core/WCoord.h"

class AskProjection {
public:
    // The kind that stands for a system nobody knows.
    static constexpr int kUnknown = 99;

    // The items of the system combo, in their order, with the kind each answers.
    struct Item {
        const char* text;
        int kind;
    };
    static const std::array<Item, 5> kItems;

    // What the coordinate labels say under an item, and whether zone and hemisphere apply.
    struct Labels {
        const char* x;
        const char* y;
        bool utm;
    };
    // The labels of an item; null texts (labels kept) and no UTM for no item.
    static Labels labelsOf(int item);
    // The item of a kind; -1 for a kind without one.
    static int itemOfKind(int kind);

    // What the fields hold when OK is pressed.
    struct Fields {
        int item = -1;
        std::string zone;
        std::string hemisphere;
        std::string x;
        std::string y;
    };

    // An opening: the answer's kind is the given one. The item to choose; -1 to keep the choice.
    int open(int kind);
    // OK: the answer from the fields, read leniently (0 where no number is).
    void answer(const Fields& fields);

    // Unknown at (0, 0, 0), zone 24 north, until answered.
    WCoord projection = unknownOrigin();

private:
    static WCoord unknownOrigin();
};
