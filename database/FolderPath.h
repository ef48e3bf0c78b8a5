#pragma once

// Paths built from a folder and a name that came from a file or from the user: a database,
// template or object name. Such a name must be relative (no leading separator, no drive) and
// hold no ".." component, '\\' counting as a separator; every other character is kept, so that
// the folders of existing databases still open. The built path must stay inside the folder
// once both are normalised.

#include <string>

// 1 when the name may be joined to a folder: not empty, not absolute, no ".." component.
int isInsideName(const char* name);

// folder, '/' and name, with every '\\' of the name turned into '/'; "" (and a GUI-log line)
// when the name is refused or the result would not lie inside the folder.
std::string pathInside(const char* folder, const char* name);

// The file of a simulation name in the folder: name and suffix. The name is one file name (not
// empty, no '/' or '\\' in it), so that the makefile, the runtime copy and the generated sources
// all stay in their folders; "" and pathInside's GUI-log line otherwise.
std::string simulationFile(const char* folder, const char* name, const char* suffix);

// The data folder's template folder, "<data>/Template"; an existing folder of the other spelling
// ("<data>/template") is found too.
std::string templateRoot();

// The folder of the template name in it; "" when pathInside refuses the name.
std::string templateFolder(const char* name);
