#pragma once

// Not built yet: the importer plug-ins named in "import.lst" and "import_user.lst" of the
// plug-ins folder. None is loaded, so the list finds nothing; the plug-ins subsystem replaces it.

class Importer;

class ImportList {
public:
    // Reads the two lists again: there is no importer to load yet.
    void reload() {}
    // The importer of the name (in any letter case), or null.
    Importer* find(const char*) const { return nullptr; }
    // The importers that failed to load.
    int loadErrors() const { return failedLoads; }

    int failedLoads = 0;
};
