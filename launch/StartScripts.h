#pragma once

// The launch scripts: a "start.sh" that runs the extra launch commands, passes the workstation's
// shared-memory keys and instance on, changes to the simulation folder and starts the simulation in the
// background. Each writer writes its script and runs its text with /bin/sh, waiting for the shell,
// and adopts what the script leaves running (the simulation), which watches this process as
// its instance; a script that cannot be written is neither reported nor run. Every value is
// quoted for sh.

#include <sys/types.h>

#include <string>

class DbOptions;
class ViewerList;

// The extra launch commands, each line as sh words: "start /b " lines and a final "&" run in
// the background.
std::string launchCommands(const char* extraCmd);

// The scripts' texts.
std::string startScript(const DbOptions& options);
std::string dllStartScript(const DbOptions& options);
std::string viewerStartScript(const DbOptions& options);
std::string qtStartScript(const DbOptions& options, ViewerList& viewers);

// Executable build: start.sh of the installation folder; the pid of the simulation it started,
// which the script reports, or 0.
pid_t writeStartBat(const DbOptions& options);
// DLL build: the extra commands load the library.
void writeDllStartBat(const DbOptions& options);
// Qt engine build: every enabled viewer writes its lines (pass 115).
void writeQtStartBat(const DbOptions& options, ViewerList& viewers);
// The sister viewer: start.sh of the viewer's folder.
void writeViewerStartBat(const DbOptions& options);
