#pragma once

// The 1516 interface of namespace RTI: the names of rti1516, the tag type and the logical time
// in double precision with its factories.

#include <RTI/HLAfloat64Interval.h>
#include <RTI/HLAfloat64Time.h>
#include <RTI/HLAfloat64TimeFactory.h>
#include <RTI/RTI1516.h>

#include <memory>

namespace RTI {
using namespace rti1516;

typedef VariableLengthData UserSuppliedTag;
typedef HLAfloat64Interval LogicalTimeIntervalDouble;
typedef HLAfloat64TimeFactory LogicalTimeDoubleFactory;

class LogicalTimeDouble : public HLAfloat64Time {
public:
    using HLAfloat64Time::HLAfloat64Time;
    using HLAfloat64Time::operator=;
    void increaseBy(LogicalTimeInterval const& addend) { *this += addend; }
    bool isGreaterThan(LogicalTime const& other) const { return *this > other; }
};

// Makes the intervals of the double time.
class LogicalTimeIntervalFactoryDouble {
public:
    std::unique_ptr<LogicalTimeInterval> makeZero() const { return std::make_unique<LogicalTimeIntervalDouble>(0.0); }
};
} // namespace RTI
