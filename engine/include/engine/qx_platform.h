#pragma once

// Linux forms of the Windows names the generated sources use.

#include <cstddef>

typedef int BOOL;
typedef unsigned long DWORD;
#define WINAPI

#define DLL_EXPORT extern "C" __attribute__((visibility("default"))) int

inline constexpr int FILENAME_SIZE = 512;
inline constexpr int NAME_SIZE = 80;

// The handler the engine calls from its loop after SIGINT or SIGTERM (never inside the signal
// handler itself). add false removes it.
typedef BOOL(WINAPI* PHANDLER_ROUTINE)(DWORD);
BOOL SetConsoleCtrlHandler(PHANDLER_ROUTINE handler, BOOL add);

// The path of the running program into name (size bytes, cut and terminated); its length, or 0.
DWORD GetModuleFileNameA(void* module, char* name, DWORD size);
