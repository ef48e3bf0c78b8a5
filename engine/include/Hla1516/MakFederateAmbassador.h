#pragma once

// The base federate ambassador of the Mak RTI 1516, on namespace rti1516, its value types and the
// number of a handle.

#include "Base1516Ambassador.h"
#include "HandleNumber.h"

using BaseFederateAmbassador = Base1516Ambassador;

// The values of attributes and parameters sent.
typedef rti1516::VariableLengthData AttributeValue;
typedef rti1516::VariableLengthData ParameterValue;
