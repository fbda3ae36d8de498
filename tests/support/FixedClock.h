#pragma once
// Fixed times for the clock of the date routines (SetNowProvider).

#include "core/DateTime.h"

// 2023-03-15 18:00.
inline TDateTime FixedNowMarch2023() { return 45000.75; }
// 2026-12-13 10:30.
inline TDateTime FixedNowDecember2026() { return EncodeDateTime(2026, 12, 13, 10, 30, 0, 0); }
