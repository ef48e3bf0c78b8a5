#pragma once

// The base federate ambassador of the Pitch RTI 1.3.

#include "BaseFederateAmbassador.h"
