#pragma once

// The factory of the logical times of the Mak RTI 1516 federates.

#include <RTI/HLAfloat64TimeFactory.h>

typedef HLAfloat64TimeFactory LogicalTimeFactoryImpl;
