// Runs a fuzz target over files or folders of files, without libFuzzer.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Provided by the fuzz target linked with this file; main calls it the way libFuzzer would.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace fs = std::filesystem;

// Feeds the whole file once and returns 1 only when it cannot be opened, so that file is not
// counted; a broken property aborts inside the call.
static int runFile(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 1;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
    return 0;
}

// Folders are read one level deep, regular files only; the exit code is 1 when no input ran, e.g.
// missing paths or an empty folder.
int main(int argc, char **argv) {
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const fs::path arg(argv[i]);
        if (fs::is_directory(arg)) {
            for (const auto &entry : fs::directory_iterator(arg)) {
                if (entry.is_regular_file() && runFile(entry.path()) == 0) ++inputs;
            }
        } else if (runFile(arg) == 0) {
            ++inputs;
        }
    }
    std::printf("%d inputs ran\n", inputs);
    return inputs > 0 ? 0 : 1;
}
