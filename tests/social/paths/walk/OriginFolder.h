// OriginFolder: the documents folder a walk starts from: empty (a fresh install), or a copy of one
// the previous release left (tests/fixtures/previous-release), written by that release's own build.
// The two of a player who went back to it after this release name the server their generator ran
// (this release keeps the server's origin); the copy names W in its place, every text and table
// that names it, and nothing else.
#pragma once

#include <filesystem>
#include <string>

#include "tests/social/paths/walk/WalkPlan.h"

namespace paths {

// Empties `documents` and fills it as the origin left it, the generator's server moved to
// `serverOrigin` (W's, as the client keys it).
void writeOriginFolder(Origin origin, const std::filesystem::path& documents,
                       const std::string& serverOrigin);

}  // namespace paths
