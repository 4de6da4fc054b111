#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Zest {

// A demo file's content: the header fields and the event stream's bytes. The layout on disk
// (little-endian): magic, version, seed, version text (16-bit length + bytes), marker block
// (32-bit length + a Buffer of count, then name and update number per marker), demo length in
// updates, then the event stream to the end of the file.
struct DemoFile {
    static constexpr std::uint32_t Magic = 0x42BEEF78;
    static constexpr std::uint32_t Version = 2;

    std::uint32_t seed = 0;
    std::string versionText;
    std::vector<std::pair<std::string, int>> markers;  // name, update number
    int length = 0;                                    // updates of the recorded run
    std::vector<std::uint8_t> stream;

    // The bytes of the file.
    std::vector<std::uint8_t> Format() const;
    // The bytes before the demo length: magic, version, seed, version text and marker block.
    std::vector<std::uint8_t> FormatHeader() const;
};

// What reading a demo file gives: the content, or the message to show.
struct DemoFileResult {
    std::optional<DemoFile> file;
    std::string error;
};

// Reads a demo file's bytes without trusting any length in them: a length that runs past the
// bytes that remain, a wrong magic or an empty event stream give "Invalid demo file.".
// `productVersion` is what this build calls itself; a file from another version is refused with
// the version message naming the file's version.
DemoFileResult ParseDemoFile(const std::vector<std::uint8_t>& bytes, const std::string& productVersion);

}  // namespace Zest
