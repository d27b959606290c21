#pragma once

#include "bx/app/AdStatRecord.h"
#include "bx/app/StatRecord.h"

// The check values ("crc") stored with each pending statistics record in the
// profile file, which guard the records against editing of the file: a
// weighted sum of the record's integer fields (for an ad record the two time
// sums with their integer parts) plus a fixed step per record id, computed
// with 32-bit wrap-around. The reader of the profile and every writer of the
// records use these two functions.

// Over TrackId ... Laps (Check itself is not part of it).
int StatCheckValue(const StatRecord& rkRecord, int iId);

// Over tid, gid, aid, ic, the integer parts of tt and ts, rs and gs.
int AdStatCheckValue(const AdStatRecord& rkRecord, int iId);
