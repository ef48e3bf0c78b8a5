#pragma once

// Numbers, times, dates, angles, colours and coordinates as short texts and back.
//
// Texts are pool texts (core/Str.h): valid until 1024 further pool requests or
// strFreeAll(); copy them at once to keep them. Numbers are written and read in the "C"
// locale, whatever the user's locale. Recognisers answer -1 (or 0 for monthFromName) for a
// text they do not accept.
//
// A packed colour holds red in the lowest byte, green in the next and blue in the third.

#include <string_view>

// Times and durations. Seconds are printed truncated to whole seconds.
// "hh:mm:ss" up to 24 hours, then "%dd-hh:mm:ss", and past 30 days "%dm/%dd-hh:mm:ss"
// (30-day months).
char* timeToText(int hours, short minutes, float seconds);
char* secondsToText(float seconds);
// "1h1m1s", "1h", "59s", "0s": zero parts left out, seconds shown when alone.
char* durationText(float seconds);

// "hh:mm:ss" with 6 digits: total seconds and the parts; -1 and parts -1 otherwise.
float parseTime(const char* text, short& hours, short& minutes, float& seconds);
float parseTimeSeconds(const char* text);
// "dd/mm/yyyy" with 8 digits: an approximate day number from 1900 (01/01/1900 is 1) and the
// parts; -1 and parts -1 otherwise.
int parseDateDays(const char* text, short& year, short& month, short& day);
bool isTimeText(const char* text);
bool isDateText(const char* text);
// Digits only (the empty text too).
bool isIntText(const char* text);
// Its value when isIntText, else -1.
int textToInt(const char* text);

// "Jan" ... "Dec" for 1..12 (July is "Jly"), "" for 0 and any other number.
const char* monthAbbrev(int month);
// 1..12 for a month name or its abbreviation in any letter case, 0 otherwise.
int monthFromName(const char* text);

// Angles.
double radToDeg360(double radians);
double degToRad2Pi(double degrees);
bool exceedsTwoPi(float angle);
// At least 100 and a whole multiple of 100 in its integer part.
bool isHundredMultiple(float value);

// Geographic coordinates. With the decimal-degree switch on and forceDms 0: "%.6f";
// otherwise "N33:30:0.000" for latitudes, "E151:12:45.000" for longitudes (a value of 0
// takes 'S' or 'W').
void setDecimalDegrees(int on);
char* latToText(double latitude, int forceDms);
char* lonToText(double longitude, int forceDms);
// "S33:30", "S33:30:15.5", "33S30", "151E12:45", "-33.5", also "S33.5" and "33.5S".
// A letter gives the hemisphere: s, S, w and W are negative, every other letter positive.
double parseLatLon(const char* text);

// Hexadecimal digits.
char hexDigit(int value);
int hexValue(char c);

// Colours.
int makeColor(short red, short green, short blue);
void splitColor(int color, short& red, short& green, short& blue);
int rgbToColor(float red, float green, float blue);
void colorToRgb(int color, float& red, float& green, float& blue);
// Each byte as two lower-case hexadecimal digits into a buffer of 3 characters.
void colorToHex(int color, char* red, char* green, char* blue);
// "#ff8000", "ff8000" or "255,128,0".
int parseColor(const char* text);

// Binary texts: 5 gives "101", 0 gives "".
char* intToBinary(int value);
int binaryToInt(const char* text);

// True airspeed from an indicated speed and an altitude in feet, by the table of factors
// (1.00 at sea level to 1.79 at 35000 ft, linear between, the last slope beyond).
double trueAirspeed(double speed, double altitudeFeet);

// Copy (append) the text and its terminating zero into buffer, which must hold the result;
// returns buffer.
char* ansiCopy(char* buffer, std::string_view text);
char* ansiCat(char* buffer, std::string_view text);
