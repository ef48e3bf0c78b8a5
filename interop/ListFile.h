#pragma once

// The list file of a network manager in the database folder: its name as a token in the
// database file, then "<folder>/<name>" with the header "%d\t%d\n" (a kind, the format version)
// and the manager's record. Without a folder the record stands in the database file itself.

#include <cstdio>
#include <functional>

class BaseList;

struct ListFileKind {
    const char* fileName;   // "sockets.db"
    int headerId;           // the first header number
    const char* notice;     // added to the save's info text when the file cannot be written
};

// Writes the record inline or the token and the list file the safe way, keeping the file's
// lock; list, when given, notes the file's path, lock and time. False, with the notice added to
// the database's info text and the old file whole, when the file could not be written.
bool saveListFile(FILE* db, const char* folder, const ListFileKind& kind, BaseList* list,
                  const std::function<void(FILE*)>& record);

// Reads the record inline (with the database's version) or from the list file named by the
// token (with the file's version). A missing file reads nothing and is no error. 0 (logged,
// naming the file) for a name outside the folder, a version newer than this program's or a
// broken record.
int loadListFile(FILE* db, int version, const char* folder, BaseList* list,
                 const std::function<int(FILE*, int)>& record);
