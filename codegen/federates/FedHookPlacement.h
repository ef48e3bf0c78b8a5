#pragma once

// Where a federation function of the ambassador calls its user hook, by the hook's placement
// (FedList::Placement): before its own code, as its result, instead of it, or not at all.

#include <cstdio>

// The lines before the caller's own code: "if (!hook()) return 0;" for Add Before, "return
// hook();" for Full Replace. False when the hook replaces the caller's own code.
bool writeHookBefore(FILE* out, int placement, const char* hook);
// The caller's final return: "return hook();" for Add After, else "return ownResult;".
void writeHookReturn(FILE* out, int placement, const char* hook, const char* ownResult);
