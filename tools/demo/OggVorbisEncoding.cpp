/*
 * Turns one channel of float samples into the bytes of an Ogg Vorbis file in memory. Samples enter
 * libvorbis' analysis buffer and come out as blocks, the blocks become packets, the packets enter
 * an Ogg stream, and its pages are appended to the returned bytes. The three header packets have
 * to go through before the first audio packet. Encoder owns the library state throughout, so an
 * early return also releases what was set up.
 */
#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <algorithm>
#include <cstring>

#include "tools/demo/OggVorbisEncoding.h"

namespace {

constexpr int kBlock = 1024;

// Copies the page at once, because it points into the stream's own memory, which later calls on
// the stream reuse.
void AppendPage(std::vector<unsigned char>& rkBytes, const ogg_page& rkPage)
{
    rkBytes.insert(rkBytes.end(), rkPage.header, rkPage.header + rkPage.header_len);
    rkBytes.insert(rkBytes.end(), rkPage.body, rkPage.body + rkPage.body_len);
}

// The encoder's state, released in the reverse order of its making.
struct Encoder
{
    Encoder() { vorbis_info_init(&m_kInfo); }
    ~Encoder()
    {
        if (m_bStream)
            ogg_stream_clear(&m_kStream);
        if (m_bBlock)
            vorbis_block_clear(&m_kBlock);
        if (m_bState)
            vorbis_dsp_clear(&m_kState);
        vorbis_comment_clear(&m_kComment);
        vorbis_info_clear(&m_kInfo);
    }

    vorbis_info m_kInfo;
    // Zeroed so that clearing it is harmless when the settings are refused before
    // vorbis_comment_init has run.
    vorbis_comment m_kComment{};
    vorbis_dsp_state m_kState{};
    vorbis_block m_kBlock{};
    ogg_stream_state m_kStream{};
    // The flags record which starts succeeded, so that the destructor clears just those parts.
    bool m_bState = false;
    bool m_bBlock = false;
    bool m_bStream = false;
};

}  // namespace

std::vector<unsigned char> EncodeOggVorbis(const SoundClip& rkSound, float fQuality, int iSerial)
{
    Encoder kEncoder;
    if (vorbis_encode_init_vbr(&kEncoder.m_kInfo, 1, rkSound.m_iRate, fQuality) != 0)
    {
        std::fprintf(stderr, "make_demo: the Vorbis encoder refuses %d Hz at quality %g\n", rkSound.m_iRate,
                     static_cast<double>(fQuality));
        return {};
    }
    vorbis_comment_init(&kEncoder.m_kComment);
    // Each start runs only if the one before it worked, so m_bStream alone stands for all three.
    kEncoder.m_bState = vorbis_analysis_init(&kEncoder.m_kState, &kEncoder.m_kInfo) == 0;
    kEncoder.m_bBlock = kEncoder.m_bState && vorbis_block_init(&kEncoder.m_kState, &kEncoder.m_kBlock) == 0;
    kEncoder.m_bStream = kEncoder.m_bBlock && ogg_stream_init(&kEncoder.m_kStream, iSerial) == 0;
    if (!kEncoder.m_bStream)
    {
        std::fprintf(stderr, "make_demo: the Vorbis encoder cannot start\n");
        return {};
    }

    std::vector<unsigned char> kBytes;
    ogg_packet kIdentification, kComment, kCodebooks;
    vorbis_analysis_headerout(&kEncoder.m_kState, &kEncoder.m_kComment, &kIdentification, &kComment, &kCodebooks);
    ogg_stream_packetin(&kEncoder.m_kStream, &kIdentification);
    ogg_stream_packetin(&kEncoder.m_kStream, &kComment);
    ogg_stream_packetin(&kEncoder.m_kStream, &kCodebooks);
    ogg_page kPage;
    // Flushing forces out part-filled pages, so the audio begins on a fresh page as the Vorbis
    // format requires.
    while (ogg_stream_flush(&kEncoder.m_kStream, &kPage) != 0)
        AppendPage(kBytes, kPage);

    // The samples in blocks, then an empty block for the end of the stream.
    const size_t uiTotal = rkSound.m_kSamples.size();
    // 2500 samples go in as 1024, 1024 and 452, then 0 at position 3072; an empty clip sends just
    // the 0.
    for (size_t uiAt = 0;; uiAt += kBlock)
    {
        const size_t uiCount = uiAt < uiTotal ? std::min<size_t>(kBlock, uiTotal - uiAt) : 0;
        if (uiCount > 0)
        {
            float** apfBuffer = vorbis_analysis_buffer(&kEncoder.m_kState, static_cast<int>(uiCount));
            std::memcpy(apfBuffer[0], rkSound.m_kSamples.data() + uiAt, uiCount * sizeof(float));
        }
        // A count of 0 tells libvorbis that the input has ended, which makes it release the
        // samples it still holds back.
        vorbis_analysis_wrote(&kEncoder.m_kState, static_cast<int>(uiCount));
        // One write can yield no block or several, since libvorbis gathers samples until a block
        // is complete.
        while (vorbis_analysis_blockout(&kEncoder.m_kState, &kEncoder.m_kBlock) == 1)
        {
            vorbis_analysis(&kEncoder.m_kBlock, nullptr);
            vorbis_bitrate_addblock(&kEncoder.m_kBlock);
            ogg_packet kPacket;
            while (vorbis_bitrate_flushpacket(&kEncoder.m_kState, &kPacket) == 1)
            {
                ogg_stream_packetin(&kEncoder.m_kStream, &kPacket);
                // Takes pages only as they fill up; the flush after the loop collects any
                // remainder.
                while (ogg_stream_pageout(&kEncoder.m_kStream, &kPage) != 0)
                    AppendPage(kBytes, kPage);
            }
        }
        if (uiCount == 0)
            break;
    }
    while (ogg_stream_flush(&kEncoder.m_kStream, &kPage) != 0)
        AppendPage(kBytes, kPage);
    return kBytes;
}
