#pragma once

// Reading and writing helpers shared by the terrain's records and the scenario's side files.

#include <cstdio>
#include <functional>
#include <string>

#include "core/FileLimits.h"

// A file-name token; '\\' becomes '/'. false when the file ended before it.
bool loadPathToken(FILE* file, std::string& path);
// The record's marker line "%d\n": true when it holds type.
bool loadMarker(FILE* file, int type);
// A count line "%d\n": true when it is not negative and no larger than the bytes left in the file
// allow, each member taking at least bytesEach.
bool loadCount(FILE* file, int& count, long bytesEach);

using RecordWriter = std::function<bool(FILE*)>;
using RecordReader = std::function<int(FILE*, int version)>;

// The side file "<dir>/<name>/<scenario>.<ext>".
std::string sideFilePath(const char* scenario, const char* dir, const char* name, const char* ext);
// Whether the listing of the side file's folder may hold it (folderMayHold): where the folders
// are listed once for many lookups, a missing file costs no open.
bool sideFileListed(const std::string& path);
// Writes the version line and the record the safe way; false when it was not written (logged).
bool saveSideFile(const std::string& path, const RecordWriter& write);
// As saveSideFile, but a record that holds nothing makes no file where there is none: a missing
// file reads as nothing. One that is there is written, so that it holds nothing too.
bool saveSideFileUnlessEmpty(const std::string& path, bool empty, const RecordWriter& write);
// A missing or empty file leaves the record as it is (1). Otherwise reads the version line, refusing
// a newer file, then the record at that version; 0 when it cannot be read (logged).
int loadSideFile(const std::string& path, const RecordReader& read);
// Reads the exchange file of a path (an existing file it names with its folder as it stands, else
// "<folder>/<base>.<ext>", or the shared folder's for a bare name): its header must hold type and
// a version this program reads. 1 when read says the whole
// record was read; 0 when the file cannot be opened or is refused (logged).
int readExchangeFile(const char* path, const char* ext, int type, const RecordReader& read);
// Appends the record to the run-time copy "<dir>/<name>.rt"; false when that fails (logged).
bool appendRuntimeCopy(const char* dir, const char* name, const RecordWriter& write);
