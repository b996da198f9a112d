// libFuzzer target: any bytes as a bookmark file to import. The reader must
// neither crash nor read out of bounds, and gives links only when it accepts.
#include "bookmarks/netscapebookmarks.h"
#include "common/textcodec.h"

#include <QByteArray>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const NetscapeBookmarks::ReadResult result = NetscapeBookmarks::read(decodeText(bytes).text);
    if (result.ok != result.error.isEmpty()) __builtin_trap();
    if (!result.ok && !result.links.isEmpty()) __builtin_trap();
    return 0;
}
