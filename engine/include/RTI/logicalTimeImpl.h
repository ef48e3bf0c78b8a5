#pragma once

// The logical time the Mak RTI 1516 federates hold: a time in double precision.

#include <RTI/HLAfloat64Time.h>

typedef HLAfloat64Time LogicalTimeImpl;
