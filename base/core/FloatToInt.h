#pragma once

// The value rounded toward zero as an int, defined for every input: NaN gives
// 0, values at or beyond the int range give INT_MIN or INT_MAX. Every
// float-to-int conversion goes through here; for values in
// range it is the plain truncation.
int FloatToInt(double dValue);
