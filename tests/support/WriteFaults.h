#pragma once

// Writes that fail as on a full disk or past the file size limit, for the tests of the writers
// that must keep the old file whole and say why the save failed.

#include <functional>
#include <map>
#include <string>

enum class WriteFault {
    NoSpace,   // every write to the folder's files fails with ENOSPC
    TooLarge,  // every write past a file's first byte fails with EFBIG
};

const char* writeFaultName(WriteFault fault);

struct FaultedRun {
    bool made = false;   // false: the fault could not be made here, report says why
    std::string report;  // what the body answered
    std::map<std::string, std::string> files;  // the folder's files after the body, by path under it
};

// Runs body in a child process under the fault and reads the folder back there. NoSpace mounts
// a full tmpfs holding a copy of the folder over it, in a mount namespace of the child's own
// (root only); TooLarge sets a file size limit of one byte while the body runs, with SIGXFSZ
// ignored, on the real folder. The test's process is left as it was.
FaultedRun runUnderWriteFault(WriteFault fault, const std::string& folder,
                              const std::function<std::string()>& body);

// The regular files under a folder and their bytes, by path under it.
std::map<std::string, std::string> treeBytes(const std::string& folder);
