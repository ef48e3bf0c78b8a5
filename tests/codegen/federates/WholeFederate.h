#pragma once

// What the whole-federate tests share: a database's simulation built against the recording fake
// RTI 1.3, and the calls of the fake's record.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "FederateCompile.h"
#include "database/Database.h"
#include "tests/launch/MakefileTestSupport.h"

// The fake RTI 1.3 stands in for the RTI's libraries: its source is one of the simulation's,
// compiled against the RTI's 1.3 headers and linked with the RTI's time library.
inline void useFakeRti(DbOptions& options)
{
    setField(options.compInc, testPath("FEDERATE_TESTS") + "/fake/FakeRti13.cpp");
    setField(options.compPath, rtiPrefix() + "/include/RTI13");
    setField(options.linkPath, rtiLib());
    setField(options.linkOpt, "-lFedTime -Wl,-rpath," + rtiLib());
}

// OpenRTI's own RTI 1.3 libraries, as a user of that RTI gives them.
inline void useOpenRti(DbOptions& options)
{
    setField(options.compInc, "");
    setField(options.compPath, rtiPrefix() + "/include/RTI13");
    setField(options.linkPath, rtiLib());
    setField(options.linkOpt, "-lRTI-NG -lFedTime -Wl,-rpath," + rtiLib());
}

// The calls of the fake's record, without their arguments, each at its first place.
inline std::vector<std::string> firstCalls(const std::string& record)
{
    std::vector<std::string> names;
    std::istringstream lines(record);
    for (std::string line; std::getline(lines, line);)
        if (const std::string name = line.substr(0, line.find(' '));
            std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    return names;
}

// Whether the record's resignations each found every attribute set the federate made deleted.
inline bool setsAllDeleted(const std::string& record)
{
    const std::string word = "\nattributeSetsAlive ";
    bool resigned = false;
    for (size_t at = record.find(word); at != std::string::npos; at = record.find(word, at + 1)) {
        resigned = true;
        if (record.compare(at + word.size(), 2, "0\n") != 0)
            return false;
    }
    return resigned;
}
