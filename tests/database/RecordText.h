#pragma once

// Hand-made record texts of older file versions, for the readers' tests.

#include <string>

// The record of an object without folder, code or description in the layout of a version;
// lastBlock is the condition section.
inline std::string objectRecordAt(int version, const char* name, int id, int type, const std::string& lastBlock = "0\n")
{
    std::string ids = std::to_string(id) + "\t" + std::to_string(type);
    std::string text = std::string("NULL\n") + name + "\n" + (version >= 138 ? ids + "\n0\t0\n" : ids + "\t0\t0\n");
    text += "0\n-1\n0\n0\n";
    if (version >= 20)
        text += "0\n";
    text += "0\n" + lastBlock;
    if (version >= 410)
        text += "16777215\n";
    return text;
}

// A rate of 6 cycles.
inline std::string rateAt(int version)
{
    return version >= 429 ? "0\t6.000000\t0\t30\n" : "0\t6.000000\n";
}
