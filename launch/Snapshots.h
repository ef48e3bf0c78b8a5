#pragma once

// The snapshots the simulation saved during the run, as the snapshot command recorded them:
// one file each, named by the snapshot's name, in the snapshot folder of the preferences.

#include <string>
#include <vector>

struct Snapshot {
    std::string name;
    int seconds = 0;  // the simulation time of the snapshot
};

using SnapshotList = std::vector<Snapshot>;

// Deletes the file of a snapshot from the folder. A name that cannot name a file of the folder
// (empty, "." or "..", holding a separator) deletes nothing and the GUI log says why; false then
// and when the file could not be deleted.
bool deleteSnapshotFile(const std::string& folder, const std::string& name);
