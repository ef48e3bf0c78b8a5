#pragma once

// The flight-plan files of one type under a folder, for the bulk import.

#include <string>
#include <vector>

// The paths of the files whose names end in the extension (any case) in the folder, and with
// subfolders first those of its sub-folders, walked depth first: within a folder the names in
// byte order, sub-folders before files. Directory links, names beginning with '.' among the
// sub-folders, unreadable entries and sub-folders deeper than kDeepest are left out.
class FPlanFolder {
public:
    static constexpr int kDeepest = 32;

    static std::vector<std::string> files(const std::string& folder, const std::string& extension, bool subfolders);

private:
    static void walk(const std::string& folder, const std::string& extension, bool subfolders, int depth,
                     std::vector<std::string>& found);
};
