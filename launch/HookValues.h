#pragma once

// The values the entity hook window shows and sends: the text of a record value in a unit, and
// the value a typed text sends, in the record's units (m/s, metres, radians).

#include <cstdint>
#include <string>
#include <vector>

struct WCoord;

enum class HookValue { Speed, Altitude, Heading, Pitch, Roll };

// The units of a value, in the order of its unit box: m/s, km/h, knots; m, km, ft; deg, rad.
std::vector<const char*> hookUnits(HookValue value);
// The "_UnitCtrl" command codes.
enum UnitControl : int32_t { kUnitState = 9, kMakeUnit = 10, kFreeUnit = 11, kJoinUnit = 12, kLeaveUnit = 13 };
// The command block naming the entity, with the code and value, pushed as the event on the
// workstation's event ring.
void pushEntityCommand(const char* event, const char* entityName, int32_t code = 0, int32_t value = 0);

// The "_UpdateEnt" command code of the value.
int32_t hookCommandCode(HookValue value);
// The display of a record value in the unit (an index into hookUnits).
std::string hookValueText(HookValue value, int unit, double recordValue);

// A typed number as strtod reads it ("abc" is 0), converted to the record's units; false, with
// the reason in why, when the result does not fit a float.
bool hookValueToSend(HookValue value, int unit, const char* typed, float* out, std::string* why);

// The position formats of the position box.
enum HookPosition { kPositionXY = 0, kPositionLL = 1, kPositionLLDecimal = 2 };
// The two position texts of a flat position in a format: "%+.1f" of x and y; latitude and
// longitude in degrees, minutes and seconds; "%+.5f" of both.
void hookPositionTexts(int format, const WCoord& flat, std::string* first, std::string* second);
// The flat x and y of the two texts in a format; false, with the reason, when one does not fit
// a float.
bool hookPositionToSend(int format, const char* first, const char* second, float* x, float* y, std::string* why);
