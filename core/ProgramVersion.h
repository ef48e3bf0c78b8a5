#pragma once

// The program's version, 6.2, as the about box, the caption and the written files name it.
inline constexpr int kProgramMajor = 6;
inline constexpr int kProgramMinor = 2;
