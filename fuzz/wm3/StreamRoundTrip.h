#pragma once

// The check both object-stream fuzz targets make of arbitrary bytes: a
// refused stream must say why and stay empty; a stream that loads must save,
// load again into `rkAgain` and save to the same bytes. Anything else traps.
// True when `rkStream` loaded (and `rkAgain` holds the reloaded copy).

#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/wm3/object/Stream.h"

inline bool SaveStreamTo(Wm3::Stream& rkStream, std::vector<unsigned char>& rkBytes)
{
    Wm3::TArray<unsigned char> kBytes;
    if (!rkStream.Save(kBytes))
        return false;
    rkBytes.assign(kBytes.GetArray(), kBytes.GetArray() + kBytes.GetQuantity());
    return true;
}

inline bool LoadAndRoundTrip(const std::uint8_t* aucData, std::size_t uiSize, Wm3::Stream& rkStream,
                             Wm3::Stream& rkAgain)
{
    if (uiSize > static_cast<std::size_t>(INT_MAX))
        return false;
    if (!rkStream.Load(aucData, static_cast<int>(uiSize)))
    {
        if (rkStream.GetLastError()[0] == '\0' || rkStream.GetObjectCount() != 0 ||
            rkStream.GetOrderedQuantity() != 0)
            __builtin_trap();
        return false;
    }
    std::vector<unsigned char> kSaved, kResaved;
    if (!SaveStreamTo(rkStream, kSaved) || !rkAgain.Load(kSaved.data(), static_cast<int>(kSaved.size())) ||
        !SaveStreamTo(rkAgain, kResaved) || kSaved != kResaved)
    {
        __builtin_trap();
    }
    return true;
}
