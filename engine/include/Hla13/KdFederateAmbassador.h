#pragma once

// The base federate ambassador of KD-RTI.

#include "BaseFederateAmbassador.h"
#include "VariableLengthData.h"
