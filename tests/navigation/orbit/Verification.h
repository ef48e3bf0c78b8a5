#pragma once

// The public SGP4 verification data: the element sets of SGP4-VER.TLE (with the start, stop
// and step minutes the verification run reads after column 69 of line 2) and the states that
// tcppver.out lists for each satellite.

#include <map>
#include <string>
#include <vector>

struct VerificationSet {
    std::string line1;
    std::string line2;
    double start = 0.0;
    double stop = 0.0;
    double step = 0.0;
};

struct ListedState {
    double minutes;
    double r[3];
    double v[3];
};

std::string sgp4Fixture(const char* name);
// By catalogue number, in file order; comment lines ('#') skipped.
std::vector<std::pair<int, VerificationSet>> readVerificationSets(const std::string& path);
// Each satellite's listing by catalogue number, in file order (a satellite may be listed twice).
std::vector<std::pair<int, std::vector<ListedState>>> readListings(const std::string& path);
// By catalogue number; a satellite listed twice keeps its first listing.
std::map<int, std::vector<ListedState>> readListedStates(const std::string& path);
// The minutes the verification run propagates to: 0, then start to stop by step, the stop last
// when the step passes it.
std::vector<double> verificationMinutes(const VerificationSet& set);
