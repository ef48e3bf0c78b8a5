#pragma once

// The engine's objects from the workstation's: what the runtime-copy reader keeps of a database.

#include "engine/qx_db.h"

class Database;

namespace brx_engine {

// Empties into, then fills it with the scenarios of design, their entities and the definitions
// the entities' behaviours were made from.
void copyDesign(::Database& design, Database& into);

} // namespace brx_engine
