#pragma once

// The build script "build.sh" that Build writes into the installation folder and runs with
// /bin/sh: make on the generated makefile, its two output streams into io1.err and io2.err of
// the build folder. Every value is a single-quoted sh word.

#include <string>

class DbOptions;
class VwrOstravel;

// The Variables text of the options as sh lines: a line NAME=VALUE (also after "set " or
// "export "; NAME an identifier) becomes "export NAME='VALUE'", each %X% of the value "${X}";
// any other line is logged and left out, so the text never runs as commands.
std::string variableLines(const char* text);

// An executable or shared-object build in the runtime folder; rebuildAll adds the clean line.
std::string buildScript(const DbOptions& options, bool rebuildAll);
// A COM build in the COM folder of the runtime path.
std::string comBuildScript(const DbOptions& options, const std::string& comFolder);
// The sister viewer's Qt project made in its build folder; rebuildAll runs qmake on the project
// first (debug and release makefiles) and cleans.
std::string ostravelBuildScript(const DbOptions& options, const VwrOstravel& viewer, const std::string& qmake,
                                bool rebuildAll);
