/*
 * Deletes cache entries matched by Windows-style wildcards, reaching every directory through
 * descriptors opened relative to its parent. cleanCache opens each pass's folder component by
 * component from the program directory. PurgeByPatterns then lists the folder once per pattern,
 * deletes the matches in inode order and recurses into matching directories before trying to
 * remove them.
 */
#include "purge.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tidbrom {
namespace {

// The cast to unsigned char keeps tolower defined for bytes above 127.
bool sameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

// Iterative glob with single-star backtracking: linear in practice and
// never recursive, whatever the name.
bool globMatch(std::string_view p, std::string_view n) {
    // starP is the last '*' seen and starN the name position it stands at; on a mismatch the star
    // takes one more character. E.g. "a*c" on "abbc": the star takes "", then "b", then "bb", and
    // c matches.
    size_t pi = 0, ni = 0;
    size_t starP = std::string_view::npos, starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || (p[pi] != '*' && sameLetter(p[pi], n[ni])))) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            starP = pi++;
            starN = ni;
        } else if (starP != std::string_view::npos) {
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    // Name used up: only trailing stars may remain.
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

// Opening fails on a symbolic link or on anything but a directory.
constexpr int kDirFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool isDirectory(int parentFd, const dirent *entry) {
    // DT_UNKNOWN falls back to fstatat without following links, so a link is never taken for a
    // directory.
    if (entry->d_type != DT_UNKNOWN) return entry->d_type == DT_DIR;
    struct stat st;
    return fstatat(parentFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

bool wildcardMatch(std::string_view pattern, std::string_view name) {
    if (globMatch(pattern, name)) return true;
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*")
        return globMatch(pattern.substr(0, pattern.size() - 2), name);
    return false;
}

// Entries are copied out because readdir may reuse its buffer, and deletion waits until the
// listing is closed.
void PurgeByPatterns(int folderFd, const Patterns &patterns) {
    struct Match {
        ino_t inode;
        bool directory;
        std::string name;
    };
    std::vector<Match> matches;
    for (const std::string &pattern : patterns) {
        // A fresh descriptor per search, so each pattern reads the folder from its start.
        const int searchFd = openat(folderFd, ".", kDirFlags);
        if (searchFd < 0) continue;
        DIR *search = fdopendir(searchFd);
        if (!search) {
            // fdopendir failed, so the descriptor is still ours to close; on success closedir
            // closes it.
            close(searchFd);
            continue;
        }
        // Cleared per pattern: what an earlier pattern deleted is no longer listed.
        matches.clear();
        while (const dirent *entry = readdir(search)) {
            const std::string_view name(entry->d_name);
            if (name != "." && name != ".." && wildcardMatch(pattern, name))
                matches.push_back({entry->d_ino, isDirectory(folderFd, entry), entry->d_name});
        }
        closedir(search);
        // Deleting in inode order keeps the file system's inode table writes
        // sequential: several times faster on a large folder than hash order.
        std::sort(matches.begin(), matches.end(),
                  [](const Match &a, const Match &b) { return a.inode < b.inode; });
        for (const Match &match : matches) {
            if (match.directory) {
                // O_NOFOLLOW: a link swapped in meanwhile is not entered.
                const int sub = openat(folderFd, match.name.c_str(), kDirFlags);
                if (sub >= 0) {
                    PurgeByPatterns(sub, patterns);
                    close(sub);
                }
                // Succeeds only on an empty directory, so one still holding unmatched entries
                // stays.
                unlinkat(folderFd, match.name.c_str(), AT_REMOVEDIR);
            } else {
                unlinkat(folderFd, match.name.c_str(), 0);
            }
        }
    }
}

void PurgeByPatterns(const std::string &folder, const Patterns &patterns) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    PurgeByPatterns(fd, patterns);
    close(fd);
}

const std::vector<CleaningPass> &cleaningPasses() {
    static const std::vector<CleaningPass> passes = {
        {"Cache/Local Storage", {"http*.*"}},      {"Cache", {"data_*.*", "index", "f_*.*"}},
        {"Cache/GPUCache", {"data_*.*", "index"}}, {"Cache/Cache/Cache_Data", {"*"}},
        {"Cache/Local Storage/leveldb", {"*"}},
    };
    return passes;
}

void cleanCache(const std::string &programDir) {
    const int root = open(programDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) return;
    for (const CleaningPass &pass : cleaningPasses()) {
        // A duplicate, because the walk closes each descriptor it leaves behind; root stays open
        // for the next pass.
        int fd = dup(root);
        size_t start = 0;
        // E.g. "Cache/Local Storage/leveldb" opens Cache, Local Storage, then leveldb; a failed
        // step leaves fd at -1 and the pass is skipped.
        while (fd >= 0 && start < pass.folder.size()) {
            size_t end = pass.folder.find('/', start);
            if (end == std::string::npos) end = pass.folder.size();
            const std::string part = pass.folder.substr(start, end - start);
            const int next = openat(fd, part.c_str(), kDirFlags);
            close(fd);
            fd = next;
            start = end + 1;
        }
        if (fd < 0) continue;
        PurgeByPatterns(fd, pass.patterns);
        close(fd);
    }
    close(root);
}

} // namespace tidbrom
