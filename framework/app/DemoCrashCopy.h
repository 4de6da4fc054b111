#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Zest {

class Buffer;
struct DemoFile;

// Keeps a recording when the program faults. Everything the demo file needs beyond the stream
// itself is built while the program runs normally, so that the fault handler only writes bytes
// that already exist, with plain system calls, and allocates nothing:
//
//   Prepare (recording starts)   header bytes up to the demo length, the file and temporary
//                                paths, the folder made
//   Write (in the fault handler) header, demo length, the stream's whole bytes, then closing
//                                filler records up to the fault's update -> temporary -> renamed
//
// The stream is read as it stands; another thread still appending to it can at worst make the
// write fail (the older file then stays).
class DemoCrashCopy {
public:
    // Allocates: call outside the handler. header: the file's fields (its length and stream are
    // not used); path: where the demo goes.
    void Prepare(const DemoFile& header, const std::string& path);
    bool Prepared() const { return !filePath.empty(); }
    // The prepared file path ("" before Prepare); stays valid until the next Prepare.
    const char* Path() const { return Prepared() ? filePath.data() : ""; }

    // Writes the demo of a run that stopped at update `updateCount` (the demo length): stream's
    // records up to its write position, then filler records from `lastRecordUpdate` so that the
    // last one falls on updateCount. Safe in a fault handler. False when not prepared or the file
    // could not be written.
    bool Write(const Buffer& stream, int lastRecordUpdate, int updateCount) const;

private:
    std::vector<std::uint8_t> header;
    std::vector<char> filePath;       // with its terminator
    std::vector<char> temporaryPath;  // with its terminator
};

}  // namespace Zest
