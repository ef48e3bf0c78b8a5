#pragma once
#include "CclStandIn.h"
