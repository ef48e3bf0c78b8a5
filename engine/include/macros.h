#pragma once

// The shortcuts the bodies of a component library's classes are written with.

#include "qx_rtc.h"
