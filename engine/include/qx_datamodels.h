#pragma once

// What a data model of a component library derives from.

#include "qx_models.h"
