#pragma once

// The base federate ambassador of KD-RTI under the name its sources include it by.

#include "Hla13/KdFederateAmbassador.h"
