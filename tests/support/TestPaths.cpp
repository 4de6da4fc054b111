/*
 * Builds absolute paths under the source and build directories fixed at compile time, and reads a
 * file's whole contents as raw bytes.
 */
#include "tests/support/TestPaths.h"

#include <fstream>
#include <iterator>

namespace Zest::Test {

std::filesystem::path SourcePath(const std::string& relative)
{
    return std::filesystem::path(VANTRO_SOURCE_DIR) / relative;
}

std::filesystem::path BuildPath(const std::string& relative)
{
    return std::filesystem::path(VANTRO_BUILD_DIR) / relative;
}

std::string ReadFileBytes(const std::filesystem::path& path)
{
    // Binary mode keeps line endings byte for byte.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace Zest::Test
