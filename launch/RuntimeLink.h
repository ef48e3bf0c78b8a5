#pragma once

// The start and the quit of the runtime link, as far as the model needs them: the program's
// interface texts and view memory live from one to the other.

// Loads the preferences' language into the program's interface texts, starts an empty view
// memory and reads the recent databases.
void initRuntimeLink();
// Empties the interface texts and the view memory.
void closeRuntimeLink();
