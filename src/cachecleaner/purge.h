#pragma once

#include <string>
#include <string_view>
#include <vector>

// The cleaner's walk: plain C++ on POSIX directory descriptors, so nothing
// here can be led out of the folder it was given by a symbolic link.
namespace tidbrom {

using Patterns = std::vector<std::string>;

// The wildcard rules of the Windows directory search: '*' any run, '?' one
// character, case-insensitive, and a pattern ending in ".*" also matches the
// name without that extension ("data_*.*" matches "data_0").
bool wildcardMatch(std::string_view pattern, std::string_view name);

// For each pattern in turn, every entry of the folder whose name matches:
// a directory is purged with the same patterns and then removed if it became
// empty; anything else (a symbolic link included) is unlinked. Every failure
// is ignored.
void PurgeByPatterns(int folderFd, const Patterns &patterns);
void PurgeByPatterns(const std::string &folder, const Patterns &patterns);

struct CleaningPass {
    std::string folder; // relative to the program directory, '/'-separated
    Patterns patterns;
};

// The passes in their order: the Windows program's three, then the cache
// and local storage folders of this engine's profile.
const std::vector<CleaningPass> &cleaningPasses();

// Runs every pass below `programDir`. No folder on the way from the program
// directory down to a pass's folder may be a symbolic link.
void cleanCache(const std::string &programDir);

} // namespace tidbrom
