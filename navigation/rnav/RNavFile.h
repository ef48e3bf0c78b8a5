#pragma once

// Versions of the navigation database file (.rnav) and of its settings and item sections, with
// the gates of the fields each version brought in.

// Written by this build; newer files are refused.
inline constexpr int kRNavVersion = 111;

// Items: runways and SIDs; approaches and the procedure type; the airspace section; numeric leg
// sequence numbers; STARs (103 to 107 read approaches right after the SIDs) and region classes;
// a numeric outside-area mark.
inline constexpr int kRNavRunways = 101;
inline constexpr int kRNavApproaches = 103;
inline constexpr int kRNavAirspaces = 105;
inline constexpr int kRNavNumericSequence = 107;
inline constexpr int kRNavStars = 108;
inline constexpr int kRNavNumericMark = 110;

// Settings: displays 5, 6 (as a copy of 5 before 108) and 8; display 7; all 34 switches; the
// mode line (stored as On Select / On Zoom before 109); displays 9 and 10; the text line.
inline constexpr int kRNavDisplaySids = 102;
inline constexpr int kRNavDisplayApproaches = 103;
inline constexpr int kRNavAllSwitches = 103;
inline constexpr int kRNavModes = 105;
inline constexpr int kRNavDisplaySpaces = 106;
inline constexpr int kRNavDisplayStars = 108;
inline constexpr int kRNavOwnModes = 109;
inline constexpr int kRNavTextLine = 111;
// A settings version above this reads as the oldest one.
inline constexpr int kRNavSettingsWrapped = 999999;
inline constexpr int kRNavWrappedVersion = 101;

// The order of the display records in the settings block.
inline constexpr int kRNavDisplayOrder[] = {0, 1, 2, 3, 4, 5, 6, 8, 7, 9, 10};
