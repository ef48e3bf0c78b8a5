/*
 * Lets a test load a record in an old layout without keeping an old file. A DataModelHand gives
 * the values; `text` has a real object write the common first part, then appends the remaining
 * fields by hand. The order of the appends is the layout itself, and a field that came with a
 * later version sits behind that version's constant.
 */
#pragma once

// Data-model and component records of any format version, made by hand from their parts.

#include <memory>
#include <string>
#include <vector>

#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "model/entities/CompRep.h"
#include "model/entities/DModRep.h"
#include "tests/database/TestSupport.h"

// A record as a file of some version holds it, made by hand from its parts.
struct DataModelHand {
    int version = kFormatVersion;
    std::string name = "Nav";
    std::string parent{};
    std::string header{};
    int width = 110;
    int libType = DModRep::kLocal;
    int modelOnly = 1;
    int instanciate = 0;
    std::vector<std::string> uses{};
    std::string callback{};
    bool component = false;
    int callParent = 2;
};

inline std::string token(const std::string& text)
{
    // Written through saveString, so the encoding is the one real records use.
    return written([&](FILE* file) { saveString(file, text.c_str()); });
}

inline std::string text(const DataModelHand& hand)
{
    std::unique_ptr<DModRep> object;
    if (hand.component)
        object = std::make_unique<CompRep>(0, 0, "");
    else
        object = std::make_unique<DModRep>(0, 0, "");
    // Set by copyName because a component does not take its name from the constructor.
    object->copyName(hand.name.c_str(), 0);
    object->setCode1(hand.callback.c_str());
    // The qualified call bypasses the override, so just the base part is written and the rest can
    // follow by hand.
    std::string bytes = written([&](FILE* file) { object->BaseObj::save(file); });
    // Drops the last line, which older versions lack. Starting at size - 2 skips the final
    // newline: in "ab\ncd\n" the search from 4 finds 2, and erasing from 3 leaves "ab\n".
    if (hand.version < kVersionObjectColour)
        bytes.erase(bytes.rfind('\n', bytes.size() - 2) + 1);
    bytes += token(hand.parent) + token(hand.header) + token("");
    bytes += "100\t200\t" + std::to_string(hand.width) + "\t60\t" + std::to_string(hand.libType) + "\t0";
    if (hand.version >= kVersionDataModelOnly)
        bytes += "\t" + std::to_string(hand.modelOnly);
    if (hand.version >= kVersionDataModelInstanciate)
        bytes += "\t" + std::to_string(hand.instanciate);
    bytes += "\n" + std::to_string(hand.uses.size()) + "\n";
    for (const std::string& use : hand.uses)
        bytes += use + "\n";
    if (hand.version >= kVersionDataModelInterface)
        bytes += token(hand.name) + "0\n";
    if (hand.version >= kVersionDataModelOmt)
        bytes += "0\tNULL\n";
    if (hand.version >= kVersionDataModelReaction)
        bytes += "0\n0\t0\n";
    if (hand.component) {
        bytes += "0\n";
        // The rate takes four fields from kVersionCycleRate on and two before it.
        bytes += hand.version >= kVersionCycleRate ? "0\t1.000000\t0\t30\n" : "0\t0\n";
        if (hand.version >= kVersionComponentCallParent)
            bytes += std::to_string(hand.callParent) + "\n";
    }
    return bytes;
}
