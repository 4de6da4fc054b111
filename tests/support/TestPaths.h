#pragma once

#include <filesystem>
#include <string>

namespace Zest::Test {

// Absolute path of a file in the source tree, e.g. SourcePath("tests/graphics/fixtures/a.png").
std::filesystem::path SourcePath(const std::string& relative);

// Absolute path of a file in the build tree, e.g. BuildPath("media/levels.xml").
std::filesystem::path BuildPath(const std::string& relative);

// The per-run scratch folder: the working directory and $XDG_CONFIG_HOME of every test program.
std::filesystem::path ScratchDir();

// Reads a whole file; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

}  // namespace Zest::Test
