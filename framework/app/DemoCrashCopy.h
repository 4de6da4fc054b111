#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zest {

class Buffer;
struct DemoFile;

// Keeps a recording when the program faults. Everything the demo file needs is built while the
// program runs normally, so that the fault handler only writes bytes that already exist, with
// plain system calls, and allocates nothing:
//
//   Prepare (recording starts)   header bytes up to the demo length, the file and temporary
//                                paths, the folder made, a fixed room for the stream's bytes
//   Publish (after each record)  the record's finished bytes copied into the room, then the
//                                stream's length, its last partial byte and the last record's
//                                update published together in one atomic word
//   WritePublished (handler)     header, demo length, the published stream, then closing filler
//                                records up to the fault's update -> temporary -> renamed
//
// The handler never touches the recording's own buffer, which the main thread may be moving to
// a bigger block at the moment of the fault: the room is made once and never moves or shrinks,
// and the bytes the published word covers are written before it and never again. Worst case: a
// record still being written when the fault came (on any thread) is left out, and a recording
// that outgrows the room (Capacity bytes of stream, many hours of play) or passes update
// 2^30 (about 120 days) keeps what was published until then; either demo replays its records
// and then idles to the fault's update.
class DemoCrashCopy {
public:
    // Bytes of stream the room holds. Taken from the system once, and used only as it fills.
    static constexpr std::size_t Capacity = std::size_t{8} << 20;

    // Allocates: call outside the handler, before the first Publish. header: the file's fields
    // (its length and stream are not used); path: where the demo goes.
    void Prepare(const DemoFile& header, const std::string& path);
    bool Prepared() const { return !filePath.empty(); }
    // The prepared file path ("" before Prepare); stays valid until the next Prepare.
    const char* Path() const { return Prepared() ? filePath.data() : ""; }

    // The recording's thread, after each whole record: `stream` up to its write position, whose
    // last record falls on `lastRecordUpdate`, becomes what the handler writes. Nothing before
    // Prepare, nor once the room is full.
    void Publish(const Buffer& stream, int lastRecordUpdate);

    // Writes the demo of a run that stopped at update `updateCount` (the demo length): the last
    // published stream, then filler records from its last record's update so that the last one
    // falls on updateCount. Safe in a fault handler, on any thread. False when not prepared or
    // the file could not be written.
    bool WritePublished(int updateCount) const;

    // The same from `stream` itself, which no other thread may change meanwhile (for a caller
    // that owns the stream outright; the fault handler uses WritePublished).
    bool Write(const Buffer& stream, int lastRecordUpdate, int updateCount) const;

private:
    // A stream's end as the handler needs it, packed into one word so that it is published whole.
    struct StreamEnd {
        std::size_t wholeBytes = 0;
        int partialBits = 0;          // 0-7 bits of the next byte
        std::uint8_t partialByte = 0; // those bits, the rest zero
        int lastRecordUpdate = 0;

        static bool Fits(std::size_t wholeBytes, int lastRecordUpdate);
        std::uint64_t Pack() const;
        static StreamEnd Unpack(std::uint64_t word);
    };
    static StreamEnd EndOf(const Buffer& stream, int lastRecordUpdate);
    bool WriteFile(const std::uint8_t* bytes, const StreamEnd& end, int updateCount) const;

    std::vector<std::uint8_t> header;
    std::vector<char> filePath;       // with its terminator
    std::vector<char> temporaryPath;  // with its terminator
    std::unique_ptr<std::uint8_t[]> room;  // Capacity bytes once prepared
    std::size_t roomFilled = 0;            // bytes copied in so far (the recording's thread only)
    std::atomic<std::uint64_t> published{0};
};

}  // namespace Zest
