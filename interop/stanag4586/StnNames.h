#pragma once

// The name tables of a STANAG 4586 edition: lines of a number and a name ("12 Vehicle
// Configuration" gives 12 and "VehicleConfiguration").

#include <cstdint>
#include <string>
#include <vector>

struct StnName {
    int32_t value = 0;
    char name[128] = {};
};

using StnNameTable = std::vector<StnName>;

// Appends the entries of the file to table; a missing file adds none. Lines without a blank
// or without a name are skipped; a name longer than its field is cut (logged with the line).
void readNames(const std::string& path, StnNameTable& table);

// The table file of the edition, "<folder>/data/4586/ed<edition>/<file>", of the user's data
// folder when it holds one, else of the installation.
std::string nameTablePath(int edition, const char* file);
