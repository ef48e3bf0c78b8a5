#pragma once

// The event ring the workstation writes to the simulation ("gui"), as its senders reach it.

#include "launch/RtEnds.h"

// The "gui" ring end of the runtime link; not attached while the link is not set up.
RtEvents& guiEvents();

// The bytes of an event's data block.
inline constexpr int kEventDataSize = evt::kDataSize;
