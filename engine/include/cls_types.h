#pragma once

// The types and constants the classes of a component library use.

#include "engine/qx_types.h"
