#pragma once

// Hand-made entity record texts of older file versions, for the readers' tests.

#include <string>

#include "core/FormatVersion.h"

inline std::string block(const std::string& text)
{
    return std::to_string(text.size()) + "\n" + text;
}

// The base record as a file of the version holds it.
inline std::string baseRecord(int version, const char* name, int id = 5, int type = 14)
{
    const std::string ids = std::to_string(id) + "\t" + std::to_string(type);
    return std::string(name) + "\n" + ids + (version >= kVersionRootRecord ? "\n0\t0\n" : "\t0\t0\n") + "0\n";
}

// An entity record of a version written line by line as that version's writer did; the lines
// a test is about can be given.
struct HandRecord {
    explicit HandRecord(int v) : version(v) {}

    int version;
    const char* name = "E1";
    int type = 14;
    std::string display;  // the display line; empty: one of the version
    std::string code1;
    std::string sim3d = "2\t1.5\t10\t20\t30\n";
    std::string offsets;  // empty: those of the version
    std::string retired;  // the block of versions 458 to 484
    std::string logics = "0\n";

    // The display line of the version's writer.
    std::string displayLine() const
    {
        const int v = version;
        if (!display.empty())
            return display;
        if (v < kVersionEntityIconScale)
            return "1\t1\t0\t3\n";
        if (v < kVersionEntityNoWord)
            return "1\t1\t1\t0\t1.000000\t0\t3\n";
        if (v < kVersionEntityHdgSpd)
            return "1\t1\t1\t0\t1.000000\t0\n";
        if (v < kVersionEntityDynScale)
            return "1\t1\t1\t0\t1.000000\t0\t0\n";
        return "1\t1\t1\t0\t1.000000\t0\t0\t0\n";
    }

    std::string core() const
    {
        const int v = version;
        std::string text = "1.5\t2.5\t3\t0.5\t7\n";
        if (v >= kVersionEntityGeodetic)
            text += "0\t0\t0\t0\n";
        if (v >= kVersionEntityWord)
            text += v < kVersionEntityShown ? "1\n" : v < kVersionEntityClamped ? "1\t1\n"
                    : v < kVersionEntityMoveMembers                              ? "1\t1\t0\n"
                                                                                 : "1\t1\t0\t1\n";
        if (v >= kVersionEntityUnit)
            text += std::string(v >= kVersionEntityUnitColour ? "0\t0\t0\t0\n" : "0\t0\t0\n") + "0\n";
        if (v >= kVersionEntityTrack)
            text += v >= kVersionEntityTrackFlag ? "0\n" : "1\t1\t15\n";
        if (v >= kVersionEntityPlan)
            text += "0\n";
        if (v >= kVersionEntityHandle)
            text += "15\t1.000000\n";
        return text;
    }

    std::string offsetLine() const
    {
        return !offsets.empty() ? offsets : version < kVersionEntity3dOffsets ? "3\n" : "1\t2\t3\n";
    }

    std::string text() const
    {
        const int v = version;
        std::string out = baseRecord(v, name, 5, type) + core() + (v >= kVersionListLock ? "0\n" : "") + "0\t1\n";
        out += displayLine();
        if (v >= kVersionEntityBox)
            out += "100\t120\n";
        out += "0\n" + block(code1) + block("") + block("") + block("") + logics;
        if (v >= kVersionKnowledgeList)
            out += "0\n0\n";
        if (v >= kVersionEntityModels)
            out += "0\n";
        if (v >= kVersionEntityClass)
            out += "Tank\n";
        if (v >= kVersionOrderList)
            out += "0\n";
        if (v >= kVersionEntityIcon)
            out += "a.png\n";
        if (v >= kVersionEntitySim3d)
            out += sim3d + "m.osg\n" + (v >= kVersionEntity3dOffset ? offsetLine() : "");
        if (v >= kVersionEntityGui3d)
            out += "3\t2.000000\t0\t0\t0\nNULL\xAC\n" + (v >= kVersionEntity3dOffset ? offsetLine() : "");
        if (v >= kVersionEntityProfile)
            out += "Prof\n";
        if (v >= kVersionEntityCatalogKey)
            out += std::string("Key\n") + (v >= kVersionEntityCatalogRef ? "4\n" : "");
        if (v >= kVersionEntityLabels)
            out += "0\n0\n0\n";
        return out + retired;
    }
};
