// Loads arbitrary bytes as an object stream of the object tests' classes
// (values of every kind, arrays, typed and untyped links, back links). A
// refused stream must say why; a stream that loads must save, load again and
// then save to the same bytes. Nothing may crash, leak or read out of bounds.
#include <cstdint>
#include <vector>

#include "fuzz/wm3/StreamRoundTrip.h"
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


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aucData, std::size_t uiSize)
{
    static const bool s_bRegistered = (RegisterTestFactories(), true);
    (void)s_bRegistered;
    Wm3::Stream kStream, kAgain;
    if (LoadAndRoundTrip(aucData, uiSize, kStream, kAgain))
    {
        ReleaseAll(kStream);
        ReleaseAll(kAgain);
    }
    return 0;
}
