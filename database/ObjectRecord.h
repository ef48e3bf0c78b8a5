#pragma once

// Helpers of the object records shared by the root classes.

#include <cstdio>

// Copies text into a name field of Root::kNameSize bytes, cut to 79 characters; a cut is
// logged.
void cutName(char* name, const char* text);

// Reads the next word of the file (up to white space, then the white space after it) into a
// buffer of size bytes; a longer word is cut and its rest skipped. 0 when the file holds no
// further word.
int loadWord(FILE* file, char* word, int size);

// loadWord into a name field as cutName does; 0 for none and, logged with the place, for a
// word that starts with a NUL byte, which no name holds.
int loadName(FILE* file, char* name);

// Logs where the record of the named object broke off and returns 0.
int recordBroken(const char* name, const char* expected);

// 1 for a name other than the none word; otherwise logs the record as broken and returns 0: an
// object named "NULL" would be written back as none.
int nameOtherThanNone(const char* name);

// As nameOtherThanNone for the name as stored, which a save writes back when the object's own
// file is missing; an empty one, of characters a name drops, is refused too.
int storedNameOtherThanNone(const char* name);

// Whether an object's own file, named after it, holds the name as it is: one word, and not the
// none word.
bool ownFileKeeps(const char* name);

// 1 for the name of an object of the given kind, read from a database's contents, that its own
// file holds; otherwise logs why with the place in file and returns 0.
int ownFileName(FILE* file, const char* name, const char* kind);

// 1 for a name that a rename stores as it stands; otherwise logs it with the place of the record
// that began at start and returns 0: an object of its own file read under another name could not
// be written back to a file of the folder.
int nameAsRenamed(FILE* file, long start, const char* name);

// Logs that a record of the kind cannot be read by this build and returns 0.
int recordRefused(const char* kind);
