#pragma once

// The base federate ambassador of the Mak RTI 1516, on namespace rti1516.

#include "Base1516Ambassador.h"
#include "HandleNumber.h"

using BaseFederateAmbassador = Base1516Ambassador;
