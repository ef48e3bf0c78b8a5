#pragma once

// The event ring and the interface ring the workstation writes to the simulation ("gui"), as
// their senders reach them.

#include "launch/RtEnds.h"

// The "gui" ring end of the runtime link; not attached while the link is not set up.
RtEvents& guiEvents();
// The "gui" interface ring; off while the link is not set up or the database turns the rings off.
RtInterface& guiInterface();

// The bytes of an event's data block.
inline constexpr int kEventDataSize = evt::kDataSize;
