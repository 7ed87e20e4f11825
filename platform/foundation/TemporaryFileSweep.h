#pragma once

#include <chrono>
#include <string>

namespace foundation {

class DeviceFolder;

// FileManager::writeAtomically writes beside its target, to ".<name>.ampora-XXXXXX.tmp" (six
// random letters or digits), and renames that over the target; a writer killed in between leaves
// its temporary file behind. Before a file is written again, the ones left beside it go: only
// names of that exact pattern, which no user's own file would take, only regular files of this
// user (a link is never followed, nor removed), and only once untouched for staleAfter. A live
// writer renames its file within moments of its last write; one that stalls for longer only
// loses its rename and reports a failed write, and the file it was replacing stays whole.
class TemporaryFileSweep {
public:
    static constexpr std::chrono::seconds staleAfter{5};

    // A fresh name of the pattern for a temporary file beside the file called name.
    static std::string temporaryNameFor(const std::string& name);
    // Removes the stale temporary files of the file called name from folder; how many went.
    static int removeStaleIn(const DeviceFolder& folder, const std::string& name);
};

}  // namespace foundation
