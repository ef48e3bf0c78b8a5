#pragma once

// What the wire-frame and navigation-chart layers share to find, read and write their own
// files: the layer folder of the data folder, the whole-file read that logs where it stopped,
// the safe write, and the bounded names and counts of their records.

#include <cstdio>
#include <functional>
#include <string>

// The path of a layer file: a bare name lies in the data folder's folder of that spelling, or in
// an existing folder of another case when that one is missing; failing both, in an existing
// folder of the other spelling when one is given.
std::string layerFilePath(const std::string& name, const char* folder, const char* otherSpelling = nullptr);
// The data folder's folder of a layer, found as layerFilePath finds it.
std::string layerFolderPath(const char* folder, const char* otherSpelling = nullptr);
// A file name given by another program for a layer kept in that folder, with '\\' read as '/':
// the name to open, bare as given or, with folders of its own, the path under the layer folder.
// Empty, with a GUI log line, when the name is empty, holds "..", is absolute or leads out of
// the folder once its links are resolved.
std::string layerFileUnder(const std::string& name, const char* folder, const char* otherSpelling = nullptr);

// Runs read on the file and checks that nothing but white space follows. False, with
// "Cannot load layer: <path>" in the GUI log, when the file cannot be opened or read whole.
bool readLayerFile(const std::string& path, const std::function<bool(FILE*)>& read);
// Writes the file the safe way (a failed write keeps the old file); false, logged, on failure.
bool writeLayerFile(const std::string& path, const std::function<bool(FILE*)>& write);

// Longest name and class text of the layer records.
inline constexpr size_t kLayerNameLength = 79;
// A string token cut to kLayerNameLength characters, the cut logged with the place. False when
// the file ended before it.
bool loadLayerName(FILE* file, std::string& name);
// Whether the rest of the file can hold count records of at least bytesEach bytes each.
bool layerCountFits(FILE* file, long long count, long bytesEach);
