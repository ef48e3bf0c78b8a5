#pragma once

// The dynamics the generated entities use.

#include "qx_scenarios.h"
