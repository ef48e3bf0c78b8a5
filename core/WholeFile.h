#pragma once

// A whole file read in one piece, refused when the path names anything but a regular file.

#include <string>

enum class WholeFileRead { Read, Missing, NotAFile, Failed };

// The bytes of the regular file at path; bytes is left empty unless the answer is Read. A
// folder, a device or a pipe is NotAFile and is never read (a pipe is not waited on).
WholeFileRead readWholeFile(const char* path, std::string& bytes);

// "no such file", "not a regular file" or "cannot read the file"; "" for Read.
const char* wholeFileProblem(WholeFileRead result);
