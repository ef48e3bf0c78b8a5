#pragma once

// The packet kinds that the image generator's host sends, in the order of the test data (the
// first column of the fixture's rows, each kind once).

#include <set>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "TestPaths.h"

inline std::vector<std::string> packetKinds()
{
    const std::string csv = fileBytes(fixturePath() + "/interop/HostSendCcl_V3_3_HostData.csv");
    std::vector<std::string> kinds;
    std::set<std::string> seen;
    for (size_t at = 0; at < csv.size();) {
        const size_t end = csv.find('\n', at);
        const std::string line = csv.substr(at, end == std::string::npos ? std::string::npos : end - at);
        const std::string kind = line.substr(0, line.find(','));
        if (!kind.empty() && seen.insert(kind).second)
            kinds.push_back(kind);
        at = end == std::string::npos ? csv.size() : end + 1;
    }
    return kinds;
}
