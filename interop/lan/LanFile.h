#pragma once

// The exchange files of the LAN: a socket's ".skt" and the whole manager's ".lan", each the
// header "%d\t%d\n" (type id, format version) and the record.

#include <cstdio>
#include <string>

// Opens the file and reads its header; null, logged naming the file, when it cannot be opened,
// has no header, is newer than this program or, from the version that types the header, holds
// another type. version receives the file's version.
FILE* openLanFile(const std::string& path, int type, int* version);
