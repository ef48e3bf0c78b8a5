#pragma once

// The scenario's feature managers in the run, from its runtime parts.

class Qx_Features;

namespace brx_engine {

class ScnRep;

// Each part's manager made by the generated factory under its name and filled by its own reader
// from the part alone; a part without a plug-in or that cannot be read is left out, told in the
// log, and the others are still read. Then the generated build makes the missing managers.
void readFeatures(Qx_Features& into, const ScnRep& design);

} // namespace brx_engine
