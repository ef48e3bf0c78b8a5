#pragma once

// The map pick of a point that the hook windows ask for: the cross cursor on the map and the
// request of the window under its requester code until the release, or until it is withdrawn.

// Registers the window's request (state 2, point shape) and gives the map the cross cursor.
void requestPointPick(void* window, int requester);
// The pick is over: state 0 and the map's default cursor.
void endPointPick();
// The window's request, if it stands, goes: a later release never reaches the window.
void withdrawPointPick(const void* window);
