// Included by every generated source: only inline and template code, so that two sources that
// both include it link without a duplicate symbol.

#include "engine/qx_array.h"
