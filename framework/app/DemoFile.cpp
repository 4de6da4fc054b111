/*
 * Writes and reads demo files in the layout the header describes. Format and FormatHeader build
 * the bytes through Buffer, with the marker block built first so that its length can precede it.
 * ParseDemoFile reads the file back field by field and checks each length against the bytes that
 * remain before using it; ReadMarkers does the same inside the marker block.
 */
#include "framework/app/DemoFile.h"

#include "framework/types/Buffer.h"

#include <algorithm>

namespace Zest {

namespace {

const char* const InvalidDemo = "Invalid demo file.";
constexpr std::size_t MaxVersionText = 255;
constexpr std::int64_t BitsPerByte = 8;
// A marker needs at least its name's length (2 bytes) and its update number (4 bytes).
constexpr std::int64_t MinMarkerBytes = 6;

DemoFileResult Fail(std::string error)
{
    return DemoFileResult{std::nullopt, std::move(error)};
}

bool ReadMarkers(const std::vector<std::uint8_t>& block, DemoFile& file)
{
    Buffer buffer;
    buffer.SetData(block.data(), block.size());
    if (buffer.RemainingBits() < 4 * BitsPerByte)
        return false;
    const std::uint32_t count = buffer.ReadLong();
    // Each marker takes at least 6 bytes, so a count larger than the remaining bytes allow is
    // refused before the loop; 60 bytes admit at most 10 markers.
    if (count > static_cast<std::uint64_t>(buffer.RemainingBits() / (MinMarkerBytes * BitsPerByte)))
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (buffer.RemainingBits() < 2 * BitsPerByte)
            return false;
        const std::uint16_t nameLength = buffer.ReadShort();
        // The name and the update number after it must both be present before either is read.
        if (buffer.RemainingBits() < (nameLength + 4) * BitsPerByte)
            return false;
        std::string name(nameLength, '\0');
        buffer.ReadBytes(reinterpret_cast<std::uint8_t*>(name.data()), nameLength);
        const int update = static_cast<int>(buffer.ReadLong());
        file.markers.emplace_back(std::move(name), update);
    }
    return true;
}

}  // namespace

std::vector<std::uint8_t> DemoFile::Format() const
{
    Buffer out;
    const std::vector<std::uint8_t> header = FormatHeader();
    out.WriteBytes(header.data(), header.size());
    out.WriteLong(static_cast<std::uint32_t>(length));
    out.WriteBytes(stream.data(), stream.size());
    return out.data;
}

std::vector<std::uint8_t> DemoFile::FormatHeader() const
{
    Buffer markerBlock;
    markerBlock.WriteLong(static_cast<std::uint32_t>(markers.size()));
    for (const auto& [name, update] : markers) {
        markerBlock.WriteString(name);
        markerBlock.WriteLong(static_cast<std::uint32_t>(update));
    }
    Buffer out;
    out.WriteLong(Magic);
    out.WriteLong(Version);
    out.WriteLong(seed);
    out.WriteString(versionText);
    // The block's length goes first, so a reader can bound the block.
    out.WriteLong(static_cast<std::uint32_t>(markerBlock.GetDataLen()));
    out.WriteBytes(markerBlock.GetData(), markerBlock.GetDataLen());
    return out.data;
}

DemoFileResult ParseDemoFile(const std::vector<std::uint8_t>& bytes, const std::string& productVersion)
{
    Buffer in;
    in.SetData(bytes.data(), bytes.size());
    const auto remainingBytes = [&] { return in.RemainingBits() / BitsPerByte; };
    // 14 bytes: the magic, version and seed (4 each) and the version text's 2-byte length.
    if (remainingBytes() < 14 || in.ReadLong() != DemoFile::Magic)
        return Fail(InvalidDemo);
    DemoFile file;
    const std::uint32_t version = in.ReadLong();
    file.seed = in.ReadLong();
    const std::uint16_t textLength = in.ReadShort();
    if (textLength > remainingBytes())
        return Fail(InvalidDemo);
    std::string text(textLength, '\0');
    in.ReadBytes(reinterpret_cast<std::uint8_t*>(text.data()), textLength);
    // Only the first 255 characters are compared with productVersion and kept.
    text.resize(std::min(text.size(), MaxVersionText));
    if (text != productVersion)
        return Fail("This demo file appears to be for '" + text + "'");
    file.versionText = text;
    // Versions below 2 have no marker block.
    if (version >= 2) {
        if (remainingBytes() < 4)
            return Fail(InvalidDemo);
        const std::uint32_t blockLength = in.ReadLong();
        // The block must leave at least one byte after it.
        if (blockLength >= static_cast<std::uint64_t>(remainingBytes()))
            return Fail(InvalidDemo);
        std::vector<std::uint8_t> block(blockLength);
        in.ReadBytes(block.data(), blockLength);
        if (!ReadMarkers(block, file))
            return Fail(InvalidDemo);
    }
    // Four bytes of demo length plus at least one byte of stream.
    if (remainingBytes() < 5)
        return Fail(InvalidDemo);
    file.length = static_cast<int>(in.ReadLong());
    // A length that reads as negative is refused.
    if (file.length < 0)
        return Fail(InvalidDemo);
    // Everything left after the demo length is the event stream.
    file.stream.assign(bytes.end() - remainingBytes(), bytes.end());
    return DemoFileResult{std::move(file), {}};
}

}  // namespace Zest
