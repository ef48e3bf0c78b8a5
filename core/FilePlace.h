#pragma once

#include <cstdio>
#include <string>

// Where a reader stands in a file, for its messages: "<path>:<line>", the line counted from 1 at
// the read position. A stream without a path (a temporary file) names itself "<stream>".
std::string filePlace(FILE* file);

// Writes "<path>:<line>: cannot read <what>" to the GUI log; returns 0 for the reader to answer.
int readFailure(FILE* file, const char* what);
