#pragma once

// The value rounded toward zero as an int, defined for every double: NaN
// gives 0, values beyond the int range give INT_MIN or INT_MAX. Every
// conversion of a floating-point value to an int goes through here.
int TruncateToInt(double dValue);
