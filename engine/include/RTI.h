#pragma once

// The RTI 1.3 interface under the name KD-RTI's sources include it by: the ambassadors, the
// handles and value sets of namespace RTI, and the federation time RTIfedTime.

#include <RTI.hh>
#include <fedtime.hh>
