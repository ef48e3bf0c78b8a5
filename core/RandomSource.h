#pragma once

// The program's random numbers, 0..32767 as the C library's rand() gives them. One source for
// the whole run: the C library's unless another is installed (a test scripts its numbers).

#include <functional>

using RandomSource = std::function<int()>;

// The next number of the installed source.
int randomValue();

// Installs the source for its lifetime and puts back the one it replaced; an empty source
// stands for the C library's.
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(RandomSource source);
    ~ScopedRandomSource();
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    RandomSource previous_;
};
