#include "bx/race/RaceDataText.h"

#include <bzlib.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/codec/Base64.h"
#include "base/log/Log.h"
#include "platform/arbor/stream/KeyEventStream.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/object/Stream.h"

// The layout below is the ride text's: texts stored in profiles and on the
// game server depend on it.

namespace {

constexpr int kHeaderSize = 8;
constexpr int kBlockSize = 9;
constexpr int kWorkFactor = 30;
// The first piece of output room the decompressor gets; it doubles as needed.
constexpr size_t kFirstOutput = 64 * 1024;

void WriteUnsigned(unsigned char* aucAt, unsigned int uiValue)
{
    for (int i = 0; i < 4; ++i)
        aucAt[i] = static_cast<unsigned char>(uiValue >> (8 * i));
}

unsigned int ReadUnsigned(const unsigned char* aucAt)
{
    unsigned int uiValue = 0;
    for (int i = 3; i >= 0; --i)
        uiValue = (uiValue << 8) | aucAt[i];
    return uiValue;
}

Wm3::Pointer<RaceData> Refuse(Wm3::String& rkReason, const char* acFormat, ...) __attribute__((format(printf, 2, 3)));

// Logs why a ride text is refused, hands the reason to the caller and
// answers "no ride".
Wm3::Pointer<RaceData> Refuse(Wm3::String& rkReason, const char* acFormat, ...)
{
    char acReason[320];
    va_list kArguments;
    va_start(kArguments, acFormat);
    std::vsnprintf(acReason, sizeof(acReason), acFormat, kArguments);
    va_end(kArguments);
    Wm3::LogWarning("Ride text refused: %s", acReason);
    rkReason = acReason;
    return nullptr;
}

const char* DescribeBzipError(int iCode)
{
    switch (iCode)
    {
    case BZ_DATA_ERROR:
        return "its bzip2 data is damaged";
    case BZ_DATA_ERROR_MAGIC:
        return "its bzip2 stream has a bad signature";
    case BZ_UNEXPECTED_EOF:
        return "its bzip2 stream ends early";
    case BZ_MEM_ERROR:
        return "there is not enough memory to decompress it";
    default:
        return "bzip2 cannot decompress it";
    }
}

// Decompresses the bzip2 stream into rkOutput, which grows with the output
// (never past uiLimit bytes), so that damaged data costs what it produced, not
// what it announced. BZ_OK with the output's length once the stream has
// ended; BZ_OUTBUFF_FULL when uiLimit bytes came out before its end;
// BZ_UNEXPECTED_EOF when the input ends first; else bzip2's error.
int Decompress(const unsigned char* aucInput, unsigned int uiInputSize, unsigned int uiLimit,
               std::vector<unsigned char>& rkOutput)
{
    bz_stream kStream{};
    int iResult = BZ2_bzDecompressInit(&kStream, 0, 0);
    if (iResult != BZ_OK)
        return iResult;
    kStream.next_in = reinterpret_cast<char*>(const_cast<unsigned char*>(aucInput));
    kStream.avail_in = uiInputSize;
    rkOutput.clear();
    for (;;)
    {
        const size_t uiProduced = rkOutput.size() - kStream.avail_out;
        if (kStream.avail_out == 0)
        {
            if (uiProduced == uiLimit)
            {
                iResult = BZ_OUTBUFF_FULL;
                break;
            }
            rkOutput.resize(std::min<size_t>(uiLimit, std::max<size_t>(kFirstOutput, 2 * uiProduced)));
            kStream.next_out = reinterpret_cast<char*>(rkOutput.data() + uiProduced);
            kStream.avail_out = static_cast<unsigned int>(rkOutput.size() - uiProduced);
        }
        iResult = BZ2_bzDecompress(&kStream);
        if (iResult == BZ_STREAM_END)
        {
            rkOutput.resize(rkOutput.size() - kStream.avail_out);
            iResult = BZ_OK;
            break;
        }
        if (iResult != BZ_OK)
            break;
        // bzip2 stops short of its end only for want of room or of input.
        if (kStream.avail_out > 0)
        {
            iResult = BZ_UNEXPECTED_EOF;
            break;
        }
    }
    BZ2_bzDecompressEnd(&kStream);
    return iResult;
}

bool IsRideType(const char* acName, unsigned int uiLength)
{
    for (const Wm3::Rtti* pkType : {&RaceData::TYPE, &PlayerData::TYPE, &Wm3::KeyEventStream::TYPE})
    {
        if (std::strlen(pkType->GetName()) == uiLength && std::memcmp(pkType->GetName(), acName, uiLength) == 0)
            return true;
    }
    return false;
}

// Walks the records of an object stream (docs/wm3-stream.md) and answers
// with the number (from 1) of the first one that is not of a ride class, or 0,
// so that the loader never makes an object of any other class. Where the
// layout breaks the walk stops: the loader refuses the stream there, having
// made only objects of the records walked.
unsigned int FindForeignRecord(const std::vector<unsigned char>& rkStream)
{
    const size_t uiSize = rkStream.size();
    if (uiSize < 16)
        return 0;
    const unsigned int uiObjects = ReadUnsigned(&rkStream[8]);
    unsigned long long ullAt = 16 + 4 * static_cast<unsigned long long>(ReadUnsigned(&rkStream[12]));
    for (unsigned int uiRecord = 1; uiRecord <= uiObjects && ullAt + 4 <= uiSize; ++uiRecord)
    {
        const unsigned int uiNameLength = ReadUnsigned(&rkStream[ullAt]);
        ullAt += 4;
        if (uiNameLength > uiSize - ullAt)
            return 0;
        if (!IsRideType(reinterpret_cast<const char*>(&rkStream[ullAt]), uiNameLength))
            return uiRecord;
        ullAt += uiNameLength;
        if (ullAt + 4 > uiSize)
            return 0;
        ullAt += 4 + static_cast<unsigned long long>(ReadUnsigned(&rkStream[ullAt]));
    }
    return 0;
}

}  // namespace

bool EncodeRaceData(Wm3::String& rkText, RaceData* pkRaceData)
{
    // The stream counts its top-level objects, and releasing an object that
    // no one else counted would delete it.
    if (!pkRaceData || pkRaceData->GetReferences() == 0)
    {
        Wm3::LogError("Ride text: %s cannot be encoded", pkRaceData ? "a record no reference holds" : "no record");
        return false;
    }
    Wm3::TArray<unsigned char> kStream;
    {
        Wm3::Stream kSave;
        kSave.Insert(pkRaceData);
        if (!kSave.Save(kStream))
        {
            Wm3::LogError("Ride text: the ride record cannot be saved: %s", kSave.GetLastError());
            return false;
        }
    }
    const unsigned int uiLength = static_cast<unsigned int>(kStream.GetQuantity());
    if (uiLength > RACE_DATA_STREAM_LIMIT)
    {
        Wm3::LogError("Ride text: the ride stream of %u bytes is longer than the %u a ride text may carry", uiLength,
                      RACE_DATA_STREAM_LIMIT);
        return false;
    }

    unsigned int uiCapacity = uiLength / 100 + uiLength + 600;
    std::vector<unsigned char> kBlock(kHeaderSize + static_cast<size_t>(uiCapacity));
    WriteUnsigned(&kBlock[0], uiLength);
    WriteUnsigned(&kBlock[4], RACE_DATA_TEXT_VERSION);
    const int iResult = BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(&kBlock[kHeaderSize]), &uiCapacity,
                                                 reinterpret_cast<char*>(kStream.GetArray()), uiLength, kBlockSize,
                                                 0, kWorkFactor);
    if (iResult != BZ_OK)
    {
        Wm3::LogError("Ride text: bzip2 compression of the ride stream failed (%d)", iResult);
        return false;
    }
    rkText = Wm3::BinToBase64(kBlock.data(), kHeaderSize + static_cast<int>(uiCapacity));
    return true;
}

Wm3::Pointer<RaceData> DecodeRaceData(const Wm3::String& rkText)
{
    Wm3::String kReason;
    return DecodeRaceData(rkText, kReason);
}

Wm3::Pointer<RaceData> DecodeRaceData(const Wm3::String& rkText, Wm3::String& rkReason)
{
    rkReason = Wm3::String();
    if (static_cast<unsigned int>(rkText.GetLength()) > RACE_DATA_TEXT_LIMIT)
    {
        return Refuse(rkReason, "its %d characters are more than the %u a ride text may have", rkText.GetLength(),
                      RACE_DATA_TEXT_LIMIT);
    }
    Wm3::TArray<unsigned char> kBlock;
    if (!Wm3::Base64ToBin(kBlock, rkText, rkText.GetLength()))
        return Refuse(rkReason, "it is not base64 text");
    const int iBlockSize = kBlock.GetQuantity();
    if (iBlockSize < 12)
        return Refuse(rkReason, "its %d bytes are too few", iBlockSize);
    const unsigned char* aucBlock = kBlock.GetArray();
    const unsigned int uiLength = ReadUnsigned(&aucBlock[0]);
    const unsigned int uiVersion = ReadUnsigned(&aucBlock[4]);
    if (uiVersion != RACE_DATA_TEXT_VERSION)
        return Refuse(rkReason, "format version %u, this program reads version %u", uiVersion, RACE_DATA_TEXT_VERSION);
    if (std::memcmp(&aucBlock[kHeaderSize], "BZh", 3) != 0)
        return Refuse(rkReason, "no bzip2 stream follows its header");
    if (uiLength == 0 || uiLength > RACE_DATA_STREAM_LIMIT)
        return Refuse(rkReason, "it announces a ride stream of %u bytes (1 to %u are taken)", uiLength, RACE_DATA_STREAM_LIMIT);

    std::vector<unsigned char> kStream;
    const int iResult = Decompress(&aucBlock[kHeaderSize], static_cast<unsigned int>(iBlockSize - kHeaderSize),
                                   uiLength, kStream);
    // Output filled before the stream's end: longer than announced, or cut
    // off where its end should be.
    if (iResult == BZ_OUTBUFF_FULL)
        return Refuse(rkReason, "its bzip2 stream does not end within the %u bytes it announces", uiLength);
    if (iResult != BZ_OK)
        return Refuse(rkReason, "%s (bzip2 code %d)", DescribeBzipError(iResult), iResult);
    if (kStream.size() != uiLength)
        return Refuse(rkReason, "it decompresses to %zu bytes but announces %u", kStream.size(), uiLength);

    if (const unsigned int uiRecord = FindForeignRecord(kStream))
        return Refuse(rkReason, "record %u of its stream is not of a ride class", uiRecord);
    Wm3::Stream kLoad;
    if (!kLoad.Load(kStream.data(), static_cast<int>(uiLength)))
        return Refuse(rkReason, "its ride stream does not load: %s", kLoad.GetLastError());
    Wm3::Object* pkFirst = kLoad.GetObjectAt(0);
    if (!pkFirst)
        return Refuse(rkReason, "its stream has no top-level object");
    Wm3::Pointer<RaceData> spkRaceData = Wm3::DynamicCast<RaceData>(pkFirst);
    if (!spkRaceData)
        return Refuse(rkReason, "its stream starts with a %s, not a ride record", pkFirst->GetType().GetName());
    const int iLinked = 1 + (spkRaceData->m_spkPlayer ? 1 : 0) + (spkRaceData->m_spkKeyEvents ? 1 : 0);
    if (kLoad.GetOrderedQuantity() != iLinked)
    {
        return Refuse(rkReason, "its stream holds %d objects where the ride record links to %d", kLoad.GetOrderedQuantity(),
                      iLinked - 1);
    }
    return spkRaceData;
}
