#pragma once

#include "base/core/String.h"
#include "bx/race/RaceData.h"
#include "platform/wm3/object/Pointer.h"

// The ride text: the form in which rides leave the game (a submitted ride,
// ghosts and unverified rides from the game server, the training best in a
// profile). It is the base64 text of this block:
//
//   offset 0, 4 bytes: n, the length of the ride's object stream (unsigned,
//                      little-endian)
//   offset 4, 4 bytes: the format version, 5 (unsigned, little-endian)
//   offset 8:          the bzip2 stream of those n bytes (block size 9, work
//                      factor 30)
//
// The object stream holds the RaceData as its one top-level object and the
// PlayerData and KeyEventStream it links to. Ride texts come from outside the
// program, so decoding is bounded and checked: see docs/ride-records.md. The
// race mode offers these two functions as its static EncodeRaceData and
// DecodeRaceData.

// The ride text's format version.
constexpr unsigned int RACE_DATA_TEXT_VERSION = 5;

// The longest object stream a ride text may carry: 16 MiB. A 30-minute ride
// has 120,000 physics steps; even a change of all five controls at every step
// streams to 5.4 MB, and real rides take tens of kilobytes.
constexpr unsigned int RACE_DATA_STREAM_LIMIT = 16u << 20;

// The longest ride text: the base64 text (no blanks) of the header and the
// bzip2 stream of a RACE_DATA_STREAM_LIMIT-byte stream at the most that bzip2
// makes of its input (1% and 600 bytes more): 22,594,128 characters. A longer
// text is refused before it is decoded, and its reader need not read further.
constexpr unsigned int RACE_DATA_TEXT_LIMIT =
    (8 + RACE_DATA_STREAM_LIMIT + RACE_DATA_STREAM_LIMIT / 100 + 600 + 2) / 3 * 4;

// Writes the ride text of the record into rkText and answers true. False,
// with rkText unchanged and the reason logged, when the record cannot be
// saved (a reached type without stream factory: call RegisterRaceFactories
// first), its stream is longer than RACE_DATA_STREAM_LIMIT or compression
// fails. The record must be null (refused) or held by a counted reference
// while this runs.
bool EncodeRaceData(Wm3::String& rkText, RaceData* pkRaceData);

// The ride of a ride text, or null ("no ride") when the text is not one this
// program wrote; each refusal logs one line naming why. Refused: text longer
// than RACE_DATA_TEXT_LIMIT or not base64, fewer than 12 bytes, a version
// other than 5, no bzip2 signature, an announced length of 0 or over
// RACE_DATA_STREAM_LIMIT, bzip2 data that is damaged or decompresses to more
// or fewer bytes than announced, and an object stream that does not load (the
// kit's checked loader: every link of the type its field expects) or holds
// anything besides one RaceData and the PlayerData and KeyEventStream it links
// to. Decompressing costs memory as the bzip2 data produces bytes, never more
// than the announced length.
Wm3::Pointer<RaceData> DecodeRaceData(const Wm3::String& rkText);

// The same, with the reason of a refusal (the text the log line gives after
// "Ride text refused: ") in rkReason; empty for a ride.
Wm3::Pointer<RaceData> DecodeRaceData(const Wm3::String& rkText, Wm3::String& rkReason);
