// The cache cleaner's name matching against a plain table-driven matcher:
// a name is deleted exactly when the wildcard rules say it matches.
#include "fuzzcheck.h"
#include "purge.h"

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace {

// matches[i][j]: the first i pattern characters match the first j name characters.
bool referenceGlob(std::string_view p, std::string_view n) {
    std::vector<std::vector<char>> m(p.size() + 1, std::vector<char>(n.size() + 1, 0));
    m[0][0] = 1;
    for (size_t i = 1; i <= p.size(); ++i) {
        for (size_t j = 0; j <= n.size(); ++j) {
            const char c = p[i - 1];
            if (c == '*') {
                m[i][j] = m[i - 1][j] || (j > 0 && m[i][j - 1]);
            } else if (j > 0) {
                const bool same =
                    c == '?' || std::tolower(static_cast<unsigned char>(c)) ==
                                    std::tolower(static_cast<unsigned char>(n[j - 1]));
                m[i][j] = same && m[i - 1][j - 1];
            }
        }
    }
    return m[p.size()][n.size()];
}

bool reference(std::string_view p, std::string_view n) {
    if (referenceGlob(p, n)) return true;
    return p.size() >= 2 && p.substr(p.size() - 2) == ".*" &&
           referenceGlob(p.substr(0, p.size() - 2), n);
}

} // namespace

// Input: pattern, a zero byte, name. Both are cut to keep the table small.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const size_t zero = input.find('\0');
    std::string_view pattern = input.substr(0, zero);
    std::string_view name =
        zero == std::string_view::npos ? std::string_view() : input.substr(zero + 1);
    pattern = pattern.substr(0, 256);
    name = name.substr(0, 256);

    FUZZ_CHECK(tidbrom::wildcardMatch(pattern, name) == reference(pattern, name));
    FUZZ_CHECK(tidbrom::wildcardMatch("*", name));
    if (pattern.find_first_of("*?") == std::string_view::npos)
        FUZZ_CHECK(tidbrom::wildcardMatch(pattern, pattern));
    return 0;
}
