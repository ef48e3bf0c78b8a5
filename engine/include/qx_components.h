#pragma once

// What a component of a component library derives from.

#include "qx_models.h"
