#pragma once

#include "MediaTree.h"
#include "Typeface.h"

#include <string>

namespace MediaGen {

// One PNG showing every picture of the tree at its real size, on a checkerboard so that
// transparency shows, each with its file name and size underneath. Returns false when the
// file cannot be written.
bool WriteContactSheet(const MediaTree& tree, const Typeface& face, const std::string& file);

}  // namespace MediaGen
