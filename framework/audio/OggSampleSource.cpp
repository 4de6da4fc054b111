/*
 * Decodes Ogg Vorbis with vorbisfile from a byte vector in memory, reading it through a cursor and
 * a set of read, seek and tell callbacks. Open checks the signature and opens the decoder. It
 * rejects streams that are not mono or stereo, or whose rate falls outside 1-384000. The
 * constructor then records channels, rate and total length, with -1 when vorbisfile cannot report
 * a length. Read pulls float PCM until the request is filled, skipping a bounded number of holes
 * and stopping at the end or where a chained section changes shape. The source holds its own
 * shared_ptr to the bytes, so the cursor's raw pointer stays valid while the decoder lives.
 */
#include "framework/audio/OggSampleSource.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace Zest {

namespace {

// vorbisfile reads through these callbacks from the shared bytes.
struct MemoryCursor {
    const OggSampleSource::Bytes* bytes = nullptr;
    std::size_t offset = 0;
};

std::size_t ReadCallback(void* out, std::size_t size, std::size_t count, void* source)
{
    auto& cursor = *static_cast<MemoryCursor*>(source);
    if (size == 0)
        return 0;
    // Only whole items are copied: with 10 bytes left and a size of 4, two items (8 bytes) go out
    // and the offset moves by 8.
    const std::size_t items = std::min(count, (cursor.bytes->size() - cursor.offset) / size);
    std::memcpy(out, cursor.bytes->data() + cursor.offset, items * size);
    cursor.offset += items * size;
    return items;
}

int SeekCallback(void* source, ogg_int64_t offset, int whence)
{
    auto& cursor = *static_cast<MemoryCursor*>(source);
    const auto size = static_cast<ogg_int64_t>(cursor.bytes->size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<ogg_int64_t>(cursor.offset);
    else if (whence == SEEK_END)
        base = size;
    // A target before 0 or past the end is refused with -1, and the cursor stays where it was.
    if (offset < -size || offset > size || base + offset < 0 || base + offset > size)
        return -1;
    cursor.offset = static_cast<std::size_t>(base + offset);
    return 0;
}

long TellCallback(void* source)
{
    return static_cast<long>(static_cast<MemoryCursor*>(source)->offset);
}

// The close callback is null, so ov_clear does not try to close the bytes; the source keeps them
// alive on its own.
const ov_callbacks MEMORY_CALLBACKS = {ReadCallback, SeekCallback, nullptr, TellCallback};

// Holes (gaps in a damaged stream) tolerated in one Read before giving up on it.
constexpr int MAX_HOLES = 64;

}  // namespace

struct OggSampleSource::Decoder {
    OggVorbis_File file{};
    MemoryCursor cursor;
    bool open = false;

    // ov_clear runs only once the open succeeded, which `open` records.
    ~Decoder()
    {
        if (open)
            ov_clear(&file);
    }
};

bool OggSampleSource::HasSignature(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::unique_ptr<OggSampleSource> OggSampleSource::Open(std::shared_ptr<const Bytes> bytes)
{
    if (!bytes || !HasSignature(*bytes))
        return nullptr;
    auto decoder = std::make_unique<Decoder>();
    decoder->cursor.bytes = bytes.get();
    if (ov_open_callbacks(&decoder->cursor, &decoder->file, nullptr, 0, MEMORY_CALLBACKS) != 0)
        return nullptr;
    decoder->open = true;
    const vorbis_info* info = ov_info(&decoder->file, -1);
    // A stream rejected here was opened, so dropping the decoder still clears it through its
    // destructor.
    if (!info || (info->channels != 1 && info->channels != 2) || info->rate <= 0 || info->rate > 384000)
        return nullptr;
    return std::unique_ptr<OggSampleSource>(new OggSampleSource(std::move(bytes), std::move(decoder)));
}

OggSampleSource::OggSampleSource(std::shared_ptr<const Bytes> bytes, std::unique_ptr<Decoder> decoder)
    : bytes(std::move(bytes)), decoder(std::move(decoder))
{
    const vorbis_info* info = ov_info(&this->decoder->file, -1);
    channels = info->channels;
    rate = static_cast<int>(info->rate);
    const ogg_int64_t total = ov_pcm_total(&this->decoder->file, -1);
    length = total >= 0 ? total : -1;
}

OggSampleSource::~OggSampleSource() = default;

int OggSampleSource::Read(float* out, int frames)
{
    int done = 0;
    int holes = 0;
    while (done < frames) {
        float** pcm = nullptr;
        int section = 0;
        const long got = ov_read_float(&decoder->file, &pcm, frames - done, &section);
        // Each hole uses up one of MAX_HOLES; a 65th hole in the same Read falls through to the
        // break below, keeping what was decoded.
        if (got == OV_HOLE && ++holes <= MAX_HOLES)
            continue;  // a gap in the data: vorbisfile resynchronises on the next call
        if (got <= 0)
            break;
        const vorbis_info* info = ov_info(&decoder->file, section);
        if (!info || info->channels != channels || info->rate != rate)
            break;  // a chained stream that changes shape ends this source
        for (long i = 0; i < got; ++i)
            for (int c = 0; c < channels; ++c)
                out[(done + i) * channels + c] = std::clamp(pcm[c][i], -1.0f, 1.0f);
        done += static_cast<int>(got);
    }
    return done;
}

bool OggSampleSource::Seek(std::int64_t frame)
{
    // ov_pcm_seek reports nonzero when the frame is out of range or the stream cannot seek; that
    // becomes false.
    return ov_pcm_seek(&decoder->file, frame) == 0;
}

}  // namespace Zest
