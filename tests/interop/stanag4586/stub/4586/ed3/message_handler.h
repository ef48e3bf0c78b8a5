#pragma once

#include <4586/ed3/message_builder.h>

#include "../handler.h"
