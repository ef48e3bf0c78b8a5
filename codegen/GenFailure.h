#pragma once

// A writer that cannot do its part of a generation says why in the output pane and marks the
// generation failed; the driver then replaces no file with what was written since.

#include <string>

void failGeneration(const std::string& reason);
bool generationFailed();
// Called at the start of every generation.
void resetGenerationFailure();
