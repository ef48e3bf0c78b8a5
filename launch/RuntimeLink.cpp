#include "launch/RuntimeLink.h"

#include "core/Preferences.h"
#include "core/ViewMemory.h"
#include "core/Wording.h"

void initRuntimeLink()
{
    clearViewMemory(viewMemory());
    wording().clear();
    wording().load(programPreferences().language);
    programPreferences().loadRecent();
}

void closeRuntimeLink()
{
    wording().clear();
    clearViewMemory(viewMemory());
}
