#pragma once

// The logical time in double precision of the federates of the 1516-2010 interface: its time,
// interval and factory under the names of the federates of the 1516 interface.

#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAfloat64TimeFactory.h>

typedef rti1516e::HLAfloat64Time LogicalTimeDouble;
typedef rti1516e::HLAfloat64Interval LogicalTimeIntervalDouble;
typedef rti1516e::HLAfloat64TimeFactory LogicalTimeDoubleFactory;
