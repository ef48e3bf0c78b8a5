#pragma once

// The exchange files of the SQL section: a schema's ".sql" file and a table's ".tbl" file. Each
// begins with the line "%d\t%d\n" holding the kind's type id and the format version.

#include <cstdio>
#include <functional>
#include <string>

// The file a path names, with the extension ext: the path's folder and base name when it has a
// folder part, else the base name in the shared folder of the data folder.
std::string exchangePath(const char* path, const char* ext);
// The file an import reads: a path with a folder part naming an existing file as it stands
// (a listed file keeps its own name), else exchangePath.
std::string importPath(const char* path, const char* ext);

// Writes what write adds, the safe way; an existing file is replaced only after the user says
// yes to the question (titled title, the file as its subject). 1 on success, 0 when declined or
// not written (logged), the old file kept whole.
int writeAskedFile(const std::string& path, const std::function<void(FILE*)>& write, const char* title = "",
                   const char* question = "Overwrite existing file: ");

// Writes the header line and then what write adds, the safe way; an existing file is replaced
// only after the user says yes to the question (titled title, the file as its subject). 1 on
// success, 0 when declined or not written.
int writeExchangeFile(const std::string& path, int type, const std::function<void(FILE*)>& write,
                      const char* title = "", const char* question = "Overwrite existing file: ");

// Reads the header line: true, with the file's version, when it holds type and a version this
// program reads; false otherwise (logged).
bool readFileHeader(FILE* file, const char* path, int type, int* version);
