#include "base/core/FloatToInt.h"

#include <climits>
#include <cmath>

int FloatToInt(double dValue)
{
    if (std::isnan(dValue))
        return 0;
    // Both bounds are exact doubles; anything at or past them saturates.
    if (dValue <= static_cast<double>(INT_MIN))
        return INT_MIN;
    if (dValue >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(dValue);
}
