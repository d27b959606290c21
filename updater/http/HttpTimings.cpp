/*
 * Gives all callers the same limits, created with their defaults on the first call.
 */
#include "updater/http/HttpTimings.h"

HttpTimings& GetHttpTimings()
{
    static HttpTimings s_kTimings;
    return s_kTimings;
}
