#pragma once

#include <string>

#include "TestFiles.h"
#include "database/Database.h"
#include "viewers/ViewerList.h"

// An enabled Console viewer without a source file in the database: the viewers' check before
// generation passes.
inline ViewerRep* addQuietConsole(Database& db)
{
    ViewerRep* console = db.viewers.add(new ViewerRep(200, 200, kConsoleViewer));
    console->enabled = 1;
    console->viewer->sourceFile[0] = '\0';
    return console;
}

