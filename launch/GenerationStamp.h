#pragma once

// The stamp of a generation: Generate makes one and writes it into the code it generates and
// into the runtime copy it writes (the line after its contents), so that the simulation finds a
// copy of another generation than its code.

#include <cstdint>
#include <cstdio>

// The stamp of the session's last generation; 0 before the first one.
extern int64_t generationStamp;

// Makes the stamp of a new generation.
void newGenerationStamp();
// The line "generation <stamp>" after the copy's contents; nothing while no stamp was made.
void writeGenerationStamp(FILE* file);
// The stamp of the lines left in a runtime copy after its contents; 0 when they hold none.
int64_t readGenerationStamp(FILE* file);
