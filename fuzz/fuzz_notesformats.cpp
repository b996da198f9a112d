// The notes file formats on any text: every note read fits a record as it
// is, and Markdown and HTML read back to the same notes.
#include "common/textcodec.h"
#include "fuzzcheck.h"
#include "notes/notesformats.h"

using NotesFormats::Format;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = decodeText(fuzzBytes(data, size)).text;
    for (const Format format : {Format::Markdown, Format::PlainText, Format::Html}) {
        const NotesFormats::ReadResult read = NotesFormats::read(text, format, QStringLiteral("x"));
        for (const ZamRecord &note : read.notes)
            FUZZ_CHECK(ZamRecord::fromText(note.titleText(), note.lineTexts()) == note);
        if (format == Format::PlainText) continue; // a line of "===" may read as a heading
        const NotesFormats::ReadResult again =
            NotesFormats::read(NotesFormats::write(read.notes, format), format);
        FUZZ_CHECK(again.unfit.isEmpty() && again.notes == read.notes);
    }
    return 0;
}
