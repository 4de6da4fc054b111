// A demo file is handed to the program by whoever has it: any input is either refused with a
// message or read into a file that formats back to bytes that read the same.
#include "framework/app/DemoFile.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    const Zest::DemoFileResult read = Zest::ParseDemoFile(bytes, "1.0");
    if (!read.file) {
        if (read.error.empty())
            std::abort();
        return 0;
    }
    const Zest::DemoFileResult again = Zest::ParseDemoFile(read.file->Format(), "1.0");
    if (!again.file || again.file->markers != read.file->markers || again.file->stream != read.file->stream ||
        again.file->length != read.file->length || again.file->seed != read.file->seed)
        std::abort();
    return 0;
}
