#pragma once

#include <chrono>
#include <string>

namespace foundation {

// FileManager::writeAtomically writes beside its target, to ".<name>.XXXXXX", and renames that
// over the target; a writer killed in between leaves its temporary file behind. Before a file is
// written again, the ones left beside it go: only names of that exact pattern, only regular files
// of this user (a link is never followed, nor removed), and only once untouched for staleAfter. A
// live writer renames its file within moments of its last write; one that stalls for longer only
// loses its rename and reports a failed write, and the file it was replacing stays whole.
class TemporaryFileSweep {
public:
    static constexpr std::chrono::seconds staleAfter{5};

    // How many were removed.
    static int removeStaleBeside(const std::string& path);
};

}  // namespace foundation
