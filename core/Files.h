#pragma once

// Whole files, searches, numbered backups, the read-only lock of database files, and folders.
// Paths may hold '/' or '\\' as separators where noted; files are written with '\n' and read
// with "\r\n" too (a CR LF pair reads as one line feed).

#include "core/Array.h"

#include <cstdio>
#include <ctime>
#include <string>

// The whole file in a zeroed heap buffer of twice its size + 1 bytes; a heap "" when the path
// is null or empty or the file cannot be opened. The caller frees it with free().
char* readFile(const char* path);
// Writes text without its carriage returns, safely (SaveFile); null writes an empty file.
// 1 on success, 0 when the file cannot be written.
int writeFile(const char* path, const char* text);
// Size in bytes; 0 when the file cannot be examined.
long fileSize(const char* path);
// Modification time; -1 when the file does not exist.
time_t fileAge(const char* path);
// 1 when a line of the file contains word (exact); 0 otherwise or when it cannot be opened.
int fileContains(const char* path, const char* word);
// Number of lines: every LF, every lone CR. A path that cannot be opened is tried once more
// with every '\\' turned into '/'; 0 when neither opens.
int countFileLines(const char* path);
// Reads on until key has been read (its first character exact, the rest ignoring case); the
// file then stands just after it. 1 found, 0 end of file, -1 for a null file or an empty key.
int seekKey(FILE* file, const char* key);
// Everything read up to key (excluded), or to the end of the file when key is null or does not
// occur; null for a null file. The caller frees the text with free().
char* readUpTo(FILE* file, const char* key);
// Removes a file; 0 on success.
int deleteFile(const char* path);

// Moves an existing file to "<file>.bak<n>" with the first n from 1 up that is free, when the
// preferences ask for automatic backups.
void backupFile(const char* path);
// The same backup as a hard link (a copy where links are refused), the file staying in place;
// false when the backup was wanted and could not be made.
bool keepBackup(const char* path);
// The lock mark of database files: the owner write bit is clear.
int isReadOnly(const char* path);
void setReadOnly(const char* path);
void clearReadOnly(const char* path);
// Locks (unlock 0) or unlocks (unlock 1) a file; returns the new lock state. Locking a file that
// is already locked shows "Cannot Lock" and returns 0.
int lockFile(int unlock, const char* path);

// Whether the folder holds an entry of the name, from one listing of the folder taken on first
// use and kept until forgetFolderListings: for the many lookups of one open.
bool folderHolds(const std::string& folder, const std::string& name);
// As folderHolds, but true for a folder that cannot be listed: then only an open can tell.
bool folderMayHold(const std::string& folder, const std::string& name);
void forgetFolderListings();

// 1 when path names a file (not a folder); 0 for null or "".
int fileExists(const char* path);
// 1 when path names a file (not a folder) of at least one byte; 0 otherwise, for null or "".
int fileHoldsBytes(const char* path);
// 1 when path names a folder; 0 for null or "".
int dirExists(const char* path);
// 1 when the folder can be read and holds no entry; 0 otherwise.
int isEmptyDir(const char* path);
// Creates the folder and its missing parents ('\\' taken as '/'); 0 on success.
int makeDir(const char* path);
// Deletes the folder with everything in it ('\\' taken as '/'); refuses "" and the root.
// 0 on success.
int removeDir(const char* path);

// Folder listings, sorted by name; new lists of heap names that the caller deletes. withDir puts
// the folder and '/' before each name.
// The sub-folders, those whose names begin with '.' left out.
FArray<char>* listSubDirs(const char* dir, bool withDir);
// The entries whose names contain one of the patterns ("a|b": plain texts, exact case), or every
// entry when patterns is null.
FArray<char>* listFiles(const char* dir, const char* patterns, bool withDir);
// listFiles(dir, patterns, true), preceded, when deep is set, by the same list of every
// sub-folder in turn, depth first. Links are followed; each folder is listed once.
FArray<char>* listFilesDeep(const char* dir, const char* patterns, bool deep);
