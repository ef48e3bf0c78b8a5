#pragma once

// The export component: what every entity reports of itself to the workstation each cycle.

#include "qx_models.h"
