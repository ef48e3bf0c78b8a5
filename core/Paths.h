#pragma once

// File names built from folder and name parts. Paths are built here with '/'; the splitters
// take '/' and '\\' alike, since databases made on Windows hold backslashes. A drive ("C:") is
// only recognised, never made. A null path counts as "".
//
// Results are pool texts (see core/Str.h: valid until 1024 further pool requests) unless said
// otherwise; the module buffer of baseName and relativeName is overwritten by their next call.

// The file name: the part after the last separator (one in the first position does not count);
// the path itself when there is none. Points into path.
const char* fileOfPath(const char* path);
// The path up to and including its last separator ("C:\\a\\b.txt" gives "C:\\a\\"); the whole
// path when it has none.
char* dirOfPath(const char* path);
// The last component, trailing separators skipped ("C:\\a\\db\\" gives "db").
char* lastDirOfPath(const char* path);
// The file name without its extension. Module buffer.
const char* baseName(const char* path);
// When path contains base (ignoring case): the part after it, the separators that follow the
// base skipped and the extension removed; else the path itself. Module buffer.
const char* relativeName(const char* base, const char* path);
// A heap copy (the caller frees it) without the last n components and the separators before
// them; trailing separators are not a component ("C:\\a\\b\\" up 1 gives "C:\\a").
char* pathUp(int n, const char* path);
// The extension with its '.' (the last '.' of the file name, not its first character); "".
char* extOfPath(const char* path);
bool hasExtension(const char* path);
// The extension equals ext ignoring case; ext is given with or without its '.'.
bool isExtension(const char* path, const char* ext);
// The path with its extension replaced by ext, or ext appended when it has none; a '.' is put
// before an ext given without one; a null ext gives the path unchanged.
char* setExtension(const char* path, const char* ext);
// The path holds a separator before its file name.
bool hasDir(const char* path);
// The path starts with a drive: at least 2 characters, the second ':'.
bool hasDrive(const char* path);
// A non-empty path that starts with neither a drive nor a separator.
bool isRelativePath(const char* path);
// "X:" for a path with a drive and at least 3 characters; "" otherwise.
char* driveOfPath(const char* path);
// The part of path below folder (its separators after the folder skipped) when the path starts
// with the folder up to a separator or the end, else null; the letters are compared ignoring
// case when asked. Points into path.
const char* pathBelow(const char* path, const char* folder, bool ignoreCase);
// The path with every '\\' turned into '/'; when it is relative (and 2 characters or more), a
// leading "./" dropped and base and '/' put before it. An empty base leaves it relative.
char* makeAbsolutePath(const char* base, const char* path);
