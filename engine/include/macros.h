#pragma once

// The shortcuts the bodies of a component library's classes are written with, as the generated
// simulation defines them.

#include "qx_rtc.h"

#define udata() (_mdata?_mdata->data:NULL)
#define _udata(x) (x*)udata()
