// The notes file reader on any bytes: no read past the input, and what it
// reads survives a write and a second read unchanged.
#include "notes/zamstore.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const ZamList notes = parseNotes(QByteArrayView(data, qsizetype(size)));
    for (const ZamRecord &note : notes) {
        if (note.Title.size() > ZamRecord::MaxText || note.Lines.size() > ZamRecord::MaxLines)
            std::abort();
    }
    const QByteArray written = serializeNotes(notes);
    if (written.size() != 4 + notes.size() * qsizetype(ZamRecord::Size)) std::abort();
    if (parseNotes(written) != notes) std::abort();
    return 0;
}
