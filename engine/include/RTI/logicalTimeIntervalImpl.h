#pragma once

// The time interval the Mak RTI 1516 federates hold: an interval in double precision.

#include <RTI/HLAfloat64Interval.h>

typedef HLAfloat64Interval LogicalTimeIntervalImpl;
