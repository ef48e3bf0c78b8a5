#pragma once

// The base federate ambassador of the Mak RTI 1.3.

#include "BaseFederateAmbassador.h"
#include "VariableLengthData.h"
