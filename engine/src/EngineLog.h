#pragma once

// The simulation's log as the engine writes it.

#include <string>

namespace brx_engine {

// A line of the simulation's log, also on the standard error.
void logLine(const std::string& line);

} // namespace brx_engine
