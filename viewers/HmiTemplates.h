#pragma once

// The texts the two panel selectors of an HMI design start with.
extern const char* const kHmiWinSelector;
extern const char* const kHmiHudSelector;
