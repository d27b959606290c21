/*
 * Checks ImageTrackArea on images encoded in memory, with no files needed. One test places a tiny
 * map away from the origin and looks up points inside and around it; the other feeds Load broken
 * or unsuitable bytes and compares the reason it reports.
 */
#include "bx/race/ImageTrackArea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tools/demo/ImageFile.h"

namespace {

std::vector<char> Bytes(const std::vector<unsigned char>& rkBytes)
{
    return std::vector<char>(rkBytes.begin(), rkBytes.end());
}

}  // namespace

TEST(ImageTrackArea, EachPixelIsOneMetreFromTheCornerAndOutsideIsOffTheTrack)
{
    Image kImage(3, 2, 1);
    const unsigned char aucValues[] = {0, 10, 20, 30, 255, 7};
    // Row by row: i = 4 is column 1, row 1, and holds 255.
    for (int i = 0; i < 6; ++i)
        *kImage.GetPixel(i % 3, i / 3) = aucValues[i];
    ImageTrackArea kArea;
    std::string kError;
    ASSERT_TRUE(kArea.Load(Bytes(EncodePng(kImage)), -10.0f, 5.0f, kError)) << kError;
    EXPECT_EQ(kArea.GetWidth(), 3);
    EXPECT_EQ(kArea.GetHeight(), 2);
    // The points lie off the pixel centres, at 0.25 and 0.75 of a metre, so rounding to the
    // nearest pixel instead of down would fail. For i = 4 the point is (-8.75, 6.75), which must
    // give 255.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(kArea.GetFeature(-10.0f + static_cast<float>(i % 3) + 0.25f, 5.0f + static_cast<float>(i / 3) + 0.75f),
                  aucValues[i]);
    // The map covers x from -10 up to but not including -7, and y from 5 up to but not including
    // 7. The far edges are therefore outside already, and values that are no finite number count
    // as outside too.
    for (const auto& rkPoint : {std::pair{-10.01f, 5.0f}, {-7.0f, 5.0f}, {-10.0f, 4.99f}, {-10.0f, 7.0f},
                                {NAN, 5.0f}, {-10.0f, INFINITY}})
        EXPECT_EQ(kArea.GetFeature(rkPoint.first, rkPoint.second), 0) << rkPoint.first << ", " << rkPoint.second;
}

TEST(ImageTrackArea, RefusesWhatIsNoPngOfAMapsSizeWithTheReason)
{
    const std::vector<unsigned char> kPng = EncodePng(Image(40, 30, 3, 9));
    std::vector<unsigned char> kCut = kPng;
    kCut.resize(kCut.size() / 2);
    // The first data chunk (after the 33 bytes of signature and header)
    // claims 16 MiB: the image library would read and inflate that much.
    std::vector<unsigned char> kLongChunk = kPng;
    // A chunk is a 4-byte length, a 4-byte type, its data and a 4-byte check sum, so the length is
    // at bytes 33 to 36 and the type at 37 to 40.
    ASSERT_EQ(std::string(kLongChunk.begin() + 37, kLongChunk.begin() + 41), "IDAT");
    // The length has its high byte first, so a 1 here adds 16777216 to it.
    kLongChunk[33] = 1;
    // One data byte changed: the layout holds, the chunk's check sum fails.
    std::vector<unsigned char> kDamaged = kPng;
    // The data starts at byte 41, so this changes data and neither length nor type.
    kDamaged[45] ^= 0x55;
    struct Case
    {
        const char* m_acName;
        std::vector<unsigned char> m_kBytes;
        std::string m_kReason;
    };
    // The reasons stop where the text starts to depend on how the encoder packed the data, such as
    // the exact end of a chunk. The end chunk has no data, so it is the last 12 bytes.
    const Case akCases[] = {
        {"no bytes", {}, "the track-area image is not a PNG image"},
        {"a JPEG image", EncodeJpeg(Image(4, 4, 3, 100), 90), "the track-area image is not a PNG image"},
        {"vector graphics", {'<', 's', 'v', 'g', '>', '<', '/', 's', 'v', 'g', '>'}, "the track-area image is not a PNG image"},
        // Refused by its header, before its 20 million pixels are decoded.
        {"a PNG of 5000 x 4000 pixels", EncodePng(Image(5000, 4000, 1)),
         "the track-area image is 5000 x 4000 pixels; 1 to 16777216 pixels are taken"},
        {"a PNG cut in half", kCut, "the track-area image is cut off: its chunk at byte 33 ends at byte "},
        {"a chunk longer than the file", kLongChunk, "the track-area image is cut off: its chunk at byte 33 ends at byte 1677"},
        {"a PNG without its end chunk", std::vector<unsigned char>(kPng.begin(), kPng.end() - 12),
         "the track-area image is cut off: it has no end chunk"},
        {"damaged data", kDamaged, "the track-area image does not decode: "},
    };
    for (const Case& rkCase : akCases)
    {
        ImageTrackArea kArea;
        std::string kError;
        EXPECT_FALSE(kArea.Load(Bytes(rkCase.m_kBytes), 0.0f, 0.0f, kError)) << rkCase.m_acName;
        // Finding the reason at position 0 means that the error starts with it; what follows is
        // free.
        EXPECT_EQ(kError.rfind(rkCase.m_kReason, 0), 0u) << rkCase.m_acName << ": " << kError;
    }
}
