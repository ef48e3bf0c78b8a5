#pragma once

// The first include of the sources generated for KD-RTI: the standard headers their text
// calls into.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <string>
