/*
 * Turns an AudioBuffer into one Ogg Vorbis byte stream in memory, using the libvorbis VBR encoder
 * and the libogg page builder. The three header packets go first, on pages of their own. Samples
 * then go in 4096 frames at a time, and Drain runs after each chunk to move finished blocks
 * through analysis and bitrate management into packets and pages. An empty write ends the stream,
 * a final Drain and flush emit the tail, and all encoder state is cleared before returning.
 */
#include "OggVorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace MediaGen {

namespace {

// An Ogg page is its header bytes followed by its body bytes, appended as they stand.
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

void Drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream,
           std::vector<uint8_t>& out)
{
    // Each loop runs until it is empty: one block may give several packets or none, and one packet
    // may complete several pages or none.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            ogg_page page;
            // pageout gives only full pages, so leftover data waits for more packets or the final
            // flush.
            while (ogg_stream_pageout(&stream, &page))
                AppendPage(out, page);
        }
    }
}

}  // namespace

std::vector<uint8_t> EncodeOggVorbis(const AudioBuffer& buffer, float quality, int serial)
{
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // When the encoder rejects the channel count, rate or quality, the result is empty; only info
    // was set up, so only info is cleared.
    if (vorbis_encode_init_vbr(&info, buffer.Channels(), buffer.Rate(), quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // The flush puts the headers on their own pages ahead of any audio page, as Ogg Vorbis
    // requires.
    while (ogg_stream_flush(&stream, &page))
        AppendPage(out, page);

    // Example: 10000 frames go in as 4096, 4096 and 1808.
    const int64_t chunk = 4096;
    for (int64_t at = 0; at < buffer.Frames(); at += chunk) {
        const int64_t n = std::min(chunk, buffer.Frames() - at);
        float** planes = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (int ch = 0; ch < buffer.Channels(); ++ch)
            for (int64_t i = 0; i < n; ++i)
                planes[ch][i] = buffer.Get(at + i, ch);
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        Drain(dsp, block, stream, out);
    }
    // Writing zero frames marks the end of input, so the encoder releases its last blocks; the
    // final flush then writes the partial last page.
    vorbis_analysis_wrote(&dsp, 0);
    Drain(dsp, block, stream, out);
    while (ogg_stream_flush(&stream, &page))
        AppendPage(out, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace MediaGen
