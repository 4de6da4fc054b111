#pragma once

#include <string>
#include <vector>

namespace Vantro {

// The folders that may hold the game's "media" folder, in the order they are tried: the program's
// own folder (a build tree) and "../share/vantro" beside it (an installed program, e.g.
// /usr/bin/vantro with /usr/share/vantro/media).
std::vector<std::string> MediaRootCandidates(const std::string& programDirectory);

// The first candidate that has a "media" folder; empty when none has.
std::string FindMediaRoot(const std::vector<std::string>& candidates);

// What to tell the user when no candidate has the media, naming every place looked at.
std::string MissingMediaMessage(const std::vector<std::string>& candidates);

}  // namespace Vantro
