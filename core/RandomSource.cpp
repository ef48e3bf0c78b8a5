#include "core/RandomSource.h"

#include <cstdlib>
#include <utility>

namespace {

RandomSource& installed()
{
    static RandomSource source;
    return source;
}

} // namespace

int randomValue()
{
    const RandomSource& source = installed();
    return source ? source() : std::rand();
}

ScopedRandomSource::ScopedRandomSource(RandomSource source) : previous_(std::exchange(installed(), std::move(source)))
{
}

ScopedRandomSource::~ScopedRandomSource()
{
    installed() = std::move(previous_);
}
