// Loads arbitrary bytes as an object stream of the object tests' classes
// (values of every kind, arrays, typed and untyped links, back links). A
// refused stream must say why; a stream that loads must save, load again and
// then save to the same bytes. Nothing may crash, leak or read out of bounds.
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/wm3/object/Stream.h"
#include "tests/platform/wm3/object/TestObjects.h"

// Fuzz targets link only the libraries, so the test classes are built in.
#include "tests/platform/wm3/object/TestObjects.cpp"

namespace {

void ReleaseAll(const Wm3::Stream& rkStream)
{
    std::vector<Wm3::Object*> kObjects;
    for (int i = 0; i < rkStream.GetOrderedQuantity(); ++i)
        kObjects.push_back(rkStream.GetOrderedObject(i));
    BreakLinks(kObjects);
}

bool SaveTo(Wm3::Stream& rkStream, std::vector<unsigned char>& rkBytes)
{
    Wm3::TArray<unsigned char> kBytes;
    if (!rkStream.Save(kBytes))
        return false;
    rkBytes.assign(kBytes.GetArray(), kBytes.GetArray() + kBytes.GetQuantity());
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aucData, std::size_t uiSize)
{
    static const bool s_bRegistered = (RegisterTestFactories(), true);
    (void)s_bRegistered;
    if (uiSize > static_cast<std::size_t>(INT_MAX))
        return 0;

    Wm3::Stream kStream;
    if (!kStream.Load(aucData, static_cast<int>(uiSize)))
    {
        if (kStream.GetLastError()[0] == '\0' || kStream.GetObjectCount() != 0 || kStream.GetOrderedQuantity() != 0)
            __builtin_trap();
        return 0;
    }

    std::vector<unsigned char> kSaved, kResaved;
    Wm3::Stream kAgain;
    if (!SaveTo(kStream, kSaved) || !kAgain.Load(kSaved.data(), static_cast<int>(kSaved.size())) ||
        !SaveTo(kAgain, kResaved) || kSaved != kResaved)
    {
        __builtin_trap();
    }
    ReleaseAll(kStream);
    ReleaseAll(kAgain);
    return 0;
}
