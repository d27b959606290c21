#pragma once

#include <string>
#include <vector>

#include "base/core/String.h"
#include "bx/race/RaceData.h"
#include "platform/wm3/object/Pointer.h"
#include "tests/platform/wm3/object/StreamBytes.h"

// A finished qualifying ride of a rider with a name outside ASCII: key
// events, two 36-byte snapshots and three checkpoint times.
Wm3::Pointer<RaceData> MakeRide();

// Every field equal, the player's and the key events' contents included.
void ExpectSameRide(const RaceData& rkExpected, const RaceData& rkActual);

// The ride's object stream, as EncodeRaceData compresses it.
std::vector<unsigned char> SaveStream(RaceData* pkRaceData);

// The 8-byte header (announced length, version), then the bzip2 stream of
// the bytes (block size 9), as one block.
std::vector<unsigned char> WrapBlock(const std::vector<unsigned char>& rkStream, unsigned int uiAnnounced,
                                     unsigned int uiVersion = 5);
// The same, announcing the true length, as ride text.
Wm3::String WrapText(const std::vector<unsigned char>& rkStream);

// A block as ride text, and a ride text's block.
Wm3::String ToText(const std::vector<unsigned char>& rkBlock);
std::vector<unsigned char> ToBlock(const Wm3::String& rkText);

// Record bodies in the ride classes' stream order, with empty object names.
StreamBytes RaceDataBody(std::uint32_t uiPlayer, std::uint32_t uiKeyEvents, const std::vector<int>& rkTimes,
                         int iQuantity);
StreamBytes PlayerDataBody(const std::string& rkUtf8Name);
StreamBytes EmptyKeyEventsBody();
