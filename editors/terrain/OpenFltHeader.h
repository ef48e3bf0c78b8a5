#pragma once

// The texts of the OpenFlight header window: one per edit, from the header values a record was
// read with.

#include <array>
#include <string>

struct OpenFltHeader;

// An edit of the header window and the label that captions it.
struct OpenFltHeaderEdit {
    const char* edit;
    const char* label;
};

inline constexpr int kOpenFltHeaderEdits = 21;
extern const std::array<OpenFltHeaderEdit, kOpenFltHeaderEdits> kOpenFltHeaderEditNames;

// The edits' texts, in the order of kOpenFltHeaderEditNames.
std::array<std::string, kOpenFltHeaderEdits> openFltHeaderTexts(const OpenFltHeader& header);

// "Meters", "Kilometers", "Feet", "Inches", "Nautical miles"; another code in decimal.
std::string vertexUnitText(int code);
// "Flat earth" ... "Geocentric" for 0 to 6; another code in decimal.
std::string projectionText(int code);
// "WGS 1984" ... "NAD 1927" for 0 to 4, "User defined ellipsoid" for -1; another value as a
// general number.
std::string earthModelText(double code);
// Up to 15 significant digits, no trailing zeros.
std::string generalNumberText(double value);
// The latitude or longitude text of the global notation; exactly 0 gives "0".
std::string latitudeText(double degrees);
std::string longitudeText(double degrees);
