#pragma once

// The map pick of a point that a window asks for: the cross cursor on the map and the request
// of the window under its requester code until the release, or until it is withdrawn.

class QWidget;

// Registers the window's request (state 2, point shape) and gives the map the cross cursor.
void requestPointPick(void* window, int requester);
// The pick is over: state 0 and the map's default cursor.
void endPointPick();
// The window's request, if it stands, goes: a later release never reaches the window.
void withdrawPointPick(const void* window);

// The form's request, the form hidden until the click.
void startFormPick(QWidget& form, int requester);
// The form shown and raised again, and the pick over.
void endFormPick(QWidget& form);
