#pragma once

// The same header under the folder name the 1.3 declarations write.

#include "../Hla13/PitchFederateAmbassador.h"
