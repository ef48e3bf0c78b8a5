#pragma once

#include <4586/ed2/message_builder.h>

#include "../handler.h"
