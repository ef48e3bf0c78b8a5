/*
 * One flag for the whole program: failGeneration() sets it and reports the reason, and it stays
 * set until resetGenerationFailure().
 */
#include "codegen/GenFailure.h"

#include "core/GuiLog.h"
#include "database/MainHooks.h"

namespace {

bool failed = false;

} // namespace

void failGeneration(const std::string& reason)
{
    failed = true;
    guiLogPrintf("%s\n", reason.c_str());
    if (MainApp)
        MainApp->addOutput(reason.c_str());
}

bool generationFailed()
{
    return failed;
}

void resetGenerationFailure()
{
    failed = false;
}
