// Tidbrom's purge of a 100,000-file cache against `find -delete` on an
// identical copy, in the same run. Target: at most 1.2 times find's time.
#include "purge.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 100000;

// The engine's HTTP cache layout: <16 hex>_0 entries, an index and index-dir/.
void makeCache(const fs::path &program) {
    // The engine cache sits three levels down under the program directory; cleanCache is later
    // given that program directory with a trailing slash.
    const fs::path data = program / "Cache/Cache/Cache_Data";
    fs::create_directories(data / "index-dir");
    char name[32];
    for (int i = 0; i < kFiles; ++i) {
        // %016x pads the product to 16 hex digits; the multiplication is unsigned 32-bit, so it
        // wraps around.
        std::snprintf(name, sizeof name, "%016x_0", i * 2654435761u);
        const int fd = open((data / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // A file that fails to open is skipped, and the write result is deliberately ignored.
        if (fd >= 0) {
            (void)!write(fd, "cached", 6);
            close(fd);
        }
    }
    // The index file is created empty: only its presence matters.
    std::FILE *index = std::fopen((data / "index-dir/the-real-index").c_str(), "w");
    if (index) std::fclose(index);
}

double seconds(const std::chrono::steady_clock::time_point &start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// User and system time of this process or of its finished children.
double cpuSeconds(int who) {
    // With RUSAGE_CHILDREN only children already waited for count; std::system waits for find, so
    // its CPU time is included once it returns.
    rusage usage;
    getrusage(who, &usage);
    const auto sec = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return sec(usage.ru_utime) + sec(usage.ru_stime);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
    // The first argument sets the round count. atoi gives 0 for non-numeric text, and the value is
    // raised to at least 1. The default is 3.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    char pattern[] = "/tmp/bench_cleaner_XXXXXX";
    // mkdtemp overwrites the XXXXXX in place, so pattern must be a writable array and not a string
    // literal.
    const char *tmp = mkdtemp(pattern);
    if (!tmp) return 1;
    const fs::path root(tmp);
    std::vector<double> purge, find, purgeCpu, findCpu;
    for (int r = 0; r < rounds; ++r) {
        const fs::path a = root / "a", b = root / "b";
        makeCache(a);
        makeCache(b);
        // sync flushes both freshly written trees before any timing, so neither measurement also
        // pays for earlier writes.
        sync();

        const auto runPurge = [&] {
            const double cpu = cpuSeconds(RUSAGE_SELF);
            const auto start = std::chrono::steady_clock::now();
            tidbrom::cleanCache(a.string() + "/");
            purge.push_back(seconds(start));
            purgeCpu.push_back(cpuSeconds(RUSAGE_SELF) - cpu);
        };
        const auto runFind = [&] {
            const std::string command =
                "find '" + (b / "Cache/Cache/Cache_Data").string() + "' -mindepth 1 -delete";
            const double cpu = cpuSeconds(RUSAGE_CHILDREN);
            const auto start = std::chrono::steady_clock::now();
            // A failing find is only reported; its time is still recorded.
            if (std::system(command.c_str()) != 0) std::fprintf(stderr, "find failed\n");
            find.push_back(seconds(start));
            findCpu.push_back(cpuSeconds(RUSAGE_CHILDREN) - cpu);
        };
        // The first deletion after the trees were written pays for their
        // write-back; alternate who goes first.
        if (r % 2 == 0) {
            runPurge();
            runFind();
        } else {
            runFind();
            runPurge();
        }
        // Whatever is left of both trees is removed each round, so the next round's makeCache
        // starts from nothing.
        fs::remove_all(a);
        fs::remove_all(b);
    }
    fs::remove_all(root);
    const double p = median(purge), f = median(find);
    const double pc = median(purgeCpu), fc = median(findCpu);
    std::printf("files: %d, rounds: %d (medians)\n", kFiles, rounds);
    std::printf("Tidbrom purge: %.3f s wall, %.3f s cpu\n", p, pc);
    std::printf("find -delete:  %.3f s wall, %.3f s cpu\n", f, fc);
    // For example, 1.8 s against 1.5 s gives a wall ratio of 1.20, exactly at the target.
    std::printf("ratio: %.2f wall, %.2f cpu (target <= 1.20)\n", p / f, pc / fc);
    return 0;
}
