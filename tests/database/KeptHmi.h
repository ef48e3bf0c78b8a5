#pragma once

// Puts the HMI design back as it was when the test ends: the design is global state of the
// database.

#include <string>

#include "core/FormatVersion.h"
#include "tests/database/TestSupport.h"
#include "viewers/HmiRep.h"

class KeptHmi {
public:
    explicit KeptHmi(HmiRep& hmi) : hmi_(hmi), record_(written([&](FILE* file) { hmi.save(file); })) {}
    ~KeptHmi()
    {
        FileOf file(record_);
        hmi_.load(file, kFormatVersion, 0);
        hmi_.relink();
    }
    KeptHmi(const KeptHmi&) = delete;
    KeptHmi& operator=(const KeptHmi&) = delete;

private:
    HmiRep& hmi_;
    std::string record_;
};
